// The scheme view's toolbar commands apart from the calculation: drawing
// with a label set, the scheme file, deleting, the ASD export and the
// import of the other sanitary net's scheme.
#include "netmodules/win/CSchemeView.h"

#include "netmodules/CZeqNetHeatingImpl.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/win/CDlgCadView.h"
#include "netmodules/win/LabelSetMenu.h"
#include "netmodules/win/PrinterPageScope.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/PrintLanguageScope.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/SgMessages.h"

#include <QFileInfo>

namespace NetModules {
namespace {

using namespace SgMessages;

constexpr int kCheckedState = 8;

} // namespace

// Offers the net's label sets as a popup menu and treats an empty answer as no choice, leaving the
// last key and the drawing alone. The key is remembered before the drawing starts, so a set whose
// drawing failed is still ticked next time and is the one RedrawAndShowCadView uses.
void CSchemeView::OnGenerateScheme()
{
    CDynContextMenu menu;
    for (const tLabelSetItem& item : LabelSetItems(CurrentNet().netType)) {
        menu.AddMenuItem(item.key, item.text);
        if (item.separatorAfter) menu.AddSeparator();
    }
    if (!m_strLastLabelKey.IsEmpty()) menu.setMenuItemState(m_strLastLabelKey, kCheckedState, 0);
    if (!menu.InitMenu(this, TRUE)) return;
    const CString key = menu.getCommandFromContextMenu(1);
    if (key.IsEmpty()) return;
    m_strLastLabelKey = key;
    // The order matters: the CAD view is shown only after a successful drawing, and m_pCadView may
    // be used below only because ShowCadView has answered nonzero.
    if (!DrawSchemeForView(key) || !ShowCadView()) return;
    CString text;
    for (const tLabelSetItem& item : LabelSetItems(CurrentNet().netType))
        if (item.key == key) text = item.text;
    m_pCadView->SetWindowText(CString::Formatted("%s: %s", NetTr("Schema"), text));
}

// Runs in two stages: the drawing itself, which decides the result, then the labels, which need a
// calculation. A failed calculation therefore still returns 1 and leaves the drawing without
// labels.
int CSchemeView::DrawSchemeForView(const CString& key)
{
    CWnd* generator = GetGenerator();
    if (!generator) return 0;
    // Pulls what is typed in the generator, and in the CAD view if its window exists, into the
    // data first; otherwise the drawing would be made from the values before the edit.
    generator->UpdateData(TRUE);
    if (m_pCadView && m_pCadView->GetSafeHwnd()) m_pCadView->UpdateData(TRUE);
    CWaitCursor wait;
    const SG::tSchemeSettings& settings = SchemeDocument().Settings;
    const bool labelled = key != CString(NoLabelKey);
    // The net object gets the key and text height ahead of the drawing. NoLabelKey skips this and
    // also the calculation at the end, so a drawing without labels needs no valid results.
    if (labelled)
        if (CJozRnModuleExports* net = NetObject()) {
            net->SetLabelKey(key);
            net->SetLabelTextHeight(settings.LabelTextHeight);
        }
    PrintLanguageScope printLanguage;
    SG::tSchemeDrawParams params(0);
    // Has to live until the drawing is done, because FillPage puts a pointer to this scope's
    // device context into params. With no printer open, the page fields keep their defaults.
    PrinterPageScope printer;
    printer.FillPage(params);
    params.LabelSymbols = labelled && settings.DrawSymbolLabels ? 1 : 0;
    params.FitPagesAcross = m_nFullPaperX;
    params.FitPageHeight = m_nFullPaperY;
    CalcControllerLink* controller = CalcController();
    if (!controller || !controller->DrawWithParams(params)) {
        generator->SendMessage(WM_SG_SHOW_DRAW_ERRORS);
        return 0;
    }
    // Labels are drawn only on a successful calculation, but the messages are reported either way,
    // so the user learns why labels are absent.
    if (labelled) {
        if (controller->Calculate()) controller->DrawLabels();
        controller->ReportMessages();
    }
    return 1;
}

int CSchemeView::RedrawAndShowCadView() { return DrawSchemeForView(m_strLastLabelKey) ? ShowCadView() : 0; }

void CSchemeView::OnSaveSchemeFile()
{
    if (CWnd* generator = GetGenerator()) generator->SendMessage(WM_SG_SAVE_SCHEME, 0);
}

// Empties the strangs but keeps the storeys and the strangs themselves; only their symbols and
// section lengths go. It neither marks the document as modified nor refreshes the generator, which
// is left to the caller.
void CSchemeView::ClearSchemeSymbols()
{
    CSgFiler& scheme = SchemeDocument();
    CProjekt* prj = kivPrj();
    for (int s = 0; s < scheme.GetStoreyCount(); ++s) {
        SG::tStorey& storey = scheme.GetStorey(s);
        for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r) {
            SG::tStrang& strang = storey.Strangs[r];
            for (SG::tStrangSide& side : strang.Sides) {
                // Heating: the radiators can be placed again.
                if (IsHeating() && prj)
                    for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i) {
                        // The elements are reached through the symbols' Pin, so this loop must run
                        // before RemoveSymbols. A Pin of 0 or one the project does not find is
                        // skipped.
                        CProElement* element = side.Symbols[i].Pin ? prj->GetPinel(side.Symbols[i].Pin) : nullptr;
                        if (element && element->GetIntProp(CZeqNetHeatingImpl::PropPlaced))
                            element->SetIntProp(CZeqNetHeatingImpl::PropPlaced, 0);
                    }
                side.RemoveSymbols();
            }
            strang.Section.Length = 0.0;
        }
    }
}

void CSchemeView::OnDeleteScheme()
{
    if (AfxMessageBox(NetTr("Soll das aktuelle Schema gelöscht werden?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ClearSchemeSymbols();
    // The document is changed directly, behind the generator's back, so it has to be flagged as
    // modified here and the generator made to reload with force 1.
    SchemeDocument().SetModified(1);
    UpdateFromWorkElement(1);
}

// Brings drawing and calculation up to date before writing, and stops at the first stage that
// fails. The path is asked for first, so a cancelled dialog costs no calculation.
void CSchemeView::OnExportAsd()
{
    if (SchemeDocument().IsEmpty()) {
        AfxMessageBox(NetTr("Das Schema ist noch leer."), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString title;
    if (CZeqRnModuleExports* exports = ExportObject()) exports->GetProjectTitle(title);
    const CString proposed = CFilePath(title).GetShortFileName() + CString(CurrentNet().asdSuffix);
    const CString filter = NetTr("ASD-Dateien (*.asd)|*.asd|");
    const CString caption = NetTr("ASD-Datei exportieren");
    CFileDialog dialog(FALSE, u"asd", proposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING,
                       filter.GetString(), this);
    // The dialog keeps only the pointer, so caption must outlive DoModal; a temporary string here
    // would leave it dangling.
    dialog.m_ofn.lpstrTitle = caption.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();

    CWaitCursor wait;
    CalcControllerLink* controller = CalcController();
    if (!controller) return;
    // Heating is redrawn even when the controller sees no need for it; the other nets are redrawn
    // only when it does.
    if ((controller->NeedsDrawing() || IsHeating()) && !controller->Draw(false)) return;
    // The section stays open: the export shows the calculation's lines only.
    if (controller->NeedsCalculation()) {
        CAusgabePage::BeginPruefung(NetTr("Rohrnetzberechnung wird ausgeführt...\n"));
        controller->Calculate();
    }
    // Asked a second time on purpose: if a calculation is still needed after the attempt above, it
    // did not succeed. The messages are then shown and no file is written.
    if (controller->NeedsCalculation()) {
        controller->ReportMessages();
        return;
    }
    CJozRnModuleExports* net = NetObject();
    // The net object replaces the file only once the new one is complete;
    // a failed write keeps the old file and says nothing here.
    if (net && net->WriteAsdFile(path) && QFileInfo::exists(path.ToQString()))
        CAusgabePage::PrintComment(NetTr("Eine ASD-Datei wurde erstellt."));
}

void CSchemeView::OnImportScheme(UINT nID)
{
    // Drinking water imports from waste water (13016), waste water from drinking water (13015).
    const int net = CurrentNet().netType;
    // Each sanitary net answers only to the command naming the other one. With drinking water
    // current, 13016 imports and 13015 does nothing; heating and gas ignore both.
    if ((net == SG::eNetDrinkingWater && nID == ID_IMPORT_FROM_WASTEWATER) ||
        (net == SG::eNetWasteWater && nID == ID_IMPORT_FROM_DRINKWATER))
        ImportScheme(true);
}

void CSchemeView::ImportScheme(bool ask)
{
    const bool drinking = IsDrinkingWater();
    if (ask && !SchemeDocument().IsEmpty()) {
        const CString question = drinking ? NetTr("Soll das Schema aus dem Bereich Abwasser importiert werden?")
                                          : NetTr("Soll das Schema aus dem Bereich Trinkwasser importiert werden?");
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    CProjekt* prj = kivPrj();
    CKivModuleItem* other = prj ? prj->FindKivModule(drinking ? 832 : 816) : nullptr;
    CString text;
    // The other net's module hands over its scheme as text. If the project, the module or its data
    // is not there, the import ends without a message.
    if (!other || !other->m_pModule || !other->m_pModule->GetData(2365, text)) return;
    CWnd* generator = GetGenerator();
    if (!generator) return;
    const int sourceNet = drinking ? SG::eNetWasteWater : SG::eNetDrinkingWater;
    // SendMessage returns only after the generator has handled the text, so the pointer into the
    // local string stays valid; a posted message would outlive it. A zero answer leaves the view
    // unrefreshed.
    if (generator->SendMessage(WM_SG_IMPORT_SCHEME, static_cast<WPARAM>(sourceNet),
                                  reinterpret_cast<LPARAM>(text.GetString())))
        UpdateFromWorkElement(0);
}

} // namespace NetModules
