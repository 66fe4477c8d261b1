#pragma once
// The drawing of a gas scheme: gas in run 0.

#include "scheme/drawing/CSgDrawingCommon.h"

class CSgDrawingGas : public CSgDrawingCommon {
public:
    explicit CSgDrawingGas(CSgFiler* filer);
    ~CSgDrawingGas() override;

    void Reset() override;
    BOOL SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe) override;
    void SetSectionLabelData(SG::tSection& section) override;
    BOOL SetComponentLabelData(const AcDbObjectId& symbolEntity, const AcDbObjectId& label) override;

    // Filled by the scheme check of a run.
    CArrayEx<SG::tSymbol*> m_mainShutOffs; // the supply sources ("HAE")
    CArrayEx<SG::tSymbol*> m_meterBoards;  // at most one per riser
    SG::tSymbol* m_outsideBuilding = nullptr;

    // --- dr-chains ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawSmallHeater(SG::tSymbol& symbol);
    void DrawMainShutOff(SG::tSymbol& symbol);
    void DrawLiquidGasTank(SG::tSymbol& symbol);
    // A gas shut-off valve block ("G_AEH", "G_AH" with "_TAE" or "_GS").
    AcDbObjectId& InsertShutOffValve(AcDbObjectId& out, const AcGePoint3d& at, double rotation, int valveForm,
                                     int fitting, int side);
    void BuildChains(); // defined by the dr-chains work

    // --- dr-labels ---
    BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe); // defined by the dr-labels work
    void WriteSectionLabel(SG::tSection& section);                           // defined by the dr-labels work
    BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label); // defined by the dr-labels work
};
