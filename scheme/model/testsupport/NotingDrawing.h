#pragma once
// A drawing for tests below the drawing layer: notes the calls that reach it
// through the document and the module, and answers as a drawing that drew.

#include "platform/arx/AcDbObjectId.h"
#include "scheme/model/CSgDrawing.h"

#include <vector>

class NotingDrawing : public CSgDrawing {
public:
    explicit NotingDrawing(CSgFiler* filer) : CSgDrawing(filer) {}
    static inline std::vector<CString> Calls;

    BOOL Draw(const SG::tSchemeDrawParams&) override { return note("Draw"), TRUE; }
    BOOL EraseScheme() override { return note("EraseScheme"), TRUE; }
    int EraseStrangLines(BOOL erase) override { return note(erase ? "EraseStrangLines 1" : "EraseStrangLines 0"), 7; }
    void InitMediaOrder() override {}
    void SetTitleBlockAttribute(const CString& tag, const CString& text) override { Calls.push_back(tag + u'=' + text); }
    // Answers `Found` for the id `FoundId`, null for any other.
    static inline SG::tSymbol* Found = nullptr;
    static inline Adesk::IntPtr FoundId = 0;
    SG::tSymbol* FindSymbolByEntity(const AcDbObjectId& id) override
    {
        return note("FindSymbolByEntity"), id.asOldId() == FoundId ? Found : nullptr;
    }

    // The net's operations are not reached through the module.
    BOOL Init() override { return FALSE; }
    void Reset() override {}
    BOOL CheckScheme(CString&, SG::tSymbolPos&) override { return FALSE; }
    BOOL DrawNetSymbol(SG::tSymbol&, BOOL) override { return FALSE; }
    void DrawStrangs() override {}
    BOOL SetPipeLabelData(int, double, const AcDbObjectId&) override { return FALSE; }
    void SetSectionLabelData(SG::tSection&) override {}
    BOOL SetComponentLabelData(const AcDbObjectId&, const AcDbObjectId&) override { return FALSE; }
    BOOL UsesMedium(SG::tSymbol&, int) override { return TRUE; }
    BOOL CheckChain(SG::tSymbolChain*&) override { return FALSE; }

protected:
    void PostCreate() override {}

private:
    static void note(const char* call) { Calls.emplace_back(call); }
};
