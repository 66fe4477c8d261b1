// The medium name of a drawn entity, from the medium code of its layer.

#include "scheme/editor/GeneratorTexts.h"

#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "scheme/editor/tests/HeatingSymbolLayers.h"

namespace {

class LayerMediumName : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        AppendHeatingSymbolLayers();
    }
    static AcDbObjectId lineOn(const char* layer) { return LineOnLayer(layer); }
};

TEST_F(LayerMediumName, FromTheLayersMediumRecord)
{
    EXPECT_EQ(GetLayerMediumName(lineOn("H_SYMBOLE_VL")), CString("Vorlauf"));
    EXPECT_EQ(GetLayerMediumName(lineOn("H_SYMBOLE")), CString());    // no medium part
    EXPECT_EQ(GetLayerMediumName(lineOn("H_SYMBOLE_XY")), CString()); // no record of the code
    EXPECT_EQ(GetLayerMediumName(AcDbObjectId()), CString());          // nothing to open
}

} // namespace
