// The null drawing that every net gets while no drawing layer is registered:
// as an absent part it answers failure and changes nothing.
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"

#include <gtest/gtest.h>

TEST(NullDrawing, EveryOperationAnswersFailureAndLeavesTheSchemeAlone)
{
    CSgDrawing::SetFactory(nullptr);
    for (int net : {SG::eNetDrinkingWater, SG::eNetHeating, SG::eNetGas, SG::eNetWasteWater}) {
        CSgFilerZeqMemory zeq;
        CSgFiler filer;
        filer.SetZeqImplPtr(&zeq);
        filer.New(net);
        filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)).SetBlockName(CString("H_701"));
        filer.SetModified(0);
        CString before;
        filer.WriteToString(before, false);

        CSgDrawing* drawing = filer.GetDrawing();
        ASSERT_NE(drawing, nullptr) << net;
        EXPECT_FALSE(drawing->Draw(SG::tSchemeDrawParams())) << net;
        EXPECT_FALSE(drawing->EraseScheme()) << net;
        EXPECT_EQ(drawing->EraseStrangLines(TRUE), 0) << net;
        EXPECT_EQ(drawing->EraseStrangLines(FALSE), 0) << net;

        CString after;
        filer.WriteToString(after, false);
        EXPECT_EQ(after, before) << net;
        EXPECT_FALSE(filer.IsModified()) << net;
    }
}
