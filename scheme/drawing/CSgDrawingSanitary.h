#pragma once
// The drawing of a drinking-water scheme: cold water, hot water and circulation in runs 0 to 2.

#include "scheme/drawing/CSgDrawingCommon.h"
#include "scheme/model/SgSymbolChain.h"

#include <map>
#include <memory>
#include <vector>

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
    CArrayEx<SG::tSymbol*> m_gardenValves; // in position order
    CArrayEx<SG::tSymbol*> m_pipeRunManifolds;
    // Per riser side: 1 when a warm-water chain ends in consumers there, 0
    // once a station or armature took its circulation.
    std::map<SG::tSidePos, int, bool (*)(const SG::tSidePos&, const SG::tSidePos&)> m_warmWaterSides{&SidePosLess};

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();
    BOOL PrepareStationCirculation(SG::tSymbolChain& chain, SG::tSymbol& station);
    BOOL PrepareArmatureCirculation(SG::tSymbolChain& chain, SG::tSymbol& armature);
    BOOL StationUsesCirculation(const SG::tSymbol& station);

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    void DrawHouseConnection(SG::tSymbol& symbol, BOOL measure);
    // A chain [house connection, entity]: the garden-valve branch ends at
    // the entity; FALSE without the house connection's draw data.
    BOOL DrawHouseConnectionChain(SG::tSymbolChain& chain, SG::tSymbol& connection);
    // The water heater's component block for its heater block: the variant
    // with circulation when asked, the partner edition's own; empty for a
    // heater block that has none.
    static CString WaterHeaterComponent(const CString& heaterBlock, BOOL circulation, BOOL partner);
    // Whether a riser of the heater's warm-water range carries circulation.
    BOOL WaterHeaterCirculates(const SG::tSymbol& heater);
    // The scale shrunk so that the block with 150 units on top stays below
    // the storey's hanger level less two line spacings.
    void FitWaterHeater(const SG::tSymbol& heater, const AcDbObjectId& block, AcGeScale3d& k);
    // The heaters drawn exploded into their connection lines; FALSE when
    // nothing could be drawn (no component, block or nested blocks).
    BOOL DrawWaterHeater(SG::tSymbol& heater, BOOL measure);
    BOOL DrawDecentralHeater(SG::tSymbol& heater, BOOL measure);
    // Exploded when its catalogue says so, else the whole block whose
    // connection points give the heater-connection points.
    BOOL DrawFreshWaterStation(SG::tSymbol& station);
    // The highest storey in which the riser carries a symbol; 0 when none.
    int GetTopSymbolStorey(int riser) const;
    // The riser's vent block on top of its cold- and hot-water lines.
    void DrawVentBlocks();
    // The circulation junctions of every drawn riser; of one riser, the
    // number of junction lines drawn. The junctions stand o above the
    // hot-water run's lower end and o below its upper end.
    void DrawCirculationJunctions();
    int DrawCirculationJunctions(int riser);
    // o: three quarters of a hot-water run up to 350 units long, else 150 units.
    static double CirculationJunctionOffset(double warmLength, double u);
    // The meter's block for the medium, turned along the armature chain or
    // across a chain link; null when its block is missing.
    AcDbObjectId& DrawWaterMeter(AcDbObjectId& out, SG::tSymbol& meter, int medium, BOOL onArmatureChain);

    // --- dr-labels: the net's label records ---
    // The pipe label record on a drawn pipe (the medium does not enter it);
    // FALSE for a length not above 0 or not finite, or a pipe that does not open for write.
    // The writers use no run state, so they are static.
    static BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe);
    // The section's connection, material and fitting records on its entities.
    static void WriteSectionLabel(SG::tSection& section);
    // Links the symbol's entity with the label drawn for it.
    static BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label);
    // The first water-meter board whose riser range holds the riser, each
    // board's range taken on the way; null for none.
    SG::tSymbol* FindWaterMeterBoardOfRiser(int riser);
    // A chain [board, entity] drawn by the board: the join to the house
    // connection or to the riser; FALSE without the board's draw data.
    BOOL DrawWaterMeterBoardChain(SG::tSymbolChain& chain, SG::tSymbol& board);
    // The first main manifold of the list one of whose sections holds the
    // riser, each manifold's sockets built on the way; null for none.
    SG::tSymbol* FindMainManifoldOfRiser(int riser);
    // A chain [manifold, entity] only makes the manifold's draw data: its
    // pipes come with the chains that reach it; FALSE.
    BOOL DrawMainManifoldChain(SG::tSymbolChain& chain, SG::tSymbol& manifold);
    // The link's other entity joined to the manifold's header (`end` 0: the
    // manifold is the link's start).
    BOOL ConnectMainManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, int entry, tLineSeg& segment, int end);
    // The link at a pipe-run manifold of the chain (`end` 0: at the link's
    // start), drawn by the manifold's draw data.
    BOOL ConnectPipeRunManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, tLineSeg& segment, int end);
    // A cold-water chain holding an open main manifold: when the manifold
    // has the socket of the link's riser, the segment lies at the chain's
    // level (set from the socket when unset); FALSE otherwise, unchanged.
    BOOL ApplyManifoldChainLevel(SG::tSymbolChain& chain, const SG::tSymbolEntity& link, tLineSeg& segment);

private:
    static bool SidePosLess(const SG::tSidePos& a, const SG::tSidePos& b)
    {
        if (a.Storey != b.Storey) return a.Storey < b.Storey;
        if (a.Strang != b.Strang) return a.Strang < b.Strang;
        return a.Side < b.Side;
    }
    BOOL IsOutletValve(const SG::tSymbol& symbol) const;
    // The component block inserted at the heater's point, its extents taken,
    // exploded into its connection lines off layer "0"; drawn for good its
    // inner lines get their sections and labels.
    BOOL InsertExplodedHeater(SG::tSymbol& heater, const AcDbObjectId& block, const AcGeScale3d& k, BOOL measure);
    BOOL CheckCirculationChain(SG::tSymbolChain& chain);
    // --- the chain plan's steps (SanitaryChainPlan.cpp) ---
    void PlanHouseConnections(const tTypeList& excluded);
    void PlanGardenValves();
    void PlanStrangSides(const tTypeList& excluded, tChainList& deferred);
    void PlanHeatersOfSide(SG::tStrangSide& side, const tTypeList& excluded);
    void PlanWaterHeaters(const tTypeList& excluded, tChainList& deferred);
    void PlanRemainingSides();
    void PlanWaterMeterBoards();
    // What the plan makes without an owner: the made-up pipe-run end of a
    // garden-valve distributor and the deferred chains once hooked on a
    // water heater's chain. Both go with Reset.
    std::vector<std::unique_ptr<SG::tSymbol>> m_planSymbols;
    tChainList m_hookedChains;
    // In the partner edition: a single connection standing between the
    // riser and the main manifold at that position.
    const SG::tSymbol* FindSingleConnectionBehindManifold(const SG::tSymbolPos& manifold);
};
