/*
 * Lets the user copy one strang onto a run of consecutive strangs, some of which may have to be
 * created first. The dialog collects a source index, a first target index and a count, and Copy
 * does the work on the scheme without needing the window. The index just past the last strang
 * stands for one still to be made. Strangs that Copy appends are reported to the undo history when
 * there is one.
 */
#include "scheme/editor/CDlgSgCopyStrang.h"

#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/MessageBox.h"
#include "scheme/editor/CSgUndoHistory.h"
#include "scheme/editor/CopyDialogLayout.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

CDialogTemplate CDlgSgCopyStrang::Layout() { return CopyDialog::Layout("Strang kopieren", IDC_COUNT); }

BEGIN_MESSAGE_MAP(CDlgSgCopyStrang, CDialogExt)
    ON_BN_CLICKED(2677, OnCopy)
END_MESSAGE_MAP()

CDlgSgCopyStrang::CDlgSgCopyStrang(CSgFiler* scheme, CWnd* parent, CSgUndoHistory* history)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pScheme(scheme), m_history(history)
{
}

// The combo boxes take entries only after the base call, because its first data exchange binds
// them in DoDataExchange.
BOOL CDlgSgCopyStrang::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgCopyStrang_WndPos");
    const BOOL result = CDialogExt::OnInitDialog();
    const int strangs = m_pScheme ? m_pScheme->GetStrangCount() : 0;
    for (int i = 0; i < strangs; ++i) {
        m_sourceList.AddString(m_pScheme->GetStrangData(i).Name);
        m_targetList.AddString(m_pScheme->GetStrangData(i).Name);
    }
    // The target list has one entry more than the source list, and its index equals the strang
    // count. With 3 strangs it reads "4. Strang", has index 3 and is preselected.
    m_targetList.AddString(CString::Formatted(SG::Translate("%d. Strang (wird angelegt)"), strangs + 1));
    m_target = strangs;
    if (m_source >= 0) m_sourceList.SetCurSel(m_source);
    m_targetList.SetCurSel(m_target);
    return result;
}

void CDlgSgCopyStrang::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, CopyDialog::IDC_SOURCE, m_sourceList);
    DDX_Control(pDX, CopyDialog::IDC_TARGET, m_targetList);
    DDX_Text(pDX, IDC_COUNT, m_count);
}

BOOL CDlgSgCopyStrang::Copy()
{
    CSgFiler* scheme = m_pScheme;
    if (m_source == m_target) {
        AfxMessageBox(SG::Translate("Quelle und Ziel müssen unterschiedlich sein!"), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A list without a selection gives -1, which ends here without a message.
    if (!scheme || !scheme->IsValidStrang(m_source) || m_target < 0) return FALSE;
    const int before = scheme->GetStrangCount();
    for (int i = 0; i < m_count; ++i) {
        const int t = m_target + i;
        // Growing by one strang per pass keeps t at most one past the end. With 3 strangs, target
        // 3 and count 2, the passes append 3 and then 4.
        if (t > scheme->GetStrangCount() - 1) {
            const int count = scheme->GetStrangCount();
            scheme->AddStrang(t);
            // Only a strang that really appeared is noted, so undo never refers to one that was
            // not added.
            if (m_history && scheme->GetStrangCount() > count) m_history->NoteStrangInserted(t);
        }
        if (!scheme->IsValidStrang(t)) break;
        // Name and section length are read first because CopyStrang brings the source's data; both
        // are put back afterwards.
        const CString name = scheme->GetStrangData(t).Name;
        const double length = scheme->GetStrangData(t).Section.Length;
        scheme->CopyStrang(m_source, t);
        scheme->GetStrangData(t).Name = name;
        scheme->GetStrangData(t).Section.Length = t == before - 1 ? 0.0 : length;
    }
    return TRUE;
}

void CDlgSgCopyStrang::OnCopy()
{
    if (!UpdateData(TRUE)) return;
    m_source = m_sourceList.GetCurSel();
    m_target = m_targetList.GetCurSel();
    if (Copy()) EndDialog(IDOK);
}
