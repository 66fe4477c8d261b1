/*
 * Lets the user choose between the project's pipe material and a separate one for a default
 * section. LoadSection copies the stored section, the two button handlers change that copy and
 * refresh the text, and ApplySection compares it with the stored one on OK. The caller sets
 * `cellar` before the dialog opens, since it decides the title and which section is read and
 * written.
 */
#include "scheme/editor/CDlgSgStrangSection.h"

#include "platform/mfc/win/DataExchange.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/SgSchemeSettings.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"

CDialogTemplate CDlgSgStrangSection::Layout()
{
    CDialogTemplate t(CString("Teilstreckendaten"), CRect(0, 0, 220, 84));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 213, 56), CString("Rohrmaterial"));
    t.Add(CtlKind::CheckBox, IDC_DEFAULT_MAT, CRect(14, 19, 140, 29), CString("aus Projekteinstellung"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDC_MATERIAL, CRect(146, 17, 206, 31), CString("Material..."), WS_TABSTOP);
    t.Add(CtlKind::Static, IDC_MATERIAL_TEXT, CRect(14, 35, 206, 53));
    t.Add(CtlKind::DefPushButton, IDOK, CRect(108, 63, 158, 77), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(163, 63, 213, 77), CString("Abbrechen"), WS_TABSTOP);
    return t;
}

// The numbers are the values of IDC_DEFAULT_MAT and IDC_MATERIAL and must change together with
// them.
BEGIN_MESSAGE_MAP(CDlgSgStrangSection, CDialogExt)
    ON_BN_CLICKED(2716, OnDefaultMaterial)
    ON_BN_CLICKED(2561, OnMaterial)
END_MESSAGE_MAP()

CDlgSgStrangSection::CDlgSgStrangSection(int net, SG::tSchemeSettings* schemeSettings, CWnd* parent)
    : CDialogExt(IDD, parent, GeneratorRes::ResourceModule()), netType(net), settings(schemeSettings)
{
}

// Dereferences the settings, so callers check them for null first.
SG::tSection& CDlgSgStrangSection::target() { return cellar ? settings->KellerMaterial : settings->StrangMaterial; }

BOOL CDlgSgStrangSection::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgSchemeGenStrangSection_WndPos");
    const BOOL result = CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, 0x0C40u << 16, nullptr);
    SetWindowText(SG::Translate(CString(cellar ? "Kellermaterial" : "Strangmaterial")));
    LoadSection();
    return result;
}

void CDlgSgStrangSection::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DEFAULT_MAT, section.UseDefaultMat);
    // The rest only goes from members to controls. The material button is usable only while the
    // project setting is off.
    if (pDX->m_bSaveAndValidate) return;
    SetDlgItemText(IDC_MATERIAL_TEXT, materialText);
    if (CWnd* button = GetDlgItem(IDC_MATERIAL)) button->EnableWindow(section.UseDefaultMat == 0);
}

void CDlgSgStrangSection::LoadSection()
{
    if (!settings) return;
    section = target();
    UpdateMaterialText();
    UpdateData(FALSE);
}

void CDlgSgStrangSection::UpdateMaterialText()
{
    materialText.Empty();
    CJozRnModuleExports* net = CJozUiModule::GetImplPtr()->GetJozModule(netType);
    if (!net || !settings) return;
    // The project's index for rigid pipe stands in for the section's own, which stays in the copy
    // and returns when the box is cleared.
    const int index = section.UseDefaultMat ? settings->MatIndStarr : section.MatInd;
    net->GetMaterialName(TRUE, index, materialText);
}

void CDlgSgStrangSection::OnDefaultMaterial()
{
    // The new state of the box must reach the copy first, as the text depends on it; the second
    // exchange then shows the text and switches the button.
    UpdateData(TRUE);
    UpdateMaterialText();
    UpdateData(FALSE);
}

void CDlgSgStrangSection::OnMaterial()
{
    CJozRnModuleExports* net = CJozUiModule::GetImplPtr()->GetJozModule(netType);
    if (!net || !settings) return;
    // A section without a material of its own opens the selection at the project's.
    int index = section.MatInd < 0 ? settings->MatIndStarr : section.MatInd;
    if (!net->SelectSectionMaterial(this, TRUE, index, settings->MaterialList)) return;
    section.MatInd = index;
    // With no material index, the dimensions are cleared too, so none remain from the previous
    // material.
    if (index < 0) section.Dim[0] = section.Dim[1] = section.Dim[2] = 0;
    materialText.Empty();
    net->GetMaterialName(TRUE, index, materialText);
    UpdateData(FALSE);
}

void CDlgSgStrangSection::ApplySection()
{
    UpdateData(TRUE);
    if (!settings) return;
    const SG::tSection& stored = target();
    changed = section.UseDefaultMat != stored.UseDefaultMat || section.MatInd != stored.MatInd ? 1 : 0;
    // Copies the whole section, dimensions included, though only the two compared fields trigger
    // it.
    if (changed) target() = section;
}

void CDlgSgStrangSection::OnOK()
{
    ApplySection();
    EndDialog(IDOK);
}
