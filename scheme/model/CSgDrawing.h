#pragma once
// The drawing object of a scheme document: draws the scheme into the CAD
// drawing. The document creates it on first use and owns it. The per-net
// drawings live in the drawing layer, which registers its factory here;
// until then (and in the model's own tests) every net gets the null drawing,
// which draws nothing.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgSchemeDrawParams.h"
#include "scheme/model/SgSymbol.h"

class CSgFiler;

class CSgDrawing {
public:
    using Factory = CSgDrawing* (*)(CSgFiler* filer);

    // The drawing for the document's net type (0 to 3) after its
    // post-initialisation; null for any other net type.
    static CSgDrawing* Create(CSgFiler* filer);
    // The drawing layer's factory for the per-net drawings; null restores the
    // null drawing.
    static void SetFactory(Factory factory);

    virtual ~CSgDrawing();

    // One drawing run; TRUE when the scheme was drawn.
    virtual BOOL Draw(const SG::tSchemeDrawParams& params) = 0;
    // Erases the drawn scheme and its stored extents.
    virtual BOOL EraseScheme() = 0;
    // Erases (TRUE) or restores (FALSE) the drawn riser lines; their number.
    virtual int EraseStrangLines(BOOL erase) = 0;
    // The order of media for the net type.
    virtual void InitMediaOrder() = 0;
    // A non-empty text for a title-block attribute of the next sheet.
    virtual void SetTitleBlockAttribute(const CString& tag, const CString& text) = 0;

    // All symbols in scheme order; rebuilt by CSgFiler::IndexSymbols when
    // the list is empty or `refresh` is set.
    const CArrayEx<const SG::tSymbol*>& GetAllSymbols(BOOL refresh);
    CSgFiler* GetFiler() const { return m_filer; }

protected:
    explicit CSgDrawing(CSgFiler* filer) : m_filer(filer) {}
    virtual void PostCreate() { InitMediaOrder(); }

    CSgFiler* m_filer;
    CArrayEx<const SG::tSymbol*> m_allSymbols;
};

// Draws nothing: as an absent part, Draw and EraseScheme answer FALSE and
// the other operations change nothing.
class CSgNullDrawing : public CSgDrawing {
public:
    explicit CSgNullDrawing(CSgFiler* filer) : CSgDrawing(filer) {}

    BOOL Draw(const SG::tSchemeDrawParams&) override { return FALSE; }
    BOOL EraseScheme() override { return FALSE; }
    int EraseStrangLines(BOOL) override { return 0; }
    void InitMediaOrder() override {}
    void SetTitleBlockAttribute(const CString&, const CString&) override {}
};
