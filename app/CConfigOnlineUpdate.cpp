/*
 * Moves the online and proxy values between m_values and the controls. Opening the page loads,
 * shows and enables them; a click on one of the four switches saves the typed texts, rereads the
 * switches and refills the controls if the source of the proxy values changed. Applying reads the
 * controls once more and stores the result. While the system's options are in use the text fields
 * show the system's values, which must not be read back as the user's own.
 */
#include "app/CConfigOnlineUpdate.h"

#include "app/ShellTranslation.h"
#include "platform/basekit/tvkLibraryFilesManager.h"
#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/MessageBox.h"

IMPLEMENT_DYNCREATE(CConfigOnlineUpdate, CMFCPropertyPage)

namespace {
CDialogTemplate pageTemplate()
{
    using C = CConfigOnlineUpdate;
    CDialogTemplate t("Online Aktualisierung", CRect(0, 0, 300, 200), WS_CHILD | DS_SETFONT);
    t.Add(CtlKind::CheckBox, C::IDC_ONLINE, CRect(7, 7, 293, 19), "Online Aktualisierung aktivieren")
        .Add(CtlKind::GroupBox, C::IDC_PROXY_GROUP, CRect(7, 24, 293, 193), "Proxyserver")
        .Add(CtlKind::CheckBox, C::IDC_USE_SYSTEM, CRect(14, 36, 286, 48), "Windows Internetoptionen verwenden")
        .Add(CtlKind::CheckBox, C::IDC_USE_PROXY, CRect(14, 51, 286, 63), "Proxyserver verwenden")
        .Add(CtlKind::Static, 0xFFFF, CRect(14, 68, 70, 78), "Adresse")
        .Add(CtlKind::Edit, C::IDC_ADDRESS, CRect(72, 66, 220, 78), CString(), ES_AUTOHSCROLL | WS_TABSTOP)
        .Add(CtlKind::Static, 0xFFFF, CRect(226, 68, 246, 78), "Port")
        .Add(CtlKind::Edit, C::IDC_PORT, CRect(248, 66, 286, 78), CString(), ES_AUTOHSCROLL | WS_TABSTOP)
        .Add(CtlKind::Static, 0xFFFF, CRect(14, 84, 286, 94),
             "Für Adressen, die wie folgt beginnen, keinen Proxyserver verwenden:")
        .Add(CtlKind::Edit, C::IDC_BYPASS, CRect(14, 96, 286, 108), CString(), ES_AUTOHSCROLL | WS_TABSTOP)
        .Add(CtlKind::CheckBox, C::IDC_SYSTEM_CREDENTIALS, CRect(14, 116, 286, 128),
             "Windows Anmeldeinformationen verwenden")
        .Add(CtlKind::Static, 0xFFFF, CRect(14, 134, 70, 144), "Benutzername")
        .Add(CtlKind::Edit, C::IDC_USER, CRect(72, 132, 286, 144), CString(), ES_AUTOHSCROLL | WS_TABSTOP)
        .Add(CtlKind::Static, 0xFFFF, CRect(14, 150, 70, 160), "Kennwort")
        .Add(CtlKind::Edit, C::IDC_PASSWORD, CRect(72, 148, 286, 160), CString(),
             ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP);
    return t;
}

// A control that is missing or is not a button counts as unchecked.
bool checked(const CWnd& page, int id)
{
    auto* box = dynamic_cast<CButton*>(page.GetDlgItem(id));
    return box && box->GetCheck() == BST_CHECKED;
}

void check(CWnd& page, int id, bool on)
{
    if (auto* box = dynamic_cast<CButton*>(page.GetDlgItem(id))) box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void enable(CWnd& page, int id, bool on)
{
    if (CWnd* w = page.GetDlgItem(id)) w->EnableWindow(on);
}

CString text(const CWnd& page, int id)
{
    CString value;
    if (CWnd* w = page.GetDlgItem(id)) w->GetWindowText(value);
    return value;
}
} // namespace

CConfigOnlineUpdate::CConfigOnlineUpdate() : CMFCPropertyPage(pageTemplate(), "Online Aktualisierung") {}

BOOL CConfigOnlineUpdate::OnInitDialog()
{
    CMFCPropertyPage::OnInitDialog();
    DialogEx::OnInitDialog(this, HelpId, ShellTranslation());
    // Has to come before the next two calls, which take everything they show or enable from
    // m_values.
    m_values = OnlineSettings::Load(ProxySettings::FromEnvironment());
    showValues();
    applyEnabling();
    return TRUE;
}

void CConfigOnlineUpdate::showValues()
{
    check(*this, IDC_ONLINE, m_values.onlineMode);
    check(*this, IDC_USE_SYSTEM, m_values.useSystemOptions);
    check(*this, IDC_USE_PROXY, m_values.useSystemOptions ? m_values.systemProxyEnabled : m_values.useProxy);
    check(*this, IDC_SYSTEM_CREDENTIALS, m_values.useSystemCredentials);
    const bool system = m_values.useSystemOptions;
    SetDlgItemText(IDC_ADDRESS, (system ? m_values.systemAddress : m_values.address).GetString());
    SetDlgItemText(IDC_PORT, (system ? m_values.systemPort : m_values.port).GetString());
    SetDlgItemText(IDC_BYPASS, (system ? m_values.systemBypass : m_values.bypass).GetString());
    // The user's own name and password are blanked here, not lost: m_values still holds them and
    // they come back when the system's options are switched off.
    SetDlgItemText(IDC_USER, (system ? CString() : m_values.user).GetString());
    SetDlgItemText(IDC_PASSWORD, (system ? CString() : m_values.password).GetString());
}

void CConfigOnlineUpdate::applyEnabling()
{
    // The rules see only m_values, never the controls, so after a click readSwitches has to run
    // first.
    const OnlineSettings::Enabling e = OnlineSettings::EnablingOf(m_values);
    enable(*this, IDC_USE_SYSTEM, e.useSystemOptions);
    enable(*this, IDC_USE_PROXY, e.useProxy);
    enable(*this, IDC_SYSTEM_CREDENTIALS, e.useSystemCredentials);
    enable(*this, IDC_ADDRESS, e.address);
    enable(*this, IDC_PORT, e.port);
    enable(*this, IDC_BYPASS, e.bypass);
    enable(*this, IDC_USER, e.user);
    enable(*this, IDC_PASSWORD, e.password);
    enable(*this, IDC_PROXY_GROUP, m_values.onlineMode);
}

void CConfigOnlineUpdate::readSwitches()
{
    m_values.onlineMode = checked(*this, IDC_ONLINE);
    m_values.useSystemOptions = checked(*this, IDC_USE_SYSTEM);
    m_values.useSystemCredentials = checked(*this, IDC_SYSTEM_CREDENTIALS);
    if (!m_values.useSystemOptions) m_values.useProxy = checked(*this, IDC_USE_PROXY);
}

void CConfigOnlineUpdate::readTexts()
{
    // The system's values shown are not ours; with the system's credentials neither are user and password.
    if (m_values.useSystemOptions) return;
    m_values.address = text(*this, IDC_ADDRESS);
    m_values.port = text(*this, IDC_PORT);
    m_values.bypass = text(*this, IDC_BYPASS);
    if (m_values.useSystemCredentials) return;
    m_values.user = text(*this, IDC_USER);
    m_values.password = text(*this, IDC_PASSWORD);
}

BOOL CConfigOnlineUpdate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_ONLINE || id == IDC_USE_SYSTEM || id == IDC_USE_PROXY || id == IDC_SYSTEM_CREDENTIALS)) {
        const bool wasSystem = m_values.useSystemOptions;
        // Read under the old switches, before anything changes. Ticking the credentials box keeps
        // the user name and password just typed, because useSystemCredentials is still false when
        // readTexts tests it; ticking the system box keeps the user's own address before
        // showValues puts the system's in its place.
        if (!wasSystem) readTexts();
        readSwitches();
        // Only a change of source needs other texts in the fields; for the other switches they
        // already match m_values.
        if (wasSystem != m_values.useSystemOptions) showValues();
        applyEnabling();
        SetModified();
        return TRUE;
    }
    return CMFCPropertyPage::OnCommand(wParam, lParam);
}

BOOL CConfigOnlineUpdate::OnApply()
{
    // Without a window there are no controls to read, and m_values is stored as it stands.
    if (m_hWnd) {
        // Switches first, the reverse of OnCommand: readTexts decides by them which fields are the
        // user's.
        readSwitches();
        readTexts();
    }
    CString error;
    if (!OnlineSettings::Store(m_values, error)) {
        AfxMessageBox(error, MB_ICONERROR);
        // FALSE tells the sheet that the page was not applied, so it stays open with the entries.
        return FALSE;
    }
    // After the store, so that the manager starts again with the new values already written.
    tvkLibraryFilesManager::getInstance()->reInit();
    return CMFCPropertyPage::OnApply();
}
