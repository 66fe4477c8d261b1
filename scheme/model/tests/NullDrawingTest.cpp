// Without the drawing layer a document has no drawing: nothing can draw or
// erase, and asking changes nothing in the scheme.
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"

#include <gtest/gtest.h>

TEST(NoDrawingLayer, EveryNetHasNoDrawingAndTheSchemeStaysAsItWas)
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

        EXPECT_EQ(filer.GetDrawing(), nullptr) << net;

        CString after;
        filer.WriteToString(after, false);
        EXPECT_EQ(after, before) << net;
        EXPECT_FALSE(filer.IsModified()) << net;
    }
}
