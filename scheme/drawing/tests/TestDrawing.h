/*
 * Gives tests a small concrete drawing plus a helper that writes a block drawing to disk. The
 * drawing allocates its own run state around the filer it is given, and the net type stored in
 * that filer decides, at each label call, which net's static writer receives the data. Most other
 * overrides return a fixed answer, so a pass under test runs through them without effect.
 */
#pragma once
// A drawing object for the tests of the label, sheet and fittings passes:
// it owns a run state like a net's drawing and forwards the label-record
// slots to one net's writers; the other slots do nothing.

#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/model/CSgFiler.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"

#include "scheme/drawing/ModelSpaceIds.h"

#include <functional>

// Writes a drawing file whose model space `fill` makes (the working
// database while it runs); a block drawing of the data folders.
inline bool WriteDrawingFile(const CString& path, const std::function<void()>& fill)
{
    // The two flags ask for a database that starts with the default drawing contents and has no
    // document attached.
    AcDbDatabase file(true, true);
    // The previous working database is remembered because `file` is a local: the host must not
    // keep pointing at it after the return.
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&file);
    fill();
    const bool written = file.dxfOut(path.GetString()) == Acad::eOk;
    acdbHostApplicationServices()->setWorkingDatabase(working);
    return written;
}

class TestDrawing : public CSgDrawing {
public:
    explicit TestDrawing(CSgFiler* filer) : CSgDrawing(filer)
    {
        // The pointer brings its own deleter, so the state allocated here is freed by the same
        // code that made it.
        m_state = {new tState, [](tState* s) { delete s; }};
        m_state->Filer = filer;
    }
    tState& State() { return *m_state; }

    BOOL Init() override { return TRUE; }
    void Reset() override {}
    BOOL CheckScheme(CString&, SG::tSymbolPos&) override { return TRUE; }
    BOOL DrawNetSymbol(SG::tSymbol&, BOOL) override { return FALSE; }
    void DrawStrangs() override {}
    BOOL SetPipeLabelData(int, double length, const AcDbObjectId& pipe) override
    {
        // The first argument is fixed per net: net type 2 passes 8192, for example, and a type
        // other than 0, 1 or 2 goes to the sewerage writer with 128.
        switch (m_filer->NetType) {
        case 0: return CSgDrawingSanitary::WritePipeLabel(0, length, pipe);
        case 1: return CSgDrawingHeating::WritePipeLabel(1, length, pipe);
        case 2: return CSgDrawingGas::WritePipeLabel(8192, length, pipe);
        default: return CSgDrawingSewerage::WritePipeLabel(128, length, pipe);
        }
    }
    void SetSectionLabelData(SG::tSection& section) override
    {
        // Counted before the switch, so a test sees one count per call whatever the net type is.
        ++SectionsHanded;
        switch (m_filer->NetType) {
        case 0: CSgDrawingSanitary::WriteSectionLabel(section); break;
        case 1: CSgDrawingHeating::WriteSectionLabel(section); break;
        case 2: CSgDrawingGas::WriteSectionLabel(section); break;
        default: CSgDrawingSewerage::WriteSectionLabel(section); break;
        }
    }
    BOOL SetComponentLabelData(const AcDbObjectId&, const AcDbObjectId&) override { return FALSE; }
    BOOL UsesMedium(SG::tSymbol&, int) override { return TRUE; }
    BOOL CheckChain(SG::tSymbolChain*&) override { return TRUE; }
    BOOL Draw(const SG::tSchemeDrawParams&) override { return FALSE; }
    BOOL EraseScheme() override { return TRUE; }
    int EraseStrangLines(BOOL) override { return 0; }
    void InitMediaOrder() override {}
    void SetTitleBlockAttribute(const CString& tag, const CString& text) override
    {
        CSgDrawing::SetTitleBlockAttribute(tag, text);
    }
    SG::tSymbol* FindSymbolByEntity(const AcDbObjectId&) override { return nullptr; }
    void PostCreate() override {}

    int SectionsHanded = 0;
};
