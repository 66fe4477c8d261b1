/*
 * Fills two tables of hooks, through which the rest of the module opens the editor's dialogs
 * without naming their classes. The run functions show a modal dialog and report whether it was
 * confirmed; the create functions make a window that lives on after the call and return nullptr on
 * failure. Before building a dialog each of them registers the resources and makes the resource
 * module current until it returns. Unregistering empties the same hooks, so a dialog added to one
 * side needs its line on the other.
 */
#include "scheme/editor/SchemeEditorRegistration.h"

#include "scheme/editor/SymbolProps.h"

#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/CDlgConsumerArmaturesHeating.h"
#include "scheme/editor/CDlgRadiatorZeq.h"
#include "scheme/editor/CDlgSgCopyStorey.h"
#include "scheme/editor/CDlgSgCopyStrang.h"
#include "scheme/editor/CDlgSgGasMeterOptions.h"
#include "scheme/editor/CDlgSgHotWaterTank.h"
#include "scheme/editor/CDlgSgHouseConnection.h"
#include "scheme/editor/CDlgSgOptionsGas.h"
#include "scheme/editor/CDlgSgOptionsHeating.h"
#include "scheme/editor/CDlgSgOptionsSanitary.h"
#include "scheme/editor/CDlgSgOptionsSanitaryZeq.h"
#include "scheme/editor/CDlgSgOptionsSewerage.h"
#include "scheme/editor/CDlgSgSection.h"
#include "scheme/editor/CDlgSgStoreyOptions.h"
#include "scheme/editor/CDlgSgStoreyOptionsZeq.h"
#include "scheme/editor/CDlgSgStrangOptionsGas.h"
#include "scheme/editor/CDlgSgStrangOptionsHeating.h"
#include "scheme/editor/CDlgSgStrangOptionsSanitary.h"
#include "scheme/editor/CDlgSgStrangOptionsSewerage.h"
#include "scheme/editor/CDlgSgWaterHeater.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/JozUiHooks.h"

#include <memory>

namespace {

// Returns the generator's window, or nullptr without a scheme, for another template or when the
// window cannot be created. The first two are refused before any resource is registered.
CDlgSchemeGenerator* createSchemeGenerator(CSgFiler* filer, CWnd* parent, int templateId)
{
    if (!filer || templateId != static_cast<int>(GeneratorRes::IDD_SCHEME_GENERATOR)) return nullptr;
    // Cursors need the window system, which programs without windows that
    // load the module never start: the resources come with the first window.
    GeneratorRes::Register();
    // Declared before the dialog and therefore destroyed after it: the dialog is built, created
    // and, on failure, deleted while its resources are current. The other functions here keep the
    // same order.
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    auto dialog = std::make_unique<CDlgSchemeGenerator>(filer, parent);
    // On this exit the unique_ptr still owns the dialog and deletes it.
    if (!dialog->Create(static_cast<UINT>(templateId), parent) || !dialog->GetSafeHwnd()) return nullptr;
    // From here the dialog belongs to its window. The release below gives up the pointer without
    // deleting; otherwise the object would be gone on return while its window is still open.
    dialog->HandOverToWindow();
    return dialog.release();
}

// The strang options of the scheme's net, modal over the generator.
BOOL runStrangOptions(CSgFiler& scheme, int strang, CWnd* parent)
{
    // Tested before the index reaches GetStrangData; an invalid strang looks like a cancelled
    // dialog to the caller.
    if (!scheme.IsValidStrang(strang)) return FALSE;
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    // The address of the record itself, not of a copy, so nothing has to be written back after OK.
    // The drinking water dialog takes the scheme and the index instead.
    SG::tStrangData* data = &scheme.GetStrangData(strang);
    switch (scheme.NetType) {
    case SG::eNetDrinkingWater: return CDlgSgStrangOptionsSanitary(&scheme, strang, parent).DoModal() == IDOK;
    case SG::eNetHeating: return CDlgSgStrangOptionsHeating(data, parent).DoModal() == IDOK;
    case SG::eNetGas: return CDlgSgStrangOptionsGas(data, parent).DoModal() == IDOK;
    case SG::eNetWasteWater: return CDlgSgStrangOptionsSewerage(data, parent).DoModal() == IDOK;
    default: return FALSE;
    }
}

// The section dialog in the request's mode; its constructor resets the
// symbol position, which is set afterwards for a symbol's section.
BOOL runSection(CSgFiler& scheme, const tSectionRequest& request, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    CDlgSgSection dialog(&scheme, parent);
    dialog.storey = request.Storey;
    dialog.strang = request.Strang;
    dialog.manifold = request.Manifold ? 1 : 0;
    dialog.hits = request.Hits;
    // A negative strang stands for a symbol's section. Its position and part travel through the
    // shared dialog state, not through fields of the dialog.
    if (request.Strang < 0) {
        SectionDialogState().Pos = request.Pos;
        SectionDialogState().Part = request.Part;
    }
    const bool ok = dialog.DoModal() == IDOK;
    // The dialog can report a change even when it is not closed with OK: cancelled with changed
    // set gives TRUE, cancelled without it gives FALSE.
    return ok || dialog.changed ? TRUE : FALSE;
}

// Source storey and strang have to be set between the constructor and DoModal, which runs the
// dialog to its end. The dialog gets the history by address, so the caller's own history is the
// one it works with.
BOOL runCopyStorey(CSgFiler& scheme, int storey, int strang, CSgUndoHistory& history, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    CDlgSgCopyStorey dialog(&scheme, parent, &history);
    dialog.m_source = storey;
    dialog.m_strang = strang;
    return dialog.DoModal() == IDOK;
}

// As with the storey copy, the source must be in place before DoModal starts the dialog.
BOOL runCopyStrang(CSgFiler& scheme, int strang, CSgUndoHistory& history, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    CDlgSgCopyStrang dialog(&scheme, parent, &history);
    dialog.m_source = strang;
    return dialog.DoModal() == IDOK;
}

// Confirmation and change are reported apart: a cancelled dialog returns FALSE and may still set
// changed. The flag is written on both outcomes, so a value the caller left in it does not
// survive.
BOOL runConsumerArmatures(CSgFiler&, SG::tSymbol& symbol, BOOL& changed, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    CDlgConsumerArmaturesHeating dialog(&symbol, parent);
    const bool ok = dialog.DoModal() == IDOK;
    changed = dialog.changed ? TRUE : FALSE;
    return ok;
}

// The dialog edits the module's shared record: a record of the caller's
// goes in first and comes back on OK.
BOOL runRadiator(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    SG::tRadiatorData& shared = ModuleRadiator().Record;
    // The caller may pass the shared record itself; then there is nothing to copy in either
    // direction.
    if (&record != &shared) shared = record;
    CDlgRadiatorZeq dialog(parent);
    // The dialog is built without the strang's temperatures, so they have to be set before
    // DoModal.
    dialog.m_flowTemp = flow;
    dialog.m_returnTemp = returnFlow;
    // On cancel a record of the caller's own stays as it was, whatever the shared one holds by
    // then.
    if (dialog.DoModal() != IDOK) return FALSE;
    if (&record != &shared) record = shared;
    return TRUE;
}

// The dialog gets the symbol itself, so there is no copy to bring back on OK.
BOOL runGasMeter(SG::tSymbol& symbol, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    return CDlgSgGasMeterOptions(&symbol, parent).DoModal() == IDOK;
}

// On a copy, so that a cancelled dialog adds no record to the symbol.
BOOL runHouseConnection(CSgFiler&, SG::tSymbol& symbol, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    const SG::tHouseConnData* stored = symbol.FindHouseConnectionData();
    // A symbol without a record starts the dialog with default values.
    SG::tHouseConnData record = stored ? *stored : SG::tHouseConnData();
    if (CDlgSgHouseConnection(&record, parent).DoModal() != IDOK) return FALSE;
    // First use of the accessor that adds a missing record; calling it before OK would leave a
    // record behind after a cancel.
    symbol.GetHouseConnectionData() = record;
    return TRUE;
}

BOOL runHotWaterTank(SG::tHotWaterTankData& record, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    return CDlgSgHotWaterTank(&record, parent).DoModal() == IDOK;
}

// The text goes in by address: what the dialog leaves in it is what the caller reads afterwards.
BOOL runWaterHeater(CString& text, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    return CDlgSgWaterHeater(&text, parent).DoModal() == IDOK;
}

// The storey options at the position, modal over the generator.
BOOL runStoreyOptions(CSgFiler& scheme, const SG::tSymbolPos& pos, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    CDlgSgStoreyOptions dialog(&scheme, parent);
    // Storey and strang alone are taken over; the rest of the dialog's position stays as its
    // constructor set it.
    dialog.m_pos.Storey = pos.Storey;
    dialog.m_pos.Strang = pos.Strang;
    return dialog.DoModal() == IDOK;
}

// The storey settings page of the plug-in's view: a child that goes with
// its window.
CWnd* createStoreyOptions(CSgFiler* filer, CWnd* parent, int templateId)
{
    // The view's page has a template of its own; any other id ends here, before resources are
    // registered.
    if (!filer || templateId != static_cast<int>(CDlgSgStoreyOptions::IDD_VIEW)) return nullptr;
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    auto dialog = std::make_unique<CDlgSgStoreyOptionsZeq>(filer, parent);
    if (!dialog->Create(static_cast<UINT>(templateId), parent) || !dialog->GetSafeHwnd()) return nullptr;
    dialog->HandOverToWindow();
    return dialog.release();
}

// The scheme options of the net, modal over the generator.
BOOL runSchemeOptions(CSgFiler& scheme, CWnd* parent)
{
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    // The net selects the class, and an unknown net counts as cancelled. The heating, gas and
    // sewerage classes also serve as the view's pages; here they get true as third argument, which
    // createSchemeOptions does not pass.
    switch (scheme.NetType) {
    case SG::eNetDrinkingWater: return CDlgSgOptionsSanitary(&scheme, parent).DoModal() == IDOK;
    case SG::eNetHeating: return CDlgSgOptionsHeating(&scheme, parent, true).DoModal() == IDOK;
    case SG::eNetGas: return CDlgSgOptionsGas(&scheme, parent, true).DoModal() == IDOK;
    case SG::eNetWasteWater: return CDlgSgOptionsSewerage(&scheme, parent, true).DoModal() == IDOK;
    default: return FALSE;
    }
}

// The scheme settings page of the plug-in's view, by the template the
// module names for the scheme's net: a child that goes with its window.
CWnd* createSchemeOptions(CSgFiler* filer, CWnd* parent, int templateId)
{
    if (!filer) return nullptr;
    GeneratorRes::Register();
    CModuleResourceScope resources(GeneratorRes::ResourceModule());
    // Held by the common base, so that creation, hand-over and release below are written once for
    // the different pages.
    std::unique_ptr<CDlgSgOptionsBase> dialog;
    // The template decides, not the scheme's NetType, so the caller has to pass the one that fits
    // the net. Both sanitary templates share a class, and Create below receives the id that was
    // asked for.
    switch (templateId) {
    case CDlgSgOptionsSanitaryZeq::IDD:
    case CDlgSgOptionsSanitaryZeq::IDD_PARTNER: dialog = std::make_unique<CDlgSgOptionsSanitaryZeq>(filer, parent); break;
    case CDlgSgOptionsHeating::IDD: dialog = std::make_unique<CDlgSgOptionsHeating>(filer, parent); break;
    case CDlgSgOptionsGas::IDD: dialog = std::make_unique<CDlgSgOptionsGas>(filer, parent); break;
    case CDlgSgOptionsSewerage::IDD: dialog = std::make_unique<CDlgSgOptionsSewerage>(filer, parent); break;
    default: return nullptr;
    }
    if (!dialog->Create(static_cast<UINT>(templateId), parent) || !dialog->GetSafeHwnd()) return nullptr;
    dialog->HandOverToWindow();
    return dialog.release();
}

void showError(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONERROR); }
// A scheme the drawing's check refuses (for example "Es fehlt ein Kanalanschluss.").
void showWarning(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONWARNING); }

} // namespace

// The property loader is registered before the first hook is set and removed after the last is
// cleared, so it is in place as long as a dialog can be opened. Dialog resources are left to the
// hooks, which register them when they run.
void RegisterSchemeEditor()
{
    RegisterSymbolPropsLoader();
    JozUiHooks().CreateSchemeGenerator = createSchemeGenerator;
    JozUiHooks().ShowError = showError;
    JozUiHooks().ShowWarning = showWarning;
    GeneratorDialogs().StrangOptions = runStrangOptions;
    GeneratorDialogs().SchemeOptions = runSchemeOptions;
    GeneratorDialogs().StoreyOptions = runStoreyOptions;
    GeneratorDialogs().Section = runSection;
    GeneratorDialogs().CopyStorey = runCopyStorey;
    GeneratorDialogs().CopyStrang = runCopyStrang;
    GeneratorDialogs().HotWaterTank = runHotWaterTank;
    GeneratorDialogs().HouseConnection = runHouseConnection;
    GeneratorDialogs().ConsumerArmatures = runConsumerArmatures;
    GeneratorDialogs().GasMeter = runGasMeter;
    GeneratorDialogs().Radiator = runRadiator;
    GeneratorDialogs().WaterHeater = runWaterHeater;
    JozUiHooks().CreateStoreyOptions = createStoreyOptions;
    JozUiHooks().CreateSchemeOptions = createSchemeOptions;
}

// Clears the hooks so that none still leads to these functions once the editor layer has stopped;
// the loader goes last, in reverse of the start.
void UnregisterSchemeEditor()
{
    JozUiHooks().CreateSchemeGenerator = nullptr;
    JozUiHooks().ShowError = nullptr;
    JozUiHooks().ShowWarning = nullptr;
    GeneratorDialogs().StrangOptions = nullptr;
    GeneratorDialogs().SchemeOptions = nullptr;
    GeneratorDialogs().StoreyOptions = nullptr;
    GeneratorDialogs().Section = nullptr;
    GeneratorDialogs().CopyStorey = nullptr;
    GeneratorDialogs().CopyStrang = nullptr;
    GeneratorDialogs().HotWaterTank = nullptr;
    GeneratorDialogs().HouseConnection = nullptr;
    GeneratorDialogs().ConsumerArmatures = nullptr;
    GeneratorDialogs().GasMeter = nullptr;
    GeneratorDialogs().Radiator = nullptr;
    GeneratorDialogs().WaterHeater = nullptr;
    JozUiHooks().CreateStoreyOptions = nullptr;
    JozUiHooks().CreateSchemeOptions = nullptr;
    UnregisterSymbolPropsLoader();
}
