/*
 * Edits one storey and one strang through the copies m_storey and m_strang, both taken from the
 * scheme at m_pos. loadCopies fills them, DoDataExchange moves their fields to and from the
 * controls, and ApplyStoreyOptions compares them with the scheme and writes them back. The
 * transfers take a shorter path: they read the controls, ask for a scope and write one setting
 * straight into the strangs in it. Without a scheme or a valid position, loading and both ways of
 * writing do nothing.
 */
#include "scheme/editor/CDlgSgStoreyOptions.h"

#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/basekit/win/OptionalMessages.h"
#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

#include <cstdlib>

using SG::Translate;

// The variants share one run of controls, and y carries the next free row down. With three fields
// y goes 7, 23, 39, 55, so the routing box starts at 57 and the block after it at 135; the page
// has only two fields, so its box starts at 41.
CDialogTemplate CDlgSgStoreyOptions::Layout(UINT templateId)
{
    const bool page = templateId == IDD_VIEW;
    const bool partner = templateId == IDD_PARTNER;
    const int height = page ? 150 : partner ? 165 : 200;
    CDialogTemplate t(page ? CString() : CString("Geschossoptionen"), CRect(0, 0, 200, height),
                      page ? WS_CHILD | DS_SETFONT : WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    int y = 7;
    const auto field = [&](int id, const char* label, DWORD style) {
        t.Add(CtlKind::Static, -1, CRect(7, y + 2, 86, y + 12), CString(label));
        t.Add(CtlKind::Edit, id, CRect(90, y, 150, y + 12), CString(), ES_AUTOHSCROLL | WS_TABSTOP | style);
        t.Add(CtlKind::Static, -1, CRect(154, y + 2, 193, y + 12), CString("mm"));
        y += 16;
    };
    field(IDC_ABHANGDECKE, "Abhangdecke", 0);
    field(IDC_BODENAUFBAU, "Bodenaufbau", 0);
    if (!page) field(IDC_HEIGHT, "Gesamthöhe", WS_DISABLED);
    const int group = y + 2;
    t.Add(CtlKind::GroupBox, -1, CRect(7, group, 193, group + 72), CString("Leitungsführung (im aktuellen Strang)"));
    // DDX_Radio stores the index of the checked button within its WS_GROUP run, so the order of
    // adding fixes the values: unten 0, oben 1, temperaturoptimiert 2. Reordering them would
    // change the meaning of stored routings.
    t.Add(CtlKind::RadioButton, IDC_ROUTING_BELOW, CRect(14, group + 13, 112, group + 23), CString("unten"),
          WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_ROUTING_ABOVE, CRect(14, group + 26, 112, group + 36), CString("oben"));
    if (!partner)
        t.Add(CtlKind::RadioButton, IDC_ROUTING_TEMPERATURE, CRect(14, group + 39, 112, group + 49),
              CString("temperaturoptimiert"));
    // WS_GROUP starts a new count here, 0 over and 1 under the ceiling; the same style on the
    // transfer button ends it.
    t.Add(CtlKind::RadioButton, IDC_OVER_CEILING, CRect(116, group + 13, 190, group + 23), CString("über der Decke"),
          WS_GROUP | WS_TABSTOP);
    t.Add(CtlKind::RadioButton, IDC_UNDER_CEILING, CRect(116, group + 26, 190, group + 36), CString("unter der Decke"));
    t.Add(CtlKind::PushButton, IDC_TRANSFER_ROUTING, CRect(123, group + 53, 188, group + 67),
          CString(page ? "Übertragen ...>" : "Übertragen"), WS_GROUP | WS_TABSTOP);
    y = group + 78;
    if (!page && !partner) {
        t.Add(CtlKind::GroupBox, IDC_R90_GROUP, CRect(7, y, 193, y + 30), CString("Steigstrang"));
        t.Add(CtlKind::CheckBox, IDC_R90, CRect(14, y + 13, 118, y + 23), CString("R-90 Rohrabschottung"), WS_TABSTOP);
        t.Add(CtlKind::PushButton, IDC_TRANSFER_R90, CRect(123, y + 11, 188, y + 25), CString("Übertragen"), WS_TABSTOP);
        y += 36;
    }
    if (!page) {
        t.Add(CtlKind::DefPushButton, IDOK, CRect(88, y, 138, y + 14), CString("OK"), WS_TABSTOP);
        t.Add(CtlKind::PushButton, IDCANCEL, CRect(143, y, 193, y + 14), CString("Abbrechen"), WS_TABSTOP);
    }
    return t;
}

// The numbers must match the IDC constants of the header; 2670, 2669 and 2687 are the routing
// buttons. The two ceiling buttons have no entry, as the next UpdateData(TRUE) picks up their
// state.
BEGIN_MESSAGE_MAP(CDlgSgStoreyOptions, CDialogExt)
    ON_BN_CLICKED(2670, OnPipeRouting)
    ON_BN_CLICKED(2669, OnPipeRouting)
    ON_BN_CLICKED(2687, OnPipeRouting)
    ON_BN_CLICKED(2678, TransferPipeRouting)
    ON_BN_CLICKED(2679, TransferR90)
END_MESSAGE_MAP()

CDlgSgStoreyOptions::CDlgSgStoreyOptions(CSgFiler* scheme, CWnd* parent)
    : CDlgSgStoreyOptions(scheme && scheme->IsMorvanaSmart() ? IDD_PARTNER : IDD, scheme, parent)
{
}

CDlgSgStoreyOptions::CDlgSgStoreyOptions(UINT templateId, CSgFiler* scheme, CWnd* parent)
    : CDialogExt(templateId, parent, GeneratorRes::ResourceModule()), m_pScheme(scheme)
{
}

bool CDlgSgStoreyOptions::positionValid() const
{
    return m_pScheme && m_pScheme->IsValidStorey(m_pos.Storey) && m_pScheme->IsValidStrang(m_pos.Strang);
}

void CDlgSgStoreyOptions::loadCopies()
{
    if (!positionValid()) return;
    m_storey = m_pScheme->GetStorey(m_pos.Storey);
    m_strang = m_pScheme->GetStrang(m_pos.Storey, m_pos.Strang);
}

// Input typed but not yet applied is replaced by the values of the new position, so save first if
// it should stay. An invalid position leaves the copies as they were, and nothing can be written
// until a valid one is set.
void CDlgSgStoreyOptions::SetPosition(int storey, int strang)
{
    m_pos.Storey = storey;
    m_pos.Strang = strang;
    loadCopies();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

BOOL CDlgSgStoreyOptions::OnInitDialog()
{
    // Only the modal dialog keeps its place.
    CWnd* parent = GetParent();
    if (parent && !parent->IsWindowEnabled()) KeepDialogPosition(*this, "DlgSchemeGenStoreyOptions_WndPos");
    // Has to precede the base class call, which fills the controls from the copies.
    loadCopies();
    return CDialogExt::OnInitDialog();
}

void CDlgSgStoreyOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ABHANGDECKE, m_storey.Abhangdecke);
    DDX_Text(pDX, IDC_BODENAUFBAU, m_storey.Bodenaufbau);
    // Both fields are read by now, so each check names its control again to focus the right one on
    // failure. A Height of -2800 allows 0 to 2800; a Height of 0 turns the check off. A failed
    // check leaves by exception before the radio buttons are read, so m_strang keeps its old
    // values.
    if (pDX->m_bSaveAndValidate && m_storey.Height != 0) {
        const int limit = std::abs(m_storey.Height);
        pDX->PrepareEditCtrl(IDC_ABHANGDECKE);
        DDV_MinMaxInt(pDX, m_storey.Abhangdecke, 0, limit);
        pDX->PrepareEditCtrl(IDC_BODENAUFBAU);
        DDV_MinMaxInt(pDX, m_storey.Bodenaufbau, 0, limit);
    }
    // The page layout has no height field, and only the full dialog has the R-90 box, hence the
    // GetDlgItem tests.
    if (GetDlgItem(IDC_HEIGHT)) DDX_Text(pDX, IDC_HEIGHT, m_storey.Height);
    DDX_Radio(pDX, IDC_ROUTING_BELOW, m_strang.PipesPos.Value);
    DDX_Radio(pDX, IDC_OVER_CEILING, m_strang.PipesPos.Direction);
    if (GetDlgItem(IDC_R90)) DDX_Check(pDX, IDC_R90, m_strang.DrawR90);
    if (!pDX->m_bSaveAndValidate) {
        const BOOL ceiling = m_strang.PipesPos.Value != 2;
        if (CWnd* over = GetDlgItem(IDC_OVER_CEILING)) over->EnableWindow(ceiling);
        if (CWnd* under = GetDlgItem(IDC_UNDER_CEILING)) under->EnableWindow(ceiling);
    }
}

// The second UpdateData shows PipesPos as Set left it. It also switches the ceiling buttons, which
// DoDataExchange does only while loading: they are disabled for routing 2.
void CDlgSgStoreyOptions::OnPipeRouting()
{
    if (!UpdateData(TRUE)) return;
    m_strang.PipesPos.Set(m_strang.PipesPos.Value);
    UpdateData(FALSE);
    if (m_strang.PipesPos.Value == 2)
        OptionalMessages::ShowMessage(
            CString("PipesTempOptimized"),
            Translate("Um eine kritische Wärmeübertragung zu verhindern, wird die temperaturorientierte "
                      "Leitungsführung empfohlen.\nDie tatsächliche Länge der Auskühlstrecke soll 8-10x DN betragen."),
            MB_OK | MB_ICONINFORMATION, this);
}

// The first argument of each item is the command that transfer compares with, so it stays
// untranslated and must match the text there.
CString CDlgSgStoreyOptions::chooseTransfer()
{
    CDynContextMenu menu(true);
    menu.AddMenuItem(CString("Strang"), Translate("auf alle Geschosse im aktuellen Strang"), 0, 1, nullptr);
    menu.AddMenuItem(CString("Storey"), Translate("auf alle Stränge in diesem Geschoss"), 0, 1, nullptr);
    menu.AddMenuItem(CString("Scheme"), Translate("auf alle Stränge und Geschosse"), 0, 1, nullptr);
    if (!menu.InitMenu(this, FALSE)) return CString();
    return menu.getCommandFromContextMenu(1);
}

// With 3 storeys, 4 strangs and the position (1, 2), "Strang" writes 3 strangs, "Storey" 4 and
// "Scheme" all 12. An empty scope writes nothing and leaves the modified flag alone.
void CDlgSgStoreyOptions::transfer(const CString& scope, bool routing)
{
    if (scope.IsEmpty() || !positionValid()) return;
    const auto write = [&](SG::tStrang& target) {
        if (routing) target.PipesPos = m_strang.PipesPos;
        else target.DrawR90 = m_strang.DrawR90;
    };
    CSgFiler& scheme = *m_pScheme;
    for (int storey = 0; storey < scheme.GetStoreyCount(); ++storey) {
        if (scope == CString("Storey") && storey != m_pos.Storey) continue;
        for (int strang = 0; strang < scheme.GetStrangCount(); ++strang) {
            if (scope == CString("Strang") && strang != m_pos.Strang) continue;
            write(scheme.GetStrang(storey, strang));
        }
    }
    // The copy of this storey takes the same, so that OK does not undo it.
    for (INT_PTR strang = 0; strang < m_storey.Strangs.GetSize(); ++strang)
        if (scope != CString("Strang") || strang == m_pos.Strang) write(m_storey.Strangs[strang]);
    scheme.SetModified(1);
}

void CDlgSgStoreyOptions::TransferPipeRouting()
{
    // Reads the controls first, so that the transfer takes what is on the screen; a ceiling or
    // floor value out of range stops it before the menu opens.
    if (!UpdateData(TRUE)) return;
    transfer(chooseTransfer(), true);
}

void CDlgSgStoreyOptions::TransferR90()
{
    if (!UpdateData(TRUE)) return;
    transfer(chooseTransfer(), false);
}

// Without a window the copies are used as they stand. The scheme is marked modified only if one of
// the five compared values differs.
BOOL CDlgSgStoreyOptions::ApplyStoreyOptions()
{
    if (GetSafeHwnd() && !UpdateData(TRUE)) return FALSE;
    if (!positionValid()) return TRUE;
    SG::tStorey& storey = m_pScheme->GetStorey(m_pos.Storey);
    SG::tStrang& strang = m_pScheme->GetStrang(m_pos.Storey, m_pos.Strang);
    if (storey.Bodenaufbau == m_storey.Bodenaufbau && storey.Abhangdecke == m_storey.Abhangdecke &&
        storey.Height == m_storey.Height && strang.PipesPos == m_strang.PipesPos && strang.DrawR90 == m_strang.DrawR90)
        return TRUE;
    storey = m_storey;
    // Must follow the storey assignment, which brings in the Strangs of the copy and would
    // overwrite the edited strang. It is fetched anew because that assignment may replace the
    // array behind the earlier reference.
    m_pScheme->GetStrang(m_pos.Storey, m_pos.Strang) = m_strang;
    m_pScheme->SetModified(1);
    return TRUE;
}

void CDlgSgStoreyOptions::OnSelectStorey(int storey)
{
    SetPosition(storey, m_pScheme ? m_pScheme->Settings.ActualStrangInd : -1);
}

void CDlgSgStoreyOptions::OnOK()
{
    if (ApplyStoreyOptions()) EndDialog(IDOK);
}
