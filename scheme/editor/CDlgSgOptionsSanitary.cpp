/*
 * Builds the modal drinking-water options template in code and fills its installation-type list in
 * two steps. OnInitDialog puts a lone placeholder entry into the list and starts a timer; the
 * first tick loads the types, fills the list and selects the one stored in the settings copy. A
 * later choice passes through the shared current installation type into settings.TW.Einbauart and
 * sets the change flag.
 */
#include "scheme/editor/CDlgSgOptionsSanitary.h"

#include "platform/model3d/HmVersion.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/InstallationTypeCombo.h"
#include "scheme/editor/InstallationTypes.h"
#include "scheme/model/module/ModuleTexts.h"

CDialogTemplate CDlgSgOptionsSanitary::Layout()
{
    CDialogTemplate t(CString("Optionen"), CRect(0, 0, 273, 160),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 266, 55), CString("Stranganbindung in den Zwischenetagen"));
    // WS_GROUP starts the radio group here, and the WS_GROUP of the check box below ends it, so
    // the three connection buttons exclude one another.
    t.Add(CtlKind::RadioButton, IDC_CONN_COLLECTED, CRect(14, 18, 258, 28), CString("Gesammelte Stranganbindung"),
          WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_CONN_SINGLE, CRect(14, 30, 258, 40), CString("Einzelne Stranganbindung"));
    t.Add(CtlKind::RadioButton, IDC_CONN_CROSS, CRect(14, 42, 258, 52), CString("Kreuz-T-Stück"));
    t.Add(CtlKind::CheckBox, IDC_SUPPLY_CHAIN, CRect(7, 59, 266, 69),
          CString("Verbraucher an die Strangverteilleitung anbinden"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 73, 266, 97), CString("Anbindung der Verbraucher"));
    t.Add(CtlKind::CheckBox, IDC_LOOP_CONNECTION, CRect(14, 84, 258, 94), CString("Anbindung durchschleifen"),
          WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 100, 266, 126), CString("Einbauart"));
    // The height of 80 units is that of the dropped-down list, which is why the rectangle may
    // reach over the controls below.
    t.Add(CtlKind::ComboBox, IDC_INSTALLATION_TYPE, CRect(14, 111, 236, 191), CString(),
          CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDC_MANUFACTURER, CRect(240, 111, 258, 123), CString("..."), WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(7, 131, 150, 141), CString("Abstand zwischen Verbrauchern"));
    t.Add(CtlKind::Edit, IDC_SYMBOL_DIST, CRect(154, 129, 210, 141), CString(), ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(214, 131, 238, 141), CString("m"));
    t.Add(CtlKind::DefPushButton, IDOK, CRect(159, 143, 211, 157), CString("OK"), WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(214, 143, 266, 157), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// This map is searched before the base's, so a click on 2047 opens the catalogue menu here.
BEGIN_MESSAGE_MAP(CDlgSgOptionsSanitary, CDlgSgOptionsBase)
    ON_BN_CLICKED(2673, OnSettingChanged)
    ON_CBN_SELCHANGE(2046, OnInstallationTypeChanged)
    ON_BN_CLICKED(2047, OnCatalogMenu)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDlgSgOptionsSanitary::CDlgSgOptionsSanitary(CSgFiler* scheme, CWnd* parent) : CDlgSgOptionsBase(IDD, scheme, parent)
{
    // The template is the module's: registered before the first run.
    GeneratorRes::Register();
}

BOOL CDlgSgOptionsSanitary::OnInitDialog()
{
    // The base call comes first: its data exchange attaches m_installationTypes to the control,
    // which the list calls below need.
    const BOOL answer = CDlgSgOptionsBase::OnInitDialog();
    AdjustControlWidths({IDC_LOOP_CONNECTION, IDC_SEWER_BELOW_SLAB, IDC_SEWER_BELOW_CEILING});
    AddTooltip(IDC_MANUFACTURER, TranslateModuleText(CString("Hersteller wählen")));
    CWnd* list = GetDlgItem(IDC_INSTALLATION_TYPE);
    CWnd* button = GetDlgItem(IDC_MANUFACTURER);
    if (!HmVersionIs(0) && !HmVersionIs(7) && list && button) {
        // No catalogue choice here: the list takes the button's room.
        CRect listRect, buttonRect;
        list->GetWindowRect(&listRect);
        button->GetWindowRect(&buttonRect);
        ScreenToClient(&listRect);
        ScreenToClient(&buttonRect);
        // The list keeps its left edge and ends where the button ended: in template units 14 to
        // 236 becomes 14 to 258.
        list->MoveWindow(listRect.left, listRect.top, buttonRect.right - listRect.left, listRect.Height());
        ShowWindows(FALSE, {IDC_MANUFACTURER});
    }
    m_installationTypes.ResetContent();
    m_installationTypes.AddString(GetNoInstallationTypeText());
    m_installationTypes.SetCurSel(0);
    SetTimer(IDT_LOAD_TYPES, 20, nullptr);
    return answer;
}

void CDlgSgOptionsSanitary::DoDataExchange(CDataExchange* pDX)
{
    CDlgSgOptionsBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INSTALLATION_TYPE, m_installationTypes);
}

void CDlgSgOptionsSanitary::OnTimer(UINT_PTR id)
{
    if (id != IDT_LOAD_TYPES) {
        CDlgSgOptionsBase::OnTimer(id);
        return;
    }
    // A timer repeats until it is killed; stopping it before the load makes this a single run,
    // even if loading takes longer than 20 ms.
    KillTimer(IDT_LOAD_TYPES);
    LoadInstallationTypes();
    FillInstallationTypeCombo(m_installationTypes);
    SelectInstallationType(settings.TW.Einbauart, m_installationTypes);
}

void CDlgSgOptionsSanitary::OnInstallationTypeChanged()
{
    // The order matters: the selection first becomes the shared current type, which the next line
    // reads back into the copy.
    ReadInstallationTypeSelection(m_installationTypes);
    settings.TW.Einbauart = GetCurrentInstallationType();
    changed = 1;
}

void CDlgSgOptionsSanitary::OnCatalogMenu() { ShowInstallationCatalogMenu(m_installationTypes); }
