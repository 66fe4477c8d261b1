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

    // --- dr-chains ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawHouseConnection(SG::tSymbol& symbol);
    void DrawS28Symbol(SG::tSymbol& symbol);
    // The height of the house connection.
    double GetHouseConnectionLevel() const;
    void BuildChains(); // defined by the dr-chains work

    // --- dr-labels ---
    BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe); // defined by the dr-labels work
    void WriteSectionLabel(SG::tSection& section);                           // defined by the dr-labels work
    BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label); // defined by the dr-labels work
};
