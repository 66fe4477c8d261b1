/*
 * Edits one pipe section of the scheme: length, extra bends, material, fixed diameters and the
 * waste-water line type. A negative strang means the section of the symbol at the shared dialog
 * position; otherwise a negative storey means a strang's section, and two valid numbers a riser.
 * The Init methods copy the target into section, the controls and handlers work on that copy, and
 * the Apply methods write it back. The arrow buttons apply first, then move the shared position
 * and load the next section, while messages to the owner keep its marking in step.
 */
#include "scheme/editor/CDlgSgSection.h"

#include "platform/basekit/StringUtils.h"
#include "platform/basekit/win/DataExchangeEx.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/netobjects/CJozNetWastewater.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorRowPainter.h"
#include "scheme/editor/SgDialogSupport.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ReportExceptionError.h"
#include "scheme/model/module/SgMessages.h"

namespace {

// The lower half of both layouts: the diameters (three lists or one), for
// waste water the line type, then the buttons.
void addLowerPart(CDialogTemplate& t, bool sewerage)
{
    using C = CDlgSgSection;
    const CString note("Das sind festgesetzte Nennweiten\n(nicht aus der Berechnung).");
    if (sewerage) {
        t.Add(CtlKind::GroupBox, -1, CRect(7, 134, 253, 184), CString("Rohrnennweite"));
        t.Add(CtlKind::Static, C::IDC_DIM_LABEL0, CRect(14, 148, 82, 158));
        t.Add(CtlKind::ComboBox, C::IDC_DIM0, CRect(84, 146, 150, 240), CString(), WS_VSCROLL | WS_TABSTOP);
        t.Add(CtlKind::Static, -1, CRect(14, 164, 246, 180), note);
        t.Add(CtlKind::GroupBox, -1, CRect(7, 188, 253, 216), CString("Leitungstyp"));
        t.Add(CtlKind::ComboBox, C::IDC_LINE_TYPE, CRect(14, 199, 246, 290), CString(), WS_VSCROLL | WS_TABSTOP);
    } else {
        t.Add(CtlKind::GroupBox, -1, CRect(7, 134, 253, 216), CString("Rohrnennweite"));
        for (int k = 0; k < 3; ++k) {
            // Rows are 16 units apart: k = 2 gives y = 180, a label from 180 to 190 and a list
            // from 178 to 270, the latter being its dropped-down height. The ids must stay
            // consecutive, since the exchange and OnDiameterChanged count from the first one.
            const int y = 148 + 16 * k;
            t.Add(CtlKind::Static, C::IDC_DIM_LABEL0 + k, CRect(14, y, 82, y + 10));
            t.Add(CtlKind::ComboBox, C::IDC_DIM0 + k, CRect(84, y - 2, 150, y + 90), CString(), WS_VSCROLL | WS_TABSTOP);
        }
        t.Add(CtlKind::Static, -1, CRect(14, 196, 246, 212), note);
    }
    t.Add(CtlKind::PushButton, C::IDC_PREVIOUS, CRect(7, 222, 27, 236), CString("<"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, C::IDC_UP, CRect(31, 222, 51, 236), CString("^"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, C::IDC_NEXT, CRect(55, 222, 75, 236), CString(">"), WS_TABSTOP);
    t.Add(CtlKind::DefPushButton, IDOK, CRect(148, 222, 198, 236), CString("OK"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDCANCEL, CRect(203, 222, 253, 236), CString("Abbrechen"), WS_TABSTOP);
}

// The number an entry of a diameter list starts with ("25*" gives 25).
int leadingNumber(const CString& text)
{
    const QString s = text.ToQString().trimmed();
    qsizetype n = 0;
    while (n < s.size() && s[n].isDigit()) ++n;
    // Text that does not start with a digit, or is empty, gives 0, the value that stands for no
    // fixed diameter.
    return n ? s.left(n).toInt() : 0;
}

} // namespace

CDialogTemplate CDlgSgSection::Layout(UINT templateId)
{
    // Every id other than IDD_SEWERAGE gets the layout with three diameter lists and no line type.
    const bool sewerage = templateId == IDD_SEWERAGE;
    CDialogTemplate t(CString("Teilstreckendaten"), CRect(0, 0, 260, 243));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 7, 253, 80), CString("Strecke"));
    t.Add(CtlKind::Static, -1, CRect(14, 20, 66, 30), CString("Länge"));
    t.Add(CtlKind::Edit, IDC_LENGTH, CRect(68, 18, 118, 30), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, -1, CRect(122, 20, 140, 30), CString("m"));
    t.Add(CtlKind::Static, -1, CRect(14, 36, 66, 46), CString("Zusatzbögen"));
    t.Add(CtlKind::Edit, IDC_BENDS, CRect(68, 34, 118, 46), CString(), ES_AUTOHSCROLL | WS_TABSTOP);
    t.Add(CtlKind::Static, IDC_NOTE, CRect(14, 51, 246, 77));
    t.Add(CtlKind::GroupBox, -1, CRect(7, 84, 253, 130), CString("Rohrmaterial"));
    t.Add(CtlKind::CheckBox, IDC_DEFAULT_MAT, CRect(14, 96, 150, 106), CString("aus Projekteinstellung"), WS_TABSTOP);
    t.Add(CtlKind::PushButton, IDC_MATERIAL, CRect(186, 94, 246, 108), CString("Material..."), WS_TABSTOP);
    t.Add(CtlKind::Static, IDC_MATERIAL_TEXT, CRect(14, 110, 246, 127));
    addLowerPart(t, sewerage);
    return t;
}

BEGIN_MESSAGE_MAP(CDlgSgSection, CDialogExt)
    ON_CBN_SELCHANGE(2710, OnDiameterChanged)
    ON_CBN_SELCHANGE(2711, OnDiameterChanged)
    ON_CBN_SELCHANGE(2712, OnDiameterChanged)
    ON_CBN_SELCHANGE(2757, OnLineTypeChanged)
    ON_BN_CLICKED(2561, OnMaterial)
    ON_BN_CLICKED(2716, OnDefaultMaterial)
    ON_EN_CHANGE(2664, OnEditChanged)
    ON_EN_CHANGE(2663, OnEditChanged)
    ON_BN_CLICKED(2543, OnPrevious)
    ON_BN_CLICKED(2544, OnNext)
    ON_BN_CLICKED(2545, OnUp)
END_MESSAGE_MAP()

CDlgSgSection::CDlgSgSection(CSgFiler* schemeDoc, CWnd* parent)
    : CDialogExt(schemeDoc && schemeDoc->NetType == SG::eNetWasteWater ? IDD_SEWERAGE : IDD, parent,
                 GeneratorRes::ResourceModule()),
      scheme(schemeDoc), m_owner(parent)
{
    // The position is shared beyond this object, so one from an earlier run is dropped. For a
    // symbol section it must be set between construction and OnInitDialog, which loads nothing for
    // an invalid position.
    SectionDialogState().Pos.Reset();
}

CJozRnModuleExports* CDlgSgSection::netObject() const
{
    // Callers must be ready for null, which is the answer without a scheme.
    return scheme ? CJozUiModule::GetImplPtr()->GetJozModule(scheme->NetType) : nullptr;
}

int CDlgSgSection::diameterListCount() const
{
    // Cold water, hot water and circulation each have a diameter; the other nets use the first
    // list alone.
    return scheme && scheme->NetType == SG::eNetDrinkingWater ? 3 : 1;
}

SG::tSymbol* CDlgSgSection::currentSymbol() const
{
    const SG::tSymbolPos& pos = SectionDialogState().Pos;
    // Storey and strang are checked before they address the scheme, so a stale position gives
    // null.
    if (!scheme || !pos.IsValid() || !scheme->IsValidStorey(pos.Storey) || !scheme->IsValidStrang(pos.Strang)) return nullptr;
    SG::tStrangSide* side = scheme->GetStrangSide(pos.GetSidePos());
    const INT_PTR index = side ? side->FindSymbolIndexByKey(pos.Key) : -1;
    // The pointer leads into the side's symbol array and is good only while that array is
    // unchanged; hence the lookup by key on each call.
    return index >= 0 ? &side->Symbols[index] : nullptr;
}

bool CDlgSgSection::isLastOfGroup() const
{
    const SG::tSymbolPos& pos = SectionDialogState().Pos;
    const tGeneratorSymbolHit* hit = hits ? hits->Find(pos.Storey, pos.Strang, pos.Side, pos.Key) : nullptr;
    // Without the hit list of the drawn scheme no symbol counts as the last of its group.
    return hit && hit->LastOfGroup;
}

BOOL CDlgSgSection::OnInitDialog()
{
    KeepDialogPosition(*this, "DlgSchemeGenSection_WndPos");
    // The first exchange already writes to the edit fields; the flag stops their change notes from
    // setting focusControl.
    m_filling = true;
    CDialogExt::OnInitDialog();
    m_filling = false;
    DialogEx::OnInitDialog(this, 0x0C21u << 16, nullptr);
    const int net = scheme ? scheme->NetType : -1;
    if (net == SG::eNetDrinkingWater) {
        SetDlgItemText(IDC_DIM_LABEL0, SG::Translate(CString("Kaltwasser")));
        SetDlgItemText(IDC_DIM_LABEL0 + 1, SG::Translate(CString("Warmwasser")));
        SetDlgItemText(IDC_DIM_LABEL0 + 2, SG::Translate(CString("Zirkulation")));
    } else {
        const char* label = net == SG::eNetHeating ? "Vorlauf/Rücklauf" : net == SG::eNetGas ? "Gas" : "Schmutzwasser";
        SetDlgItemText(IDC_DIM_LABEL0, SG::Translate(CString(label)));
        // The waste-water layout lacks these two rows, so each control is looked up before use.
        for (int k = 1; k < 3; ++k) {
            if (GetDlgItem(IDC_DIM_LABEL0 + k)) SetDlgItemText(IDC_DIM_LABEL0 + k, CString("-"));
            if (CWnd* list = GetDlgItem(IDC_DIM0 + k)) list->EnableWindow(FALSE);
        }
    }
    // The arrows walk from symbol to symbol and have no meaning for a strang or riser section.
    if (strang >= 0)
        for (int id : {IDC_PREVIOUS, IDC_UP, IDC_NEXT})
            if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    if (strang < 0) {
        if (SectionDialogState().Pos.IsValid()) InitSymbolSection();
    } else if (storey < 0) {
        InitStrangSection();
    } else {
        InitRiserSection();
    }
    // The focus went to the length (or bends) field.
    return FALSE;
}

void CDlgSgSection::DoDataExchange(CDataExchange* pDX)
{
    CDialogExt::DoDataExchange(pDX);
    if (CWnd* field = GetDlgItem(IDC_LENGTH)) {
        // Registers the field with the exchange, so that a failed read can return the focus to it.
        pDX->PrepareEditCtrl(IDC_LENGTH);
        if (pDX->m_bSaveAndValidate) {
            CString text;
            field->GetWindowText(text);
            if (text.ToQString().trimmed().isEmpty()) {
                // A length of exactly 0.0 means no length given and is shown as an empty field
                // again.
                section.Length = 0.0;
            } else {
                double value = 0.0;
                DDX_TextEx(pDX, IDC_LENGTH, value);
                // A typed 0 keeps the section defined (an empty field clears it).
                section.Length = value == 0.0 ? 0.0001 : value;
            }
        } else if (section.Length == 0.0) {
            field->SetWindowText(CString());
        } else if (section.Length < 0.01) {
            // Turns the 0.0001 kept for a typed 0 back into "0", so reading the field again gives
            // the same stored value.
            field->SetWindowText(CString("0"));
        } else {
            field->SetWindowText(StringUtils::DoubleToString(section.Length, 6));
        }
    }
    if (GetDlgItem(IDC_BENDS)) DDX_Text(pDX, IDC_BENDS, section.AddBend90Count);
    // The lists must be attached here before they can be filled; later exchanges find them
    // attached already.
    if (GetDlgItem(IDC_DIM0))
        for (int k = 0; k < diameterListCount(); ++k) DDX_Control(pDX, IDC_DIM0 + k, diameterLists[k]);
    if (GetDlgItem(IDC_LINE_TYPE)) DDX_Control(pDX, IDC_LINE_TYPE, lineTypes);
    if (GetDlgItem(IDC_DEFAULT_MAT)) {
        DDX_Check(pDX, IDC_DEFAULT_MAT, section.UseDefaultMat);
        if (!pDX->m_bSaveAndValidate) {
            SetDlgItemText(IDC_MATERIAL_TEXT, materialText);
            // An own material can be chosen only while the project's default is switched off.
            if (CWnd* button = GetDlgItem(IDC_MATERIAL)) button->EnableWindow(section.UseDefaultMat == 0);
        }
    }
}

void CDlgSgSection::fillControls()
{
    // Filling the fields sends their change notes: they choose no focus.
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
}

// --- the sections of the three modes ---------------------------------------------------------------

void CDlgSgSection::InitStrangSection()
{
    if (!scheme || !scheme->IsValidStrang(strang)) return;
    const SG::tStrangData& data = scheme->GetStrangData(strang);
    // This is a copy: the scheme stays untouched until ApplyStrangSection, which must choose
    // between the same two sections.
    section = manifold ? data.ManifoldSection : data.Section;
    SetDlgItemText(IDC_NOTE, SG::Translate(CString(manifold ? "Horizontale Leitung vom Abzweig im Verteiler zum Steigstrang."
                                                            : "Für die Strecke zwischen den Strängen.")));
    // The order matters: the material info supplies the sizes for the diameter lists and the text
    // that fillControls shows. Filling the lists may also reset a diameter in section.
    UpdateMaterialInfo();
    FillDiameterLists();
    FillLineTypes();
    fillControls();
    RestoreFocus();
}

void CDlgSgSection::InitRiserSection()
{
    if (!scheme || !scheme->IsValidStorey(storey) || !scheme->IsValidStrang(strang)) return;
    // A riser section belongs to one storey and strang pair, and is likewise edited as a copy.
    section = scheme->GetStrang(storey, strang).Section;
    SetDlgItemText(IDC_NOTE, SG::Translate(CString("Für die Strecke zwischen den Etagen.")));
    UpdateMaterialInfo();
    FillDiameterLists();
    FillLineTypes();
    fillControls();
    RestoreFocus();
}

void CDlgSgSection::InitSymbolSection()
{
    SG::tSymbol* symbol = currentSymbol();
    if (!symbol) return;
    const int part = SectionDialogState().Part;
    CString note;
    if (part == 0) {
        note = "Für die Strecke der Stich- und Anbindeleitung";
    } else if (scheme->NetType == SG::eNetDrinkingWater || scheme->NetType == SG::eNetGas) {
        note = "Für die Strecke zwischen den Einrichtungsgegenständen\n(ohne Stich- und Anbindeleitung)";
    } else if (scheme->NetType == SG::eNetHeating) {
        note = "Für die Strecke zwischen den Heizflächen\n(ohne Stich- und Anbindeleitung)";
    }
    // The line between waste-water symbols has no note; the empty text still goes out, to clear
    // the note of the section shown before.
    SetDlgItemText(IDC_NOTE, note.IsEmpty() ? note : SG::Translate(note));
    // Part and member number run crosswise: part 1, the line between symbols, is Section0, and
    // part 0, the branch line to the symbol, is Section1. ApplySymbolSection must use the same
    // pairing.
    section = part == 1 ? symbol->Section0 : symbol->Section1;
    const SG::tSection& other = part == 1 ? symbol->Section1 : symbol->Section0;
    // The last symbol of a group has one material on both of its lines.
    if (isLastOfGroup() && other.IsDefined(0)) section.CopyMaterial(other);
    UpdateMaterialInfo();
    FillDiameterLists();
    FillLineTypes();
    fillControls();
    RestoreFocus();
}

void CDlgSgSection::RestoreFocus()
{
    CWnd* field = GetDlgItem(focusControl);
    if (!field) return;
    GotoDlgCtrl(field);
    // Selects the whole text, so that after an arrow step the next number can be typed straight
    // over the old one.
    field->SendMessage(EM_SETSEL, 0, -1);
}

void CDlgSgSection::OnEditChanged()
{
    // Remembers which of the two fields the user typed in, so that RestoreFocus returns to it for
    // the next section.
    if (!m_filling && (m_nLastCommandId == IDC_LENGTH || m_nLastCommandId == IDC_BENDS))
        focusControl = static_cast<int>(m_nLastCommandId);
}

// --- materials and diameters -------------------------------------------------------------------------

BOOL CDlgSgSection::IsFlexibleSection() const
{
    // The answer picks the default index and, negated, the material kind asked of the net object.
    // An invalid position gives FALSE, so a section without a symbol position counts as rigid.
    const SG::tSymbolPos& pos = SectionDialogState().Pos;
    if (!scheme || !pos.IsValid()) return FALSE;
    const SG::tSymbol* symbol = currentSymbol();
    const SG::tStrangSide* side = scheme->GetStrangSide(pos.GetSidePos());
    if (!symbol || !side) return FALSE;
    // Symbols of these types have rigid lines whatever else stands on their side.
    if (symbol->IsAnyOf({13, 10, 30, 18, 19, 20})) return FALSE;
    const SG::tSymbol* tee = side->FindFirstOfTypes({14, 19});
    // With neither a 14 nor a 19 on this side, the opposite side decides: one of them there makes
    // this section flexible.
    if (!tee) {
        const SG::tStrangSide* other = scheme->GetStrangSide(pos.GetOpposite());
        return other && other->FindFirstOfTypes({14, 19}) ? TRUE : FALSE;
    }
    if (scheme->NetType == SG::eNetDrinkingWater && scheme->IsMorvanaSmart() && tee->Is(14)) {
        // In this edition, when a 14 is found first and the side also has a 13, only the branch
        // line of a 14 is flexible: part 0 gives TRUE, part 1 FALSE. Without a 13, every symbol
        // not meant for net 1 is flexible.
        if (side->FindSymbolOfType(13)) return symbol->Is(14) && SectionDialogState().Part == 0 ? TRUE : FALSE;
        return symbol->IsForNet(1) ? FALSE : TRUE;
    }
    return TRUE;
}

int CDlgSgSection::GetDefaultMaterialIndex(BOOL flexible) const
{
    if (!scheme) return -1;
    const SG::tSchemeSettings& settings = scheme->Settings;
    const int base = flexible ? settings.MatIndFlex : settings.MatIndStarr;
    // The strang's own material goes before the project's: with MatIndStarr 3 and an own MatInd of
    // 5 a rigid riser gets 5, or 3 while UseDefaultMat is set.
    if (isRiserMode()) return settings.StrangMaterial.UseDefaultMat == 0 ? settings.StrangMaterial.MatInd : base;
    const SG::tSymbolPos& pos = SectionDialogState().Pos;
    // Symbols on storey 0 follow the cellar material in the same way.
    if (strang < 0 && pos.IsValid() && pos.Storey == 0)
        return settings.KellerMaterial.UseDefaultMat == 0 ? settings.KellerMaterial.MatInd : base;
    return base;
}

void CDlgSgSection::UpdateMaterialInfo()
{
    // Cleared before the net object is asked for, so that without one no text or sizes of the
    // previous section remain.
    materialText.Empty();
    diameterEntries.RemoveAll();
    CJozRnModuleExports* net = netObject();
    if (!net) return;
    const BOOL flexible = IsFlexibleSection();
    // UseDefaultMat must be up to date in section here, which is why OnDefaultMaterial reads the
    // controls first.
    const int index = section.UseDefaultMat ? GetDefaultMaterialIndex(flexible) : section.MatInd;
    net->GetMaterialName(!flexible, index, materialText);
    net->GetMaterialSizes(!flexible, index, diameterEntries);
}

void CDlgSgSection::FillDiameterLists()
{
    if (!GetDlgItem(IDC_DIM0)) return;
    const bool drinkingWater = scheme && scheme->NetType == SG::eNetDrinkingWater;
    for (int k = 0; k < diameterListCount(); ++k) {
        CComboBox& list = diameterLists[k];
        if (!list.GetSafeHwnd()) continue;
        // With no sizes and a list that holds just the free entry there is nothing to refill; the
        // whole method ends and Dim keeps its values.
        if (diameterEntries.IsEmpty() && list.GetCount() == 1) return;
        list.SetRedraw(FALSE);
        list.ResetContent();
        // The free entry takes position 0, so size i stands at i + 1: with sizes 15, 20, 25 and a
        // stored 25, position 3 is selected.
        list.AddString(SG::Translate(CString("@DN@frei")));
        int selected = -1;
        for (INT_PTR i = 0; i < diameterEntries.GetSize(); ++i) {
            const JozRnModule::tMaterialSize& entry = diameterEntries[i];
            // The star is display only; leadingNumber drops it when the entry is read back.
            const bool starred = entry.Mark == 0 || (drinkingWater && entry.Mark == 1);
            list.AddString(CString::Formatted(starred ? "%i*" : "%i", entry.Diameter));
            if (entry.Diameter == section.Dim[k]) selected = static_cast<int>(i) + 1;
        }
        // A diameter the material does not come in is no fixed diameter.
        if (selected < 0) section.Dim[k] = 0;
        list.SetRedraw(TRUE);
        list.SetCurSel(selected < 0 ? 0 : selected);
    }
}

void CDlgSgSection::OnDiameterChanged()
{
    // The three lists share this handler, and the id of the last command tells them apart: the
    // second list gives k = 1.
    const int k = static_cast<int>(m_nLastCommandId) - IDC_DIM0;
    if (k < 0 || k >= diameterListCount()) return;
    const int p = diameterLists[k].GetCurSel();
    if (p > 0) {
        CString text;
        diameterLists[k].GetLBText(p, text);
        // The diameter comes from the entry's text, so "25*" stores 25. No selection at all leaves
        // the old value.
        section.Dim[k] = leadingNumber(text);
    } else if (p == 0) {
        section.Dim[k] = 0;
    }
}

void CDlgSgSection::OnMaterial()
{
    CJozRnModuleExports* net = netObject();
    if (!net) return;
    const BOOL flexible = IsFlexibleSection();
    // A section without a material of its own opens the choice at the default one.
    int index = section.MatInd < 0 ? GetDefaultMaterialIndex(flexible) : section.MatInd;
    // A cancelled choice leaves section and controls as they were.
    if (!net->SelectSectionMaterial(this, !flexible, index, scheme->Settings.MaterialList)) return;
    section.MatInd = index;
    // A negative index means no material, and fixed diameters make no sense without one.
    if (index < 0) section.Dim[0] = section.Dim[1] = section.Dim[2] = 0;
    materialText.Empty();
    diameterEntries.RemoveAll();
    net->GetMaterialName(!flexible, index, materialText);
    net->GetMaterialSizes(!flexible, index, diameterEntries);
    // Takes typed length and bends into section before fillControls writes them back to the
    // fields; without this they would be lost.
    if (!UpdateData(TRUE)) return;
    FillDiameterLists();
    fillControls();
}

void CDlgSgSection::OnDefaultMaterial()
{
    // Brings the new state of the check box into section, on which the material lookup below
    // depends; fillControls then also switches the material button.
    if (!UpdateData(TRUE)) return;
    UpdateMaterialInfo();
    FillDiameterLists();
    fillControls();
}

// --- waste-water line types ------------------------------------------------------------------------

void CDlgSgSection::FillLineTypes()
{
    // The list has a window only in the waste-water layout.
    if (!lineTypes.GetSafeHwnd()) return;
    if (lineTypes.GetCount() == 0)
        if (auto* net = dynamic_cast<CJozNetWastewater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetWasteWater))) {
            CStringArray choices;
            net->GetSectionChoices(choices);
            for (INT_PTR i = 0; i < choices.GetSize(); ++i) lineTypes.AddString(choices[i]);
        }
    // Also for a list filled before: an arrow step shows the next section's type.
    const int stored = section.Sewerage[0];
    // A stored number outside the list shows the first entry: with 9 entries, 12 selects 0. An
    // empty list gets no selection, and section itself is not changed here.
    lineTypes.SetCurSel(stored >= 0 && stored < lineTypes.GetCount() ? stored : (lineTypes.GetCount() > 0 ? 0 : -1));
}

void CDlgSgSection::OnLineTypeChanged()
{
    const int p = lineTypes.GetCurSel();
    if (p < 0) return;
    if (auto* net = dynamic_cast<CJozNetWastewater*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetWasteWater))) {
        CString text;
        lineTypes.GetLBText(p, text);
        // The net object turns the chosen text into elements 1 to 3; element 0 keeps the list
        // position.
        net->GetSectionValues(text, section.Sewerage[1], section.Sewerage[2], section.Sewerage[3]);
    }
    section.Sewerage[0] = p;
    const SG::tSymbol* symbol = strang < 0 ? currentSymbol() : nullptr;
    // Must follow GetSectionValues, which would otherwise overwrite element 3. It applies to a
    // symbol section alone, as symbol is null for strang and riser.
    if (symbol && symbol->Is(28) && section.Sewerage[0] == 8 && section.Sewerage[2] == 1) section.Sewerage[3] = 10;
}

// --- writing back ----------------------------------------------------------------------------------

BOOL CDlgSgSection::applyTo(SG::tSection& target, bool* written)
{
    if (written) *written = false;
    // A field that cannot be read stops here, with the target untouched.
    if (!UpdateData(TRUE)) return FALSE;
    // Undefined before and after is no edit, so changed stays as it was. A defined target with an
    // emptied section goes on and is cleared.
    if (!target.IsDefined(0) && !section.IsDefined(0)) return TRUE;
    target = section;
    changed = 1;
    if (written) *written = true;
    return TRUE;
}

BOOL CDlgSgSection::ApplyRiserSection()
{
    // Without a valid target nothing is written, yet the fields are still read, so a bad entry
    // keeps the dialog open here too.
    if (!scheme || !scheme->IsValidStorey(storey) || !scheme->IsValidStrang(strang)) return UpdateData(TRUE);
    return applyTo(scheme->GetStrang(storey, strang).Section);
}

BOOL CDlgSgSection::ApplyStrangSection()
{
    if (!scheme || !scheme->IsValidStrang(strang)) return UpdateData(TRUE);
    SG::tStrangData& data = scheme->GetStrangData(strang);
    // Must pick the same section as InitStrangSection, or the edit would land on the other line.
    return applyTo(manifold ? data.ManifoldSection : data.Section);
}

BOOL CDlgSgSection::ApplySymbolSection()
{
    SG::tSymbol* symbol = currentSymbol();
    if (!symbol) return UpdateData(TRUE);
    const int part = SectionDialogState().Part;
    SG::tSection& target = part == 1 ? symbol->Section0 : symbol->Section1;
    SG::tSection& other = part == 1 ? symbol->Section1 : symbol->Section0;
    bool written = false;
    if (!applyTo(target, &written)) return FALSE;
    // Keeps one material on both lines of a group's last symbol, the rule InitSymbolSection reads
    // by. A second line that is not defined stays so.
    if (written && isLastOfGroup() && other.IsDefined(0)) other.CopyMaterial(section);
    return TRUE;
}

void CDlgSgSection::OnOK()
{
    BOOL applied = TRUE;
    if (isRiserMode()) applied = ApplyRiserSection();
    else if (isStrangMode()) applied = ApplyStrangSection();
    else applied = ApplySymbolSection();
    // A field that cannot be read keeps the dialog open (the exchange said why).
    if (applied) EndDialog(IDOK);
}

// --- the arrow walk --------------------------------------------------------------------------------

void CDlgSgSection::sendToParent(unsigned message)
{
    // The message carries no position. SendMessage returns after the owner has handled it, so the
    // shared position can be changed right afterwards.
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->SendMessage(message, 0, 0);
}

bool CDlgSgSection::step(bool toLeft)
{
    // Worked on copies: a walk that stops leaves position and part as they were.
    SG::tSymbolPos pos = SectionDialogState().Pos;
    int part = SectionDialogState().Part;
    // "<" runs outwards on the left side and inwards on the right one; ">" the other way.
    const int outward = toLeft ? SG::eSideLeft : SG::eSideRight;
    // On the outward side the index rises, on the inward side it falls. Example for "<" from right
    // symbol 1, part 1, with two symbols on the left: right 0, left 0, left 1, then the branch
    // line of left 1, skipping lines of zero length.
    const int inward = toLeft ? SG::eSideRight : SG::eSideLeft;
    if (part == 0) {
        part = 1;
        // On the inward side a symbol's branch line is followed by its own line between symbols,
        // so the step ends on the same symbol.
        if (pos.Side == inward) {
            SectionDialogState().Part = part;
            return true;
        }
    }
    const SG::tStrangSide* current = scheme->GetStrangSide(pos.GetSidePos());
    INT_PTR i = current ? current->FindSymbolIndexByKey(pos.Key) : -1;
    if (i < 0) return false;
    int side = pos.Side;
    for (;;) {
        // Past index 0 the walk changes sides; i = -1 lets the increment below start at symbol 0
        // of the outward side.
        if (side == inward && --i < 0) {
            side = outward;
            i = -1;
        }
        const SG::tStrangSide* walked = scheme->GetStrangSide(SG::tSidePos(pos.Storey, pos.Strang, static_cast<SG::ESide>(side)));
        const INT_PTR count = walked ? walked->Symbols.GetSize() : 0;
        if (side == outward && ++i >= count) {
            // Past the outermost symbol its branch line is still to come, once. If part is 0
            // already, or the side has no symbols, the walk ends here, which also bounds the loop.
            if (part != 1 || count == 0) return false;
            part = 0;
            i = count - 1;
        }
        const SG::tSymbol& candidate = walked->Symbols[i];
        const tGeneratorSymbolHit* hit = hits ? hits->Find(pos.Storey, pos.Strang, side, candidate.Key) : nullptr;
        // Branch and Drop are the drawn lines of part 1 and part 0. A symbol without a hit is
        // passed over like one with a zero-length line.
        const tGeneratorSegment* line = hit ? (part == 1 ? &hit->Branch : &hit->Drop) : nullptr;
        if (line && !line->IsZeroLength()) {
            SectionDialogState().Pos = SG::tSymbolPos(pos.Storey, pos.Strang, static_cast<SG::ESide>(side), candidate.Key);
            SectionDialogState().Part = part;
            return true;
        }
    }
}

void CDlgSgSection::arrowMove(bool toLeft, int line)
{
    if (!scheme || strang >= 0) return;
    bool moved = false;
    // Addressing the strang may fail inside the project's storeys: the
    // failure is reported and the dialog shows the section it stands on.
    try {
        // The edit is saved before the position moves, as applying finds its target through that
        // position. An unreadable field stops the step.
        if (!ApplySymbolSection()) return;
        // Both messages go out before step, while the shared position still names the section just
        // written.
        sendToParent(SgMessages::WM_SG_SECTION_UNMARK);
        sendToParent(SgMessages::WM_SG_SECTION_MARK);
        moved = step(toLeft);
    } catch (const CException& e) {
        // The number passed by the caller tells the two arrows apart in the report.
        ReportExceptionError(e, "SchemeGenerator\\DlgSgSection", line);
        moved = true;
    }
    // At the end of the walk the dialog keeps the current section and its marking.
    if (!moved) return;
    // Loads from the new shared position; after a failed step that is still the old one.
    InitSymbolSection();
    sendToParent(SgMessages::WM_SG_SECTION_MARK);
}

void CDlgSgSection::OnPrevious() { arrowMove(true, 375); }
void CDlgSgSection::OnNext() { arrowMove(false, 452); }

void CDlgSgSection::OnUp()
{
    if (!scheme || strang >= 0 || !ApplySymbolSection()) return;
    sendToParent(SgMessages::WM_SG_SECTION_UNMARK);
    // Switches to the branch line of the same symbol. The old line is written back and unmarked
    // first, since both depend on the part still being the old one.
    SectionDialogState().Part = 0;
    InitSymbolSection();
    sendToParent(SgMessages::WM_SG_SECTION_MARK);
}
