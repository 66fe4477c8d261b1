/*
 * Maps the frame's command numbers to menu states and to work on the project, the CAD link and the
 * host window. Update works out the state of an entry, and Execute asks it first, so menu, toolbar
 * and direct calls obey the same conditions. Small commands run inside Execute's switch, longer
 * ones in the private helpers. Dialogs that may change the project end in afterDialog, which
 * marks, calculates and reloads. Commands that depend on finished input call CommitView first and
 * stop when it refuses.
 */
#include "app/FrameCommands.h"

#include "app/ElementCommands.h"
#include "app/ProgramStarter.h"
#include "app/ProjectBackup.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/basekit/BetaCode.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CHinweisMsg.h"
#include "platform/projectcore/CKivBuffer.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CEinheiten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CStListeManager.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/KivPrintNames.h"
#include "platform/webcheck/WebCheck.h"

#include <QDir>
#include <QFileInfo>

#include <deque>

namespace {
namespace Id {
constexpr UINT NewProject = 57600;
constexpr UINT MaterialFile = 12134, ExportInsulation = 32864, ExportCoolingLoad = 12206;
constexpr UINT Undo = 57643, Redo = 57644;
constexpr UINT FindReplace = 12322, Messages = 12107, AllMessages = 12139, CopyRooms = 32812;
constexpr UINT SuspendCalculation = 12116;
constexpr UINT CadLabel = 30203, CadUpdate = 30209, CadShow = 12140, CadZoom = 30211;
constexpr UINT CadZoomToolbar = 30231, CadShowToolbar = 30232, CadFind = 30200;
constexpr UINT CadStoreys = 32803, CadRebuild = 32848, CadConnect = 12109, CadRoomLabels = 12224;
constexpr UINT ProjectManager = 12208, ProjectRestore = 1436, StandardSize = 12111;
constexpr UINT ColourDialog = 32830, ErrorSound = 4117, ShowHints = 12223;
constexpr UINT UnitMetre = 12112, UnitDecimetre = 12113, UnitMillimetre = 12114, UnitCentimetre = 12115;
constexpr UINT TableColours = 12136, UnitGroup = 12216, UserStandards = 4137, UserStandards2 = 32858;
constexpr UINT ComponentExchange = 1433, Manuals = 32845, WhatsNew = 32846, Tutorials = 32847, Standards = 12222;
constexpr UINT RemoteSupport = 32857, OnlineUpdate = 12209, FrameTitle = 1453, RebuildView = 12323;
constexpr UINT MenuTerms = 12324;
constexpr UINT FirstModuleButton = 901, LastModuleButton = 930;
// Both ends belong to the range. The distance from FirstStyle is the index into the host's style
// list, so ten styles at most can be reached.
constexpr UINT FirstStyle = 32820, LastStyle = 32829;
constexpr UINT Accepted[] = {411, 412, 413, 12108, 32805};
} // namespace Id

// The CAD unit of each unit command (the project configuration's value).
int unitOf(UINT id)
{
    switch (id) {
    case Id::UnitMetre: return 3;
    case Id::UnitDecimetre: return 2;
    case Id::UnitMillimetre: return 0;
    // Centimetre has no case of its own and lands here, as would a number that is no unit command;
    // callers therefore test the range first.
    default: return 1;
    }
}

// The middle value is the check state: 1 ticked, 0 not ticked, -1 for an entry that is no toggle.
// A removed entry is also disabled, and that is what makes Execute ignore it.
CommandUi enabled(bool on) { return CommandUi{on, -1, false}; }
CommandUi checked(bool on, bool enable = true) { return CommandUi{enable, on ? 1 : 0, false}; }
CommandUi removed() { return CommandUi{false, -1, true}; }
} // namespace

QRect FrameCommands::StandardRect(const QRect& workArea)
{
    // A QRect made from two points includes its bottom right corner, so the right and bottom
    // constants, which lie just outside, are reduced by one.
    QRect r(QPoint(StandardLeft, StandardTop), QPoint(StandardRight - 1, StandardBottom - 1));
    // An empty work area cannot be fitted into: the intersection below would leave nothing, so the
    // standard rectangle is returned as it is.
    if (workArea.isEmpty()) return r;
    // Moved into the work area first, then cut to it.
    r.moveLeft(std::max(workArea.left(), std::min(r.left(), workArea.right() - r.width() + 1)));
    // The inner min keeps the bottom edge inside, the outer max wins when the frame is taller than
    // the area. With an area from 0 to 599, a top of 50 and a height of 700, min gives -100 and
    // max gives 0; the intersection then cuts the frame at 599.
    r.moveTop(std::max(workArea.top(), std::min(r.top(), workArea.bottom() - r.height() + 1)));
    return r.intersected(workArea);
}

// Walks the tree breadth first from `element`, itself included, so the surfaces come level by
// level and in child order. The result holds plain pointers into the project's tree and must be
// used before those elements are deleted.
std::vector<CProElement*> FrameCommands::SurfacesWithoutComponent(CProElement* element)
{
    std::vector<CProElement*> found;
    std::deque<CProElement*> queue{element};
    while (!queue.empty()) {
        CProElement* e = queue.front();
        queue.pop_front();
        // Null is dropped here rather than before queuing, which covers a null start element as
        // well; the result is then empty.
        if (!e) continue;
        // A heating surface's component is the element it links to, named by its reference text.
        const CProElement* component = e->GetRefElement();
        if (e->GetType() == 6 && (!component || component->GetName().IsEmpty())) found.push_back(e);
        for (int i = 0; i < e->GetChildCount(); ++i) queue.push_back(e->GetChild(i));
    }
    return found;
}

CString FrameCommands::RemoteSupportPath(const CString& name)
{
    // Only a bare file name is looked up. A name with a separator, such as a full path or a
    // subfolder, gives an empty result before any folder is tried.
    if (name.IsEmpty() || name.Find(u'/') >= 0 || name.Find(u'\\') >= 0) return CString();
    // The order is the precedence: the support folder, then the Support folder beside the root
    // folder, then the one of the installed administration program if there is one. The first
    // candidate that can be started wins.
    QStringList candidates{kivGetSupportPath().ToQString() + u'/' + name.ToQString(),
                           QDir(kivGetRootPath().ToQString()).absoluteFilePath(QStringLiteral("../Support/") + name.ToQString())};
    const CString admin = CRegUtil::getString(CRegUtil::getCommonRegPath(), "AdministrationProgram");
    if (!admin.IsEmpty()) {
        const CString dir = CRegUtil::findInstalledProgramDir(admin);
        if (!dir.IsEmpty()) candidates.append(dir.ToQString() + QStringLiteral("/Support/") + name.ToQString());
    }
    for (const QString& candidate : candidates) {
        // Folds the ".." of the second candidate: a root of C:/App/Prog and the name x.exe give
        // C:/App/Support/x.exe.
        const QString clean = QDir::cleanPath(candidate);
        if (ProgramStarter::CanStart(CString(clean))) return CString(clean);
    }
    return CString();
}

// Answers nullopt for a number that is not handled here, which differs from a disabled entry:
// Execute returns false for the first and true for the second. The number ranges are tested ahead
// of the switch, which holds the single commands.
std::optional<CommandUi> FrameCommands::Update(UINT id)
{
    CAllgProdaten* data = m_prj.getAllgProdaten();
    CProElement* current = m_host.CurrentElement();
    const bool cad = CadCommands::CadAvailable();
    const bool structure = ElementCommands::HasStructure(m_prj);
    for (UINT accepted : Id::Accepted)
        if (id == accepted) return enabled(id != 32805 || cad);
    // unitOf gives each of the four commands a different value, so at most one is ticked: with
    // acEinheit at 2 it is 12113, decimetre.
    if (id >= Id::UnitMetre && id <= Id::UnitCentimetre) return checked(m_prj.Konfig().acEinheit == unitOf(id));
    if (id >= Id::FirstModuleButton && id <= Id::LastModuleButton) return enabled(true);
    if (id >= Id::FirstStyle && id <= Id::LastStyle) {
        const std::vector<CString> styles = m_host.StyleFiles();
        // The range test above keeps this unsigned difference from wrapping. 32823 gives 3, which
        // needs a list of at least four styles; with fewer the entry is removed.
        const size_t n = id - Id::FirstStyle;
        if (!m_host.InternMode() || n >= styles.size()) return removed();
        return checked(styles[n] == m_host.StyleFile());
    }
    switch (id) {
    case Id::NewProject:
    case Id::ExportInsulation:
    case Id::ExportCoolingLoad:
    case Id::ProjectManager:
    case Id::StandardSize:
    case Id::TableColours:
    case Id::UserStandards:
    case Id::UserStandards2:
    case Id::ComponentExchange:
    case Id::RemoteSupport:
    case Id::OnlineUpdate:
    case Id::FrameTitle:
    case Id::RebuildView:
    case Id::MenuTerms:
    case Id::Messages:
    case Id::AllMessages:
    case Id::CadZoomToolbar:
    case Id::CadShowToolbar: return enabled(true);
    // Depends on the project using sections and having a current building, not on the selected
    // element. When that fails the entry stays in the menu, disabled.
    case ElementCommands::NewSection: return enabled(ElementCommands::CanInsert(m_prj, id, current));
    case ElementCommands::NewStorey:
    case ElementCommands::NewApartment:
    case ElementCommands::NewRoom:
        if (!structure) return removed();
        return enabled(ElementCommands::CanInsert(m_prj, id, current));
    case ElementCommands::UseSections:
        if (!structure) return removed();
        return checked(ElementCommands::UsesSections(m_prj), ElementCommands::CanSwitchSections(m_prj));
    case ElementCommands::UseApartments:
        if (!structure) return removed();
        return checked(ElementCommands::UsesApartments(m_prj), ElementCommands::CanSwitchApartments(m_prj));
    case Id::MaterialFile: return enabled(m_prj.CanExportMaterials());
    case Id::Undo: return enabled(kivHasHistoryBack() && CKivBuffer::isHistoryEnabled());
    case Id::Redo: return enabled(kivHasHistoryForward() && CKivBuffer::isHistoryEnabled());
    case Id::FindReplace: return enabled(current != nullptr);
    case Id::CopyRooms: return structure ? enabled(true) : removed();
    case Id::SuspendCalculation: return checked(data && data->isBerechnungAusgesetzt());
    case Id::CadLabel: {
        // Labelling needs the focus in one of these two controls, so the state changes with the
        // focus even when the current element stays the same.
        const int focus = m_host.FocusedControlId();
        return enabled(cad && current && (focus == 30011 || focus == 30012));
    }
    case Id::CadUpdate: {
        CommandUi ui = enabled(cad && !m_host.ShowsModuleOverview());
        // The beta code only adds the tick; whether the entry is enabled was settled before.
        if (BetaCode::Check("BU_SYNC_22")) ui.check = 1;
        return ui;
    }
    case Id::CadShow:
        return checked(data && data->getZeigeElementInCAD(), cad && !m_host.ShowsModuleOverview());
    // Available only while the setting that CadShow displays as its tick is off. Without project
    // data the entry is disabled.
    case Id::CadZoom: return enabled(cad && data && !data->getZeigeElementInCAD());
    case Id::CadFind: return enabled(cad && !m_host.ShowsModuleOverview());
    case Id::CadStoreys: return enabled(m_cad.CanSendStoreyTable());
    case Id::CadRebuild: return enabled(CadCommands::CanRebuildAssignment());
    case Id::CadConnect: return checked(CadCommands::Connected());
    case Id::CadRoomLabels: return enabled(cad);
    case Id::ProjectRestore: return checked(m_host.RestoreTabShown());
    case Id::ColourDialog: return m_host.InternMode() ? enabled(true) : removed();
    case Id::ErrorSound: return checked(m_host.ErrorSound());
    case Id::ShowHints: return enabled(CHinweisMsg::HasChecked());
    case Id::UnitGroup: return checked(m_prj.Konfig().bEinheitsGruppe != 0);
    // No manuals, news pages or standards ship with this edition: their entries go.
    case Id::Manuals:
    case Id::WhatsNew:
    case Id::Standards: return removed();
    default: return std::nullopt;
    }
}

// Common end of the dialogs that may edit the project. `calculateAll` chooses between CalculateAll
// and Calculate, and the view is reloaded afterwards so that it shows the new results. The answer
// is true even when nothing changed, so it says nothing about the dialog's outcome.
bool FrameCommands::afterDialog(bool changed, bool calculateAll)
{
    if (!changed) return true;
    m_prj.MarkModified();
    if (calculateAll) CProjekt::CalculateAll(&m_prj, false);
    else CProjekt::Calculate(&m_prj, false);
    m_host.ReloadView();
    return true;
}

void FrameCommands::runMessages(bool allErrors)
{
    // Open input has to reach the project before it is calculated. A refusal ends the run here,
    // before the wait cursor is set or the check is begun.
    if (!m_host.CommitView()) return;
    m_host.SetWaitCursor(true);
    CAusgabePage::BeginPruefung(nullptr);
    // The user asks for the whole calculation: a stop asked for earlier no longer holds.
    m_prj.ClearCalculationStop();
    // The all-errors switch is shared state outside this object, so its value is kept and put back
    // after the calculation. With `allErrors` false the switch is left as found, not turned off.
    const bool wasAll = CAusgabePage::IsAllErrorsPrintEnabled();
    if (allErrors) CAusgabePage::AllErrorsPrintEnable(true);
    CProjekt::CalculateAll(&m_prj, true);
    CAusgabePage::AllErrorsPrintEnable(wasAll);
    // Read while the check is still open, so the sum does not depend on what EndPruefung leaves of
    // the counts.
    const int messages = CAusgabePage::GetErrorCount() + CAusgabePage::GetInfoCount();
    CAusgabePage::EndPruefung(nullptr);
    m_host.ReloadView();
    m_host.SetWaitCursor(false);
    // Without any message the output moves to tab 1; otherwise the selected tab stays.
    if (messages == 0) m_host.SelectOutputTab(1);
}

void FrameCommands::toggleRestoreTab()
{
    // The state is read once and inverted. The list below is rebuilt only on the way to showing
    // the tab and only when its root exists without children, so hiding costs nothing and a filled
    // list is kept.
    const bool show = !m_host.RestoreTabShown();
    // A project without autosave copies lists the files it can be restored from.
    if (show && m_prj.getAutoSaveRootItem() && m_prj.getAutoSaveRootItem()->GetChildCount() == 0) {
        m_host.SetWaitCursor(true);
        ProjectBackup::RebuildRestoreList(m_prj);
        m_host.SetWaitCursor(false);
    }
    m_host.ShowRestoreTab(show);
}

void FrameCommands::writeMaterialFile()
{
    CString path = m_host.DocumentPath();
    // Suggests a bare file name without the folder; only the last extension goes. "D:/Haus.v2.pro"
    // becomes "Haus.v2_Material.csv". A project without a document path starts with an empty
    // suggestion.
    if (!path.IsEmpty()) path = CString(QFileInfo(path.ToQString()).completeBaseName() + QStringLiteral("_Material.csv"));
    if (!m_host.PromptSaveFile(path, m_host.Translate("Materialdatei erstellen"),
                               m_host.Translate("Materialdatei (*.csv)|*.csv|Alle Dateien (*.*)|*.*||")))
        return;
    CString error;
    if (!m_prj.WriteMaterialDatei(path, error))
        m_host.Ui().ShowMessage(error, CString(), ShellUi::Icon::Error);
}

void FrameCommands::exchangeComponents()
{
    if (!m_host.CommitView()) return;
    CProElement* current = m_host.CurrentElement();
    if (!current) return;
    // Collected after the commit, so that input just made counts. An empty list does not stop the
    // command: the dialog opens all the same.
    const std::vector<CProElement*> surfaces = SurfacesWithoutComponent(current);
    const CString title = CString::Formatted("%s: %s %s", current->GetProClassName(), current->GetName(),
                                             current->GetText(1));
    afterDialog(m_host.ComponentExchangeDialog(title, surfaces), false);
}

void FrameCommands::startProjectManager()
{
    const CString program = CRegUtil::getProjektverwaltung();
    // No configured project manager means the command ends silently; only a failed start is
    // reported. The document path is the single argument, even when it is empty.
    if (program.IsEmpty()) return;
    if (!ProgramStarter::Start(program, {m_host.DocumentPath().ToQString()}))
        m_host.Ui().ShowMessage(CString::Formatted(m_host.Translate("Das Programm %s wurde nicht gefunden."), program),
                                CString(), ShellUi::Icon::Error);
}

void FrameCommands::startRemoteSupport()
{
    const CString name = CRegUtil::getString(CRegUtil::getCommonRegPath(), "RemoteSupportTool");
    const CString path = RemoteSupportPath(name);
    // An unset tool name gives an empty path too, so a missing setting, a missing file and a
    // failed start all end in the same message.
    if (path.IsEmpty() || !ProgramStarter::Start(path, {}))
        m_host.Ui().ShowMessage(CString::Formatted(m_host.Translate(RemoteSupportMissingText), name), CString(),
                                ShellUi::Icon::Error);
}

void FrameCommands::startOnlineUpdate()
{
    // The installer has precedence: the configured updater is looked up only when StartInstaller
    // answers false. Without a configured updater nothing is shown, while a failed start is
    // reported.
    if (LiveAnnouncement::StartInstaller(false)) return;
    const CString updater = CRegUtil::getOnlineUpdate2k();
    if (updater.IsEmpty()) return;
    if (!ProgramStarter::Start(updater, {"/Manufacturer", "Torvek"}))
        m_host.Ui().ShowMessage(m_host.Translate(OnlineUpdateFailedText), CString(), ShellUi::Icon::Error);
}

// The result tells whether the number is one handled here, not whether anything was done: a
// refused commit or a cancelled dialog still answers true.
bool FrameCommands::Execute(UINT id)
{
    // The state is worked out anew for this call, so a menu drawn earlier cannot let a command
    // through whose conditions no longer hold.
    const std::optional<CommandUi> ui = Update(id);
    if (!ui) return false;
    // A disabled or removed entry does nothing, whichever way the command came.
    if (!ui->enabled) return true;
    CAllgProdaten* data = m_prj.getAllgProdaten();
    CProElement* current = m_host.CurrentElement();
    if (id >= Id::UnitMetre && id <= Id::UnitCentimetre) {
        m_prj.Konfig().acEinheit = unitOf(id);
        return true;
    }
    if (id >= Id::FirstModuleButton && id <= Id::LastModuleButton) {
        m_host.ActivateModuleButton(id);
        return true;
    }
    if (id >= Id::FirstStyle && id <= Id::LastStyle) {
        // The index needs no test of its own here: past the end of the list, Update answers
        // removed, and the command has already ended above.
        m_host.SetStyleFile(m_host.StyleFiles()[id - Id::FirstStyle]);
        return true;
    }
    switch (id) {
    case Id::NewProject:
        // The view is emptied before the project is replaced, and a refusal leaves the project as
        // it is. The history is reset and the recalculation requested only after the new project
        // has been set up.
        if (!m_host.SwitchToEmptyView()) return true;
        m_host.NewProject();
        kivResetHistory(1);
        CStListeManager::setNeedToRecalc();
        m_host.ResetWorkbenchTabs();
        return true;
    case ElementCommands::NewSection:
    case ElementCommands::NewStorey:
    case ElementCommands::NewApartment:
    case ElementCommands::NewRoom:
        // Insert marks the project modified itself and answers null when nothing was added; the
        // tree is then left alone.
        if (ElementCommands::Insert(m_prj, id, current)) m_host.RefreshTree(current);
        return true;
    case ElementCommands::UseSections:
        ElementCommands::SwitchSections(m_prj);
        m_host.ClearOutputPage();
        m_host.RefreshTree(m_prj.getCurGebaeude());
        return true;
    case ElementCommands::UseApartments:
        // The setting flips between 0 and 1 and is refused above 1. Trees, output and calculation
        // are touched only after a real switch.
        if (!ElementCommands::SwitchApartments(m_prj)) return true;
        m_host.RefreshTree(m_prj.getCurGebaeude());
        m_host.ClearOutputPage();
        CProjekt::Calculate(&m_prj, false);
        return true;
    case Id::MaterialFile: writeMaterialFile(); return true;
    case Id::ExportInsulation:
    case Id::ExportCoolingLoad:
        m_host.Ui().ShowMessage(m_host.Translate(ExportUnavailableText), CString(), ShellUi::Icon::Information);
        return true;
    case Id::Undo:
        // Input still open in the view is committed first, so that the step does not start from a
        // state lacking it; a refused commit cancels the step. Redo follows the same rule.
        if (m_host.CommitView()) kivStepHistoryBack();
        return true;
    case Id::Redo:
        if (m_host.CommitView()) kivStepHistoryForward();
        return true;
    case Id::FindReplace: afterDialog(m_host.FindReplaceDialog(current), true); return true;
    case Id::Messages: runMessages(false); return true;
    case Id::AllMessages: runMessages(true); return true;
    case Id::CopyRooms: afterDialog(m_host.RoomCopyDialog(), false); return true;
    case Id::SuspendCalculation:
        if (!data) return true;
        data->setBerechnungAusgesetzt(!data->isBerechnungAusgesetzt());
        // Reads the value just flipped: resuming runs the whole check with all errors, while
        // suspending only sets the flag.
        if (!data->isBerechnungAusgesetzt()) runMessages(true);
        return true;
    case Id::CadLabel: m_cad.Label(current); return true;
    case Id::CadUpdate:
        m_cad.UpdateDrawing(current);
        m_host.ReloadView();
        return true;
    case Id::CadShow: m_cad.ToggleShowElement(); return true;
    // The three calls differ in their two flags. CadZoom follows the zoom setting, CadZoomToolbar
    // passes true whatever the setting is, and CadShowToolbar follows the setting with missing
    // data counting as false; it alone sets the second flag.
    case Id::CadZoom: m_cad.ShowCurrentElement(!data || data->istZoomFunktion(), false); return true;
    case Id::CadZoomToolbar: m_cad.ShowCurrentElement(true, false); return true;
    case Id::CadShowToolbar: m_cad.ShowCurrentElement(data && data->istZoomFunktion(), true); return true;
    case Id::CadFind: m_cad.FindElement(); return true;
    case Id::CadStoreys: m_cad.SendStoreyTable(); return true;
    case Id::CadRebuild: m_cad.RebuildAssignment(); return true;
    case Id::CadConnect:
        // The view is committed before the connection changes and reloaded after it; a refused
        // commit leaves the connection as it was.
        if (!m_host.CommitView()) return true;
        m_cad.ToggleConnection();
        m_host.ReloadView();
        return true;
    case Id::CadRoomLabels: m_cad.WriteRoomLabels(); return true;
    case Id::ProjectManager: startProjectManager(); return true;
    case Id::ProjectRestore: toggleRestoreTab(); return true;
    case Id::StandardSize: m_host.PlaceFrame(StandardRect(m_host.WorkArea())); return true;
    case Id::ColourDialog: m_host.ColourDialog(); return true;
    case Id::ErrorSound: m_host.SetErrorSound(!m_host.ErrorSound()); return true;
    case Id::ShowHints: CHinweisMsg::ResetChecked(); return true;
    case Id::TableColours:
        if (m_host.TableColourDialog()) m_host.UpdateAllViews();
        return true;
    case Id::UnitGroup:
        // The unit group is held twice, in the project configuration and in CEinheiten. Both are
        // set before the views update, or the tick and the displayed units could disagree. Any
        // value other than 0 counts as on and becomes 0.
        m_prj.Konfig().bEinheitsGruppe = m_prj.Konfig().bEinheitsGruppe ? 0 : 1;
        CEinheiten::setEinheitsGruppe(m_prj.Konfig().bEinheitsGruppe ? TRUE : FALSE);
        m_host.UpdateAllViews();
        return true;
    case Id::UserStandards: m_host.UserStandardsDialog(false); return true;
    case Id::UserStandards2: m_host.UserStandardsDialog(true); return true;
    case Id::ComponentExchange: exchangeComponents(); return true;
    case Id::RemoteSupport: startRemoteSupport(); return true;
    case Id::OnlineUpdate: startOnlineUpdate(); return true;
    case Id::FrameTitle: m_host.UpdateFrameTitle(); return true;
    case Id::RebuildView: m_host.RebuildCurrentView(); return true;
    case Id::MenuTerms:
        m_host.RenameMenuTerms(kivGetDruckBezeichnungFuerBauabschnitt(),
                               kivGetDruckBezeichnungFuerWohnungOderAequivalent());
        return true;
    // A number that Update enables but that has no case above also ends here and counts as
    // handled, so a new command needs an entry in both methods.
    default: return true; // the accepted entries: no effect
    }
}
