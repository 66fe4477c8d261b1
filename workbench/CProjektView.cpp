/*
 * Shows and edits the general data of the open project, which is fetched anew through projectData
 * whenever it is needed instead of being kept in the view. Loading runs through DoDataExchange,
 * which copies the record into members and controls; edits go back one field at a time through the
 * change handlers and storeIfDifferent. The address edits are one set shared by five records and
 * chosen by m_nAddressTab, so a tab change only refills them. Loads also refresh the report list
 * handed to the output page.
 */
#include "workbench/CProjektView.h"

#include "workbench/AddressBookHook.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/Resources.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivAcad.h"
#include "workbench/KivHelpPage.h"
#include "workbench/ProjectDate.h"
#include "workbench/ViewTemplates.h"
#include "workbench/WorkbenchText.h"

#include <QProcess>
#include <QStringList>

IMPLEMENT_DYNCREATE(CProjektView, CTvkformView)

BEGIN_MESSAGE_MAP(CProjektView, CTvkformView)
    ON_EN_CHANGE(IDC_PROJEKT_NR, OnChangeProjektNr)
    ON_EN_CHANGE(IDC_EDV_NR, OnChangeEdvNr)
    ON_EN_CHANGE(IDC_BEMERKUNGEN, OnChangeBemerkungen)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ADR_NAME, IDC_ADR_SACHBEARBEITER, OnChangeAddress)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATUM, OnDateChange)
    ON_NOTIFY(TCN_SELCHANGE, IDC_ADRESS_TABS, OnTabChange)
    ON_BN_CLICKED(IDC_ADRESSBUCH, OnAddressBook)
    ON_COMMAND(ID_ZOOM_ELEMENT, OnZoomElement)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_ELEMENT, OnUpdateZoomElement)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
    ON_MESSAGE(WM_KIV_GET_HELP_PAGE, OnGetHelpPage)
END_MESSAGE_MAP()

namespace {

CAllgProdaten* projectData()
{
    CProjekt* prj = kivPrj();
    return prj ? prj->getAllgProdaten() : nullptr;
}

// The address edits and the record field each one shows.
struct AddressField {
    int id;
    // A pointer to member, so the same table serves whichever of the addresses is selected:
    // address->*f.field.
    CString CProjektAdresse::*field;
};
constexpr AddressField kAddressFields[] = {
    {CProjektView::IDC_ADR_NAME, &CProjektAdresse::name},
    {CProjektView::IDC_ADR_STRASSE, &CProjektAdresse::strasse},
    {CProjektView::IDC_ADR_LKZ, &CProjektAdresse::laenderKz},
    {CProjektView::IDC_ADR_PLZ, &CProjektAdresse::plz},
    {CProjektView::IDC_ADR_ORT, &CProjektAdresse::ort},
    {CProjektView::IDC_ADR_TELEFON, &CProjektAdresse::telefon},
    {CProjektView::IDC_ADR_FAX, &CProjektAdresse::fax},
    {CProjektView::IDC_ADR_EMAIL, &CProjektAdresse::email},
    {CProjektView::IDC_ADR_SACHBEARBEITER, &CProjektAdresse::sachbearbeiter},
};

// The position of a title is the index given to GetAdresse, so the order here must match the order
// of the stored addresses.
constexpr const char* kTabTitles[] = {"Projekt", "Firma", "Bauherr", "Architekt", "Planer"};

CStringList& reportList()
{
    // The output page receives a pointer to this list, so it must outlive the view that filled it.
    static CStringList list;
    return list;
}

} // namespace

CProjektView::CProjektView() : CTvkformView(ViewTemplates::IDD_PROJEKT_FORM)
{
    ViewTemplates::Register();
}

const CStringList& CProjektView::ReportList()
{
    return reportList();
}

BOOL CProjektView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    {
        CModuleResourceScope own(AfxGetInstanceHandle());
        if (!CreateIntern(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    }
    setDockedCtrlId(IDC_BEMERKUNGEN, DockBottom);
    m_nAddressTab = 0;
    ShowAddress();
    readDate();
    const DWORD help = static_cast<DWORD>(ViewTemplates::IDD_PROJEKT_FORM) << 16;
    SetWindowContextHelpId(help);
    // A control's help id is the form's id in the high word plus its own id, so the date field
    // adds 1070. Items with id 0xFFFF, the usual id of static texts, or above are left out.
    if (m_template)
        for (const DialogItemTemplate& item : m_template->items)
            if (item.id < 0xFFFF)
                if (CWnd* control = GetDlgItem(static_cast<int>(item.id))) control->SetWindowContextHelpId(help + item.id);
    return TRUE;
}

void CProjektView::readDate()
{
    // A date the project does not hold shows today; nothing is stored
    // until the user picks a date.
    const CAllgProdaten* data = projectData();
    m_date = (data ? ProjectDate::Read(data->m_strDatum) : std::nullopt).value_or(CTime::GetCurrentTime());
}

void CProjektView::DoDataExchange(CDataExchange* pDX)
{
    CTvkformView::DoDataExchange(pDX);
    // Loading fills the members first, because the DDX calls below copy them into the controls.
    // The change messages this sets off find text equal to the stored one and store nothing. When
    // saving, only the members are filled, not the project.
    if (!pDX->m_bSaveAndValidate) {
        const CAllgProdaten* data = projectData();
        m_strProjektNr = data ? data->m_strProjektNr : CString();
        m_strEdvNr = data ? data->m_strEdvNr : CString();
        SetDlgItemText(IDC_BEMERKUNGEN, (data ? data->m_strBemerkungen : CString()).GetString());
        readDate(); // every load: a cached view never keeps the previous project's date
        ShowAddress();
        UpdateReportList();
    }
    DDX_Control(pDX, IDC_ADRESS_TABS, m_tabs);
    DDX_DateTimeCtrl(pDX, IDC_DATUM, m_date);
    DDX_Text(pDX, IDC_PROJEKT_NR, m_strProjektNr);
    DDX_Text(pDX, IDC_EDV_NR, m_strEdvNr);
}

void CProjektView::OnInitialUpdate()
{
    // The base's first update runs the data exchange that attaches m_tabs; the titles can be
    // inserted only after it.
    CTvkformView::OnInitialUpdate();
    insertAddressTabs();
}

void CProjektView::insertAddressTabs()
{
    // Once per view: a view made anew gets its tabs too.
    if (!m_tabs.GetSafeHwnd() || m_tabs.GetItemCount() > 0) return;
    int position = 0;
    for (const char* title : kTabTitles) {
        m_tabs.InsertItem(position, WbTranslate(title).GetString());
        ++position;
    }
    m_tabs.SetCurSel(static_cast<int>(m_nAddressTab));
}

void CProjektView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (GetSafeHwnd()) UpdateData(FALSE);
}

CProjektAdresse* CProjektView::selectedAddress() const
{
    CAllgProdaten* data = projectData();
    return data ? data->GetAdresse(static_cast<int>(m_nAddressTab)) : nullptr;
}

void CProjektView::ShowAddress()
{
    const CAllgProdaten* data = projectData();
    const bool managed = data && data->m_bProjektverwaltung;
    // With m_bProjektverwaltung set the address edits can be read but not typed into; the same
    // flag gives the button its other label and keeps it enabled without an address book.
    for (const AddressField& f : kAddressFields)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(f.id))) edit->SetReadOnly(managed);
    SetDlgItemText(IDC_ADRESSBUCH, WbTranslate(managed ? "Projektverwaltung" : "Adressbuch").GetString());
    // The address book needs the program's link to the address manager.
    if (CWnd* button = GetDlgItem(IDC_ADRESSBUCH)) button->EnableWindow(managed || HasAddressBookFill());
    const CProjektAdresse* address = selectedAddress();
    if (!address) return;
    for (const AddressField& f : kAddressFields) SetDlgItemText(f.id, (address->*f.field).GetString());
}

// Take a stored "a\nb": the edit returns "a\r\nb", and the stored text is compared after its line
// ends are turned into "\r\n". Going through "\n" first keeps an existing "\r\n" from growing into
// "\r\r\n".
void CProjektView::storeIfDifferent(int controlId, CString& field)
{
    CString text;
    GetDlgItemText(controlId, text);
    // A multi-line edit gives its lines back with "\r\n"; a stored text
    // with other line ends is the same text and marks nothing.
    if (text == field || text.ToQString() == QString(field.ToQString()).replace("\r\n", "\n").replace('\n', "\r\n")) return;
    field = text;
    kivMarkModified();
}

void CProjektView::OnChangeProjektNr()
{
    if (CAllgProdaten* data = projectData()) storeIfDifferent(IDC_PROJEKT_NR, data->m_strProjektNr);
}

void CProjektView::OnChangeEdvNr()
{
    if (CAllgProdaten* data = projectData()) storeIfDifferent(IDC_EDV_NR, data->m_strEdvNr);
}

void CProjektView::OnChangeBemerkungen()
{
    if (CAllgProdaten* data = projectData()) storeIfDifferent(IDC_BEMERKUNGEN, data->m_strBemerkungen);
}

void CProjektView::OnChangeAddress(UINT id)
{
    CProjektAdresse* address = selectedAddress();
    if (!address) return;
    // The message range also takes in id 1107, which has no row in the table; such an id matches
    // nothing and stores nothing.
    for (const AddressField& f : kAddressFields)
        if (static_cast<UINT>(f.id) == id) storeIfDifferent(f.id, address->*f.field);
}

void CProjektView::OnDateChange(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    // Fetches the picker's value into m_date. Comparing the written form then keeps picking the
    // same date again from marking the project modified.
    if (!UpdateData(TRUE)) return;
    CAllgProdaten* data = projectData();
    if (!data) return;
    const CString text = ProjectDate::Write(m_date);
    if (text == data->m_strDatum) return;
    data->m_strDatum = text;
    kivMarkModified();
}

void CProjektView::OnTabChange(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 0;
    // No selection is reported as -1, which as an unsigned index would be huge; the first address
    // is taken instead. The tab left behind needs no saving, since its edits were stored while
    // typing.
    const int selected = m_tabs.GetCurSel();
    m_nAddressTab = selected < 0 ? 0 : static_cast<UINT>(selected);
    ShowAddress();
}

void CProjektView::OnAddressBook()
{
    const CAllgProdaten* data = projectData();
    if (!data) return;
    if (data->m_bProjektverwaltung) {
        const CString program = CRegUtil::getProjektverwaltung();
        if (program.IsEmpty()) return;
        CProjekt* prj = kivPrj();
        CDocument* doc = prj ? prj->GetSetDocument(nullptr) : nullptr;
        // The project path is one argument of its own; no shell reads it.
        const QString path = doc ? doc->GetPathName().ToQString() : QString();
        QProcess::startDetached(program.ToQString(), QStringList{path});
        return;
    }
    // The fill writes straight into the project's record. ShowAddress comes last so that the edits
    // show the new values, and their change messages then find nothing different.
    CProjektAdresse* address = selectedAddress();
    if (!address || !FillAddressFromAddressBook(*address)) return; // nothing chosen: nothing changes
    kivMarkModified();
    ShowAddress();
}

void CProjektView::OnZoomElement()
{
    // Needs a connected CAD program, which this system never has.
    if (!kivAcadAvailable(true, true)) return;
}

void CProjektView::OnUpdateZoomElement(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(kivAcadAvailable(true, true));
}

void CProjektView::OnSelectAll()
{
    CWnd* focus = CWnd::GetFocus();
    auto* edit = dynamic_cast<CEdit*>(focus);
    // The focus may lie in an edit of another window; only one inside this form is selected.
    // SetSel(0, -1) covers the whole text.
    if (!edit || !IsChild(edit)) return;
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SCROLLCARET);
}

LRESULT CProjektView::OnGetHelpPage(WPARAM, LPARAM lParam)
{
    auto* record = reinterpret_cast<KivHelpPageRecord*>(lParam);
    // The answer goes into the caller's record; 1 tells that it was filled, 0 that there was none
    // to fill.
    if (!record) return 0;
    record->page = CString("hvacdesk.chm::html/") + "view_projekt.htm";
    record->module = AfxGetInstanceHandle();
    return 1;
}

void CProjektView::UpdateReportList()
{
    CModuleResourceScope own(AfxGetInstanceHandle());
    CStringList& list = reportList();
    // Rebuilt at every load, so the entry follows the current document title; without a document
    // an empty list is handed over.
    list.RemoveAll();
    CProjekt* prj = kivPrj();
    if (CDocument* doc = prj ? prj->GetSetDocument(nullptr) : nullptr)
        list.AddTail(CString::Formatted(WbTranslate("Projekt ( %s )"), doc->GetTitle()));
    CAusgabePage::SetReportStringList(&list);
}

BOOL CProjektView::PreTranslateMessage(MSG* pMsg)
{
    // Enter moves to the next field, except where it breaks a line or presses OK.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CWnd* focus = CWnd::GetFocus();
        if (focus && IsChild(focus)) {
            const int id = focus->GetDlgCtrlID();
            if (id != IDOK && id != IDC_BEMERKUNGEN && id != IDC_ADR_NAME) {
                // The key is used up even when no next field is found, so the base class does not
                // see it.
                if (CWnd* next = GetNextDlgTabItem(focus)) next->SetFocus();
                return TRUE;
            }
        }
    }
    return CTvkformView::PreTranslateMessage(pMsg);
}
