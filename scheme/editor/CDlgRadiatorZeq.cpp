/*
 * Edits four integers of the radiator record shared by the module. The values travel from the
 * record into members when the window opens, between members and controls through the data
 * exchange, and back into the record on OK. The derived values are computed last, from the record
 * just written and the two temperatures the opener has set.
 */
#include "scheme/editor/CDlgRadiatorZeq.h"

#include "platform/mfc/win/DataExchange.h"
#include "platform/pipetables/MediumTabClass.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/RadiatorMedium.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/SgTranslate.h"

CDialogTemplate CDlgRadiatorZeq::Layout()
{
    CDialogTemplate t(CString("Heizkörper"), CRect(0, 0, 170, 98));
    const struct {
        int id;
        const char* label;
        const char* unit;
    } rows[] = {{IDC_HEIGHT, "Bauhöhe", "mm"}, {IDC_DEPTH, "Bautiefe", "mm"}, {IDC_LENGTH, "Baulänge", "mm"},
                {IDC_OUTPUT, "Leistung", "W"}};
    // Rows start at 7, 23, 39 and 55, so the last field ends at 67 and clears the buttons at 77. A
    // fifth row would run into them.
    int top = 7;
    for (const auto& row : rows) {
        t.Add(CtlKind::Static, -1, CRect(7, top + 2, 70, top + 12), CString(row.label));
        t.Add(CtlKind::Edit, row.id, CRect(74, top, 134, top + 12), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
        t.Add(CtlKind::Static, -1, CRect(138, top + 2, 163, top + 12), CString(row.unit));
        top += 16;
    }
    t.Add(CtlKind::DefPushButton, IDOK, CRect(58, 77, 108, 91), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(113, 77, 163, 91), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

CDlgRadiatorZeq::CDlgRadiatorZeq(CWnd* parent) : CDialogExt(IDD, parent, GeneratorRes::ResourceModule())
{
    RadiatorRecord::Set(ModuleRadiator().Record, RadiatorRecord::ConnectionCode, CString("MNU"), 4);
}

// The controls show the shared record as it is when the window opens: an
// opener may fill it after construction.
BOOL CDlgRadiatorZeq::OnInitDialog()
{
    const SG::tRadiatorData& record = ModuleRadiator().Record;
    // The members are filled before the base call, because its data exchange copies them into the
    // controls. Filled later, the fields would show zeros.
    m_height = record.Height;
    m_depth = record.Depth;
    m_length = record.Length;
    m_output = record.HeatOutput;
    const BOOL result = CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, 0x0C41u << 16, SG::TranslationModule());
    return result;
}

void CDlgRadiatorZeq::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
    // Each range check follows the transfer of its own field directly, since a failed check puts
    // the focus back on the control transferred last.
    DDV_MinMaxInt(pDX, m_height, 1, 10000);
    DDX_Text(pDX, IDC_DEPTH, m_depth);
    DDV_MinMaxInt(pDX, m_depth, 1, 500);
    DDX_Text(pDX, IDC_LENGTH, m_length);
    DDV_MinMaxInt(pDX, m_length, 1, 10000);
    DDX_Text(pDX, IDC_OUTPUT, m_output);
}

void CDlgRadiatorZeq::OnOK()
{
    // A field that is no number or out of range keeps the dialog open and the record untouched.
    if (!UpdateData(TRUE)) return;
    SG::tRadiatorData& record = ModuleRadiator().Record;
    record.Height = m_height;
    record.Depth = m_depth;
    record.Length = m_length;
    record.HeatOutput = m_output;
    // EndDialog just ends the modal loop, so the rest of this method still runs and can use the
    // members.
    EndDialog(IDOK);
    // Without the water table the derived values keep what they were.
    MediumTabClass water;
    if (water.LoadMedium(WaterTablePath())) ApplyRadiatorMedium(record, m_flowTemp, m_returnTemp, water);
}
