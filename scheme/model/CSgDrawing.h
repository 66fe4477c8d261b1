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

class AcDbObjectId;
class CSgFiler;

namespace SG {
struct tSection;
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

    // --- Drawing layer: chains, validation, lookups, riser geometry ---

    // --- Drawing layer: connections, consumer stubs, chain drawing ---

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
