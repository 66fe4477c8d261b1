/*
 * Copies one strang of a storey to a run of storeys, creating those that do not exist yet.
 * OnInitDialog fills both lists in storey order, because OnCopy takes the chosen list index
 * directly as the storey number. Copy then checks the values and does the work, and the dialog
 * closes only if it returns TRUE.
 */
#include "scheme/editor/CDlgSgCopyStorey.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/CSgUndoHistory.h"
#include "scheme/editor/CopyDialogLayout.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgStorey.h"

#include <algorithm>

CDialogTemplate CDlgSgCopyStorey::Layout() { return CopyDialog::Layout("Geschoss kopieren", IDC_COUNT); }

BEGIN_MESSAGE_MAP(CDlgSgCopyStorey, CDialogExt)
    ON_BN_CLICKED(2677, OnCopy)
END_MESSAGE_MAP()

CDlgSgCopyStorey::CDlgSgCopyStorey(CSgFiler* scheme, CWnd* parent, CSgUndoHistory* history)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pScheme(scheme), m_history(history)
{
}

BOOL CDlgSgCopyStorey::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgSchemeGenCopyStoreys_WndPos");
    const BOOL result = CDialogExt::OnInitDialog();
    const int storeys = m_pScheme ? m_pScheme->GetStoreyCount() : 0;
    for (int i = 0; i < storeys; ++i) {
        m_sourceList.AddString(m_pScheme->GetStorey(i).Name);
        m_targetList.AddString(m_pScheme->GetStorey(i).Name);
    }
    // Also offers storeys yet to be made: with 3 storeys the list runs up to index 9, with 12 it
    // gets one extra entry.
    for (int i = storeys; m_pScheme && i < std::max(storeys + 1, 10); ++i) {
        CString name, layerKey;
        m_pScheme->MakeStoreyNames(i, name, layerKey);
        m_sourceList.AddString(name);
        m_targetList.AddString(name);
    }
    m_target = m_source + 1;
    if (m_source >= 0) m_sourceList.SetCurSel(m_source);
    if (m_target >= 0) m_targetList.SetCurSel(m_target);
    return result;
}

void CDlgSgCopyStorey::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, CopyDialog::IDC_SOURCE, m_sourceList);
    DDX_Control(pDX, CopyDialog::IDC_TARGET, m_targetList);
    DDX_Text(pDX, IDC_COUNT, m_count);
}

BOOL CDlgSgCopyStorey::Copy()
{
    CSgFiler* scheme = m_pScheme;
    // The target may lie above the top storey, but the source must already exist.
    if (!scheme || !scheme->IsValidStorey(m_source) || !scheme->IsValidStrang(m_strang) || m_target < 0) return FALSE;
    m_count = std::min(m_count, MaxCopies);
    if (m_count < 1) return TRUE; // nothing to copy
    // Target 2 with 3 copies ends at storey 4; in a scheme of 3 storeys, 3 and 4 are then
    // inserted.
    int last = m_target + m_count - 1;
    for (int index = scheme->GetStoreyCount(); index <= last; ++index) {
        scheme->InitStorey(index);
        if (m_history) m_history->NoteStoreyInserted(index);
    }
    // InitStorey may not have made every storey, so the run is cut to those that exist.
    last = std::min(last, scheme->GetStoreyCount() - 1);
    for (int t = m_target; t <= last; ++t) {
        if (t != m_source) scheme->CopyStrangToStorey(m_source, t, m_strang);
        const SG::tStorey& source = scheme->GetStorey(m_source);
        const INT_PTR strangs = source.Strangs.GetSize();
        // The pipe positions are copied for every strang of the source storey, not only for the
        // one being copied.
        for (INT_PTR r = 0; r < strangs; ++r)
            scheme->GetStrang(t, static_cast<int>(r)).PipesPos = scheme->GetStorey(m_source).Strangs[r].PipesPos;
    }
    return TRUE;
}

void CDlgSgCopyStorey::OnCopy()
{
    if (!UpdateData(TRUE)) return;
    // Without a choice the index is -1, which Copy rejects, so the dialog stays open.
    m_source = m_sourceList.GetCurSel();
    m_target = m_targetList.GetCurSel();
    if (Copy()) EndDialog(IDOK);
}
