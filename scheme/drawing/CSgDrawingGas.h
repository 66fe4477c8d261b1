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

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();
    // A board link and a socket for each storey riser whose chain a meter
    // board feeds (the chain holds no main shut-off).
    void BuildMeterBoardSockets();

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawSmallHeater(SG::tSymbol& symbol);
    void DrawMainShutOff(SG::tSymbol& symbol);
    void DrawLiquidGasTank(SG::tSymbol& symbol);
    // A gas shut-off valve block ("G_AEH", "G_AH" with "_TAE" or "_GS").
    AcDbObjectId& InsertShutOffValve(AcDbObjectId& out, const AcGePoint3d& at, double rotation, int valveForm,
                                     int fitting, int side);
    // The file of a board's meter: kind, "_ECK", fitting, regulator, outlet
    // valve, "_VERT.dwg" ("ZWEIROHR_ECK_TAE_DRG_2V_VERT.dwg").
    static CString MultiGasMeterBlockFile(const SG::tGasMeterData& record);
    // That file of the "GasMeter" folder as a block; null when it does not load.
    AcDbObjectId& LoadMultiGasMeterBlock(AcDbObjectId& out, const SG::tGasMeterData& record);
    // The first meter board whose riser range holds the riser; null for none.
    SG::tSymbol* FindMultiGasMeterOfRiser(int riser);

    // --- dr-labels: the net's label records ---
    // The pipe label record on a drawn pipe (the medium does not enter it);
    // FALSE for a length not above 0 or not finite, or a pipe that does not open for write.
    // The writers use no run state, so they are static.
    static BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe);
    // The section's connection, material and fitting records on its entities.
    static void WriteSectionLabel(SG::tSection& section);
    // Links the symbol's entity with the label drawn for it.
    static BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label);
};
