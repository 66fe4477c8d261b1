/*
 * Shows one strang of the scheme at a time and moves its drinking-water settings between the model
 * and the controls. LoadStrang fills the members and controls from the strang at m_strang, and
 * SaveStrang reads them back and writes them to the model. The stepping handlers and OnOK all
 * store through SaveStrang. The valve boxes travel through DoDataExchange, while the outlet choice
 * is set and read directly on the combo box.
 */
#include "scheme/editor/CDlgSgStrangOptionsSanitary.h"

#include "platform/mfc/win/DataExchange.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/CSgFiler.h"

CDialogTemplate CDlgSgStrangOptionsSanitary::Layout()
{
    CDialogTemplate t(CString("Strangoptionen"), CRect(0, 0, 220, 128));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 213, 58), CString("Strangventile zeichnen"));
    t.Add(CtlKind::CheckBox, IDC_COLD_VALVES, CRect(14, 19, 206, 29), CString("Absperrventile für Kaltwasser"), WS_TABSTOP);
    t.Add(CtlKind::CheckBox, IDC_WARM_VALVES, CRect(14, 31, 206, 41), CString("Absperrventile für Warmwasser"), WS_TABSTOP);
    t.Add(CtlKind::CheckBox, IDC_CIRCULATION_VALVES, CRect(14, 43, 206, 53), CString("Zirkulationsventile"), WS_TABSTOP);
    t.Add(CtlKind::GroupBox, -1, CRect(7, 63, 213, 98), CString("Zuordnung zu Abgang im Kellerverteiler"));
    t.Add(CtlKind::Static, -1, CRect(14, 79, 46, 89), CString("Abgang"));
    // The height of 103 units takes in the dropped list, as is usual for a Windows combo box, so
    // it may reach below the dialog's edge.
    t.Add(CtlKind::ComboBox, IDC_OUTLET, CRect(50, 77, 94, 180), CString(), WS_VSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, IDC_STRANG_NAME, CRect(100, 79, 206, 89));
    t.Add(CtlKind::PushButton, IDC_PREVIOUS, CRect(7, 106, 27, 120), CString("<"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDC_NEXT, CRect(31, 106, 51, 120), CString(">"), WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(108, 106, 158, 120), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(163, 106, 213, 120), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

BEGIN_MESSAGE_MAP(CDlgSgStrangOptionsSanitary, CDialogExt)
    ON_BN_CLICKED(IDC_PREVIOUS, OnPrevious)
    ON_BN_CLICKED(IDC_NEXT, OnNext)
END_MESSAGE_MAP()

CDlgSgStrangOptionsSanitary::CDlgSgStrangOptionsSanitary(CSgFiler* scheme, int strang, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), m_pScheme(scheme), m_strang(strang)
{
}

BOOL CDlgSgStrangOptionsSanitary::OnInitDialog()
{
    // The waste-water dialog uses the same key, so both share one remembered position.
    KeepDialogPosition(*this, "DlgStrangOptions_WndPos");
    const BOOL result = CDialogExt::OnInitDialog();
    AdjustControlWidths({IDC_COLD_VALVES, IDC_WARM_VALVES, IDC_CIRCULATION_VALVES});
    const int count = m_pScheme ? m_pScheme->GetStrangCount() : 0;
    // Item position and strang index must stay equal: strang 0 reads "1", strang 1 reads "2".
    // LoadStrang and SaveStrang use the position directly as an index, so the list has to be
    // filled before LoadStrang selects in it.
    for (int i = 1; i <= count; ++i) m_outletList.AddString(CString::Formatted("%i", i));
    LoadStrang();
    return result;
}

void CDlgSgStrangOptionsSanitary::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OUTLET, m_outletList);
    DDX_Check(pDX, IDC_COLD_VALVES, m_valves[0]);
    DDX_Check(pDX, IDC_WARM_VALVES, m_valves[1]);
    DDX_Check(pDX, IDC_CIRCULATION_VALVES, m_valves[2]);
}

void CDlgSgStrangOptionsSanitary::LoadStrang()
{
    if (!m_pScheme || !m_pScheme->IsValidStrang(m_strang)) return;
    const SG::tStrangData& data = m_pScheme->GetStrangData(m_strang);
    m_ventBlockName = data.TW.VentBlockName;
    for (int i = 0; i < 3; ++i) m_valves[i] = data.TW.Valves[i];
    m_maxPipeType = data.TW.MaxPipeType;
    m_outletNr = data.TW.OutletNr;
    // A negative or invalid outlet number means the strang has its own outlet, shown as its own
    // number: strang 2 with -1 selects item 2, which reads "3".
    const bool ownOutlet = m_outletNr < 0 || !m_pScheme->IsValidStrang(m_outletNr);
    m_outletList.SetCurSel(ownOutlet ? m_strang : m_outletNr);
    SetDlgItemText(IDC_STRANG_NAME, data.Name);
    UpdateData(FALSE);
}

void CDlgSgStrangOptionsSanitary::SaveStrang()
{
    if (!m_pScheme || !m_pScheme->IsValidStrang(m_strang)) return;
    UpdateData(TRUE);
    const int selected = m_outletList.GetCurSel();
    // The reverse of the mapping in LoadStrang: the strang's own item becomes -1. A strang 2
    // stored with outlet 2 is therefore saved as -1 and counts as changed.
    m_outletNr = selected == m_strang || !m_pScheme->IsValidStrang(selected) ? -1 : selected;
    SG::tStrangDataTW& tw = m_pScheme->GetStrangData(m_strang).TW;
    // Compared before the assignments below overwrite the old values, so that stepping through
    // unchanged strangs does not mark the scheme.
    const bool changed = tw.VentBlockName != m_ventBlockName || tw.Valves[0] != m_valves[0] ||
                         tw.Valves[1] != m_valves[1] || tw.Valves[2] != m_valves[2] ||
                         tw.MaxPipeType != m_maxPipeType || tw.OutletNr != m_outletNr;
    tw.VentBlockName = m_ventBlockName;
    for (int i = 0; i < 3; ++i) tw.Valves[i] = m_valves[i];
    tw.MaxPipeType = m_maxPipeType;
    tw.OutletNr = m_outletNr;
    if (changed) m_pScheme->SetModified(1);
}

void CDlgSgStrangOptionsSanitary::OnPrevious()
{
    if (m_strang <= 0) return;
    // Must run before the index moves, as SaveStrang writes to the strang at m_strang.
    SaveStrang();
    --m_strang;
    LoadStrang();
}

void CDlgSgStrangOptionsSanitary::OnNext()
{
    // Indices are zero-based: with 3 strangs, stepping stops at index 2.
    if (!m_pScheme || m_strang >= m_pScheme->GetStrangCount() - 1) return;
    SaveStrang();
    ++m_strang;
    LoadStrang();
}

void CDlgSgStrangOptionsSanitary::OnOK()
{
    if (!UpdateData(TRUE)) return;
    SaveStrang();
    EndDialog(IDOK);
}
