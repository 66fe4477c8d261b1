/*
 * Gives dialogs a life cycle around their window: creation with the chosen resource module,
 * optional resizing set up in OnInitDialog, and the window place saved on destruction.
 * SetRegistryPath must come before RestorePosition or the destruction of the window, since without
 * a key nothing is read or written. Stored text passes a parser and a screen check before it moves
 * a window. The DialogEx helpers work on any CDialog, and CModelessDialog hides its window instead
 * of ending it.
 */
#include "platform/basekit/win/CDialogExt.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/Resources.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

IMPLEMENT_DYNAMIC(CDialogExt, CDialog)
IMPLEMENT_DYNAMIC(CModelessDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CDialogExt, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Stored places are read from the registry, which anyone can edit: bounded and checked.
bool parsePlace(const CString& text, CRect& out)
{
    // Expects exactly four whole numbers; out is written only after all checks have passed.
    const QStringList parts = text.ToQString().split(u',');
    if (parts.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        // The limits also keep the width and height computed below far from integer overflow.
        if (!ok || v[i] < -100000 || v[i] > 100000) return false;
    }
    const CRect r(v[0], v[1], v[2], v[3]);
    if (r.Width() <= 0 || r.Height() <= 0 || r.Width() > 20000 || r.Height() > 20000) return false;
    out = r;
    return true;
}

bool onSomeScreen(const CRect& r)
{
    // Any overlap is enough, so a window partly off the desktop still counts as visible. With no
    // screens known, the place is accepted.
    const QRect q(r.left, r.top, r.Width(), r.Height());
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty()) return true;
    for (QScreen* s : screens)
        if (s->virtualGeometry().intersects(q)) return true;
    return false;
}

CString demangledClassName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString n = QString::fromUtf8(status == 0 && name ? name.get() : type.name());
    // Only the part after the last "::" is kept, so "ui::CDlgInput" becomes "CDlgInput".
    const qsizetype colon = n.lastIndexOf(QStringLiteral("::"));
    if (colon >= 0) n = n.mid(colon + 2);
    return CString(n);
}

} // namespace

CDialogExt::CDialogExt() = default;

CDialogExt::CDialogExt(UINT nIDTemplate, CWnd* pParentWnd, HINSTANCE hResourceModule)
    : CDialog(nIDTemplate, pParentWnd), m_hResourceModule(hResourceModule)
{
}

CDialogExt::CDialogExt(const CDialogTemplate& t, CWnd* pParentWnd) : CDialog(t, pParentWnd) {}

BOOL CDialogExt::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    CModuleResourceScope scope(m_hResourceModule);
    return CDialog::Create(nIDTemplate, pParentWnd);
}

INT_PTR CDialogExt::DoModal()
{
    // The scope object lives until DoModal returns, so it covers the whole modal run and not just
    // the loading of the template.
    CModuleResourceScope scope(m_hResourceModule);
    return CDialog::DoModal();
}

CString CDialogExt::DefaultPositionValueName() const
{
    // The name of the object's own class, whether or not it declares run-time class information.
    CString name = demangledClassName(typeid(*this));
    // CDlgInput gives "DlgInput_WndPos"; the length test keeps a class named just "C" from losing
    // its whole name. Renaming a dialog class changes this name, and places stored under the old
    // one are no longer found.
    if (name.GetLength() > 1 && name[0] == u'C') name = name.Mid(1);
    return name + CString("_WndPos");
}

void CDialogExt::SetRegistryPath(const CString& keyPath, const CString& valueName)
{
    m_regPath = keyPath;
    // The default name comes from typeid of the object. Called inside a constructor, that is the
    // class being constructed, not one derived further, so such a call should name the value
    // itself.
    m_regValue = valueName.IsEmpty() ? DefaultPositionValueName() : valueName;
}

BOOL CDialogExt::RestorePosition(BOOL bRestoreSize, int cxDefault, int cyDefault)
{
    if (!m_hWnd) return FALSE;
    CRect stored;
    const CString text = m_regPath.IsEmpty() ? CString() : CRegUtil::getString(m_regPath, m_regValue);
    if (!text.IsEmpty() && parsePlace(text, stored) && onSomeScreen(stored)) {
        CRect now;
        GetWindowRect(&now);
        // Takes only the corner from the registry and keeps the present size.
        if (!bRestoreSize && !m_bResizable) stored = CRect(stored.TopLeft(), now.Size());
        if (GetStyle() & WS_CHILD) {
            // A child keeps its place inside the parent; only its size can come back.
            if (bRestoreSize || m_bResizable) {
                // GetWindowRect answers in screen coordinates, but a child is moved in those of
                // its parent, so the corner is converted first.
                CRect inParent(now);
                if (CWnd* p = GetParent()) p->ScreenToClient(&inParent);
                MoveWindow(inParent.left, inParent.top, stored.Width(), stored.Height());
            }
        } else {
            MoveWindow(&stored);
        }
        return TRUE;
    }
    if (cxDefault > 0 && cyDefault > 0) {
        CRect now;
        GetWindowRect(&now);
        // The size is set before centring, because the centred corner depends on it.
        MoveWindow(now.left, now.top, cxDefault, cyDefault);
        if (!(GetStyle() & WS_CHILD)) CenterWindow(GetParent());
    }
    return FALSE;
}

BOOL CDialogExt::SavePosition()
{
    // Without a window, key or value name there is nothing to save, so dialogs that never call
    // SetRegistryPath pass through here without effect.
    if (!m_hWnd || m_regPath.IsEmpty() || m_regValue.IsEmpty()) return FALSE;
    CRect r;
    GetWindowRect(&r);
    // A place without area would be refused by parsePlace when read back, so it does not replace a
    // usable one.
    if (r.IsRectEmpty()) return FALSE;
    // Stores edges, not a size: a 400 x 300 window at 100,50 is written as "100,50,500,350".
    return CRegUtil::writeString(m_regPath, m_regValue, CString::Formatted(CString("%d,%d,%d,%d"), r.left, r.top, r.right, r.bottom));
}

void CDialogExt::EnableResizing(BOOL bEnable)
{
    // Before the window exists only the flag is kept, and OnInitDialog applies it.
    m_bResizable = bEnable;
    if (m_hWnd) {
        ModifyStyle(bEnable ? 0 : WS_THICKFRAME, bEnable ? WS_THICKFRAME : 0);
        m_resizing.Attach(this);
    }
}

BOOL CDialogExt::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bResizable) {
        ModifyStyle(0, WS_THICKFRAME);
        m_resizing.Attach(this);
    }
    return TRUE;
}

void CDialogExt::OnSize(UINT, int, int)
{
    if (m_bResizable) m_resizing.Apply();
}

void CDialogExt::OnDestroy()
{
    // Must run while the window still exists, since SavePosition needs its handle and rectangle.
    SavePosition();
    Default();
}

void CDialogExt::AdjustControlWidths(const std::vector<int>& ids)
{
    // Two passes: the first finds the largest of all text needs and present widths, the second
    // gives it to each control. With needs of 80 and 110 and present widths of 95 and 60, both
    // become 110 wide.
    int widest = 0;
    for (int id : ids) {
        CWnd* c = GetDlgItem(id);
        if (!c || !c->GetQWidget()) continue;
        CString text;
        c->GetWindowText(text);
        const QFontMetrics fm(c->GetQWidget()->font());
        // Room for the box or button frame besides the text.
        const int need = fm.horizontalAdvance(AfxStripMnemonic(text.ToQString())) + 24;
        CRect r;
        c->GetWindowRect(&r);
        widest = std::max({widest, need, r.Width()});
    }
    for (int id : ids) {
        CWnd* c = GetDlgItem(id);
        if (!c) continue;
        CRect r;
        c->GetWindowRect(&r);
        // MoveWindow expects coordinates of the dialog's client area; left edge, top and height
        // stay as they were.
        ScreenToClient(&r);
        c->MoveWindow(r.left, r.top, widest, r.Height());
    }
}

void CDialogExt::ShowWindows(BOOL bShow, const std::vector<int>& ids)
{
    for (int id : ids)
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CDialogExt::AddTooltip(int nControlId, const CString& text)
{
    CWnd* c = GetDlgItem(nControlId);
    if (!c || !c->GetQWidget()) return FALSE;
    c->GetQWidget()->setToolTip(text.ToQString());
    return TRUE;
}

BOOL CDialogExt::SetTooltip(int nControlId, const CString& text)
{
    return AddTooltip(nControlId, text);
}

CString CDialogExt::GetTooltip(int nControlId) const
{
    CWnd* c = GetDlgItem(nControlId);
    return c && c->GetQWidget() ? CString(c->GetQWidget()->toolTip()) : CString();
}

void CDialogExt::OnModified()
{
    m_bModified = TRUE;
}

BOOL CDialogExt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A call with pHandlerInfo only looks for a handler, and CN_UPDATE_COMMAND_UI only refreshes
    // the state of a command. Neither runs one, so neither may replace the recorded id.
    if (!pHandlerInfo && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)) m_nLastCommandId = nID;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- common initialisation -------------------------------------------------------------------------

BOOL DialogEx::OnInitDialog(CDialog* pDialog, DWORD dwHelpId, const CTranslationModule* pModule)
{
    if (!pDialog || !pDialog->m_hWnd) return FALSE;
    pDialog->SetWindowContextHelpId(dwHelpId);
    // Without a module the texts stay as they are, while the help ids below are still set.
    auto translate = [pModule](CWnd* w) {
        if (!pModule) return;
        CString text;
        w->GetWindowText(text);
        if (!text.IsEmpty()) w->SetWindowText(pModule->TranslateText(text));
    };
    translate(pDialog);
    // Walks the direct children only; controls nested inside another control are not reached.
    for (CWnd* c = pDialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        translate(c);
        // Help id 5000 and control 1001 give 6001. The mask turns a control id of -1 into 65535,
        // and a help id of 0 leaves the controls without one.
        if (dwHelpId) c->SetWindowContextHelpId(dwHelpId + static_cast<DWORD>(c->GetDlgCtrlID() & 0xFFFF));
    }
    return TRUE;
}

BOOL DialogEx::IsModalDialog(CWnd* pWnd)
{
    // A dialog running modally answers at once; otherwise a disabled parent is taken as the sign
    // of modality.
    if (auto* dlg = dynamic_cast<CDialog*>(pWnd); dlg && dlg->IsModal()) return TRUE;
    CWnd* owner = pWnd ? pWnd->GetParent() : nullptr;
    return owner && !owner->IsWindowEnabled();
}

// --- modeless ------------------------------------------------------------------------------------------

CModelessDialog::CModelessDialog(UINT nIDTemplate, CWnd* pParentWnd, HINSTANCE hResourceModule)
    : CDialogExt(nIDTemplate, pParentWnd, hResourceModule)
{
}

CModelessDialog::CModelessDialog(const CDialogTemplate& t, CWnd* pParentWnd) : CDialogExt(t, pParentWnd) {}

BOOL CModelessDialog::CreateModeless()
{
    return Create(m_nIDTemplate, m_pParentWnd);
}

void CModelessDialog::OnOK()
{
    // When the data exchange refuses the input, the window stays visible so that the user can
    // correct it.
    if (!UpdateData(TRUE)) return;
    ShowWindow(SW_HIDE);
}

void CModelessDialog::OnCancel()
{
    // Skips UpdateData, so the members keep the values from before the edits.
    ShowWindow(SW_HIDE);
}
