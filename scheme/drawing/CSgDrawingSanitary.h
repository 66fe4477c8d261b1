#pragma once
// The drawing of a drinking-water scheme: cold water, hot water and circulation in runs 0 to 2.

#include "scheme/drawing/CSgDrawingCommon.h"

#include <unordered_map>

// The side key's hash as the drawing has always spread it.
struct tSidePosHash {
    size_t operator()(const SG::tSidePos& p) const
    {
        return static_cast<size_t>(((p.Storey * 10 + p.Strang) * 10 + static_cast<int>(p.Side)) * 10);
    }
};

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
    CArrayEx<SG::tSymbol*> WaterHeaters;
    CArrayEx<SG::tSymbol*> HouseConnections;
    CArrayEx<SG::tSymbol*> MainManifolds;
    CArrayEx<SG::tSymbol*> WaterMeterBoards;
    CArrayEx<SG::tSymbol*> GardenValves;     // in position order
    CArrayEx<SG::tSymbol*> PipeRunManifolds;
    // Per riser side: 1 when its warm water needs a circulation junction, 0
    // once a station or an armature has taken the circulation.
    std::unordered_map<SG::tSidePos, int, tSidePosHash> WarmWaterSides;

    // --- dr-chains ---
    BOOL StationUsesCirculation(SG::tSymbol& station); // defined by the dr-chains work
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawHouseConnection(SG::tSymbol& symbol, BOOL measure);
    void BuildChains(); // defined by the dr-chains work

    // --- dr-labels ---
    BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe); // defined by the dr-labels work
    void WriteSectionLabel(SG::tSection& section);                           // defined by the dr-labels work
    BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label); // defined by the dr-labels work
};
