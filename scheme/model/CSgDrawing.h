#pragma once
// The drawing object of a scheme document: turns the scheme into entities of
// the current CAD drawing's model space. One class per net type derives from
// it; the document creates it on first use through the factory the drawing
// layer registers, and owns it.
//
// The class is declared here, in the model, so that the document, the module
// service object and the editor hold and call it without linking the drawing
// layer. CAD types are only forward-declared: the run state, which is made of
// them, is the record tState that the drawing layer defines and owns through
// m_state. Every virtual operation is pure here; the drawing layer defines the
// base bodies (a net calls them as CSgDrawing::Init() and so on), so the
// model's vtable names nothing of the drawing layer. The operations the layers
// below call (Draw, EraseScheme, ...) are virtual for the same reason.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgSchemeDrawParams.h"
#include "scheme/model/SgSymbol.h"

#include <memory>
#include "scheme/model/SgStrang.h"
#include <vector>

class AcDbExtents;
class AcDbObjectId;
class AcGePoint3d;
class AcGeVector3d;
class AcGeScale3d;
class CSgFiler;

class tLineSeg;
template <typename T>
class AcArray;
using AcDbObjectIdArray = AcArray<AcDbObjectId>;
class AcDbDatabase;
namespace SG {
struct tSection;
struct tStrang;
struct tStrangSide;
struct tSymbolChain;
struct tSymbolProps;
struct tSchemeExtents;
class AttrConnList;
struct tAttrConn;
struct tStrangData;
struct tPipesPos;
struct tStrangGeometry;
struct tStrangPipe;
struct tSymbolEntity;
} // namespace SG

namespace ConnTypes {
struct tAttrData;
} // namespace ConnTypes

namespace SgDraw {
class tHeaterConn;
} // namespace SgDraw

class CSgDrawing {
public:
    // The run state: defined in scheme/drawing/SgDrawingState.h.
    struct tState;
    using Factory = CSgDrawing* (*)(CSgFiler* filer);

    // The drawing for the document's net type (0 to 3) after PostCreate;
    // null for any other net type, and null while no factory is registered.
    static CSgDrawing* Create(CSgFiler* filer);
    // The drawing layer's factory for the per-net drawings; null withdraws it.
    static void SetFactory(Factory factory);

    virtual ~CSgDrawing();

    // --- The net's operations, in slot order ---
    // Reads the settings of a run; FALSE ends the run.
    virtual BOOL Init() = 0;
    // Clears the run state.
    virtual void Reset() = 0;
    // The net's rules; on FALSE the message and the offending position are set.
    virtual BOOL CheckScheme(CString& message, SG::tSymbolPos& at) = 0;
    // Draws a symbol that needs the net's own drawing; FALSE when the net does not.
    virtual BOOL DrawNetSymbol(SG::tSymbol& symbol, BOOL flag) = 0;
    // Lays out and draws the net's risers, pipe runs and chains.
    virtual void DrawStrangs() = 0;
    // The net's pipe label record on a drawn pipe.
    virtual BOOL SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe) = 0;
    // The section, connection and material records of one section.
    virtual void SetSectionLabelData(SG::tSection& section) = 0;
    // Links a drawn symbol's entity with its label.
    virtual BOOL SetComponentLabelData(const AcDbObjectId& symbolEntity, const AcDbObjectId& label) = 0;
    // Whether the symbol connects to the medium's line.
    virtual BOOL UsesMedium(SG::tSymbol& symbol, int medium) = 0;
    // Whether the chain can be drawn; may replace or drop the chain.
    virtual BOOL CheckChain(SG::tSymbolChain*& chain) = 0;

    // --- Reached from the layers below and from the editor ---
    // One drawing run; TRUE when the scheme was drawn.
    virtual BOOL Draw(const SG::tSchemeDrawParams& params) = 0;
    // Erases model space and the stored extents' extents and text.
    virtual BOOL EraseScheme() = 0;
    // Erases (TRUE) or restores (FALSE) the page-break lines of the last
    // sheet; the number of lines handled.
    virtual int EraseStrangLines(BOOL erase) = 0;
    // The order in which the net's media are drawn.
    virtual void InitMediaOrder() = 0;
    // A non-empty text for a title-block attribute of the next sheet.
    virtual void SetTitleBlockAttribute(const CString& tag, const CString& text) = 0;
    // The symbol drawn as the entity or listing it among its draw data; null when none.
    virtual SG::tSymbol* FindSymbolByEntity(const AcDbObjectId& id) = 0;

    // All symbols in scheme order; rebuilt by CSgFiler::IndexSymbols when
    // the list is empty or `refresh` is set.
    const CArrayEx<const SG::tSymbol*>& GetAllSymbols(BOOL refresh);
    CSgFiler* GetFiler() const { return m_filer; }

    // --- Drawing layer: pipeline, factory, symbol lists, layers, draw data,
    // --- symbol placement and blocks, symbol properties ---
    // Pipeline. The extents record of the net, else the plain "SchemeExtents"
    // record; FALSE when neither is stored or readable.
    BOOL ReadSchemeExtents(int netType, SG::tSchemeExtents& extents) const;
    // Whether the drawing holds the extents record of another net type.
    BOOL IsOtherSchemeDrawn(int netType) const;
    // The storey records of the layer framework made equal to the storeys.
    void SyncStoreyRecords();
    // Every riser's data linked with its record in each storey.
    void LinkStrangData();
    // The riser's record in the storey as linked at Init; null when none.
    SG::tStrang* GetLinkedStrang(int strang, int storey) const;
    void WriteSymbolXData(SG::tSymbol& symbol);
    static void WriteXDataOnBlock(const SG::tSymbol& symbol, const AcDbObjectId& entity);
    BOOL LinkSubElementEntities(SG::tSymbol& symbol);
    void PassUsageUnits();
    void FinishDrawing();
    // Fittings hooks, on the drawing of the running fittings pass.
    static int AcceptFittingLine(AcDbObjectId line);
    static void OnLineReplaced(AcDbObjectId oldLine, AcDbObjectId newLine);
    // The new piece follows the old line in its riser line group.
    void ReplaceLine(const AcDbObjectId& oldLine, const AcDbObjectId& newLine);

    // Symbol lists.
    void CollectDrawnStrangs();
    void CollectStrangSides(int strang, CArrayEx<SG::tStrangSide*>& sides);
    BOOL IsConsumerSymbol(const SG::tSymbol& symbol, int medium) const;
    BOOL UpdateSubElements(SG::tSymbol& symbol);
    int CountConsumers();
    const SG::tSymbolProps& GetSymbolProps(const SG::tSymbol& symbol) const;
    AcGeScale3d GetSymbolScale(const SG::tSymbolProps& props, int mirror) const;
    // The run state (made by the drawing layer's constructor).
    tState& State() const { return *m_state; }

    // Layers.
    static void InitLayerFramework();
    AcDbObjectId GetMediumLayer(int medium, int storey, int colourFlag = 1, BOOL create = TRUE) const;
    AcDbObjectId GetComponentLayer(int medium, BOOL useMedium, int storey, const char16_t* component) const;
    AcDbObjectId GetTextLayer() const;

    // Symbol placement and blocks. The x a side's symbols stand off: the
    // riser's main line for the left side, its second line for the right.
    double GetStrangLineX(int strang, int side) const;
    void SetStrangLineX(int strang, double mainX, double secondX);
    void DrawSymbols();
    BOOL MeasureSymbol(SG::tSymbol& symbol);
    BOOL InsertNetSymbol(const SG::tSymbol& symbol);
    void InsertCatalogSymbol(SG::tSymbol& symbol, BOOL keepWhole);
    // The inserted catalogue block into its parts; a station's "HS_TE" part
    // then stands for it and its "FBH" part passes its floor-heating values.
    void ExplodeCatalogSymbol(SG::tSymbol& symbol, CNode& node, const AcDbObjectId& ref);
    AcDbObjectId InsertBlockAt(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int medium,
                               const CString& blockName, int storey, double factor);
    BOOL InsertSymbolBlock(SG::tSymbol& symbol, const SG::tSymbolPos& pos);
    BOOL EraseSymbol(SG::tSymbol& symbol);
    BOOL ReadNestedBlocks(const AcDbObjectId& block, SG::tSymbol& composite);
    BOOL SupportsHotWater(const SG::tSymbol& symbol, int medium) const;
    // The measured extents relative to the insertion point; FALSE when unmeasured.
    BOOL GetSymbolExtents(const SG::tSymbol& symbol, AcDbExtents& extents) const;
    // Where the placement put the symbol.
    AcGePoint3d GetSymbolInsertPoint(const SG::tSymbol& symbol) const;
    AcDbObjectId LoadSymbolBlock(const CString& name, BOOL assignLayers);

    // --- Drawing layer: chains, validation, lookups, riser geometry ---
    BOOL RunSchemeCheck(BOOL quiet);  // defined by the dr-chains work
    void SetStrangRunMedia();         // defined by the dr-chains work
    void LayoutScheme();              // defined by the dr-chains work
    // Declared for the connection work, defined by the dr-chains work:
    SG::tStrangGeometry& GetStrangGeometry(int riser);
    void SetEntityStorey(const AcDbObjectId& id, int storey);
    BOOL AddStrangSection(int medium, const SG::tSection& section, const AcDbObjectId& id, BOOL doubleBends);
    BOOL AddSymbolSection(int medium, const SG::tSection& section, const AcDbObjectId& id);
    void AddStrangLineId(const AcDbObjectId& id);
    void AddStrangLineGroup(const AcDbObjectId& id);
    void AddStrangLevel(int riser, int medium, double y);
    void SumChainSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section,
                          const SG::tSymbol* tee = nullptr);
    void SumStrangSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section);
    static BOOL UsesSideFilter(const SG::tSymbol& symbol, int connectionCount);
    BOOL AttachSymbolsOnStrangs();
    void PlaceOnStrangPipe(const SG::tStrangPipe& pipe, AcGePoint3d& point, double length, double& scale) const;
    void DrawR90Bends();
    double GetStoreyHangerLevel(int storey) const;
    SG::tRange& GetRiserRange(SG::tRange& out, int riser, int medium);
    // A list owns its chains; a chain is deleted with its list.
    using tChainList = std::vector<std::unique_ptr<SG::tSymbolChain>>;
    using tTypeList = std::vector<int>;
    // Filing. The list takes the chain; the name is set when given.
    void AddChain(tChainList& list, SG::tSymbolChain* chain, int tag, const CString& name = CString());
    // Into the other chains when the net's CheckChain accepts it (check
    // TRUE); a refused chain is deleted.
    BOOL AddCheckedChain(SG::tSymbolChain* chain, int tag, const CString& name = CString(), BOOL check = TRUE);
    // Into the run chain list of the chain's run, as a supply chain.
    void AddSupplyChain(SG::tSymbolChain* chain, int tag, const CString& name = CString());
    // Builders: new chains owned by the caller until filed; null for none.
    SG::tSymbolChain* BuildSideChain(SG::tStrangSide& side, int medium, BOOL withStrang, BOOL reverse,
                                     BOOL allowEmpty, BOOL armaturesOnly, const SG::tSymbolChain* filter = nullptr,
                                     const tTypeList* excluded = nullptr);
    SG::tSymbolChain* BuildCrossChain(const SG::tStrangPos& pos, int medium, const SG::tSymbolChain* filter = nullptr,
                                      const tTypeList* excluded = nullptr);
    SG::tSymbolChain* BuildSupplyChain(SG::tSymbol& source, int medium, const tTypeList* excluded = nullptr);
    SG::tSymbolChain* BuildArmatureChains(SG::tStrangSide& side, int medium, SG::tSymbol& armature, int tag = 0);
    SG::tSymbolChain* BuildLoopChain(SG::tStrangSide& side, int medium, SG::tSymbol& armature, int tag = 0,
                                     SG::tSymbol* parent = nullptr);
    SG::tSymbolChain* BuildArmatureSubChain(SG::tStrangSide& side, int medium, SG::tSymbol& symbol,
                                            const tTypeList* excluded = nullptr);
    BOOL IsCrossStrangArmature(const SG::tSymbol& symbol, int medium);
    // T-piece branches cut out of a chain into the T-pieces' branch slots.
    void BuildTeeBranches(SG::tSymbolChain& chain);
    void BuildTeeBranchPair(SG::tSymbolChain& chain, INT_PTR& index);
    SG::tSymbolChain* BuildTeeBranch(SG::tSymbolChain& chain, INT_PTR& index, int mode);
    SG::tSymbolChain* CreateBranchChain(SG::tSymbolChain& chain, INT_PTR& index, INT_PTR end);
    static void PrepareBranchRunChain(SG::tSymbolChain& chain);
    // Deletes the chain and clears the holder; 0.
    static int DeleteChain(SG::tSymbolChain*& chain);
    // A medium-ordered index of chains and the armature sub-chains they hold.
    static void InsertChainSorted(std::vector<SG::tSymbolChain*>& index, SG::tSymbolChain* chain);
    void IndexChains(std::vector<SG::tSymbolChain*>& index, const tChainList& chains);
    static int CompareChainEntities(const SG::tSymbolEntity& a, const SG::tSymbolEntity& b);
    BOOL IsArmatureConnectable(const SG::tSymbolChain& chain, int type);
    BOOL CheckLastOption(CString& message, SG::tSymbolPos& at);
    static BOOL CheckOncePerStrang(const CArrayEx<SG::tSymbol*>& list, const SG::tSymbol& symbol, CString& message,
                                   SG::tSymbolPos& at);
    // The message of a manifold with more consumers than it takes.
    static CString FormatConsumerLimit();
    // Removes skipped entities at the chain's ends.
    static void TrimChain(SG::tSymbolChain& chain, BOOL all);
    // Lookups. The net's supply sources of a medium (one shared empty list
    // for none).
    virtual const CArrayEx<SG::tSymbol*>& GetSourceSymbols(int medium);
    SG::tSymbol* FindSourceForRiser(int riser, int medium);
    // The consumers behind an armature as the open entries of a chain the
    // caller deletes; null for none.
    SG::tSymbolChain* BuildConsumerFilter(const SG::tStrangSide& side, const SG::tSymbol& armature, int medium,
                                          BOOL several);
    static int FindFreeSymbolKey(const SG::tStrangSide& side);
    INT_PTR FindBranchEnd(const SG::tSymbolChain& chain, INT_PTR start, int step, int connMode) const;
    static SG::tSymbolChain* FindChainOfAnchor(const SG::tSymbol* symbol, const tChainList& list, int medium);
    static SG::tSymbolChain* FindChainWithOpenSymbol(const tChainList& list, size_t& index, const SG::tSymbol* symbol,
                                                     int mask);
    const SG::tSection& GetEntrySection(const SG::tSymbolEntity& entry) const;
    SG::tPipesPos GetChainPipesPos(const SG::tSymbolChain& chain, const SG::tSymbolEntity& entry) const;
    tChainList& GetRunChainList(int medium);
    BOOL OpenChainRiser(const SG::tSymbolChain& chain);
    BOOL OpenRiserInRunChains(const SG::tStrang* riser, int medium);
    // Whether the connection type loops back for the medium.
    static BOOL IsLoopingConnType(const SG::tSymbol* symbol, int medium);
    // Moves a drawn symbol by v: its insertion point, its block, the other
    // entities of its draw data and a heater connection's slot points; the
    // scheme and layout extents grow to take it in.
    void MoveSymbol(SG::tSymbol& symbol, const AcGeVector3d& v);
    // The medium's layer of storey 0 when it exists, in one list shared by all calls.
    const AcDbObjectIdArray& GetMediumLayers(int medium);
    // The storeys a riser piece spans, from what its ends meet; FALSE when
    // they give no valid range.
    BOOL GetSegmentStoreyRange(const tLineSeg& segment, int out[2]);
    // Opens the first riser of every other chain again in the supply chain
    // of its medium that holds that riser.
    void OpenOtherChainRisers();
    SG::tStrang* GetStoreyStrang(int storey, int riser) const;

    // --- Drawing layer: connections, consumer stubs, chain drawing ---
    BOOL InsertSymbolBlockAt(SG::tSymbol& symbol, double rotation, const char16_t* blockName,
                             BOOL useSide); // defined by the dr-connect work
    // A symbol's connection points for a medium (circulation falls back to
    // hot water for drinking-water symbols); their count.
    int GetSymbolConnections(const SG::tSymbolEntity& entry, int medium, BOOL flag,
                             CArrayEx<ConnTypes::tAttrData>& list);
    // Files the connection points of the chain's open symbols and sets the
    // junctions (sockets, node circles) their points ask for.
    void PrepareChainConnections(SG::tSymbolChain& chain, BOOL loopDefault);
    AcDbObjectId GetConnectionEntity(SG::tSymbol& symbol, int medium);
    SG::AttrConnList& GetConnectionList(SG::tSymbol& symbol, int medium);
    AcGePoint3d& GetEntryPoint(AcGePoint3d& out, const SG::tSymbolEntity& entry, double y, int medium);
    BOOL ConnectLineToSymbol(const AcDbObjectId& block, const AcDbObjectId& line, AcDbObjectId& newPiece);
    BOOL IsLoopConnected(const SG::tSymbol& symbol, int medium, BOOL byDefault) const;
    // The consumer stub from the symbol's connection to the chain line at
    // chainPoint.y; x is where it meets the chain.
    BOOL ConnectSymbolToChain(SG::tSymbol& symbol, const AcGePoint3d& chainPoint, double& x, BOOL locateOnly);
    BOOL HasConsumerArmatures(const SG::tSymbol& symbol, int medium) const;
    // The valves in front of a consumer on its drawn stub.
    void DrawConsumerValves(SG::tSymbol& symbol, SG::tAttrConn& connection);
    void DrawTeeStub(SG::tSymbol& tee, int medium, tLineSeg& segment, int edge);
    AcDbObjectId& InsertOutletManifold(AcDbObjectId& out, SG::tSymbol& manifold, int medium);
    // The outlets a manifold at `at` of its sub-chain needs: one per run of
    // consumers in series on either side of it.
    int CountOutletRuns(const SG::tSymbolChain& sub, int at, BOOL loopDefault) const;
    // Connection-type manifold blocks: "VV_L<n>.dwg" on the right side,
    // "VV_R<n>.dwg" otherwise, n clamped to 1..16.
    static CString ConnTypeBlockFile(int side, int outlets);
    AcGePoint3d ConnTypeBlockPoint(const SG::tSymbol& symbol, int medium, int run, BOOL looping) const;
    // The connection type's manifold block for the medium, also kept in its
    // armature record; null when its block file is missing.
    AcDbObjectId DrawConnTypeBlock(SG::tSymbol& symbol, int medium, double rotation, double dy);
    // One single-outlet block per drinking-water or heating run of the
    // station's riser, kept in its armature records.
    void DrawStationManifoldBlocks(SG::tSymbol& symbol);
    // A connection type's extents: its manifold blocks drawn, measured and
    // erased again.
    BOOL MeasureConnType(SG::tSymbol& symbol);
    void DrawStoreyManifold(SG::tSymbolChain& chain);
    double GetRunOffset(int riser, int medium) const;
    double GetRunLineOffset(int riser, int medium);
    double GetPipeLevel(int storey, int riser, const SG::tPipesPos& pipesPos, int medium) const;
    double GetPipeLevelAt(const SG::tStrangPos& pos, const SG::tPipesPos& pipesPos, int medium) const;
    // The line of the side's pipe run that meets the riser in the storey
    // (run by SG::MediumToRunIndex): a branch's, else a supply chain's; null
    // when none.
    AcDbObjectId GetRiserBranchLine(int storey, int riser, int side, int run) const;
    // The branch pipe-run chains of the net: each pipe-run start paired with
    // the nearest free end on its riser side (below first), the consumers
    // behind the end moved into a chain of their own and a "Nebenstrang"
    // connector filed for the pair.
    void BuildBranchRuns();
    // The first free pipe-run end on the start's riser side, storeys below
    // first; null when none.
    SG::tSymbol* FindBranchRunEnd(const SG::tSymbol& start, const std::vector<const SG::tSymbol*>& matched);
    // The warm-water chains a decentral heater on one end of a branch run
    // asks for on the other.
    void AddBranchRunHeaterChains(SG::tSymbolChain& chain, const SG::tSymbolChain& branch, SG::tStrangSide& startSide,
                                  SG::tStrangSide& endSide, const SG::tSymbol& start, const SG::tSymbol& end,
                                  std::vector<SG::tSymbolChain*>& index);
    // The chain lists of the three runs, then the other chains; an
    // exception of the class library ends the list it came from.
    void DrawAllChains();
    void DrawSymbolChain(SG::tSymbolChain& chain);
    void DrawChain(SG::tSymbolChain& chain);
    // The 45-degree piece with which a waste-water link leaves its riser;
    // the link then starts at its upper end.
    void DrawSewerStartPiece(SG::tSymbolChain& chain, int a, int b, tLineSeg& segment);
    BOOL DrawChainLink(SG::tSymbolChain& chain, int a, int b, tLineSeg& segment, const SG::tPipesPos& pipesPos,
                       double runOffset, double xOffset);
    BOOL DrawTwoSymbolChain(SG::tSymbolChain& chain);
    // The armature a water heater's supply chain reaches: hung 310 units
    // below the chain line, joined by a stub 100 units away from the riser
    // and a rise to the line, what lies behind it drawn from its far side.
    BOOL DrawHeaterChainArmature(SG::tSymbolChain& chain, int a, int b, SG::tSymbol& armature, tLineSeg& segment);
    // A drinking-water meter the link ends at, on the chain line 200 units
    // clear of the open valve in front of it; FALSE outside drinking water,
    // for a meter drawn already or without connection points.
    BOOL DrawLinkWaterMeter(SG::tSymbolChain& chain, int b, SG::tSymbol& meter, tLineSeg& segment);
    AcDbObjectId ConnectEntities(SG::tSymbolChain& chain, int a, int b, double bend);
    AcDbObjectId ConnectEntitiesWith(SG::tSymbolChain& chain, int a, int b, double bend, double xLevel,
                                     double level2);
    BOOL ConnectArmatureToLine(SG::tSymbol& symbol, const AcGePoint3d& point, double& x);
    AcDbObjectId DrawArmatureBlock(SG::tSymbol& symbol, int medium, tLineSeg& segment, int edge);
    void DrawArmatureSubChain(SG::tSymbol& symbol, int medium);
    BOOL DrawEndSymbol(SG::tSymbol& symbol, SG::tSymbolChain& chain, double level);
    BOOL DrawMainManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, int entry, tLineSeg& segment, int end);
    BOOL LinkSymbolBlocks(const AcDbObjectId& a, const AcDbObjectId& b, BOOL joinLine);
    // The reference exploded into the draw data and its connections read
    // from the parts; FALSE only when it cannot be exploded. The parts stay
    // in model space, the caller erases the reference.
    BOOL ReadHeaterConnection(const AcDbObjectId& reference, SgDraw::tHeaterConn& data, AcDbObjectId& entity);
    BOOL ExplodeGasMeter(const AcDbObjectId& reference, SgDraw::tArmature& armature, AcDbObjectId& meter);
    BOOL ExplodeMainShutOff(const AcDbObjectId& reference, SgDraw::tArmature& armature, AcDbObjectId& valve);
    BOOL AddHeaterConnectionAttr(const SgDraw::tHeaterConn& heater, int medium,
                                 CArrayEx<ConnTypes::tAttrData>& list);
    // Armatures, meters and connection types on their riser; FALSE when a
    // block has no connection points or a pair cannot be joined.
    BOOL DrawArmatureChain(SG::tSymbolChain& chain);
    // A heat meter at the end of a flow or return link: the flow's link
    // runs past the meter to its far end; the return keeps its link and is
    // led past the meter to the same x, carrying the meter's valve.
    // The return's valve in front of the meter when it goes onto the link
    // itself (no room beyond the meter for it); null otherwise.
    SG::tSymbol* FitHeatMeter(SG::tSymbolChain& chain, SG::tSymbol& meter, tLineSeg& link, int riser);
    // The open shut-off valve in front of the chain's heat meter (a lower
    // key); null without meter or valve.
    const SG::tSymbol* HeatMeterValve(const SG::tSymbolChain& chain) const;
    // A heater's connection line of the medium, when drawn, ends at the
    // chain's level: its end at the connection point is moved there.
    void MoveHeaterConnectionToLevel(SG::tSymbol& heater, int medium, double level);
    void InsertValveOnLink(SG::tSymbol& valve, int medium, const tLineSeg& link);
    // A gas meter on its own chain: the inlet raised to the chain's level
    // when the side holds more meters or the valve is a corner valve, the
    // outlet led 100 away to where its consumers join (the fixed
    // connection); the inlet's height, or DBL_MAX without two connections.
    // Without raiseInlet the inlet stays (a meter already joined there).
    double FitGasMeter(SG::tSymbol& meter, SgDraw::tArmature& armature, BOOL raiseInlet = TRUE);
    // The stub of an upright water meter on an armature chain from its
    // connection facing the chain's level to that level, snapped to the 50
    // grid; that connection's point moves to the stub's end. The level, or
    // DBL_MAX when the meter has no free connection.
    double DrawMeterStub(SG::tSymbolChain& chain, SG::tSymbol& meter, SgDraw::tArmature& armature);
    // A meter's free connection joined to the level of `to`: straight up or
    // down as an armature is joined to its line, but led 100 aside first when
    // the level lies across the meter's body. `reached` is where the pipe
    // meets the level; FALSE when nothing could be joined.
    BOOL LeadMeterToLevel(SG::tSymbol& meter, const AcGePoint3d& to, AcGePoint3d& reached);
    // The circulation's return beside a warm-water link at its riser, when
    // the link's side of the riser counts circulation pipes: 100 up, on the
    // circulation layer for more than one, the warm pipe gapped there.
    void DrawCirculationReturn(const SG::tStrang& riser, int side, const tLineSeg& link, const SG::tSection& section);
    // Consumers behind a connection type joined in series, to a ring or
    // through T-pieces; FALSE when nothing could be joined.
    BOOL DrawLoopChain(SG::tSymbolChain& chain);
    // The sub-chain of the connection type at `index` (-1: its first one).
    BOOL DrawConnTypeSubChain(SG::tSymbolChain& chain, int index);
    // The pipe-run manifold's consumers from the start entry on, each from
    // the last one connected in series (or the start).
    void DrawSeriesConnections(SG::tSymbolChain& chain, int start);
    // The level below a connection type its consumers are joined at; a
    // sub-chain's own level replaces it.
    double GetConnTypeLowLevel(const SG::tSymbol& connType, int medium, BOOL subChain, double chainLevel);
    // Joins each open symbol from `from` to the first later one it can reach
    // (towards `stop`, -1 the chain's end), with keyRule 33 units higher
    // towards a lower key; the pipes drawn.
    int DrawSeriesRun(SG::tSymbolChain& chain, int mode, double low, int from, int stop, BOOL keyRule);
    BOOL DrawTeeConnections(SG::tSymbolChain& chain, int connType, double low);
    // These come with the full per-net scheme drawings; until then they draw
    // nothing and answer FALSE or a null id.
    // The pipe from a branch run's start to its end: straight up to 40
    // units across, else bent at two thirds of the height; FALSE without
    // both ends and their connection points.
    BOOL DrawBranchRunConnector(SG::tSymbolChain& chain);
    BOOL DrawPipeRunManifold(SG::tSymbolChain& chain, SG::tSymbol& manifold, tLineSeg& segment, int end);
    BOOL DrawMultiGasMeterChain(SG::tSymbolChain& chain, SG::tSymbol& meter);
    BOOL DrawMainManifoldChain(SG::tSymbolChain& chain, SG::tSymbol& manifold);
    // The drinking-water house connection's branch chain (standard form).
    BOOL DrawHouseConnectionChain(SG::tSymbolChain& chain, SG::tSymbol& connection);
    // The riser pass the nets share: every drawn riser's runs stand at the
    // riser's main line plus their line offset (the first `runs` runs), and
    // after the chains each run with a level is drawn as riser lines; the
    // risers of `drawnElsewhere` only widen the extents (a board draws them),
    // in every run or, with `elsewhereMedium`, in that medium's run only.
    void AlignStrangRuns(int runs);
    void DrawStrangRunLines(int runs, BOOL firstSegmentOnly, const CArrayEx<int>* drawnElsewhere = nullptr,
                            int elsewhereMedium = 0);
    // The riser valves where the supply chains of the list meet their risers.
    void DrawStrangValves(int run);
    void DrawStrangValvesOfChain(SG::tSymbolChain& chain);
    // The lines that meet the riser at its branch in this storey, on either
    // side and in the medium's run, made to run upwards.
    void PointBranchLinesUpwards(const SG::tStrangPos& pos, int medium);
    // The riser valve a net sets on the riser's run of the medium (null: none
    // is due) and its turn on top of the quarter turn onto the riser.
    const char16_t* GetRiserValveBlock(int medium, const SG::tStrangData& data, double& rotation) const;

    // --- Drawing layer: labels, label records, fittings pass, riser stubs,
    // --- legend and markers, title block and section view ---
    void RunAutoFittings();      // defined by the dr-labels work
    void LabelSections();        // defined by the dr-labels work
    void DrawComponentLabels();  // defined by the dr-labels work
    void DrawGroundLine();       // defined by the dr-labels work
    void DrawErrorMarkers();     // defined by the dr-labels work
    void DrawTitleBlock(const SG::tSchemeDrawParams& params); // defined by the dr-labels work
    // Declared for the connection work, defined by the dr-labels work:
    void LabelPipe(int medium, const SG::tSection& section, const AcDbObjectId& pipe, int storey);
    void LabelChainPiece(SG::tSymbolChain& chain, int from, int to, const AcDbObjectId& pipe, BOOL summed);
    void LabelShortLine(int medium, const AcDbObjectId& line);
    void DrawRiserBranchStubs();
    void DrawRiserLabels();
    void LabelChainPipe(SG::tSymbolChain& chain, const SG::tSection& section, const AcDbObjectId& pipe, int storey);
    // The short connection line at a symbol (no record for gas).
    void LabelConnectionLine(int medium, const AcDbObjectId& line);
    void HighlightSections();
    // The craftsman label of one symbol (its storey's floor level for a
    // consumer's; `extra` for a part found inside a gas meter or main
    // shut-off, whose label goes above it); linked with the symbol and
    // filled. Null when the symbol gets none.
    AcDbObjectId DrawSymbolLabel(const SG::tSymbol& symbol, double floorLevel, BOOL extra);
    // The label kinds: gas meter and flow monitor below (or above) the
    // symbol, buffer tank and station above it, the water heater's on its
    // tank with the safety group's beside it, a consumer's at the floor's
    // label height.
    AcDbObjectId DrawGasLabel(const SG::tSymbol& symbol, BOOL above);
    AcDbObjectId DrawBufferTankLabel(const SG::tSymbol& symbol);
    AcDbObjectId DrawStationLabel(const SG::tSymbol& symbol);
    AcDbObjectId DrawWaterHeaterLabel(const SG::tSymbol& symbol);
    AcDbObjectId DrawConsumerLabel(const SG::tSymbol& symbol, double floorLevel);
    // A label block: the drawing's definition of that name, else loaded from
    // the label folder (`fromFile` always loads it).
    AcDbObjectId LoadLabelBlock(const CString& name, BOOL localized, BOOL fromFile);
    void AddSymbolLineSections(const SG::tSymbol& symbol);
    // A short-line label on every line of the symbol's draw data but its
    // connection lines (those `connections` holds for the media drawn).
    void LabelSymbolLines(const SG::tSymbol& symbol, const SgDraw::tHeaterConn* connections);
    static BOOL WriteStandardComponentXData(const AcDbObjectId& entity, const AcDbObjectId& linked,
                                            const void* chunk, int chunkLength);
    static BOOL HasXData(const AcDbObjectId& id, const CString& application);
    static void MergeSection(SG::tSection& into, const SG::tSection& from, BOOL addBends);
    AcDbObjectId FindSubLabelSymbol(const SG::tSymbol& composite, SG::tSymbol& temp, const char16_t* first,
                                    const char16_t* second);
    // The net code of the label records: "TW", "HZ", "GAS", "AW".
    CString GetNetCode() const;
    // The riser-label drawing named by the settings; null when it is missing
    // or the name is no plain file name.
    AcDbObjectId LoadStrangLabelBlock() const;
    AcDbObjectId& InsertSectionTransition(AcDbObjectId& out, const AcDbObjectId& lineA, const AcDbObjectId& lineB);
    SG::tSection* FindSectionOfEntity(const AcDbObjectId& id);
    void BuildStrangSections();
    // The sections of one riser line's pieces by the storeys they cover.
    void AssignRiserPieces(int riser, int medium, const AcArray<AcDbObjectId>& pieces, AcArray<AcDbObjectId>& kept);
    // Legend, remarks box and error markers.
    AcDbObjectId BuildLegendBlock(AcDbDatabase* database);
    static void AddUniqueText(CArrayEx<CString>& list, const CString& text);
    BOOL MeasureRemarks(const CString& text, CArrayEx<CString>& lines, double& width, double& widthFactor) const;
    BOOL DrawRemarksBox(const CArrayEx<CString>& lines, double width, double widthFactor);
    static BOOL ExtentsOverlap(const AcDbExtents& a, const AcDbExtents& b);
    CString GetLabelFile(const CString& name, BOOL localized) const;
    BOOL GetLogoFrame(AcGePoint3d& low, AcGePoint3d& high);
    static AcDbObjectId GetImageDef(const CString& file);
    // The sheet's logo image in the title block's logo frame.
    void DrawLogo(const AcDbObjectId& layer);
    // The dashed lines between the pages across the sheet.
    void DrawPageBreaks(int pages, double pageWidth, const AcDbObjectId& layer);

protected:
    explicit CSgDrawing(CSgFiler* filer);
    // One chain list (0 to 2 the runs, 3 the other chains); an exception of
    // the class library ends it and is reported.
    void DrawChainList(int list);
    // After construction: the media order and the symbol properties.
    virtual void PostCreate() = 0;

    CSgFiler* m_filer;
    CArrayEx<const SG::tSymbol*> m_allSymbols;
    // Made and freed by the drawing layer (the deleter comes with the state).
    std::unique_ptr<tState, void (*)(tState*)> m_state{nullptr, nullptr};
};



