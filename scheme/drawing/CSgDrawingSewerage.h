#pragma once
// The drawing of a waste-water scheme: waste water in run 0, the vent above the roof.

#include "scheme/drawing/CSgDrawingCommon.h"

class CSgDrawingSewerage : public CSgDrawingCommon {
public:
    explicit CSgDrawingSewerage(CSgFiler* filer);
    ~CSgDrawingSewerage() override;

    void Reset() override;
    BOOL SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe) override;
    void SetSectionLabelData(SG::tSection& section) override;
    BOOL SetComponentLabelData(const AcDbObjectId& symbolEntity, const AcDbObjectId& label) override;

    // Filled by the scheme check of a run: the house connections ("S_98"),
    // the supply sources of the net.
    CArrayEx<SG::tSymbol*> m_houseConnections;

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawHouseConnection(SG::tSymbol& symbol);
    void DrawS28Symbol(SG::tSymbol& symbol);
    // The height of the house connection.
    double GetHouseConnectionLevel() const;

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
