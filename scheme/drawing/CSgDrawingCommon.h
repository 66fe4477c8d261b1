#pragma once
// What the four per-net drawings share: the operations the model declares
// pure, bound to the drawing layer's base bodies once here instead of four
// times. A net overrides what it does differently.

#include "scheme/model/CSgDrawing.h"

class CSgDrawingCommon : public CSgDrawing {
public:
    ~CSgDrawingCommon() override;

    BOOL Init() override { return CSgDrawing::Init(); }
    void Reset() override { CSgDrawing::Reset(); }
    BOOL UsesMedium(SG::tSymbol& symbol, int medium) override { return CSgDrawing::UsesMedium(symbol, medium); }

    BOOL Draw(const SG::tSchemeDrawParams& params) override { return CSgDrawing::Draw(params); }
    BOOL EraseScheme() override { return CSgDrawing::EraseScheme(); }
    int EraseStrangLines(BOOL erase) override { return CSgDrawing::EraseStrangLines(erase); }
    void InitMediaOrder() override { CSgDrawing::InitMediaOrder(); }
    void SetTitleBlockAttribute(const CString& tag, const CString& text) override
    {
        CSgDrawing::SetTitleBlockAttribute(tag, text);
    }
    SG::tSymbol* FindSymbolByEntity(const AcDbObjectId& id) override { return CSgDrawing::FindSymbolByEntity(id); }

protected:
    // Makes the run state.
    explicit CSgDrawingCommon(CSgFiler* filer);
    void PostCreate() override { CSgDrawing::PostCreate(); }
};

// The factory the drawing layer registers: the drawing of the document's net.
CSgDrawing* CreateNetDrawing(CSgFiler* filer);
