#pragma once
// The drawing of a drinking-water scheme: cold water, hot water and circulation in runs 0 to 2.

#include "scheme/drawing/CSgDrawingCommon.h"

#include <map>

class CSgDrawingSanitary : public CSgDrawingCommon {
public:
    explicit CSgDrawingSanitary(CSgFiler* filer);
    ~CSgDrawingSanitary() override;

    void Reset() override;
    BOOL SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe) override;
    void SetSectionLabelData(SG::tSection& section) override;
    BOOL SetComponentLabelData(const AcDbObjectId& symbolEntity, const AcDbObjectId& label) override;

    BOOL Init() override;
    BOOL UsesMedium(SG::tSymbol& symbol, int medium) override;

    // Filled by the scheme check of a run.
    CArrayEx<SG::tSymbol*> m_waterHeaters;
    CArrayEx<SG::tSymbol*> m_houseConnections;
    CArrayEx<SG::tSymbol*> m_mainManifolds;
    CArrayEx<SG::tSymbol*> m_waterMeterBoards;
    CArrayEx<SG::tSymbol*> m_gardenValves;     // in position order
    CArrayEx<SG::tSymbol*> m_pipeRunManifolds;
    // Per riser side: 1 when its warm water needs a circulation junction, 0
    // once a station or an armature has taken the circulation.
    std::map<SG::tSidePos, int, bool (*)(const SG::tSidePos&, const SG::tSidePos&)> m_warmWaterSides{&SidePosLess};

private:
    static bool SidePosLess(const SG::tSidePos& a, const SG::tSidePos& b)
    {
        if (a.Storey != b.Storey) return a.Storey < b.Storey;
        if (a.Strang != b.Strang) return a.Strang < b.Strang;
        return a.Side < b.Side;
    }

public:

    // --- dr-chains ---
    BOOL StationUsesCirculation(const SG::tSymbol& station); // defined by the dr-chains work
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawHouseConnection(SG::tSymbol& symbol, BOOL measure);
    // The highest storey in which the riser carries a symbol; 0 when none.
    int GetTopSymbolStorey(int riser) const;
    // The riser's vent block on top of its cold- and hot-water lines.
    void DrawVentBlocks();
    void BuildChains(); // defined by the dr-chains work

    // --- dr-labels ---
    BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe); // defined by the dr-labels work
    void WriteSectionLabel(SG::tSection& section);                           // defined by the dr-labels work
    BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label); // defined by the dr-labels work
};
