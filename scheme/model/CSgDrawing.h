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
#include "scheme/model/SgStrang.h"
#include "scheme/model/SgSymbol.h"

#include <memory>
#include <vector>

class AcDbExtents;
class AcDbObjectId;
class AcGePoint3d;
class CSgFiler;
class tLineSeg;
template <typename T>
class AcArray;
using AcDbObjectIdArray = AcArray<AcDbObjectId>;

namespace SG {
struct tSection;
struct tStrangPipe;
struct tStrangGeometry;
struct tSymbolChain;
struct tSymbolEntity;
} // namespace SG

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
    // Defined by the dr-core work (declared as that work declares them).
    void ReplaceLine(const AcDbObjectId& oldLine, const AcDbObjectId& newLine);
    void CollectStrangSides(int strang, CArrayEx<SG::tStrangSide*>& sides);
    BOOL IsConsumerSymbol(const SG::tSymbol& symbol, int medium) const;
    const SG::tSymbolProps& GetSymbolProps(const SG::tSymbol& symbol) const;
    AcDbObjectId GetMediumLayer(int medium, int storey, int colourFlag = 1, BOOL create = TRUE) const;
    void SetStrangLineX(int strang, double mainX, double secondX);
    BOOL MeasureSymbol(SG::tSymbol& symbol);
    AcDbObjectId InsertBlockAt(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int medium,
                               const CString& blockName, int storey, double factor);
    // The measured extents relative to the insertion point; FALSE when unmeasured.
    BOOL GetSymbolExtents(const SG::tSymbol& symbol, AcDbExtents& extents) const;
    // Where the placement put the symbol.
    AcGePoint3d GetSymbolInsertPoint(const SG::tSymbol& symbol) const;

    // --- Drawing layer: chains, validation, lookups, riser geometry ---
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

    // Sections of the chain piece from..to (tee: the T-piece it starts at).
    void SumChainSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section,
                          const SG::tSymbol* tee = nullptr);
    void SumStrangSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section);
    static int CompareChainEntities(const SG::tSymbolEntity& a, const SG::tSymbolEntity& b);
    BOOL IsArmatureConnectable(const SG::tSymbolChain& chain, int type);
    static BOOL UsesSideFilter(const SG::tSymbol& symbol, int connectionCount);

    // Validation: the check step of Draw (a warning box unless quiet).
    BOOL RunSchemeCheck(BOOL quiet);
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
    SG::tRange& GetRiserRange(SG::tRange& out, int riser, int medium);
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
    // The medium's layer of storey 0 when it exists, in one list shared by all calls.
    const AcDbObjectIdArray& GetMediumLayers(int medium);
    // The storeys a riser piece spans, from what its ends meet; FALSE when
    // they give no valid range.
    BOOL GetSegmentStoreyRange(const tLineSeg& segment, int out[2]);
    // Opens the first riser of every other chain again in the supply chain
    // of its medium that holds that riser.
    void OpenOtherChainRisers();

    // Riser geometry.
    SG::tStrangGeometry& GetStrangGeometry(int riser);
    SG::tStrang* GetStoreyStrang(int storey, int riser) const;
    void SetStrangRunMedia();
    void LayoutScheme();
    void AddStrangLineId(const AcDbObjectId& id);
    void SetEntityStorey(const AcDbObjectId& id, int storey);
    BOOL AddStrangSection(int medium, const SG::tSection& section, const AcDbObjectId& id, BOOL doubleBends);
    BOOL AddSymbolSection(int medium, const SG::tSection& section, const AcDbObjectId& id);
    void AddStrangLineGroup(const AcDbObjectId& id);
    void AddStrangLevel(int riser, int medium, double y);
    void PlaceOnStrangPipe(const SG::tStrangPipe& pipe, AcGePoint3d& point, double length, double& scale) const;
    BOOL AttachSymbolsOnStrangs();
    void DrawR90Bends();
    double GetStoreyHangerLevel(int storey) const;

    // --- Drawing layer: connections, consumer stubs, chain drawing ---
    // Defined by the dr-connect work: the branch pipe-run chains of the net.
    void BuildBranchRuns();

    // --- Drawing layer: labels, label records, fittings pass, riser stubs,
    // --- legend and markers, title block and section view ---

protected:
    explicit CSgDrawing(CSgFiler* filer);
    // After construction: the media order and the symbol properties.
    virtual void PostCreate() = 0;

    CSgFiler* m_filer;
    CArrayEx<const SG::tSymbol*> m_allSymbols;
    // Made and freed by the drawing layer (the deleter comes with the state).
    std::unique_ptr<tState, void (*)(tState*)> m_state{nullptr, nullptr};
};
