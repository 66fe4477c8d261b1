/*
 * Builds the workbench's two dialog templates in code and registers them under the program's
 * instance handle. The builders only describe controls and create no windows; registration calls
 * them on first use. The control ids come from the project view's class, so template and view have
 * to change together.
 */
#include "workbench/ViewTemplates.h"

#include "platform/mfc/win/CommCtrl.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/Resources.h"
#include "workbench/CProjektView.h"

namespace ViewTemplates {
namespace {

CDialogTemplate emptyForm()
{
    // Small, so the form never scrolls: its content fills whatever area it gets.
    return CDialogTemplate("", CRect(0, 0, 20, 20), WS_CHILD);
}

// Project data: numbers and date on top, the five addresses on one tab
// control, the remarks below. The order is the tab order.
CDialogTemplate projektForm()
{
    using V = CProjektView;
    // The size leaves a margin of 5 units to the right of the widest controls, which end at 395,
    // and below the remarks, which end at 257.
    CDialogTemplate t("", CRect(0, 0, 400, 262), WS_CHILD);
    // Inserting a control in the middle of this chain changes the tab order. Labels share the id
    // -1 and so cannot be told apart by id; a control the view has to reach needs an id of its
    // own. A label's box starts 2 units below the top of its field, which lines up the texts.
    // There is a single set of address fields, placed within the tab control's box (24 to 160),
    // not one set per tab. The multi-line fields need ES_WANTRETURN so that Enter starts a new
    // line instead of pressing the default button.
    t.Add(CtlKind::Static, -1, CRect(7, 7, 52, 15), "Projekt-Nr.")
        .Add(CtlKind::Edit, V::IDC_PROJEKT_NR, CRect(55, 5, 150, 17), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(160, 7, 195, 15), "EDV-Nr")
        .Add(CtlKind::Edit, V::IDC_EDV_NR, CRect(198, 5, 285, 17), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(295, 7, 322, 15), "Datum")
        .Add(CtlKind::DateTime, V::IDC_DATUM, CRect(325, 5, 395, 17))
        .Add(CtlKind::TabCtrl, V::IDC_ADRESS_TABS, CRect(5, 24, 395, 160))
        .Add(CtlKind::Static, -1, CRect(12, 45, 72, 53), "Bezeichnung")
        .Add(CtlKind::Edit, V::IDC_ADR_NAME, CRect(75, 43, 300, 63), CString(), ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL)
        .Add(CtlKind::PushButton, V::IDC_ADRESSBUCH, CRect(308, 43, 388, 57), "Adressbuch")
        .Add(CtlKind::Static, -1, CRect(12, 70, 72, 78), "Straße")
        .Add(CtlKind::Edit, V::IDC_ADR_STRASSE, CRect(75, 68, 300, 80), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(12, 86, 72, 94), "LKZ/PLZ/Ort")
        .Add(CtlKind::Edit, V::IDC_ADR_LKZ, CRect(75, 84, 97, 96), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Edit, V::IDC_ADR_PLZ, CRect(100, 84, 140, 96), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Edit, V::IDC_ADR_ORT, CRect(143, 84, 300, 96), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(12, 102, 72, 110), "Telefon")
        .Add(CtlKind::Edit, V::IDC_ADR_TELEFON, CRect(75, 100, 180, 112), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(188, 102, 205, 110), "Fax")
        .Add(CtlKind::Edit, V::IDC_ADR_FAX, CRect(208, 100, 300, 112), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(12, 118, 72, 126), "E-Mail")
        .Add(CtlKind::Edit, V::IDC_ADR_EMAIL, CRect(75, 116, 300, 128), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(12, 134, 72, 142), "Sachbearbeiter")
        .Add(CtlKind::Edit, V::IDC_ADR_SACHBEARBEITER, CRect(75, 132, 300, 144), CString(), ES_AUTOHSCROLL)
        .Add(CtlKind::Static, -1, CRect(7, 166, 80, 174), "Bemerkungen")
        .Add(CtlKind::Edit, V::IDC_BEMERKUNGEN, CRect(5, 176, 395, 257), CString(),
             ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL);
    return t;
}

} // namespace

void Register()
{
    // The initialiser of a local static runs on the first call only, so the templates are built
    // and registered once.
    static const bool registered = [] {
        const HINSTANCE program = AfxGetInstanceHandle();
        AfxRegisterDialogTemplate(program, IDD_EMPTY_FORM, emptyForm());
        AfxRegisterDialogTemplate(program, IDD_PROJEKT_FORM, projektForm());
        return true;
    }();
    (void)registered;
}

} // namespace ViewTemplates
