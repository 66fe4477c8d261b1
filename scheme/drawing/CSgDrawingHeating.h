#pragma once
// The drawing of a heating scheme.

#include "scheme/model/CSgDrawing.h"

class CSgDrawingHeating : public CSgDrawing {
public:
    using CSgDrawing::CSgDrawing;

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();
    // 0 all risers alike, 1 a riser with a separate outlet, 2 different
    // design temperatures.
    int GetRiserTemperatureMode();

    // Filled by the scheme check of a run.
    CArrayEx<SG::tSymbol*> m_heatSources;
    CArrayEx<SG::tSymbol*> m_mainManifolds;
    SG::tSymbol* m_hotWaterTank = nullptr;
    SG::tSymbol* m_bufferTank = nullptr;

private:
    // The heating main manifold comes with its own drawing; until then none
    // serves a riser.
    SG::tSymbol* FindMainManifoldOfRiser(int riser);
};
