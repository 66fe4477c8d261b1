#pragma once
// The drawing of a drinking-water scheme.

#include "scheme/model/CSgDrawing.h"

#include <map>

class CSgDrawingSanitary : public CSgDrawing {
public:
    using CSgDrawing::CSgDrawing;

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();
    BOOL PrepareStationCirculation(SG::tSymbolChain& chain, SG::tSymbol& station);
    BOOL PrepareArmatureCirculation(SG::tSymbolChain& chain, SG::tSymbol& armature);
    BOOL StationUsesCirculation(const SG::tSymbol& station);

    // Filled by the scheme check of a run.
    CArrayEx<SG::tSymbol*> m_waterHeaters;
    CArrayEx<SG::tSymbol*> m_houseConnections;
    CArrayEx<SG::tSymbol*> m_mainManifolds;
    CArrayEx<SG::tSymbol*> m_waterMeterBoards;
    CArrayEx<SG::tSymbol*> m_gardenValves;
    CArrayEx<SG::tSymbol*> m_pipeRunManifolds;
    // Per riser side: 1 when a warm-water chain ends in consumers there, 0
    // once a station or armature took its circulation.
    std::map<SG::tSidePos, int, bool (*)(const SG::tSidePos&, const SG::tSidePos&)> m_warmWaterSides{&SidePosLess};

private:
    static bool SidePosLess(const SG::tSidePos& a, const SG::tSidePos& b)
    {
        if (a.Storey != b.Storey) return a.Storey < b.Storey;
        if (a.Strang != b.Strang) return a.Strang < b.Strang;
        return a.Side < b.Side;
    }
    // The main manifold and water-meter board serving a riser: the composite
    // symbols come with their own drawing; until then none serves.
    SG::tSymbol* FindMainManifoldOfRiser(int riser);
    SG::tSymbol* FindWaterMeterBoardOfRiser(int riser);
    BOOL IsOutletValve(const SG::tSymbol& symbol) const;
    BOOL CheckCirculationChain(SG::tSymbolChain& chain);
    // In the partner edition: a single connection standing between the
    // riser and the main manifold at that position.
    const SG::tSymbol* FindSingleConnectionBehindManifold(const SG::tSymbolPos& manifold);
};
