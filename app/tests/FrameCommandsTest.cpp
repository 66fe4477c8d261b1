// The frame's command table without a window: the structure commands, the
// standard size, the CAD commands against a scripted CAD program (handle
// keys, fallbacks, module ids of found elements, the distributor's number),
// the outside programs and exports, and the material file.
#include "app/CadCommands.h"
#include "app/ElementCommands.h"
#include "app/FrameCommands.h"
#include "app/ProgramStarter.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CHinweisMsg.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CEinheiten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CStListeManager.h"
#include "platform/projectcore/KivAcad.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/ProElementClasses.h"

#include "PrintCString.h"
#include "RecordingUi.h"
#include "ScriptedCad.h"

#include <QDir>
#include <tuple>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Drives the frame's command table through a host that has no window: answers a user or view would
// give are plain members set beforehand, and effects on the frame are counters and lists read
// afterwards. Commands go in by number through Update for the menu state and Execute for the
// action, while some tests call CadCommands or ElementCommands directly. The CAD side is scripted
// by what it offers and what it answers. Much of the state, such as handles, output lines and
// handlers, is process-wide, so the fixture resets it on both sides of each test.
class FakeHost : public FrameCommands::Host {
public:
    RecordingUi ui;
    CProElement* current = nullptr;
    // The element selected in the view. It goes before the project's current element unless
    // focusInTree is set.
    CProElement* viewSelected = nullptr;
    bool focusInTree = false;
    UINT moduleId = 0;
    // The control that has the focus. Labelling depends on it: 30011 and 30012 enable the command,
    // 30013 does not.
    int focusedControl = 0;
    bool overview = false;
    // False plays a view that will not give up its data; CommitView and SwitchToEmptyView both
    // answer with it.
    bool commits = true;
    int reloads = 0;
    int allViews = 0;
    bool errorSound = false;
    QRect workArea{0, 0, 1920, 1080};
    QRect placed;
    // The path the user would choose in the save dialog; empty stands for cancelling.
    CString saveAnswer;
    bool restoreTab = false;
    // The common answer of the dialogs below. True means that the dialog changed data, and the
    // component exchange then reloads the view.
    bool dialogChanges = false;
    std::vector<CString> dialogs;
    // -1 means that no command has chosen a tab, which the message tests need to tell "left alone"
    // from "tab 1".
    int outputTab = -1;

    ShellUi& Ui() override { return ui; }
    bool FocusInTree() override { return focusInTree; }
    CProElement* ViewSelectedElement() override { return viewSelected; }
    UINT CurrentModuleId() override { return moduleId; }
    // Returns the source text, so expected messages can be written exactly as they stand in the
    // code.
    CString Translate(const char* text) override { return CString(text); }
    bool CommitView() override { return commits; }
    void ReloadView() override { ++reloads; }
    void UpdateAllViews() override { ++allViews; }
    bool ShowsModuleOverview() override { return overview; }
    bool SwitchToEmptyView() override { return commits; }
    CProElement* CurrentElement() override { return current; }
    int FocusedControlId() override { return focusedControl; }
    void RefreshTree(CProElement*) override {}
    void ClearOutputPage() override {}
    void SelectOutputTab(int index) override { outputTab = index; }
    bool InternMode() override { return intern; }
    // The position in this list belongs to the command number: 32820 is the first style, 32821 the
    // second, and 32822 has none.
    std::vector<CString> StyleFiles() override { return {"Blau_Style.xml", "Grau_Style.xml"}; }
    CString StyleFile() override { return style; }
    void SetStyleFile(const CString& file) override { style = file; }
    bool intern = false;
    CString style = "Blau_Style.xml";
    bool ErrorSound() override { return errorSound; }
    void SetErrorSound(bool on) override { errorSound = on; }
    QRect WorkArea() override { return workArea; }
    void PlaceFrame(const QRect& rect) override { placed = rect; }
    bool PromptSaveFile(CString& path, const CString&, const CString&) override
    {
        path = saveAnswer;
        return !saveAnswer.IsEmpty();
    }
    CString DocumentPath() override { return "/home/planer/Haus.pro"; }
    bool RestoreTabShown() override { return restoreTab; }
    void ShowRestoreTab(bool show) override { restoreTab = show; }
    void NewProject() override {}
    void ResetWorkbenchTabs() override {}
    void UpdateFrameTitle() override {}
    bool ActivateModuleButton(UINT id) override
    {
        activated.push_back(id);
        return true;
    }
    void RebuildCurrentView() override { ++rebuilds; }
    std::vector<UINT> activated;
    int rebuilds = 0;
    bool FindReplaceDialog(CProElement*) override { return dialog("Suchen"); }
    bool RoomCopyDialog() override { return dialog("Räume"); }
    bool ComponentExchangeDialog(const CString& title, const std::vector<CProElement*>&) override { return dialog(title); }
    bool TableColourDialog() override { return dialog("Farben"); }
    bool UserStandardsDialog(bool) override { return dialog("Benutzer"); }
    bool ColourDialog() override { return dialog("Farbendialog"); }
    // Counts instead of storing a flag, so a cursor switched on twice and off once would show.
    // After a command the depth has to be 0 again.
    void SetWaitCursor(bool on) override { waitDepth += on ? 1 : -1; }
    void RenameMenuTerms(const CString& sections, const CString& apartments) override
    {
        menuTerms.push_back(sections + "|" + apartments);
    }
    int waitDepth = 0;
    std::vector<CString> menuTerms;
    // Notes the title and gives the prepared answer, so a test sees which dialog opened and steers
    // what follows.
    bool dialog(const CString& title)
    {
        dialogs.push_back(title);
        return dialogChanges;
    }
};

class FrameCommandsTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    CProjekt prj;
    FakeHost host;
    // Built from the project and the host, so both must be declared above it: members are
    // constructed in the order of their declaration.
    FrameCommands commands{prj, host};
    CProElement* building = nullptr;
    ScriptedCad cad;
    // A second name for the list inside cad, not a copy; clearing it clears the recorded requests
    // themselves. It must stay below cad.
    std::vector<CString>& called = cad.requests; // "name request" of every CAD call

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        // Comes after the environment variable, so that the key's settings are kept in the
        // temporary folder.
        CRegUtil::setRegistryKey("Torvek", "Test");
        kivSetRootPath(CString(home.path() + "/bin/"));
        // No answerer means no CAD program. Each test starts unconnected and calls connectCad if
        // it needs one.
        CUseAdsFunktion::SetAnswerer(nullptr);
        CCadBuddy::Clear();
        CAusgabePage::DeleteContents();
        CadCommands::InstallAvailability();
        // The CAD commands depend on this flag; tests set it to 0 to show that they then do
        // nothing.
        kivSetVersionFlags(0, 1); // the CAD configuration
        building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
        kivSetSelectHandler(nullptr);
    }
    void TearDown() override
    {
        CUseAdsFunktion::SetAnswerer(nullptr);
        // The launcher set by a test refers to that test's local variables, so it must be gone
        // before another test can start a program.
        ProgramStarter::SetLauncher(nullptr);
        CCadBuddy::Clear();
        // The select handler also refers to locals of its test and must not outlive them.
        kivSetSelectHandler(nullptr);
        kivSetAcadAvailability(nullptr);
        kivSetVersionFlags(0, 0);
        CRegUtil::setRegistryKey("", "");
        kivSetRootPath("");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // A CAD program that offers `offered` and answers `answers` by name (a copy each call).
    void connectCad(std::vector<CString> offered, ScriptedCad::Replies answers = {})
    {
        cad.Connect(std::move(offered), std::move(answers));
    }
    static std::shared_ptr<CProNodeBase> answer(const char* retCode) { return ScriptedCad::Answer(retCode); }
    // Creates the element through the project and hangs it below the parent at once. Call order is
    // therefore child order, on which the storey and breadth-first tests depend.
    CProElement* add(CProElement* parent, int type, const char* name = "")
    {
        CProElement* e = parent->AddChild(prj.CreateProElement(type));
        e->SetName(name);
        return e;
    }
    // An empty result means that the number is not in the table, which differs from an entry that
    // is there but disabled or removed.
    std::optional<CommandUi> ui(UINT id) { return commands.Update(id); }
};

// --- building structure ---------------------------------------------------------------------

struct InsertRow {
    const char* what;
    // Structure becomes bit value 4 of the module flags. Without it the storey and apartment
    // entries are removed, not just disabled.
    bool structure, sections;
    int apartments;
    int currentType; // PRO_GEBAEUDE, PRO_BAUABSCHNITT, PRO_GESCHOSS, PRO_WOHNUNG
    UINT command;
    // The expected menu state. Removed takes the entry out of the menu; a row can also expect an
    // entry that stays but is disabled.
    bool removed, enabled;
    int parentType;     // of the new element, -1 when none is made
    bool parentHidden;  // the parent was made hidden by the rule
};

TEST_F(FrameCommandsTest, NewElementsGoWhereTheStructureRulesPutThem)
{
    const InsertRow rows[] = {
        {"section without sections", true, false, 0, PRO_GEBAEUDE, 12099, false, false, -1, false},
        {"section with sections", true, true, 0, PRO_GEBAEUDE, 12099, false, true, PRO_GEBAEUDE, false},
        {"section with a storey selected", true, true, 0, PRO_GESCHOSS, 12099, false, true, PRO_GEBAEUDE, false},
        {"storey without the flag", false, false, 0, PRO_GEBAEUDE, 12100, true, false, -1, false},
        {"storey into the hidden section", true, false, 0, PRO_GEBAEUDE, 12100, false, true, PRO_BAUABSCHNITT, true},
        {"storey with sections needs a section", true, true, 0, PRO_GEBAEUDE, 12100, false, false, -1, false},
        {"storey into the section", true, true, 0, PRO_BAUABSCHNITT, 12100, false, true, PRO_BAUABSCHNITT, false},
        {"apartment without apartments", true, false, 0, PRO_GESCHOSS, 12101, false, false, -1, false},
        {"apartment into the storey", true, false, 1, PRO_GESCHOSS, 12101, false, true, PRO_GESCHOSS, false},
        {"apartment without the flag", false, false, 1, PRO_GESCHOSS, 12101, true, false, -1, false},
        {"room into the hidden apartment", true, false, 0, PRO_GESCHOSS, 12102, false, true, PRO_WOHNUNG, true},
        {"room into a storey with apartments", true, false, 1, PRO_GESCHOSS, 12102, false, false, -1, false},
        {"room into the apartment", true, false, 1, PRO_WOHNUNG, 12102, false, true, PRO_WOHNUNG, false},
        {"room below a building", true, false, 0, PRO_GEBAEUDE, 12102, false, false, -1, false},
    };
    for (const InsertRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one project, so each starts by emptying it. Element pointers from the row
        // before are invalid from here on.
        prj.ResetData();
        building = prj.getCurGebaeude(); // a new project has its building
        ASSERT_NE(building, nullptr);
        prj.m_nModuleFlags = row.structure ? 4 : 0;
        prj.getAllgProdaten()->setUseBauabschnitte(row.sections);
        prj.getAllgProdaten()->setWohnungen(row.apartments);
        // The full chain of section, storey and apartment is built for each row, so that any of
        // them can be the selected element.
        CProElement* section = add(building, PRO_BAUABSCHNITT);
        CProElement* storey = add(section, PRO_GESCHOSS);
        CProElement* apartment = add(storey, PRO_WOHNUNG);
        // Turns the row's type number into the element of this row. The pointers are taken before
        // the removal below, so a row must not select an element that the removal takes out.
        std::map<int, CProElement*> byType{{PRO_GEBAEUDE, building}, {PRO_BAUABSCHNITT, section},
                                           {PRO_GESCHOSS, storey}, {PRO_WOHNUNG, apartment}};
        // The hidden parents are made only where none is there yet.
        if (row.parentHidden) {
            CProElement* existing = row.parentType == PRO_BAUABSCHNITT ? section : apartment;
            // Takes out the parent that the command is expected to make. For "storey into the
            // hidden section" the section goes with its storey and the building stays selected;
            // for "room into the hidden apartment" the apartment goes and the storey stays
            // selected.
            existing->GetParent()->RemoveChild(existing);
            if (row.parentType == PRO_BAUABSCHNITT) storey = nullptr;
        }
        host.current = byType[row.currentType];
        const std::optional<CommandUi> state = ui(row.command);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->removed, row.removed);
        EXPECT_EQ(state->enabled, row.enabled);
        // Called for disabled rows too and not through the menu: the rule has to hold in Insert
        // itself, which then returns null.
        CProElement* made = ElementCommands::Insert(prj, row.command, host.current);
        if (row.parentType < 0) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetParent()->GetType(), row.parentType);
        // Hidden is expected just where the project does not use that level; a visible parent that
        // was there before stays visible.
        EXPECT_EQ(made->GetParent()->HasFlag(PRO_FLAG_HIDDEN) != FALSE, row.parentHidden);
        // A second one reuses the hidden parent.
        CProElement* second = ElementCommands::Insert(prj, row.command, host.current);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetParent(), made->GetParent());
    }
}

// Every new element (and hidden parent) is numbered and named; a storey
// follows the last storey of its section with that storey's heights.
TEST_F(FrameCommandsTest, NewElementsAreNumberedAndNamedAndStoreysTakeTheHeightsBelow)
{
    // What one run of the command must produce. Names follow the number: -1 is "Keller", 0
    // "Erdgeschoss", and 1 and 2 are "Obergeschoss".
    struct Made {
        int number;
        const char* name;
        // Taken from the last storey of the section. A height of -2.40 stays negative for storey
        // -1 and turns into 2.40 for storey 0. The first storey of an empty section gets 2.80 and
        // 0.20.
        double height, slab; // storeys only
    };
    // The next number is the last storey's number plus one, last by position and not by size:
    // after storeys 5 and 1 comes 2, with the height 2.50 of storey 1. Sections and apartments
    // count on in the same way, so "Bauabschnitt 1" is followed by "Bauabschnitt 2".
    const struct {
        const char* what;
        bool sections, apartments;
        // What is there before: storeys of the (hidden) section (number, height, slab).
        std::vector<std::tuple<int, double, double>> storeys;
        int currentType;
        UINT command;
        std::vector<Made> made; // the command run once per entry
    } rows[] = {
        {"the first storey, then the next", false, false, {}, PRO_GEBAEUDE, 12100,
         {{0, "Erdgeschoss", 2.80, 0.20}, {1, "Obergeschoss", 2.80, 0.20}}},
        {"after an edited first storey", false, false, {{0, 2.75, 0.25}}, PRO_GEBAEUDE, 12100,
         {{1, "Obergeschoss", 2.75, 0.25}, {2, "Obergeschoss", 2.75, 0.25}}},
        {"above a basement the height is positive", false, false, {{-1, -2.50, 0.20}}, PRO_GEBAEUDE, 12100,
         {{0, "Erdgeschoss", 2.50, 0.20}}},
        {"below a lower basement it stays negative", false, false, {{-2, -2.40, 0.30}}, PRO_GEBAEUDE, 12100,
         {{-1, "Keller", -2.40, 0.30}, {0, "Erdgeschoss", 2.40, 0.30}}},
        {"numbers are labels: the last storey counts", false, false, {{5, 3.0, 0.2}, {1, 2.5, 0.2}}, PRO_GEBAEUDE,
         12100, {{2, "Obergeschoss", 2.50, 0.20}}},
        {"sections into the current building", true, false, {{0, 2.75, 0.2}}, PRO_GESCHOSS, 12099,
         {{2, "Bauabschnitt 2", 0, 0}, {3, "Bauabschnitt 3", 0, 0}}},
        {"apartments", false, true, {{0, 2.75, 0.2}}, PRO_GESCHOSS, 12101,
         {{1, "Wohnung 1", 0, 0}, {2, "Wohnung 2", 0, 0}}},
        {"rooms into the hidden apartment", false, false, {{0, 2.75, 0.2}}, PRO_GESCHOSS, 12102,
         {{1, "Raum 1", 0, 0}, {2, "Raum 2", 0, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        prj.ResetData();
        building = prj.getCurGebaeude();
        ASSERT_NE(building, nullptr);
        prj.m_nModuleFlags = 4;
        prj.getAllgProdaten()->setUseBauabschnitte(row.sections);
        prj.getAllgProdaten()->setWohnungen(row.apartments ? 1 : 0);
        CProElement* current = building;
        // With no storeys listed the building stays bare, and the first command has to make the
        // hidden section as well.
        if (!row.storeys.empty()) {
            CProElement* section = add(building, PRO_BAUABSCHNITT, "Bauabschnitt 1");
            section->setNummer(1);
            // Hidden exactly when the project works without sections, the same state the command
            // itself would leave.
            section->SetFlag(PRO_FLAG_HIDDEN, !row.sections);
            for (const auto& [number, height, slab] : row.storeys) {
                auto* storey = static_cast<Geschoss*>(add(section, PRO_GESCHOSS, "vorhanden"));
                storey->setNummer(number);
                storey->setGeHoehe(height);
                storey->setDeDicke(slab);
                // For rows that start from a storey the selection ends on the last one listed; the
                // others keep the building selected.
                if (row.currentType == PRO_GESCHOSS) current = storey;
            }
        }
        host.current = current;
        // Read after the setup, so that only the inserts below are counted.
        const quint64 changes = prj.GetChangeCount();
        for (const Made& expected : row.made) {
            EXPECT_TRUE(ui(row.command)->enabled);
            // The selected element stays the same over all runs of a row; the numbers rise because
            // each run finds the elements made before it.
            CProElement* made = ElementCommands::Insert(prj, row.command, current);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->getNummer(), expected.number);
            EXPECT_EQ(made->GetName(), CString(expected.name));
            if (const auto* storey = dynamic_cast<const Geschoss*>(made)) {
                EXPECT_DOUBLE_EQ(storey->getGeHoehe(), expected.height);
                EXPECT_DOUBLE_EQ(storey->getDeDicke(), expected.slab);
            }
            // A storey is selected in this row, yet the new section goes directly below the
            // building.
            if (row.command == 12099) {
                EXPECT_EQ(made->GetParent(), building);
            }
        }
        // A run that also makes a hidden parent still counts once: two storeys in an empty
        // building raise the count by 2, not by 3.
        EXPECT_EQ(prj.GetChangeCount(), changes + row.made.size()) << "each insert marks the project once";
        // The hidden parents the commands made are numbered and named too, and made once.
        if (row.storeys.empty()) {
            // Exactly one section after two runs shows that the second run found the hidden one
            // and reused it.
            ASSERT_EQ(building->CountChildrenOfType(PRO_BAUABSCHNITT), 1);
            const CProElement* hidden = building->FindChildOfType(PRO_BAUABSCHNITT);
            EXPECT_TRUE(hidden->HasFlag(PRO_FLAG_HIDDEN));
            EXPECT_EQ(hidden->getNummer(), 1);
            EXPECT_EQ(hidden->GetName(), CString("Bauabschnitt 1"));
        }
        // The same for rooms: the storey gets one hidden apartment, and both rooms go into it.
        if (row.command == 12102) {
            ASSERT_EQ(current->CountChildrenOfType(PRO_WOHNUNG), 1);
            const CProElement* hidden = current->FindChildOfType(PRO_WOHNUNG);
            EXPECT_TRUE(hidden->HasFlag(PRO_FLAG_HIDDEN));
            EXPECT_EQ(hidden->getNummer(), 1);
            EXPECT_EQ(hidden->GetName(), CString("Wohnung 1"));
        }
    }
}

TEST_F(FrameCommandsTest, SectionsAndApartmentsSwitchByTheirSettings)
{
    prj.m_nModuleFlags = 4;
    CProElement* section = add(building, PRO_BAUABSCHNITT);
    CProElement* apartment = add(add(section, PRO_GESCHOSS), PRO_WOHNUNG);
    // Sections are off in a new project. The command flips the setting and, with it, the hidden
    // mark of the section already there.
    EXPECT_EQ(ui(12105)->check, 0);
    EXPECT_TRUE(commands.Execute(12105));
    EXPECT_EQ(ui(12105)->check, 1);
    EXPECT_FALSE(section->HasFlag(PRO_FLAG_HIDDEN));
    EXPECT_TRUE(commands.Execute(12105));
    EXPECT_TRUE(section->HasFlag(PRO_FLAG_HIDDEN));
    add(building, PRO_BAUABSCHNITT);
    EXPECT_FALSE(ui(12105)->enabled) << "two sections: no switching back";

    EXPECT_TRUE(commands.Execute(12106));
    EXPECT_EQ(prj.getAllgProdaten()->getWohnungen(), 1);
    // Switching apartments on shows the existing apartment; the next run hides it again and keeps
    // the element.
    EXPECT_FALSE(apartment->HasFlag(PRO_FLAG_HIDDEN));
    EXPECT_TRUE(commands.Execute(12106));
    EXPECT_TRUE(apartment->HasFlag(PRO_FLAG_HIDDEN));
    // The apartment value 2 changes nothing and leaves the entry disabled.
    prj.getAllgProdaten()->setWohnungen(2);
    EXPECT_FALSE(ui(12106)->enabled);
    // True means that the number belongs to the table, not that anything changed.
    EXPECT_TRUE(commands.Execute(12106));
    EXPECT_EQ(prj.getAllgProdaten()->getWohnungen(), 2);
}

// --- standard size --------------------------------------------------------------------------

TEST(FrameCommandsStandardSize, TheRectangleIsFittedToTheScreen)
{
    // The standard size is 1590 by 990 at (10, 10); a QRect given by two corners includes both, so
    // 10 to 1599 is 1590 wide. Where the screen is smaller, as 1280 by 720, the whole work area is
    // used. A screen that begins at 1920 moves the left edge there and keeps the size, and a bar
    // of 40 at the top moves the top edge to 40. An empty work area leaves the standard rectangle
    // unchanged.
    const struct {
        QRect workArea, expected;
    } rows[] = {
        {QRect(0, 0, 1920, 1080), QRect(QPoint(10, 10), QPoint(1599, 999))},
        {QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720)},
        {QRect(1920, 0, 1920, 1080), QRect(1920, 10, 1590, 990)},
        {QRect(0, 40, 1600, 1000), QRect(10, 40, 1590, 990)},
        {QRect(), QRect(QPoint(10, 10), QPoint(1599, 999))},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FrameCommands::StandardRect(row.workArea), row.expected) << row.workArea.width();
}

// --- CAD commands -----------------------------------------------------------------------------

TEST_F(FrameCommandsTest, WithoutACadProgramTheCadEntriesAreDisabledAndTheToolbarOnesSayNothingFound)
{
    for (UINT id : {30203u, 30209u, 12140u, 30211u, 30200u, 32803u, 32848u, 12224u, 32805u})
        EXPECT_FALSE(ui(id)->enabled) << id;
    EXPECT_EQ(ui(12109)->check, 0);
    CProElement* room = add(building, PRO_RAUM, "Bad");
    // The project remembers its current element by pin, so the commands can find the room without
    // any selection in the view.
    prj.SetCurrentPinel(room->GetPin());
    EXPECT_TRUE(commands.Execute(30232)); // quiet
    EXPECT_TRUE(host.ui.messages.empty());
    // 30231 and 30232 are run in the same situation; the difference is that 30231 tells the user
    // when nothing was found.
    EXPECT_TRUE(commands.Execute(30231));
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, CString("Kein zugeordnetes Element gefunden!"));
}

TEST_F(FrameCommandsTest, HandlesComeFromTheElementsKeysWithTheirFallbacks)
{
    CProElement* room = add(building, PRO_RAUM);
    CProElement* radiator = add(room, PRO_HEIZKOERPER);
    // This local hides the fixture's member of the same name; connectCad goes on using the member.
    CadCommands cad(prj, host);
    const struct {
        const char* what;
        CProElement* element;
        int draw3d;
        // The keys stored for the element before asking. The empty key is the element's own
        // handle, and LABEL is that of its label.
        std::vector<std::pair<const char*, const char*>> keys;
        // A radiator has its own keys for each drawing mode. In 2D its label "2B" goes before the
        // plain handle "2D". In 3D only RAD_3D counts: with RAD_2D and LABEL stored the result is
        // still empty.
        const char* expected;
    } rows[] = {
        {"own handle", room, 0, {{"", "1A"}, {"LABEL", "1B"}}, "1A"},
        {"label as fallback", room, 0, {{"LABEL", "1B"}}, "1B"},
        {"none", room, 0, {}, ""},
        {"radiator 2D", radiator, 0, {{"RAD_2D", "2A"}, {"RAD_2D_LABEL", "2B"}, {"RAD_3D", "2C"}}, "2A"},
        {"radiator 2D label", radiator, 0, {{"RAD_2D_LABEL", "2B"}, {"", "2D"}}, "2B"},
        {"radiator 3D", radiator, 1, {{"RAD_2D", "2A"}, {"RAD_3D", "2C"}}, "2C"},
        {"radiator 3D without one", radiator, 1, {{"RAD_2D", "2A"}, {"LABEL", "2E"}}, ""},
    };
    for (const auto& row : rows) {
        // Handles stay stored per element, so without clearing, the keys of one row would answer
        // for the next.
        CCadBuddy::Clear();
        prj.Konfig().acDraw3d = row.draw3d;
        for (const auto& [key, handle] : row.keys) CCadBuddy::setId(row.element, key, handle);
        EXPECT_EQ(cad.HandleOf(row.element), CString(row.expected)) << row.what;
    }
}

TEST_F(FrameCommandsTest, ShowingAnElementFallsBackFromShowToZoomToTheBaseZoom)
{
    CProElement* room = add(building, PRO_RAUM, "Bad");
    CCadBuddy::setId(room, "", "AB12");
    prj.SetCurrentPinel(room->GetPin());
    const struct {
        const char* what;
        // The functions the CAD side claims to have. A function that is missing here must not be
        // called, even if an answer is prepared for it.
        std::vector<CString> offered;
        // The functions that really answer. One that is offered but not listed here stays silent
        // and triggers the next fallback.
        std::vector<const char*> answering;
        bool zoom;
        // The complete list of requests in order. A silent "VexoShowElements" is followed by
        // "VexoZoomElements" with the same handle, and after an answer nothing more is sent.
        std::vector<CString> calls;
        bool answered;
    } rows[] = {
        {"show answers", {"VexoShowElements", "VexoZoomElements"}, {"VexoShowElements"}, false,
         {"VexoShowElements AB12"}, true},
        {"show silent, zoom answers", {"VexoShowElements", "VexoZoomElements"}, {"VexoZoomElements"}, false,
         {"VexoShowElements AB12", "VexoZoomElements AB12"}, true},
        {"zoom asked", {"VexoShowElements", "VexoZoomElements"}, {"VexoShowElements", "VexoZoomElements"}, true,
         {"VexoZoomElements AB12"}, true},
        {"only the base zoom", {"BaseZoomEntities"}, {"BaseZoomEntities"}, false, {"BaseZoomEntities AB12"}, true},
        {"nothing offered", {}, {"VexoShowElements"}, false, {}, false},
    };
    CadCommands cad(prj, host);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::map<CString, std::shared_ptr<CProNodeBase>> answers;
        for (const char* name : row.answering) answers[name] = answer("eOk");
        connectCad(row.offered, answers);
        // The recorded requests and messages add up over the rows, so both are emptied before each
        // call.
        called.clear();
        host.ui.messages.clear();
        EXPECT_EQ(cad.ShowCurrentElement(row.zoom, false), row.answered);
        EXPECT_EQ(called, row.calls);
        // The user hears of it once, and only when none of the tries was answered.
        EXPECT_EQ(host.ui.messages.size(), row.answered ? 0u : 1u);
    }
}

TEST_F(FrameCommandsTest, ARoomSegmentShowsTheHeatingSurfacesThatNameIt)
{
    CProElement* room = add(building, PRO_RAUM);
    CProElement* segment = add(room, 12, "Segment A");
    CProElement* mine = add(room, 6);
    // Text 1 of a heating surface names its segment. This name alone ties the two together; both
    // are simply children of the same room.
    mine->SetText("Segment A", 1);
    CProElement* other = add(room, 6);
    other->SetText("Segment B", 1);
    CCadBuddy::setId(segment, "", "S1");
    CCadBuddy::setId(mine, "", "H1");
    CCadBuddy::setId(other, "", "H2");
    connectCad({"VexoShowRoomSegmentTypeUsage"}, {{"VexoShowRoomSegmentTypeUsage", answer("eOk")}});
    // The view's selection comes before the project's current element, except with the focus in the tree.
    host.viewSelected = segment;
    prj.SetCurrentPinel(room->GetPin());
    CadCommands cad(prj, host);
    EXPECT_TRUE(cad.ShowCurrentElement(false, true));
    // The segment's handle comes first, then the surface with the matching text. H2 belongs to
    // "Segment B" and is left out.
    EXPECT_EQ(called, std::vector<CString>{"VexoShowRoomSegmentTypeUsage S1,H1"});
    // With the focus in the tree the room becomes the element to show, although the view still has
    // the segment selected. It has no handle, so the CAD program is not asked at all.
    host.focusInTree = true;
    called.clear();
    EXPECT_FALSE(cad.ShowCurrentElement(false, true)) << "the room has no handle";
    EXPECT_TRUE(called.empty());
}

struct FindRow {
    const char* what;
    int type;
    // Decides under which key the test stores the handle: the empty key for the element itself,
    // LABEL for its label.
    bool strict;      // the handle is the element's own, else its label's
    bool withSection; // the current building has a building section
    DWORD flags;
    UINT currentModule;
    // For a surface picked itself, the module depends on the mark and on the module in use. Marked
    // gives 129 when 129 is open and 128 otherwise; unmarked gives 768 when 768 is open and 64
    // otherwise. Picked by its label it gives 128.
    UINT module;      // selected with, 0 when not selected
    // The line expected on the output page. Empty means that nothing is expected there, so no line
    // with an empty text may appear either.
    const char* comment;
    bool notFound;
};

TEST_F(FrameCommandsTest, FindingACadElementSelectsItWithTheModuleOfItsType)
{
    const FindRow rows[] = {
        {"marked surface in 129", 6, true, false, PRO_FLAG_MARKED, 129, 129, "", false},
        {"marked surface elsewhere", 6, true, false, PRO_FLAG_MARKED, 16, 128, "", false},
        {"surface in 768", 6, true, false, 0, 768, 768, "", false},
        {"surface elsewhere", 6, true, false, 0, 16, 64, "", false},
        {"distributor", 9, true, false, 0, 16, 128, "", false},
        {"radiator", PRO_HEIZKOERPER, true, false, 0, 16, 96, "", false},
        {"heating element", 5504, true, false, 0, 16, 128, "", false},
        {"other type", PRO_RAUM, true, false, 0, 16, 0, "", false},
        {"label of a room with sections", PRO_RAUM, false, true, 0, 16, 16, "", false},
        {"label of a room without sections", PRO_RAUM, false, false, 0, 16, 0, "", true},
        {"label of a radiator", PRO_HEIZKOERPER, false, true, 0, 16, 96, "Heizkörper gefunden", false},
        {"label of a surface", 6, false, true, 0, 16, 128, "Heizfläche/Heizkreis gefunden", false},
        {"label of a distributor", 9, false, false, 0, 16, 129, "Verteiler 7 gefunden", false},
        {"label of the second distributor type", 10, false, false, 0, 16, 129, "Verteiler 7 gefunden", false},
        {"label of another type", 8, false, true, 0, 16, 0, "", true},
    };
    // Lives outside the loops and collects the prompts of all rows, to be counted once at the end.
    std::vector<CString> prompts;
    // Both ways of picking must lead to the same selection, so the whole table runs once with the
    // CAD side's own pick and once with the prompt.
    for (bool byPrompt : {false, true})
    for (const FindRow& row : rows) {
        SCOPED_TRACE(row.what);
        SCOPED_TRACE(byPrompt ? "picked at the prompt" : "picked by the CAD side");
        prj.ResetData();
        CCadBuddy::Clear();
        CAusgabePage::DeleteContents();
        host.ui.messages.clear();
        building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE);
        prj.setCurGebaeude(building);
        // Without a section the room hangs directly below the building. A label on a room then
        // finds nothing, while with a section it selects module 16.
        CProElement* parent = row.withSection ? add(building, PRO_BAUABSCHNITT) : building;
        CProElement* owner = add(parent, PRO_RAUM, "Bad");
        CProElement* found = add(owner, row.type);
        found->SetFlags(row.flags);
        // The number shows up again in the message "Verteiler 7 gefunden".
        found->setNummer(7);
        found->LinkTo(owner);
        // The same handle "F00D" is used in each row; the key decides whether the lookup finds the
        // element itself or only its label.
        CCadBuddy::setId(found, row.strict ? "" : "LABEL", "F00D");
        // Switched on beforehand so that the check at the end can tell a restored setting from one
        // that was simply off.
        prj.getAllgProdaten()->setZeigeElementInCAD(true);
        host.moduleId = row.currentModule;
        std::vector<CAusgabePageHelper> selected;
        // Stands for the window that would follow the selection. It keeps a copy of each step, so
        // that the number of steps can be checked as well.
        kivSetSelectHandler([&](const CAusgabePageHelper& step) {
            selected.push_back(step);
            return TRUE;
        });
        if (byPrompt) {
            // Connected but offering nothing: this makes the command fall back to the prompt.
            connectCad({});
            CUseAdsFunktion::SetPicker([&](const CString& prompt) {
                prompts.push_back(prompt);
                return std::optional<CUseAdsFunktion::PickedEntity>({"INSERT", "F00D", "HZG", {0, 0, 0}});
            });
        } else {
            // The answer holds the handle and, after a colon, a further part; the lookup has to
            // work with "F00D" alone.
            connectCad({"VexoSelectElement"}, {{"VexoSelectElement", answer("F00D:1")}});
        }
        CadCommands(prj, host).FindElement();
        EXPECT_EQ(called.empty(), byPrompt) << "the CAD side's pick is asked only when it offers one";
        // Emptied here, inside the row, because the check above asks whether this one command sent
        // a request.
        called.clear();
        if (row.notFound) {
            EXPECT_TRUE(selected.empty());
            ASSERT_EQ(host.ui.messages.size(), 1u);
            EXPECT_EQ(host.ui.messages[0].text, CString(CadCommands::NotFoundText));
        } else {
            ASSERT_EQ(selected.size(), 1u);
            EXPECT_EQ(selected[0].m_nModulId, row.module);
            // A radiator picked itself is the exception: the room is selected and the radiator
            // travels along as extra information. Picked by its label, the radiator is selected
            // directly.
            const bool radiatorStrict = row.type == PRO_HEIZKOERPER && row.strict;
            EXPECT_EQ(selected[0].m_nPin, radiatorStrict ? owner->GetPin() : found->GetPin());
            if (radiatorStrict) {
                // The extra information carries the radiator's pin, without which the room's view
                // could not know which radiator was meant.
                auto* radiator = dynamic_cast<CadFoundRadiator*>(selected[0].GetInfo());
                ASSERT_NE(radiator, nullptr);
                EXPECT_EQ(radiator->radiatorPin, found->GetPin());
            }
            EXPECT_TRUE(host.ui.messages.empty());
        }
        const bool comment = *row.comment != 0;
        bool printed = false;
        // Searches all lines, since the position of the comment on the page does not matter here.
        for (int i = 0; i < CAusgabePage::GetLineCount(); ++i)
            printed |= CAusgabePage::GetLine(i)->m_strText == CString(row.comment);
        EXPECT_EQ(printed, comment);
        // The setting is back as it was; only a loose lookup counts as a pick.
        EXPECT_TRUE(prj.getAllgProdaten()->getZeigeElementInCAD());
        EXPECT_EQ(prj.getAllgProdaten()->getPickWasCalled(), !row.strict);
        // The handler writes into the vector of this round, so it is removed before that vector is
        // destroyed.
        kivSetSelectHandler(nullptr);
    }
    // One prompt per row of the second pass and none in the first. The size check also makes the
    // access to the first entry below valid.
    ASSERT_EQ(prompts.size(), std::size(rows));
    EXPECT_EQ(prompts[0], CString(CadCommands::PickPrompt));
}

TEST_F(FrameCommandsTest, FindingWithNothingPickedRestoresTheSettingAndSaysNothing)
{
    using Pick = std::optional<CUseAdsFunktion::PickedEntity>;
    const struct {
        const char* what;
        bool offered; // the CAD side picks itself
        Pick pick;    // else what the user picks at the prompt
    } rows[] = {
        {"the CAD side's pick gives no handle", true, std::nullopt},
        {"the prompt cancelled", false, std::nullopt},
        {"an entity without a handle", false, Pick({"LINE", "", "0", {0, 0, 0}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        prj.getAllgProdaten()->setZeigeElementInCAD(true);
        // An empty code in the answer means that the user ended the pick on the CAD side without
        // choosing anything.
        if (row.offered) connectCad({"VexoSelectElement"}, {{"VexoSelectElement", answer("")}});
        else connectCad({});
        CUseAdsFunktion::SetPicker([&](const CString&) { return row.pick; });
        CadCommands(prj, host).FindElement();
        // Cancelling is not a failed search, so the "not found" message must stay away, unlike in
        // the test above.
        EXPECT_TRUE(host.ui.messages.empty());
        EXPECT_TRUE(prj.getAllgProdaten()->getZeigeElementInCAD());
        // The lookup by label was never reached, so the pick is not counted.
        EXPECT_FALSE(prj.getAllgProdaten()->getPickWasCalled());
    }
}

TEST_F(FrameCommandsTest, StoreyTableRebuildAndRoomLabelsReachTheCadProgram)
{
    CProElement* section = add(building, PRO_BAUABSCHNITT, "BA 1");
    CProElement* room = add(add(section, PRO_GESCHOSS, "EG"), PRO_RAUM, "Bad");
    prj.setCurGebaeude(building);
    // The reply the CAD side would give: one child per element, named by its pin, with the handle
    // of the element and that of its label as attributes.
    auto map = std::make_shared<CProNodeBase>(CString("Map"));
    CProNodeBase* entry = map->AddChild(CString::Formatted("%d", room->GetPin()));
    entry->AddAttr("Handle", CString("R1"));
    entry->AddAttr("LABEL", CString("R2"));
    map->AddChild(CString("999999"))->AddAttr("Handle", CString("XX")); // no such element
    connectCad({"VexoSetGeschosse", "VexoGetPinAndHandle"},
               {{"VexoSetGeschosse", answer("eOk")}, {"VexoGetPinAndHandle", map}});
    CadCommands cad(prj, host);

    EXPECT_TRUE(ui(32803)->enabled);
    EXPECT_TRUE(cad.SendStoreyTable());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(called.empty());
    EXPECT_TRUE(called.back().ToQString().startsWith("VexoSetGeschosse ")) << called.back();

    EXPECT_TRUE(ui(32848)->enabled);
    // Counts the handles taken over, not the elements: R1 and R2 of the room make 2. The entry
    // with the unknown pin adds nothing.
    EXPECT_EQ(cad.RebuildAssignment(), 2);
    EXPECT_EQ(CCadBuddy::getId(room, ""), CString("R1"));
    // The last argument selects the strict lookup. With 0 the label's handle leads to the room;
    // with 1 only the element's own handle would.
    EXPECT_EQ(CCadBuddy::getProEl("R2", 0, 0), room);
    EXPECT_EQ(CCadBuddy::getProEl("R2", 0, 1), nullptr) << "a label is not the element's own handle";

    prj.Konfig().acRaumBeschriftungBlock = "Stempel";
    prj.Konfig().acRaumBeschriftungFarbe = "3";
    prj.Konfig().acRaumBeschriftungLayer = "A_RAUM";
    EXPECT_TRUE(cad.WriteRoomLabels());
    const auto& vars = CTorvekVarsExt::Variables();
    // The block name from the settings is completed to a path below the program's root, with the
    // extension added. Colour and layer are handed over as they are.
    EXPECT_EQ(vars.at("RAUMBESCHRIFTUNGS_BLOCK"), kivGetRootPath() + "User-Standards\\Labels\\Stempel.DWG");
    EXPECT_EQ(vars.at("RAUMBESCHRIFTUNGS_FARBE"), CString("3"));
    EXPECT_EQ(vars.at("RAUMBESCHRIFTUNGS_LAYER"), CString("A_RAUM"));

    // Without "VexoGetPinAndHandle" on the CAD side the rebuild entry is disabled.
    connectCad({"VexoSetGeschosse"});
    EXPECT_FALSE(ui(32848)->enabled);
}

TEST_F(FrameCommandsTest, LabelsGoByTheElementsKindAndTheUpdateHandsOverTheBranch)
{
    CProElement* section = add(building, PRO_BAUABSCHNITT, "BA 1");
    CProElement* storey = add(section, PRO_GESCHOSS, "EG");
    CProElement* apartment = add(storey, PRO_WOHNUNG, "W 1");
    CProElement* room = add(apartment, PRO_RAUM, "Bad");
    // The room gets no handle on purpose. That shows up later, when the branch of the storey is
    // handed over without it.
    CCadBuddy::setId(section, "", "2A");
    CCadBuddy::setId(storey, "", "3A");
    CCadBuddy::setId(apartment, "", "4A");
    // A successful labelling returns the handle of the new label in RetVal, next to the result
    // code.
    std::shared_ptr<CProNodeBase> label = answer("eOk");
    label->AddAttr("RetVal", CString("1F1"));
    connectCad({"VexoLabelElement", "VexoUpdateElements"},
               {{"VexoLabelElement", label}, {"VexoUpdateElements", answer("eOk")}});
    // One of the fields from which labelling is allowed; without it the entry would be disabled in
    // each row.
    host.focusedControl = 30011;
    const struct {
        const char* what;
        CProElement* element;
        std::vector<CString> calls;
        const char* message; // "" for none
    } rows[] = {
        {"section", section, {"VexoLabelElement 2A"}, ""},
        {"storey", storey, {"VexoLabelElement 3A"}, ""},
        {"apartment", apartment, {"VexoLabelElement 4A"}, ""},
        {"room", room, {}, CadCommands::NotLabelledText},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        called.clear();
        host.ui.messages.clear();
        host.current = row.element;
        // Enabled for the room too: the menu state does not look at the kind of element, and the
        // refusal comes when the command runs.
        ASSERT_TRUE(ui(30203)->enabled);
        EXPECT_TRUE(commands.Execute(30203));
        EXPECT_EQ(called, row.calls);
        // The label's handle is stored under LABEL beside the element's own handle. For the room
        // nothing was sent, so nothing is stored.
        EXPECT_EQ(CCadBuddy::getId(row.element, "LABEL"), CString(*row.message ? "" : "1F1"));
        ASSERT_EQ(host.ui.messages.size(), *row.message ? 1u : 0u);
        if (*row.message) {
            EXPECT_EQ(host.ui.messages[0].text, CString(row.message));
        }
    }

    // A refusal of the CAD program is said; the label kept is the one before.
    connectCad({"VexoLabelElement"}, {{"VexoLabelElement", answer("eLocked")}});
    host.current = storey;
    EXPECT_TRUE(commands.Execute(30203));
    // The second message: the first is still there from the room, the last row of the loop above.
    ASSERT_EQ(host.ui.messages.size(), 2u);
    EXPECT_EQ(host.ui.messages[1].text, CString("Das Element konnte in der Zeichnung nicht beschriftet werden.\n"
                                                "Das CAD-Programm meldet: eLocked"));
    // 1F1 is the handle stored by the earlier, successful run. A refused labelling must not
    // overwrite or delete it.
    EXPECT_EQ(CCadBuddy::getId(storey, "LABEL"), CString("1F1"));

    // Only from the label fields, and only with the CAD configuration.
    host.focusedControl = 30013;
    EXPECT_FALSE(ui(30203)->enabled);
    host.focusedControl = 30012;
    kivSetVersionFlags(0, 0);
    called.clear();
    // The number is still known and the call returns true, but nothing reaches the CAD program.
    EXPECT_TRUE(commands.Execute(30203));
    EXPECT_TRUE(called.empty());
    kivSetVersionFlags(0, 1);

    // The update hands the storey with its branch to the drawing, then the view reloads.
    connectCad({"VexoUpdateElements"}, {{"VexoUpdateElements", answer("eOk")}});
    host.reloads = 0;
    ASSERT_TRUE(ui(30209)->enabled);
    EXPECT_TRUE(commands.Execute(30209));
    // The selected storey comes first, then what lies below it. The section above is not included,
    // and the room has no handle to send.
    EXPECT_EQ(called, std::vector<CString>{"VexoUpdateElements 3A,4A"});
    EXPECT_EQ(host.reloads, 1);
    host.overview = true;
    EXPECT_FALSE(ui(30209)->enabled) << "not over the module overview";
}

TEST_F(FrameCommandsTest, TheConnectionToggleConnectsAndDisconnectsClearingTheCadSettings)
{
    connectCad({});
    EXPECT_EQ(ui(12109)->check, 0);
    kivSetVersionFlags(0, 0);
    // Without the CAD configuration the toggle leaves the connection alone, although a program is
    // ready to answer.
    EXPECT_TRUE(commands.Execute(12109));
    EXPECT_EQ(ui(12109)->check, 0) << "only with the CAD configuration";
    kivSetVersionFlags(0, 1);
    EXPECT_TRUE(commands.Execute(12109));
    EXPECT_EQ(ui(12109)->check, 1);
    // Both settings make sense only while connected. They are switched on here so that
    // disconnecting can be seen to clear them.
    prj.getAllgProdaten()->setZeigeElementInCAD(true);
    prj.getAllgProdaten()->setZoomElementInCAD(true);
    EXPECT_TRUE(commands.Execute(12109));
    EXPECT_EQ(ui(12109)->check, 0);
    EXPECT_FALSE(prj.getAllgProdaten()->getZeigeElementInCAD());
    EXPECT_FALSE(prj.getAllgProdaten()->istZoomFunktion());
    // One reload per call, so the refused first call counts as well: three calls, three reloads.
    EXPECT_EQ(host.reloads, 3);
}

// --- outside programs, exports, material file -------------------------------------------------

TEST_F(FrameCommandsTest, OutsideExportsSayTheyAreNotAvailableAndStayEnabled)
{
    for (UINT id : {32864u, 12206u}) {
        host.ui.messages.clear();
        // The entry stays enabled so that the user can choose it and be told why nothing is
        // exported.
        EXPECT_TRUE(ui(id)->enabled);
        EXPECT_TRUE(commands.Execute(id));
        ASSERT_EQ(host.ui.messages.size(), 1u) << id;
        EXPECT_EQ(host.ui.messages[0].text, CString(FrameCommands::ExportUnavailableText));
    }
}

TEST_F(FrameCommandsTest, OutsideProgramsStartOnlyFromExistingAbsolutePathsWithArgumentLists)
{
    std::vector<QStringList> started;
    // Takes the place of the real process start. Program and arguments arrive separately, so a
    // path with blanks needs no quoting and no shell is involved.
    ProgramStarter::SetLauncher([&](const QString& program, const QStringList& arguments) {
        started.push_back(QStringList{program} + arguments);
        return true;
    });
    // A file in the support folder, where a configured name without a path is looked up.
    const QString tool = kivGetSupportPath().ToQString() + "/fernwartung";
    ASSERT_TRUE(QDir().mkpath(kivGetSupportPath().ToQString()));
    const QString common = CRegUtil::getCommonRegPath().ToQString();

    // A bare name on the search path is never taken.
    CRegUtil::writeString(CString(common), "RemoteSupportTool", "sh");
    EXPECT_TRUE(commands.Execute(32857));
    // "sh" exists on the search path of practically any Unix system, which makes it a good check
    // that this path is not consulted.
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, CString("Das Fernwartungsprogramm sh wurde nicht gefunden."));

    QFile file(tool);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The file has to be executable to count as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same kind of bare name as before, but now a file of that name lies in the support
    // folder, so it is started with its full path.
    CRegUtil::writeString(CString(common), "RemoteSupportTool", "fernwartung");
    EXPECT_TRUE(commands.Execute(32857));
    ASSERT_EQ(started.size(), 1u);
    // The started path is normalised, so the expected one is too; a doubled slash from joining the
    // folder and the name would otherwise differ.
    EXPECT_EQ(started[0], QStringList{QDir::cleanPath(tool)});

    // The updater gets "/Manufacturer" and "Torvek" as two arguments; a relative path is refused.
    CRegUtil::writeString(CString(common), "OnlineUpdate2k", "updater");
    EXPECT_TRUE(commands.Execute(12209));
    // Still 1: the refused updater was not started, and the user gets a message instead.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(host.ui.messages.back().text, CString(FrameCommands::OnlineUpdateFailedText));
    CRegUtil::writeString(CString(common), "OnlineUpdate2k", CString(tool));
    EXPECT_TRUE(commands.Execute(12209));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], (QStringList{tool, "/Manufacturer", "Torvek"}));

    // The project manager gets the document's path; without one configured nothing happens.
    const size_t before = host.ui.messages.size();
    EXPECT_TRUE(commands.Execute(12208));
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(host.ui.messages.size(), before);
    CRegUtil::writeString(CString(common), "Projektverwaltung", CString(tool));
    EXPECT_TRUE(commands.Execute(12208));
    ASSERT_EQ(started.size(), 3u);
    // The path is the one the host reports for the open document, passed as a single argument.
    EXPECT_EQ(started[2], (QStringList{tool, "/home/planer/Haus.pro"}));
}

// A module with two invented material lines, chosen so that a separator, quotes and empty columns
// all occur in the file.
class MaterialModule : public CKivExtensionModule {
public:
    MaterialModule() : CKivExtensionModule(700) {}
    bool ExportMaterials(bool checkOnly) override
    {
        // The menu asks with checkOnly set whether there is anything to export. This must not add
        // lines, otherwise opening the menu would fill the lists.
        if (checkOnly) return true;
        // Sets lot, trade and title for the lines that follow; the file repeats them in front of
        // each line.
        CStListeManager::BeginLosGewTitel("Los 1", "Heizung", "Heizkörper; Ventile");
        CStListeManager::AddByStr(2.5, "Ventil", "DN 15", "Zoll \"1/2\"", "", "");
        CStListeManager::AddByStr(12, "Rohr", "", "", "", "m");
        return true;
    }
};

TEST_F(FrameCommandsTest, TheMaterialFileHoldsTheModulesListsSeparatedBySemicolons)
{
    EXPECT_FALSE(ui(12134)->enabled) << "no module exports materials";
    MaterialModule module;
    // The project keeps the address of a local object, so the module has to be removed before this
    // test returns.
    prj.addModule(&module);
    EXPECT_TRUE(ui(12134)->enabled);
    host.saveAnswer = CString(home.path() + "/Material.csv");
    EXPECT_TRUE(commands.Execute(12134));
    QFile file(home.path() + "/Material.csv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A field is quoted when it contains a semicolon or a quote, and inner quotes are doubled:
    // Zoll "1/2" becomes "Zoll ""1/2""". Empty texts keep their separators, so each line has nine
    // columns. Quantities use a point and no padding: 2.5 and 12.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Los;Gewerk;Titel;Menge;Text 1;Text 2;Text 3;Text 4;Text 5\n"
                             "Los 1;Heizung;\"Heizkörper; Ventile\";2.5;Ventil;DN 15;\"Zoll \"\"1/2\"\"\";;\n"
                             "Los 1;Heizung;\"Heizkörper; Ventile\";12;Rohr;;;;m\n"));
    // An unwritable place: the message, nothing written.
    host.saveAnswer = CString(home.path() + "/fehlt/Material.csv");
    EXPECT_TRUE(commands.Execute(12134));
    // Exactly one message: the successful export before it was silent.
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].icon, ShellUi::Icon::Error);
    EXPECT_FALSE(QFile::exists(home.path() + "/fehlt/Material.csv"));
    prj.removeModule(prj.getFirstModule());
}

TEST_F(FrameCommandsTest, TheComponentExchangeListsSurfacesWithoutAComponentBreadthFirst)
{
    CProElement* components = prj.getBauteilRootItem();
    CProElement* named = add(components, 4600, "Platte 22");
    CProElement* unnamed = add(components, 4600, "");
    CProElement* room = add(building, PRO_RAUM, "Bad");
    CProElement* a = add(room, 6);
    // The radiator holding this surface is created before the last two surfaces of the room. A
    // depth-first walk would list it second; breadth-first puts it last.
    CProElement* deep = add(add(room, PRO_HEIZKOERPER), 6);
    CProElement* withComponent = add(room, 6);
    // A link to a component with a name takes the surface off the list.
    withComponent->LinkTo(named);
    CProElement* emptyComponent = add(room, 6);
    // A component with an empty name counts as none, so this surface stays on the list.
    emptyComponent->LinkTo(unnamed);
    EXPECT_EQ(FrameCommands::SurfacesWithoutComponent(building),
              (std::vector<CProElement*>{a, emptyComponent, deep}));
    host.current = room;
    // The dialog reports a change, which is what brings about the one reload checked at the end.
    host.dialogChanges = true;
    EXPECT_TRUE(commands.Execute(1433));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(host.dialogs[0].ToQString().endsWith(": Bad ")) << host.dialogs[0];
    EXPECT_EQ(host.reloads, 1);
}

TEST_F(FrameCommandsTest, SmallSwitchesToggleTheirSettings)
{
    host.errorSound = false;
    EXPECT_TRUE(commands.Execute(4117));
    EXPECT_EQ(ui(4117)->check, 1);
    EXPECT_FALSE(ui(12223)->enabled);
    // The entry that resets hints is enabled only while at least one hint is ticked away.
    CHinweisMsg::SetChecked("Hinweis 1");
    EXPECT_TRUE(ui(12223)->enabled);
    EXPECT_TRUE(commands.Execute(12223));
    EXPECT_FALSE(CHinweisMsg::HasChecked());
    // The four drawing units exclude each other. The numbers of the commands do not follow those
    // of the units: 12112 sets 3, 12114 sets 0.
    const struct {
        UINT id;
        int unit;
    } units[] = {{12112, 3}, {12113, 2}, {12114, 0}, {12115, 1}};
    for (const auto& row : units) {
        EXPECT_TRUE(commands.Execute(row.id));
        EXPECT_EQ(prj.Konfig().acEinheit, row.unit) << row.id;
        // After each choice all four marks are read, so a mark left on the previous unit would be
        // noticed.
        for (const auto& other : units) EXPECT_EQ(ui(other.id)->check, other.id == row.id ? 1 : 0);
    }
    // The unit group switches where the views read it, both ways.
    CEinheiten::setEinheitsGruppe(FALSE);
    EXPECT_TRUE(commands.Execute(12216));
    EXPECT_EQ(ui(12216)->check, 1);
    EXPECT_TRUE(CEinheiten::getEinheitsGruppe());
    // Switching the group refreshes all views, since the shown values depend on it.
    EXPECT_EQ(host.allViews, 1);
    EXPECT_TRUE(commands.Execute(12216));
    EXPECT_FALSE(CEinheiten::getEinheitsGruppe());
    EXPECT_EQ(ui(12216)->check, 0);
    EXPECT_TRUE(commands.Execute(12216));
    EXPECT_TRUE(commands.Execute(1436));
    EXPECT_TRUE(host.restoreTab);
    EXPECT_TRUE(commands.Execute(12111));
    // The host's work area of 1920 by 1080 has room for the standard rectangle, so it is placed
    // unchanged.
    EXPECT_EQ(host.placed, QRect(QPoint(10, 10), QPoint(1599, 999)));
    // Suspending the calculation, then resuming it runs the messages.
    EXPECT_TRUE(commands.Execute(12116));
    EXPECT_EQ(ui(12116)->check, 1);
    EXPECT_TRUE(commands.Execute(12116));
    EXPECT_EQ(ui(12116)->check, 0);
    // Resuming runs the messages. With no errors found, the output page switches to its tab 1.
    EXPECT_EQ(host.outputTab, 1) << "no messages: the output page's tab 1";
}

// An extension that notes, while it calculates, whether the page shows every error, and prints some.
class NotingElex : public CProElex {
public:
    NotingElex() : CProElex(CString("Melder"), 702) {}
    // The id 702 ties the extension to the module of the test below.
    bool QueryTrueDefault() override { return true; }
    bool phaseCalculate(int phase) override
    {
        // Records in one phase only; otherwise each run would add several entries and print its
        // errors more than once.
        if (phase != 1) return true;
        seenAll().push_back(CAusgabePage::IsAllErrorsPrintEnabled());
        for (int i = 0; i < errors(); ++i) CAusgabePage::PrintError(GetElement(), 0, 702, CString("Fehler"), 0);
        return true;
    }
    // Static, because the project creates the instances through a factory and the test has no
    // pointer to them.
    static std::vector<bool>& seenAll()
    {
        static std::vector<bool> seen;
        return seen;
    }
    // The number of errors to print, set by the test before each run.
    static int& errors()
    {
        static int n = 0;
        return n;
    }
};

TEST_F(FrameCommandsTest, TheMessagesRunTheWholeCalculationAndAllMessagesShowsEveryError)
{
    CKivExtensionModule module(702);
    CKivModuleItem item("Melder", 702);
    prj.addModule(&module);
    prj.DefKivModule(&item);
    prj.activateModule(702, true);
    // With this factory the building gets the extension, which is how the test looks into the
    // middle of a calculation.
    prj.DefProElementElex(PRO_GEBAEUDE, [] { return new NotingElex; });
    NotingElex::seenAll().clear();
    struct Row {
        UINT id;
        int errors;
        bool allDuringRun;
        int outputTab; // -1: left as it was
    };
    // The first run finds no errors and switches to tab 1. The second shows all errors while it
    // runs and leaves the tab alone, because there are two. The third proves that the "all"
    // setting of the second has not stayed on.
    for (const Row& row : {Row{12107, 0, false, 1}, Row{12139, 2, true, -1}, Row{12107, 2, false, -1}}) {
        NotingElex::errors() = row.errors;
        host.outputTab = -1;
        const int reloads = host.reloads;
        prj.StopCalculation(); // asked for earlier: the messages run anyway
        EXPECT_TRUE(commands.Execute(row.id));
        // Fatal, since back() below needs an entry; an empty list means that no calculation took
        // place.
        ASSERT_FALSE(NotingElex::seenAll().empty()) << row.id;
        EXPECT_EQ(NotingElex::seenAll().back(), row.allDuringRun) << row.id;
        NotingElex::seenAll().clear();
        // The stop requested above is lifted by the command and stays lifted.
        EXPECT_FALSE(prj.IsCalculationStopped()) << row.id;
        EXPECT_FALSE(CAusgabePage::IsAllErrorsPrintEnabled()) << "only during the run";
        EXPECT_FALSE(CAusgabePage::IsCheckOpen());
        // Each run starts with an empty page: the third row gives 2, not 4 with those of the
        // second.
        EXPECT_EQ(CAusgabePage::GetErrorCount(), row.errors);
        EXPECT_EQ(host.outputTab, row.outputTab) << row.id;
        EXPECT_EQ(host.reloads, reloads + 1);
        EXPECT_EQ(host.waitDepth, 0);
    }
    // A view that keeps its data stops the command before anything runs.
    host.commits = false;
    EXPECT_TRUE(commands.Execute(12139));
    // The list was emptied after the last row, so an entry here would come from the command that
    // should have stopped.
    EXPECT_TRUE(NotingElex::seenAll().empty());
    for (POSITION pos = prj.getFirstModule(); pos;) {
        const POSITION at = pos;
        // The position was advanced before the removal, so the loop can go on. The module is found
        // by its address, and it must go before the local object does.
        if (prj.getNextModule(pos) == &module) prj.removeModule(at);
    }
}

TEST_F(FrameCommandsTest, ShowingTheRestoreTabListsTheProjectFilesWhenNoAutosaveCopyExists)
{
    const QString folder = home.path() + "/Projekte/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Allows numbered copies of the project file beside it, of which the test makes one by hand.
    prj.getAllgProdaten()->setMaxAnzahlSicherungskopien(3);
    // Writing the project first also settles its folder. The names expected below come from this
    // file, not from the path the host reports.
    ASSERT_TRUE(prj.WriteToFile(CString(folder + "Haus.pro")));
    ASSERT_TRUE(QFile::copy(folder + "Haus.pro", folder + "Haus.0001.pro"));
    CProElement* root = prj.getAutoSaveRootItem();
    EXPECT_TRUE(commands.Execute(1436));
    EXPECT_TRUE(host.restoreTab);
    ASSERT_EQ(root->GetChildCount(), 2);
    // The project file itself comes first, its numbered copy after it.
    EXPECT_EQ(root->GetChild(0)->GetName(), CString(folder + "Haus.pro"));
    EXPECT_EQ(root->GetChild(1)->GetName(), CString(folder + "Haus.0001.pro"));
    EXPECT_EQ(host.waitDepth, 0);
    // Hidden and shown again: the list is there and stays as it is.
    EXPECT_TRUE(commands.Execute(1436));
    EXPECT_FALSE(host.restoreTab);
    // The file disappears while the tab is hidden. The list still has both entries afterwards, so
    // it was kept and not read again.
    QFile::remove(folder + "Haus.0001.pro");
    EXPECT_TRUE(commands.Execute(1436));
    EXPECT_EQ(root->GetChildCount(), 2);
}

TEST_F(FrameCommandsTest, TheMenuTermsAreTheProjectsPrintNames)
{
    EXPECT_TRUE(ui(12324)->enabled);
    EXPECT_TRUE(commands.Execute(12324));
    // The '&' marks the access key in the menu and stands in front of the project's own term.
    EXPECT_EQ(host.menuTerms, std::vector<CString>{"&Bauabschnitte|&Wohnungen"});
}

TEST_F(FrameCommandsTest, ModuleButtonsAndTheViewRebuildGoToTheWindows)
{
    // Probes both ends of the range: 901 and 930 reach the host, while their neighbours 900 and
    // 931 do not.
    for (UINT id : {900u, 901u, 930u, 931u}) commands.Execute(id);
    EXPECT_EQ(host.activated, (std::vector<UINT>{901, 930}));
    EXPECT_FALSE(ui(931));
    EXPECT_TRUE(commands.Execute(12323));
    EXPECT_EQ(host.rebuilds, 1);
}

TEST_F(FrameCommandsTest, ColourThemesExistInInternModeForEachStyleAndCheckTheChosenOne)
{
    // Outside intern mode the themes are taken out of the menu altogether, even though the host
    // has style files.
    EXPECT_TRUE(ui(32820)->removed);
    EXPECT_TRUE(ui(32830)->removed);
    host.intern = true;
    EXPECT_TRUE(ui(32830)->enabled);
    EXPECT_FALSE(ui(32830)->removed);
    // The checked entry is the one whose file the host currently uses, here the first of the list.
    EXPECT_EQ(ui(32820)->check, 1);
    EXPECT_EQ(ui(32821)->check, 0);
    EXPECT_TRUE(ui(32822)->removed) << "two styles only";
    EXPECT_TRUE(commands.Execute(32821));
    EXPECT_EQ(host.style, CString("Grau_Style.xml"));
    EXPECT_EQ(ui(32821)->check, 1);
    // The number is in the table, so the call returns true, but there is no third file and the
    // style stays as it was.
    EXPECT_TRUE(commands.Execute(32822));
    EXPECT_EQ(host.style, CString("Grau_Style.xml"));
}

TEST_F(FrameCommandsTest, EntriesWithoutTheirFolderGoAndCommandsOutsideTheTableAreLeft)
{
    // These entries depend on a folder that the temporary home does not have, so they are removed
    // from the menu.
    for (UINT id : {32845u, 32846u, 12222u}) EXPECT_TRUE(ui(id)->removed) << id;
    EXPECT_TRUE(ui(32830)->removed) << "the colour dialog only in intern mode";
    EXPECT_FALSE(ui(57601));
    // False tells the caller that the command is not handled here and may be passed on to others.
    EXPECT_FALSE(commands.Execute(57601));
    EXPECT_FALSE(ui(12147));
}

} // namespace
