#pragma once
// A drinking-water drawing over a fresh database and a two-storey,
// one-riser scheme in memory, drawing the library's drinking-water symbols
// with the connection points attached: what the water-heater, station and
// junction tests start from.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionSchemes.h"
#include "scheme/drawing/tests/HeatingLibraryDrawing.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <memory>

class ExposedSanitaryDrawing : public CSgDrawingSanitary {
public:
    using CSgDrawingSanitary::CSgDrawingSanitary;
    CSgDrawing::tState& St() { return State(); }
};

class SanitaryLibraryDrawing : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        doc.filer.NetType = SG::eNetDrinkingWater;
        TwoStoreys(doc);
        drawing = std::make_unique<ExposedSanitaryDrawing>(&doc.filer);
        drawing->St().SymbolFolder = LibraryFolder(u"Sanitaer");
        for (int m : {8, 16, 32}) drawing->St().MediumOrder.Add(m);
    }
    void TearDown() override
    {
        drawing.reset();
        DrawingTest::TearDown();
    }

    // A symbol of riser 0 at the point, not yet drawn.
    static SG::tSymbol Symbol(const char16_t* block, int type, const AcGePoint3d& at, int side = SG::eSideLeft,
                              int storey = 0)
    {
        SG::tSymbol s;
        s.SetBlockName(block);
        s.Type = static_cast<SG::ESymbolType>(type);
        s.RunTime.Pos.Set(storey, 0, static_cast<SG::ESide>(side), 0);
        SgDraw::SetInsertPoint(s, at);
        return s;
    }
    // The catalogue record the editor's loader gives a library symbol drawn
    // at the symbol factor, exploded when asked.
    void Catalogue(const char16_t* block, BOOL explode, int media = 0)
    {
        SG::tSymbolProps& p = drawing->St().SymbolProps[CString(block)];
        p.UseSymbolFactor = 1;
        p.Explode = explode;
        p.Media = media;
    }

    MemoryDocument doc;
    std::unique_ptr<ExposedSanitaryDrawing> drawing;
};
