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

    // --- dr-chains: scheme check, chain check and chain plan ---
    BOOL CheckScheme(CString& message, SG::tSymbolPos& at) override;
    BOOL CheckChain(SG::tSymbolChain*& chain) override;
    const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium) override;
    void BuildChains();
    // 0 all risers alike, 1 a riser with a separate outlet, 2 different
    // design temperatures.
    int GetRiserTemperatureMode();

    // --- dr-connect ---
    BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL measure) override;
    void DrawStrangs() override;
    // An exploding generator is fitted below its storey's hanger level and
    // comes apart into its connection lines and parts.
    void DrawHeatGenerator(SG::tSymbol& symbol, BOOL measure);
    void DrawSmallHeater(SG::tSymbol& symbol);
    // Takes the pump out of an exploded heat source and joins the two
    // vertical lines that end at its points; FALSE (nothing changed) without
    // a pump or without exactly two such lines.
    BOOL RemoveGeneratorPump(SG::tObjectIdList& entities);
    // The buffer tank at its fixed scale with its supply connections P1, P2
    // and its return connections P3, P4 named.
    void DrawBufferTank(SG::tSymbol& symbol);
    // The drawn buffer tank between the heat source's supply and return
    // branches of the manifold that serves its riser, the supply branch cut
    // at it; FALSE (the tank stays where it was placed) without source,
    // socket, drawn branch line or a tank that opens.
    BOOL FitBufferTank();
    void DrawH1105Symbol(SG::tSymbol& symbol);
    void DrawHeatExchanger(SG::tSymbol& symbol);
    // Turned upright between supply and return, as long as their distance.
    void DrawH11Symbol(SG::tSymbol& symbol);
    // The main manifold of the check's list: its sockets and branches laid
    // out (FALSE without a socket); any other stays undrawn.
    BOOL DrawMainManifold(SG::tSymbol& symbol, BOOL measure);
    // A two-symbol chain from the main manifold: its draw data made when
    // missing; FALSE, the manifold draws the chain's pipes itself.
    BOOL DrawMainManifoldChain(SG::tSymbolChain& chain, SG::tSymbol& manifold);
    // A chain link at the main manifold (its entry, the link's end 0 or 1
    // there): the manifold's piping to the entity at the link's other end.
    BOOL ConnectMainManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, int entry, tLineSeg& segment, int end);
    // FALSE when the catalogue does not explode the station.
    BOOL DrawFreshWaterStation(SG::tSymbol& symbol);
    // The manifold block of its record's circuit count with the record as its
    // standard-component data; nothing without a record or block.
    void DrawFHManifold(SG::tSymbol& symbol);
    // "FBHVVL01.dwg" to "FBHVVL16.dwg"; empty outside 1 to 16.
    static CString FHManifoldBlockFile(int circuits);
    static BOOL WriteFHManifoldRecord(const AcDbObjectId& entity, const SG::tFHManifoldData& data);
    // A radiator from its record, raised by the floor distance; FALSE for a
    // symbol without a record or a radiator that cannot be drawn.
    BOOL DrawRadiatorSymbol(SG::tSymbol& symbol);

    // --- dr-labels: the net's label records ---
    // The pipe label record on a drawn pipe (the medium does not enter it);
    // FALSE for a length not above 0 or not finite, or a pipe that does not open for write.
    // The writers use no run state, so they are static.
    static BOOL WritePipeLabel(int medium, double length, const AcDbObjectId& pipe);
    // The section's connection, material and fitting records on its entities.
    static void WriteSectionLabel(SG::tSection& section);
    // Links the symbol's entity with the label drawn for it.
    static BOOL WriteComponentLabel(const AcDbObjectId& symbolEntity, const AcDbObjectId& label);

private:
    void FitBelowHangerLevel(const SG::tSymbol& symbol, const AcDbObjectId& block, AcGeScale3d& k);
    void RemovePumpWhereAManifoldDrives(SG::tSymbol& source);
    // The first main manifold with a socket for the riser; null when none.
    SG::tSymbol* FindMainManifoldOfRiser(int riser);
    // The manifold's supply chains to its riser groups and its chains to the
    // hot-water tank and the source, for both media.
    void BuildManifoldChains(SG::tSymbol& source, SG::tSymbol& manifold);
};
