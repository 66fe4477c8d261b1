#pragma once
// The drawing of a heating scheme: supply and return in runs 0 and 1.

#include "scheme/drawing/CSgDrawingCommon.h"

class CSgDrawingHeating : public CSgDrawingCommon {
public:
    explicit CSgDrawingHeating(CSgFiler* filer);
    ~CSgDrawingHeating() override;

    void Reset() override;
    BOOL SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe) override;
    void SetSectionLabelData(SG::tSection& section) override;
    BOOL SetComponentLabelData(const AcDbObjectId& symbolEntity, const AcDbObjectId& label) override;

    // Filled by the scheme check of a run.
    CArrayEx<SG::tSymbol*> m_heatSources; // heat generator or gas heater
    CArrayEx<SG::tSymbol*> m_mainManifolds;
    SG::tSymbol* m_hotWaterTank = nullptr;
    SG::tSymbol* m_bufferTank = nullptr;

    // --- dr-chains ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawHeatGenerator(SG::tSymbol& symbol, BOOL measure);
    void DrawSmallHeater(SG::tSymbol& symbol);
    void BuildChains(); // defined by the dr-chains work

    // --- dr-labels ---
    BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe); // defined by the dr-labels work
    void WriteSectionLabel(SG::tSection& section);                           // defined by the dr-labels work
    BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label); // defined by the dr-labels work
};
