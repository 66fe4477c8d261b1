#pragma once
// A heating drawing over a fresh database and a two-storey scheme in
// memory, drawing the library's heating symbols with the connection
// points attached: what the heating symbol and manifold tests start from.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/tests/ConnectionSchemes.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/cadkit/tests/CadkitTestSupport.h"

#include <memory>

class ExposedHeatingDrawing : public CSgDrawingHeating {
public:
    using CSgDrawingHeating::CSgDrawingHeating;
    CSgDrawing::tState& St() { return State(); }
};

// The symbol folder of one trade of the library.
inline CString LibraryFolder(const char16_t* trade)
{
    return GetStandardDataFolder() + CString(u"Symbol Toolbars\\") + CString(trade) + CString(u"\\Symbols\\");
}

class HeatingLibraryDrawing : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        CPipeConnector::GetInstance()->AttachSymbolsToPipes();
        doc.filer.NetType = SG::eNetHeating;
        TwoStoreys(doc);
        drawing = std::make_unique<ExposedHeatingDrawing>(&doc.filer);
        drawing->St().SymbolFolder = LibraryFolder(u"Heizung");
        drawing->St().MediumOrder.Add(1);
        drawing->St().MediumOrder.Add(2);
    }
    void TearDown() override
    {
        drawing.reset();
        DrawingTest::TearDown();
    }

    MemoryDocument doc;
    std::unique_ptr<ExposedHeatingDrawing> drawing;
};
