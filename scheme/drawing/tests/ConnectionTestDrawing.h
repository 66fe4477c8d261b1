#pragma once
// A drawing of no net for the connection and chain tests: the base
// operations with a run state of its own, the net's slots answering the
// plain base answers, and the chain lists the tests fill by hand.

#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <vector>

class ConnectionTestDrawing : public CSgDrawing {
public:
    explicit ConnectionTestDrawing(CSgFiler* filer) : CSgDrawing(filer)
    {
        m_state = {new tState, [](tState* s) { delete s; }};
        m_state->Filer = filer;
    }

    tState& State() { return *m_state; }

    // The chains handed to the list pass, in order, per list.
    std::vector<SG::tSymbolChain*> Drawn;
    // The chain of this name throws an index error when it is drawn.
    CString ThrowingChain;
    std::vector<std::pair<AcDbObjectId, AcDbObjectId>> LabelLinks;

    BOOL Init() override { return TRUE; }
    void Reset() override {}
    BOOL CheckScheme(CString&, SG::tSymbolPos&) override { return TRUE; }
    BOOL DrawNetSymbol(SG::tSymbol&, BOOL) override { return FALSE; }
    void DrawStrangs() override {}
    BOOL SetPipeLabelData(int, double, const AcDbObjectId&) override { return TRUE; }
    void SetSectionLabelData(SG::tSection&) override {}
    BOOL SetComponentLabelData(const AcDbObjectId& a, const AcDbObjectId& b) override
    {
        LabelLinks.emplace_back(a, b);
        return TRUE;
    }
    BOOL UsesMedium(SG::tSymbol&, int) override { return TRUE; }
    BOOL CheckChain(SG::tSymbolChain*&) override { return TRUE; }
    BOOL Draw(const SG::tSchemeDrawParams&) override { return FALSE; }
    BOOL EraseScheme() override { return TRUE; }
    int EraseStrangLines(BOOL) override { return 0; }
    void InitMediaOrder() override {}
    void SetTitleBlockAttribute(const CString&, const CString&) override {}
    SG::tSymbol* FindSymbolByEntity(const AcDbObjectId&) override { return nullptr; }

protected:
    void PostCreate() override {}
};
