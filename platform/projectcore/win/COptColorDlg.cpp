/*
 * Lets the user edit the table colours in a property grid that works as a draft. OnInitDialog
 * fills the grid from KivTableColors, OnDefaults changes the grid alone, and OnOK copies the grid
 * back and stores it. Leaving by cancel therefore needs no undo. The role number links the steps:
 * the role's position in the grid's group is how ColourOf finds its colour again.
 */
#include "platform/projectcore/win/COptColorDlg.h"

#include "platform/basekit/Translation.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/MessageMap.h"
#include "platform/projectcore/KivTableColors.h"

namespace {
// The static control only reserves the grid's place, so the layout can stay in dialog units.
CDialogTemplate tableColourTemplate()
{
    CDialogTemplate t("Tabellenfarben", CRect(0, 0, 220, 170));
    t.Add(CtlKind::Static, COptColorDlg::IDC_GRID_PLACE, CRect(7, 7, 213, 140))
        .Add(CtlKind::PushButton, COptColorDlg::IDC_DEFAULTS, CRect(7, 149, 57, 163), "Standard")
        .Add(CtlKind::DefPushButton, IDOK, CRect(109, 149, 159, 163), "OK")
        .Add(CtlKind::PushButton, IDCANCEL, CRect(163, 149, 213, 163), "Abbrechen");
    return t;
}
} // namespace

BEGIN_MESSAGE_MAP(COptColorDlg, CDialogExt)
    ON_BN_CLICKED(COptColorDlg::IDC_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()

COptColorDlg::COptColorDlg(CWnd* pParent, const CTranslationModule* translation)
    : CDialogExt(tableColourTemplate(), pParent), m_translation(translation)
{
}

BOOL COptColorDlg::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, 0, m_translation);
    CRect place;
    if (CWnd* p = GetDlgItem(IDC_GRID_PLACE)) {
        // The placeholder's rectangle comes in screen coordinates, but the grid is created in the
        // dialog's client coordinates.
        p->GetWindowRect(&place);
        ScreenToClient(&place);
        p->ShowWindow(SW_HIDE);
    }
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, place, this, IDC_GRID);
    m_grid.MarkModifiedProperties();
    const auto tr = [this](const CString& text) { return m_translation ? m_translation->TranslateText(text) : text; };
    auto* group = new CMFCPropertyGridProperty(tr(CString("Tabellen")));
    // Colours must be added in role order with nothing between them, because ColourOf uses the
    // role as the sub-item index.
    for (int role = 0; role < KivTableColors::RoleCount; ++role) {
        const auto r = static_cast<KivTableColors::Role>(role);
        group->AddSubItem(new CMFCPropertyGridColorProperty(tr(KivTableColors::Name(r)), KivTableColors::Get(r),
                                                            nullptr, nullptr, static_cast<DWORD_PTR>(role)));
    }
    m_grid.AddProperty(group);
    return TRUE;
}

CMFCPropertyGridColorProperty* COptColorDlg::ColourOf(int role) const
{
    // The single group added by OnInitDialog. The result is null when the group is missing or the
    // sub-item isn't a colour, so callers test it.
    CMFCPropertyGridProperty* group = m_grid.GetProperty(0);
    return group ? dynamic_cast<CMFCPropertyGridColorProperty*>(group->GetSubItem(role)) : nullptr;
}

void COptColorDlg::OnDefaults()
{
    // KivTableColors is left alone here, so "Abbrechen" after "Standard" still keeps the old
    // colours.
    for (int role = 0; role < KivTableColors::RoleCount; ++role)
        if (CMFCPropertyGridColorProperty* colour = ColourOf(role))
            m_grid.ChangeColor(colour, KivTableColors::Default(static_cast<KivTableColors::Role>(role)));
}

void COptColorDlg::OnOK()
{
    for (int role = 0; role < KivTableColors::RoleCount; ++role)
        if (const CMFCPropertyGridColorProperty* colour = ColourOf(role))
            KivTableColors::Set(static_cast<KivTableColors::Role>(role), colour->GetColor());
    // Stored once, after all roles are set. If storing fails, the message appears, the dialog
    // still closes with OK, and the colours set above stay in force.
    CString error;
    if (!KivTableColors::Store(error)) AfxMessageBox(error, MB_ICONERROR);
    CDialogExt::OnOK();
}
