// The scheme generator's commands: a new scheme, loading and saving a
// scheme file, storing the scheme in the drawing, a new first or last
// strang, undo and redo, drawing. The embedded layout has buttons only for
// the two new strangs; the others come as WM_COMMAND and WM_SG_SAVE_SCHEME.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/basekit/CFilePath.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/MessageBox.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/module/SgMessages.h"

using namespace GeneratorRes;

namespace {

constexpr UINT kStoreysFromCadTimer = 1493;
constexpr UINT kStoreysFromCadDelay = 100;
constexpr int kNewStoreyHeight = 2800;

// The suffix of a proposed scheme file name by net.
const char* netSuffix(int netType)
{
    switch (netType) {
    case SG::eNetDrinkingWater: return "_TW";
    case SG::eNetHeating: return "_HZ";
    case SG::eNetGas: return "_Gas";
    case SG::eNetWasteWater: return "_AW";
    default: return "";
    }
}

CString schemeFilter()
{
    return CString::Formatted("%s|*.scheme|", TranslateModuleText(CString("Schemadateien")));
}

// The scheme file chosen in the open or save dialog; empty when cancelled.
CString askSchemeFile(BOOL open, const CString& title, const CString& proposedName)
{
    const CString filter = schemeFilter();
    CFileDialog dialog(open, u"scheme", proposedName.IsEmpty() ? nullptr : proposedName.GetString(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, filter.GetString(), nullptr);
    const CString shownTitle = TranslateModuleText(title);
    dialog.m_ofn.lpstrTitle = shownTitle.GetString();
    if (dialog.DoModal() != IDOK) return CString();
    return dialog.GetPathName();
}

} // namespace

CString CDlgSchemeGenerator::GetProposedFileName() const
{
    if (!m_scheme) return CString();
    CString title;
    if (CZeqRnModuleExports* exports = CJozUiModule::GetImplPtr()->GetZeqModule(m_scheme->NetType))
        exports->GetProjectTitle(title);
    return CString::Formatted("%s%s", CFilePath(title).GetShortFileName(), CString(netSuffix(m_scheme->NetType)));
}

void CDlgSchemeGenerator::OnNew()
{
    if (!m_scheme) return;
    if (m_scheme->IsModified() || m_scheme->GetStoreyCount() > 0) {
        const int answer = AfxMessageBox(TranslateModuleText(CString("Das aktuelle Schema verwerfen?")), MB_YESNO);
        if (answer != IDYES) return;
    }
    // Also without the question: the new strang and storey are an edit.
    CheckpointUndo();
    const int netType = m_scheme->NetType != SG::eNetNone ? m_scheme->NetType : CJozUiModule::GetGeneratorNetType();
    m_scheme->New(netType);
    const int strangs = m_scheme->GetStrangCount();
    m_scheme->AddStrang(0);
    if (m_scheme->GetStrangCount() > strangs) m_history.NoteStrangInserted(0);
    const int storeys = m_scheme->GetStoreyCount();
    m_scheme->InitStorey(0);
    if (m_scheme->GetStoreyCount() > storeys) {
        m_history.NoteStoreyInserted(0);
        m_scheme->GetStorey(0).Height = kNewStoreyHeight;
    }
    m_scheme->SetModified(1);
    RebuildGrid();
    SetTimer(kStoreysFromCadTimer, kStoreysFromCadDelay);
}

void CDlgSchemeGenerator::OnLoad()
{
    if (!m_scheme) return;
    const CString path = askSchemeFile(TRUE, CString("Schema laden"), CString());
    if (path.IsEmpty()) return;
    CheckpointUndo();
    // The document's own net unless it has none.
    const int netType = m_scheme->NetType != SG::eNetNone ? m_scheme->NetType : CJozUiModule::GetGeneratorNetType();
    if (!m_scheme->ReadFromFile(path, netType)) {
        // A refused read leaves the document as it was: so are the grid and the history.
        m_history.Rollback();
        if (!CSgFiler::SchemeErrorText.IsEmpty()) AfxMessageBox(CSgFiler::SchemeErrorText, MB_OK | MB_ICONWARNING);
        return;
    }
    RebuildGrid();
    SelectPalettePage();
    MarkModified();
}

BOOL CDlgSchemeGenerator::SaveSchemeFile()
{
    if (!m_scheme) return FALSE;
    const CString path = askSchemeFile(FALSE, CString("Schema speichern"), GetProposedFileName());
    if (path.IsEmpty()) return FALSE;
    m_scheme->EditionName = CLocalizer::GetEditionName();
    if (m_scheme->WriteToFile(path)) return TRUE;
    AfxMessageBox(TranslateModuleText(CString("Datei konnte nicht gespeichert werden.")), MB_OK | MB_ICONERROR);
    return FALSE;
}

BOOL CDlgSchemeGenerator::StoreSchemeInDrawing()
{
    if (!m_scheme || !g_pVarStore) return FALSE;
    m_scheme->EditionName = CLocalizer::GetEditionName();
    CString text;
    m_scheme->WriteToString(text, false);
    const CString key = CSgFiler::GetSchemeDefinitionKey(m_scheme->NetType);
    // 2: the variable was made with the text.
    if (g_pVarStore->make(key, text, 0) != 2) g_pVarStore->set(key, text, 0, 0);
    m_scheme->SetModified(0);
    return TRUE;
}

LRESULT CDlgSchemeGenerator::OnSaveSchemeMessage(WPARAM wParam, LPARAM)
{
    if (wParam == 0) SaveSchemeFile();
    else if (wParam == 1) StoreSchemeInDrawing();
    return 0;
}

void CDlgSchemeGenerator::OnAddStrang()
{
    if (!m_scheme) return;
    const bool first = m_nLastCommandId == IDC_NEW_STRANG_LEFT;
    const int before = GetSelectedStrang();
    const int count = m_scheme->GetStrangCount();
    const int index = first ? 0 : count;
    CheckpointUndo();
    m_scheme->AddStrang(index);
    if (m_scheme->GetStrangCount() <= count) {
        // The project made no strang: nothing changed.
        m_history.DiscardCheckpoint();
        return;
    }
    m_history.NoteStrangInserted(index);
    const int selected = first ? 0 : m_scheme->GetStrangCount() - 1;
    if (m_scheme->Is(SG::eNetDrinkingWater) && m_scheme->IsValidStrang(before)) {
        // The strang selected before, at its index after the insertion.
        const int previous = first ? before + 1 : before;
        m_scheme->GetStrangData(selected).TW.MaxPipeType = m_scheme->GetStrangData(previous).TW.MaxPipeType;
    }
    if (m_scheme->IsMorvanaSmart() && m_scheme->GetStoreyCount() > 0)
        m_scheme->GetStrang(0, selected).PipesPos.Set(1);
    m_grid.SetSelectedStrang(selected);
    m_scheme->Settings.ActualStrangInd = selected;
    ResetHScroll();
    RebuildStrangButtons();
    MarkModified();
}

void CDlgSchemeGenerator::OnUndoRedo()
{
    if (!m_scheme) return;
    const int storeys = m_scheme->GetStoreyCount();
    const int strangs = m_scheme->GetStrangCount();
    const int selected = GetSelectedStrang();
    const int done = m_nLastCommandId == IDC_UNDO ? m_history.Undo(TRUE) : m_nLastCommandId == IDC_REDO ? m_history.Redo() : 0;
    if (!done) return;
    const int wanted = m_scheme->Settings.ActualStrangInd;
    m_grid.SetSelectedStrang(m_scheme->IsValidStrang(wanted) ? wanted : (m_scheme->GetStrangCount() > 0 ? 0 : -1));
    if (m_scheme->GetStoreyCount() != storeys) UpdateVScrollBar();
    ClearSelection();
    if (m_scheme->GetStrangCount() > 0) RefreshGrid();
    else RebuildGrid();
    if (m_scheme->GetStrangCount() != strangs || GetSelectedStrang() != selected) RebuildStrangButtons();
}

void CDlgSchemeGenerator::OnDraw() { DrawScheme(); }
