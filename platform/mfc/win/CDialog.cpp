/*
 * Builds dialogs from templates and runs them modally or modelessly on top of Qt widgets. Create,
 * CreateIndirect and DoModal all go through CreateFromTemplate, which makes the hidden window,
 * fills it with controls and sends WM_INITDIALOG. DoModal then runs the Qt dialog loop until
 * EndDialog stops it, whereas a modeless dialog returns to its caller at once. m_nModalResult and
 * m_endRequested carry the outcome from EndDialog back to these callers, even when it is called
 * during initialisation.
 */
#include "platform/mfc/win/CDialog.h"

#include "platform/mfc/win/BackingWidgets.h"
#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDateTimeCtrl.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/CListCtrl.h"
#include "platform/mfc/win/CRangeControls.h"
#include "platform/mfc/win/CRichEditCtrl.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/CStatic.h"
#include "platform/mfc/win/CTabCtrl.h"
#include "platform/mfc/win/CTreeCtrl.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CWnd* AfxCreateControlObject(const CString& className)
{
    // Both sides are lowercased, so class names match in any case. An unknown class still gets a
    // plain CWnd.
    const CString n = CString(className).MakeLower();
    if (n == CString(WC_BUTTON).MakeLower()) return new CButton;
    if (n == CString(WC_EDIT).MakeLower()) return new CEdit;
    if (n == CString(WC_STATIC).MakeLower()) return new CStatic;
    if (n == CString(WC_COMBOBOX).MakeLower()) return new CComboBox;
    if (n == CString(WC_LISTBOX).MakeLower()) return new CListBox;
    if (n == CString(WC_SCROLLBAR).MakeLower()) return new CScrollBar;
    if (n == CString(WC_LISTVIEW).MakeLower()) return new CListCtrl;
    if (n == CString(WC_TREEVIEW).MakeLower()) return new CTreeCtrl;
    if (n == CString(WC_TABCONTROL).MakeLower()) return new CTabCtrl;
    if (n == CString(UPDOWN_CLASS).MakeLower()) return new CSpinButtonCtrl;
    if (n == CString(PROGRESS_CLASS).MakeLower()) return new CProgressCtrl;
    if (n == CString(TRACKBAR_CLASS).MakeLower()) return new CSliderCtrl;
    if (n == CString(DATETIMEPICK_CLASS).MakeLower()) return new CDateTimeCtrl;
    if (n == CString(WC_HTMLTEXT).MakeLower()) return new CRichEditCtrl;
    return new CWnd;
}

void AfxCreateTemplateItems(CWnd* pParent, const CDialogTemplate& t)
{
    QWidget* dialog = pParent->GetQWidget();
    if (!t.fontName.IsEmpty()) {
        QFont font(t.fontName.ToQString());
        font.setStyleHint(QFont::SansSerif);
        // Points become pixels at 96 dpi, and adding 36 rounds to the nearest: 8 points give (768
        // + 36) / 72 = 11. The minimum of 1 is there because Qt rejects a pixel size of zero or
        // less.
        font.setPixelSize(std::max(1, (t.pointSize * 96 + 36) / 72));
        dialog->setFont(font);
    } else {
        dialog->setFont(CFont::DefaultGuiFont());
    }
    for (const DialogItemTemplate& item : t.items) {
        CWnd* control = AfxCreateControlObject(item.className);
        const CRect r = AfxDialogUnitsToPixels(item.rect);
        if (!control->CreateEx(item.exStyle, item.className.GetString(), item.text.GetString(), item.style, r, pParent, item.id)) {
            delete control; // a control that cannot be made is left out; the others stay
            continue;
        }
        // Set only after creation succeeded. A control that failed was already deleted by the loop
        // itself.
        WndRecord::of(control)->ownsWnd = true;
    }
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(const CDialogTemplate& t, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_ownTemplate(std::make_unique<CDialogTemplate>(t))
{
}

CDialog::~CDialog()
{
    // The derived part of the object is already gone here, so virtual calls made during this
    // destruction reach CDialog's versions at most.
    if (m_hWnd) DestroyWindow();
}

const CDialogTemplate* CDialog::FindTemplate() const
{
    if (m_ownTemplate) return m_ownTemplate.get();
    return AfxFindDialogTemplate(m_nIDTemplate);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // A zero id or a null parent keeps the value the constructor stored.
    if (nIDTemplate) m_nIDTemplate = nIDTemplate;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    const CDialogTemplate* t = FindTemplate();
    if (!t) return FALSE;
    // Creation runs handlers, so it works on a copy that does not depend on the found template
    // staying unchanged.
    const CDialogTemplate copy = *t;
    m_bModal = FALSE;
    return CreateFromTemplate(copy, m_pParentWnd, false);
}

BOOL CDialog::CreateIndirect(const CDialogTemplate& t, CWnd* pParentWnd)
{
    m_ownTemplate = std::make_unique<CDialogTemplate>(t);
    if (pParentWnd) m_pParentWnd = pParentWnd;
    m_bModal = FALSE;
    return CreateFromTemplate(t, m_pParentWnd, false);
}

BOOL CDialog::CreateFromTemplate(const CDialogTemplate& t, CWnd* pParent, bool modal)
{
    DWORD style = t.style;
    // A modal dialog must be a top-level window, so a template written as a child is turned into a
    // popup.
    if (modal) style = (style & ~WS_CHILD) | WS_POPUP;
    const bool visible = (style & WS_VISIBLE) != 0;
    CRect rect = AfxDialogUnitsToPixels(t.rect);
    // The template's position is dropped for top-level dialogs, since CenterWindow places them
    // below. A child keeps its position in the parent.
    if (!(style & WS_CHILD)) rect.MoveToXY(0, 0);
    // Cleared before the window exists, because OnInitDialog may already call EndDialog and that
    // request must survive.
    m_endRequested = false;
    // WS_VISIBLE is held back so that the window does not appear before its controls exist and are
    // initialised.
    if (!CreateEx(t.exStyle, WC_DIALOG, t.caption.GetString(), style & ~WS_VISIBLE, rect, pParent, 0)) return FALSE;
    AfxCreateTemplateItems(this, t);
    // Top-level dialogs open over their owner (or the screen), as DS_CENTER asks.
    if (!(style & WS_CHILD)) CenterWindow(pParent);
    SendMessage(WM_INITDIALOG, 0, 0);
    // OnInitDialog may have destroyed the window, which counts as a failed creation.
    if (!m_hWnd) return FALSE;
    // A modal dialog is not shown here because exec() in DoModal does it. One that was ended
    // during initialisation stays hidden.
    if (visible && !modal && !m_endRequested) ShowWindow(SW_SHOW);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    const BOOL setFocus = OnInitDialog();
    // An OnInitDialog override that sets the focus itself returns FALSE, so that its choice is not
    // replaced by the first tab stop.
    if (setFocus && m_hWnd)
        if (CWnd* first = GetNextDlgTabItem(nullptr)) first->SetFocus();
    return setFocus;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    const CDialogTemplate* found = FindTemplate();
    if (!found) return -1;
    const CDialogTemplate t = *found;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // An owner without a live window is treated as no owner.
    if (owner && !IsWindow(owner->m_hWnd)) owner = nullptr;
    // The handle is kept separately so that, after the loop, the owner can be checked without
    // touching an object that may be gone by then.
    const HWND ownerHandle = owner ? owner->m_hWnd : nullptr;
    // An owner that was disabled beforehand, for instance by another modal dialog, must remain
    // disabled afterwards.
    const BOOL ownerWasEnabled = owner ? owner->IsWindowEnabled() : FALSE;
    m_bModal = TRUE;
    m_nModalResult = -1;
    if (owner) owner->EnableWindow(FALSE);
    if (!CreateFromTemplate(t, owner, true)) {
        if (owner && IsWindow(ownerHandle) && ownerWasEnabled) owner->EnableWindow(TRUE);
        m_bModal = FALSE;
        return -1;
    }
    // If OnInitDialog already called EndDialog, the loop is skipped and the stored result is
    // returned directly.
    if (!m_endRequested) {
        auto* dialog = static_cast<DialogWidget*>(GetQWidget());
        dialog->setWindowModality(Qt::ApplicationModal);
        m_nFlags |= WF_MODALLOOP;
        dialog->exec();
        m_nFlags &= ~WF_MODALLOOP;
    }
    // The owner is enabled before the dialog's window is destroyed, so that activation can return
    // to it.
    if (owner && IsWindow(ownerHandle) && ownerWasEnabled) owner->EnableWindow(TRUE);
    if (m_hWnd) DestroyWindow();
    m_bModal = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    // Result and flag are recorded before the window is looked at, so CreateFromTemplate and
    // DoModal see them. For a modal dialog, done() then makes exec() return.
    m_endRequested = true;
    if (!m_hWnd) return;
    if (m_bModal) {
        if (auto* d = static_cast<DialogWidget*>(GetQWidget())) d->done(nResult);
    } else {
        ShowWindow(SW_HIDE);
    }
}

void CDialog::OnOK()
{
    // When the data exchange fails, the dialog stays open so that the input can be corrected.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

void CDialog::NextDlgCtrl() const
{
    if (CWnd* next = GetNextDlgTabItem(GetFocus())) next->SetFocus();
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd* prev = GetNextDlgTabItem(GetFocus(), TRUE)) prev->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl) return;
    pWndCtrl->SetFocus();
    // An edit control also gets its whole text selected, so that typing replaces it.
    if (WndRecord* rec = WndRecord::of(pWndCtrl); rec && rec->cls && rec->cls->name == CString(WC_EDIT))
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (lpRect) *lpRect = AfxDialogUnitsToPixels(CRect(*lpRect));
}

DWORD CDialog::GetDefID() const
{
    if (!m_hWnd) return 0;
    // The answer packs the button's id into the low word and the marker into the high word: id 1
    // gives 0x534B0001. Without a default button it is 0.
    for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
        if (auto* b = qobject_cast<QPushButton*>(w->GetQWidget()); b && b->isDefault())
            return MAKELONG(static_cast<WORD>(w->GetDlgCtrlID()), 0x534B); // DC_HASDEFID
    return 0;
}

void CDialog::SetDefID(UINT nID)
{
    // Every push button among the children is set, not just the match, so the previous default
    // loses its mark in the same pass.
    for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
        if (auto* b = qobject_cast<QPushButton*>(w->GetQWidget())) b->setDefault(static_cast<UINT>(w->GetDlgCtrlID()) == nID);
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_background = color;
    // Before the window exists the colour is merely stored, and the first erase picks it up.
    if (bRepaint && m_hWnd) Invalidate();
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC)
{
    // The value -1 means that no colour was set, so the erase goes to the default handling.
    if (m_background == static_cast<COLORREF>(-1) || !pDC) return static_cast<BOOL>(Default());
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, m_background);
    return TRUE;
}
