#pragma once
// The drawing of a waste-water scheme.

#include "scheme/model/CSgDrawing.h"

class CSgDrawingSewerage : public CSgDrawing {
public:
    using CSgDrawing::CSgDrawing;

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();

    // Filled by the scheme check of a run.
    CArrayEx<SG::tSymbol*> m_houseConnections;
};
