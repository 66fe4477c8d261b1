/*
 * Edits the master data of building elements in five forms that share one base class and differ
 * only in template id and element type. UpdateData(FALSE) reaches fill(), UpdateData(TRUE) reaches
 * take(). The link between the two is m_nPin: fill() records which element it showed, and take()
 * writes to that one even if the workbench has since moved on to another. RegisterElementForms()
 * ties each form class to its element type in the project.
 */
#include "platform/projectcore/win/ElementForms.h"

#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "platform/projectcore/proEleViewParam.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CElementFormView, CTvkformView)
IMPLEMENT_DYNCREATE(CGebaeudeForm, CElementFormView)
IMPLEMENT_DYNCREATE(CBauabschnittForm, CElementFormView)
IMPLEMENT_DYNCREATE(CGeschossForm, CElementFormView)
IMPLEMENT_DYNCREATE(CWohnungForm, CElementFormView)
IMPLEMENT_DYNCREATE(CRaumForm, CElementFormView)

namespace {

using V = CElementFormView;

// The label column is wide enough for the storey's longest label; the form
// fits the module area of a small window without scrolling.
constexpr int LabelLeft = 7, LabelRight = 174, EditLeft = 178, NumberRight = 238, NameRight = 310, FormWidth = 318;

// Stacks the rows 18 units apart from 7 downwards. The fullest form, the storey's, has rows at 7,
// 25, 43 and 61, and its last edit ends at 73, inside the template height of 80; a fifth row would
// need a taller template.
CDialogTemplate formTemplate(bool number, bool heights)
{
    CDialogTemplate t("", CRect(0, 0, FormWidth, 80), WS_CHILD);
    int top = 7;
    const auto row = [&](const char* label, int id, int right) {
        t.Add(CtlKind::Static, -1, CRect(LabelLeft, top + 2, LabelRight, top + 10), label)
            .Add(CtlKind::Edit, id, CRect(EditLeft, top, right, top + 12), CString(), ES_AUTOHSCROLL);
        top += 18;
    };
    row("Name", V::IDC_NAME, NameRight);
    if (number) row("Nummer", V::IDC_NUMMER, NumberRight);
    if (heights) {
        row("Geschosshöhe (m, unter Gelände negativ)", V::IDC_HOEHE, NumberRight);
        row("Deckendicke (m)", V::IDC_DECKE, NumberRight);
    }
    return t;
}

void registerTemplates()
{
    // The static's initialiser runs once per process, so constructing further forms registers
    // nothing again.
    static const bool registered = [] {
        const HINSTANCE program = AfxGetInstanceHandle();
        // The two flags must agree with hasNumber() and hasHeights() for the type that uses the
        // template. Otherwise fill() and take() exchange data with controls the form does not
        // have.
        AfxRegisterDialogTemplate(program, V::IDD_GEBAEUDE_FORM, formTemplate(false, false));
        AfxRegisterDialogTemplate(program, V::IDD_BAUABSCHNITT_FORM, formTemplate(false, false));
        AfxRegisterDialogTemplate(program, V::IDD_GESCHOSS_FORM, formTemplate(true, true));
        AfxRegisterDialogTemplate(program, V::IDD_WOHNUNG_FORM, formTemplate(true, false));
        AfxRegisterDialogTemplate(program, V::IDD_RAUM_FORM, formTemplate(true, false));
        return true;
    }();
    (void)registered;
}

// Fail() leaves by an exception, so the statements of take() after a refusal do not run. Call this
// after the DDX call of the field in question, since that is the control Fail() returns the focus
// to.
[[noreturn]] void refuse(CDataExchange* pDX, const char* message)
{
    AfxMessageBox(CString(message), MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A decimal comma is the user's point: the control shows the point from now on.
void takeCommaAsPoint(CWnd& form, int id)
{
    CWnd* edit = form.GetDlgItem(id);
    if (!edit) return;
    CString text;
    edit->GetWindowText(text);
    // Text without a comma is left alone; "2,75" is put back into the control as "2.75", so the
    // DDX call that follows reads the point.
    if (text.Find(u',') < 0) return;
    text.Replace(u',', u'.');
    edit->SetWindowText(text);
}

void refreshTreeItem(CProElement* element)
{
    // The tree is found through the item, so an element that no tree shows is simply passed over.
    const HTREEITEM item = CWBTreeCtrl::FindItemInAnyTree(element);
    if (CWBTreeCtrl* tree = CWBTreeCtrl::FindTreeOfItem(item)) tree->RefreshElement(element);
}

} // namespace

CElementFormView::CElementFormView(UINT templateId, int type) : CTvkformView(templateId), m_nType(type)
{
    // Has to happen before Create(), which looks the template up by its id.
    registerTemplates();
}

// The type given here decides which elements the form accepts and which fields it exchanges, so it
// must match both the template and the type in RegisterElementForms().
CGebaeudeForm::CGebaeudeForm() : CElementFormView(IDD_GEBAEUDE_FORM, PRO_GEBAEUDE) {}
CBauabschnittForm::CBauabschnittForm() : CElementFormView(IDD_BAUABSCHNITT_FORM, PRO_BAUABSCHNITT) {}
CGeschossForm::CGeschossForm() : CElementFormView(IDD_GESCHOSS_FORM, PRO_GESCHOSS) {}
CWohnungForm::CWohnungForm() : CElementFormView(IDD_WOHNUNG_FORM, PRO_WOHNUNG) {}
CRaumForm::CRaumForm() : CElementFormView(IDD_RAUM_FORM, PRO_RAUM) {}

BOOL CElementFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The templates were registered under this same instance handle; the scope object has to stay
    // alive until CreateIntern() has returned.
    CModuleResourceScope own(AfxGetInstanceHandle());
    return CreateIntern(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

// Depends on the order of the type constants: storey, apartment and room come after building and
// section. A new type placed above them would count as numbered.
bool CElementFormView::hasNumber() const { return m_nType >= PRO_GESCHOSS; }

bool CElementFormView::hasHeights() const { return m_nType == PRO_GESCHOSS; }

// Looks the element up by its pin on each call instead of keeping a pointer, so one that has left
// the project gives null rather than a dangling pointer. The type check also turns away a pin that
// now belongs to another kind.
CProElement* CElementFormView::GetElement() const
{
    CProjekt* prj = kivPrj();
    CProElement* element = prj ? prj->GetPinel(m_nPin) : nullptr;
    return element && element->GetType() == m_nType ? element : nullptr;
}

void CElementFormView::OnUpdate(CView*, LPARAM, CObject*)
{
    // Without a window there are no controls to fill.
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CElementFormView::DoDataExchange(CDataExchange* pDX)
{
    CTvkformView::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) take(pDX);
    else fill();
}

void CElementFormView::fill()
{
    // The form shows the element the workbench shows now.
    const CProElement* current = kivGetCurrentPinel();
    // Pin 0 stands for no element, which is the case when nothing is current or the current
    // element is of another kind.
    m_nPin = current && current->GetType() == m_nType ? current->GetPin() : 0;
    const CProElement* element = GetElement();
    SetDlgItemText(IDC_NAME, element ? element->GetName().GetString() : u"");
    // fill() takes no exchange object from its caller, so it makes its own in the loading
    // direction.
    CDataExchange load(this, FALSE);
    int number = element ? element->getNummer() : 0;
    if (hasNumber()) DDX_Text(&load, IDC_NUMMER, number);
    if (const auto* storey = dynamic_cast<const Geschoss*>(element)) {
        double height = storey->getGeHoehe(), slab = storey->getDeDicke();
        DDX_Text(&load, IDC_HOEHE, height);
        DDX_Text(&load, IDC_DECKE, slab);
    } else if (hasHeights()) {
        // Reached by a storey form without an element; the heights are emptied so that those of
        // the storey shown before do not linger.
        SetDlgItemText(IDC_HOEHE, u"");
        SetDlgItemText(IDC_DECKE, u"");
    }
}

void CElementFormView::take(CDataExchange* pDX)
{
    CProElement* element = GetElement();
    if (!element) return;

    // Every field is checked before anything is written.
    CString name;
    DDX_Text(pDX, IDC_NAME, name);
    // Must come before Trim(), which would silently strip a line break at either end instead of
    // refusing it.
    if (name.Find(u'\n') >= 0 || name.Find(u'\r') >= 0) refuse(pDX, "Der Name darf keinen Zeilenumbruch enthalten.");
    name.Trim();
    if (name.IsEmpty()) refuse(pDX, "Geben Sie einen Namen ein.");
    DDV_MaxChars(pDX, name, MaxNameLength);

    // Starts with the element's own number, so for kinds without a number field the comparison
    // further down finds no change.
    int number = element->getNummer();
    if (hasNumber()) {
        DDX_Text(pDX, IDC_NUMMER, number);
        if (hasHeights()) DDV_MinMaxInt(pDX, number, -99, 999);
        else DDV_MinMaxInt(pDX, number, 0, 9999);
    }

    auto* storey = dynamic_cast<Geschoss*>(element);
    double height = 0, slab = 0;
    if (storey) {
        // Both controls are rewritten before either is read, because DDX_Text works on the
        // control's text.
        takeCommaAsPoint(*this, IDC_HOEHE);
        takeCommaAsPoint(*this, IDC_DECKE);
        DDX_Text(pDX, IDC_HOEHE, height);
        DDV_MinMaxDouble(pDX, height, -MaxHeight, MaxHeight);
        // The slab is compared with the amount of the height, so -2.5 allows at most 2.5 before
        // the slab's own limit applies. A height of 0 skips the comparison.
        DDX_Text(pDX, IDC_DECKE, slab);
        // A slab thicker than its storey says so before its own range does.
        if (height != 0.0 && slab > std::fabs(height))
            refuse(pDX, "Die Deckendicke darf nicht größer als die Geschosshöhe sein.");
        DDV_MinMaxDouble(pDX, slab, 0.0, MaxSlab);
    }

    // No check can refuse from here on, so the setters run either for all changed values or not at
    // all.
    bool changed = false;
    if (name != element->GetName()) {
        element->SetName(name);
        changed = true;
    }
    if (number != element->getNummer()) {
        element->setNummer(number);
        changed = true;
    }
    if (storey && height != storey->getGeHoehe()) {
        storey->setGeHoehe(height);
        changed = true;
    }
    if (storey && slab != storey->getDeDicke()) {
        storey->setDeDicke(slab);
        changed = true;
    }
    if (!changed) return;
    if (CProjekt* prj = kivPrj()) prj->MarkModified();
    // Comes after the setters so that the tree item is refreshed from the new values.
    refreshTreeItem(element);
}

void RegisterElementForms(CProjekt& prj)
{
    // The runtime classes let the project create a form on demand, which is why the form classes
    // are declared DYNCREATE.
    const struct {
        int type;
        const char* title;
        const CRuntimeClass* form;
    } forms[] = {
        {PRO_GEBAEUDE, "Gebäude", RUNTIME_CLASS(CGebaeudeForm)},
        {PRO_BAUABSCHNITT, "Bauabschnitt", RUNTIME_CLASS(CBauabschnittForm)},
        {PRO_GESCHOSS, "Geschoss", RUNTIME_CLASS(CGeschossForm)},
        {PRO_WOHNUNG, "Wohnung", RUNTIME_CLASS(CWohnungForm)},
        {PRO_RAUM, "Raum", RUNTIME_CLASS(CRaumForm)},
    };
    for (const auto& f : forms)
        prj.DefProElementView(f.type, proEleViewParam(CElementFormView::MasterDataModuleId, CString(f.title), f.form));
}
