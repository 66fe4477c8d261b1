/*
 * Draws two drinking-water schemes, one with a main manifold and one with a meter board, and
 * exports each as DXF. The count on the Report layer is printed, not checked, so a person has to
 * read it.
 */
#include "scheme/drawing/tests/RealisticSchemeFixture.h"
#include <cstdio>
TEST_F(RealisticScheme, ScratchMain)
{
    LayDrinkingWaterMainManifold();
    GiveLengths();
    SG::tSchemeDrawParams params(1);
    params.LabelSymbols = 1;
    EXPECT_TRUE(Drawing().Draw(params));
    db->dxfOut(u"/tmp/e2e/main.dxf");
    printf("report %d\n", drawn::CountOnLayer(u"Report"));
}
TEST_F(RealisticScheme, ScratchBoard)
{
    LayDrinkingWaterMeterBoard();
    GiveLengths();
    SG::tSchemeDrawParams params(1);
    params.LabelSymbols = 1;
    EXPECT_TRUE(Drawing().Draw(params));
    db->dxfOut(u"/tmp/e2e/board.dxf");
    printf("report %d\n", drawn::CountOnLayer(u"Report"));
}
