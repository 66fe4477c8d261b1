#pragma once
// A drawing of one net for the chain tests: the net's checks and chain plan
// as written, the operations of the other drawing passes answering as a net
// that draws nothing, and a scheme kept in memory.

#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/model/testsupport/MemoryDocument.h"

template <class Net>
class ChainTestDrawing : public Net {
public:
    explicit ChainTestDrawing(CSgFiler* filer) : Net(filer)
    {
        if (!this->m_state) this->m_state = {new CSgDrawing::tState, [](CSgDrawing::tState* s) { delete s; }};
        this->m_state->Filer = filer;
    }
    CSgDrawing::tState& State() { return *this->m_state; }
    // The symbols indexed and the used risers listed, as Init leaves them.
    void Index()
    {
        State().UsedStrangs.RemoveAll();
        std::vector<bool> used(static_cast<size_t>(this->m_filer->GetStrangCount()), false);
        for (const SG::tSymbol* s : this->GetAllSymbols(TRUE)) used[static_cast<size_t>(s->RunTime.Pos.Strang)] = true;
        for (size_t r = 0; r < used.size(); ++r)
            if (used[r]) State().UsedStrangs.Add(static_cast<int>(r));
    }

    // The net's chain plan after the scheme check and the run media, as the
    // pipeline runs them; false with the check's message when it fails.
    bool BuildPlan(CString& message)
    {
        Index();
        SG::tSymbolPos at;
        if (!this->CheckScheme(message, at)) return false;
        this->SetStrangRunMedia();
        this->BuildChains();
        return true;
    }

    // Which media a symbol uses: every one, as the base answers.
    BOOL UsesMedium(SG::tSymbol&, int) override { return TRUE; }

    BOOL Init() override { return TRUE; }
    void Reset() override {}
    BOOL DrawNetSymbol(SG::tSymbol&, BOOL) override { return FALSE; }
    void DrawStrangs() override {}
    BOOL SetPipeLabelData(int, double, const AcDbObjectId&) override { return FALSE; }
    void SetSectionLabelData(SG::tSection&) override {}
    BOOL SetComponentLabelData(const AcDbObjectId&, const AcDbObjectId&) override { return FALSE; }
    BOOL Draw(const SG::tSchemeDrawParams&) override { return FALSE; }
    BOOL EraseScheme() override { return FALSE; }
    int EraseStrangLines(BOOL) override { return 0; }
    void InitMediaOrder() override {}
    void SetTitleBlockAttribute(const CString&, const CString&) override {}
    SG::tSymbol* FindSymbolByEntity(const AcDbObjectId&) override { return nullptr; }

protected:
    void PostCreate() override {}
};

// A scheme of one net with storeys of 2750 mm and risers, built in memory.
struct ChainScheme {
    MemoryDocument doc;
    CSgFiler& filer = doc.filer;

    ChainScheme(int net, int storeys, int strangs)
    {
        filer.New(net);
        for (int s = 0; s < storeys; ++s) {
            SG::tStorey& storey = filer.GetStorey(filer.GetStoreyCount());
            storey.Height = 2750;
            storey.Bodenaufbau = 150;
            storey.Deckendicke = 200;
        }
        for (int r = 0; r < strangs; ++r) filer.GetStrangData(filer.GetStrangCount());
    }
    SG::tSymbol& Put(int storey, int strang, int side, int key, const char* block, int connMode = -1)
    {
        SG::tSymbol& s = filer.GetSymbol(SG::tSymbolPos(storey, strang, static_cast<SG::ESide>(side), key));
        s.SetBlockName(CString(block));
        s.ConnMode = connMode;
        return s;
    }
    SG::tStrangSide& Side(int storey, int strang, int side)
    {
        return *filer.GetStrangSide(SG::tSidePos(storey, strang, static_cast<SG::ESide>(side)));
    }
};
