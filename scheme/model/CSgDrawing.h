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

template <typename T>
class AcArray;
class AcDbDatabase;
class AcDbExtents;
class AcDbObjectId;
class AcGePoint3d;
class CSgFiler;
class tLineSeg;

namespace SG {
struct tSection;
struct tStrang;
struct tStrangGeometry;
struct tSymbolChain;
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
    // Defined by the dr-core work: the layers of pipes, symbols and texts,
    // the symbol blocks and the fittings pass's two callbacks.
    AcDbObjectId GetMediumLayer(int medium, int storey, int colourFlag = 1, BOOL create = TRUE) const;
    AcDbObjectId GetComponentLayer(int medium, BOOL useMedium, int storey, const char16_t* component) const;
    AcDbObjectId GetTextLayer() const;
    AcDbObjectId LoadSymbolBlock(const CString& name, BOOL assignLayers);
    static int AcceptFittingLine(AcDbObjectId line);
    static void OnLineReplaced(AcDbObjectId oldLine, AcDbObjectId newLine);

    // --- Drawing layer: chains, validation, lookups, riser geometry ---
    // Defined by the dr-chains work: the section records and the storey of
    // drawn entities, the sections of a chain piece, the storeys of a riser piece.
    BOOL AddStrangSection(int medium, const SG::tSection& section, const AcDbObjectId& id, BOOL doubleBends);
    BOOL AddSymbolSection(int medium, const SG::tSection& section, const AcDbObjectId& id);
    void SetEntityStorey(const AcDbObjectId& id, int storey);
    void SumChainSections(const SG::tSymbolChain& chain, INT_PTR from, INT_PTR to, SG::tSection& section,
                          const SG::tSymbol* tee = nullptr);
    BOOL GetSegmentStoreyRange(const tLineSeg& segment, int out[2]);
    SG::tStrangGeometry& GetStrangGeometry(int riser);
    SG::tStrang* GetStoreyStrang(int storey, int riser) const;

    // --- Drawing layer: connections, consumer stubs, chain drawing ---

    // --- Drawing layer: labels, label records, fittings pass, riser stubs,
    // --- legend and markers, title block and section view ---
    // Pipe labels while drawing: the net's pipe record and the section record.
    void LabelPipe(int medium, const SG::tSection& section, const AcDbObjectId& pipe, int storey);
    void LabelChainPiece(SG::tSymbolChain& chain, int from, int to, const AcDbObjectId& pipe, BOOL summed);
    void LabelChainPipe(SG::tSymbolChain& chain, const SG::tSection& section, const AcDbObjectId& pipe, int storey);
    // The short connection line at a symbol (no record for gas).
    void LabelConnectionLine(int medium, const AcDbObjectId& line);
    void LabelShortLine(int medium, const AcDbObjectId& line);
    // After the fittings: traces, merges and cuts the sections and hands
    // each to the net.
    void LabelSections();
    void HighlightSections();
    // The symbols' labels, drawn in the print language.
    void DrawComponentLabels();
    // The label of one symbol at its storey's label level; null when none
    // was drawn. Comes with the per-net craftsman labels; draws nothing yet.
    AcDbObjectId DrawSymbolLabel(SG::tSymbol& symbol, BOOL extra);
    void AddSymbolLineSections(const SG::tSymbol& symbol);
    static BOOL WriteStandardComponentXData(const AcDbObjectId& entity, const AcDbObjectId& linked,
                                            const void* chunk, int chunkLength);
    static BOOL HasXData(const AcDbObjectId& id, const CString& application);
    static void MergeSection(SG::tSection& into, const SG::tSection& from, BOOL addBends);
    AcDbObjectId FindSubLabelSymbol(const SG::tSymbol& composite, SG::tSymbol& temp, const char16_t* first,
                                    const char16_t* second);
    // The net code of the label records: "TW", "HZ", "GAS", "AW".
    CString GetNetCode() const;

    // Riser stubs, riser labels and section transitions.
    void DrawRiserBranchStubs();
    void DrawRiserLabels();
    // The riser-label drawing named by the settings; null when it is missing
    // or the name is no plain file name.
    AcDbObjectId LoadStrangLabelBlock() const;
    AcDbObjectId& InsertSectionTransition(AcDbObjectId& out, const AcDbObjectId& lineA, const AcDbObjectId& lineB);
    SG::tSection* FindSectionOfEntity(const AcDbObjectId& id);

    // The fittings pass and the sections of the riser pieces it leaves.
    void RunAutoFittings();
    void BuildStrangSections();
    // The sections of one riser line's pieces by the storeys they cover.
    void AssignRiserPieces(int riser, int medium, const AcArray<AcDbObjectId>& pieces, AcArray<AcDbObjectId>& kept);

    // Legend, remarks box and error markers.
    AcDbObjectId BuildLegendBlock(AcDbDatabase* database);
    static void AddUniqueText(CArrayEx<CString>& list, const CString& text);
    BOOL MeasureRemarks(const CString& text, CArrayEx<CString>& lines, double& width, double& widthFactor) const;
    BOOL DrawRemarksBox(const CArrayEx<CString>& lines, double width, double widthFactor);
    void DrawErrorMarkers();
    static BOOL ExtentsOverlap(const AcDbExtents& a, const AcDbExtents& b);

    // Drawing sheet and building-section view.
    void DrawTitleBlock(const SG::tSchemeDrawParams& params);
    void DrawGroundLine();
    CString GetLabelFile(const CString& name, BOOL localized) const;
    BOOL GetLogoFrame(AcGePoint3d& low, AcGePoint3d& high);
    static AcDbObjectId GetImageDef(const CString& file);
    // The sheet's logo image in the title block's logo frame.
    void DrawLogo(const AcDbObjectId& layer);
    // The dashed lines between the pages across the sheet.
    void DrawPageBreaks(int pages, double pageWidth, const AcDbObjectId& layer);

protected:
    explicit CSgDrawing(CSgFiler* filer);
    // After construction: the media order and the symbol properties.
    virtual void PostCreate() = 0;

    CSgFiler* m_filer;
    CArrayEx<const SG::tSymbol*> m_allSymbols;
    // Made and freed by the drawing layer (the deleter comes with the state).
    std::unique_ptr<tState, void (*)(tState*)> m_state{nullptr, nullptr};
};
