// The generator taking over the other sanitary net's scheme: blocks
// exchanged, foreign symbols gone, a water heater or house connection
// added, this net's settings kept; refused texts leave no trace.

#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetWastewater.h"
#include "platform/mfc/win/UiScript.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/tests/DrinkingWaterExports.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/module/CZeqNetGas.h"
#include "scheme/model/module/SgMessages.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using SG::tSymbolPos;
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

// A small waste-water or drinking-water scheme as its plug-in sends it.
CString schemeText(int netType, bool withSymbols)
{
    // Two storeys and two strangs, against the 1 x 1 targets most imports start from, so that
    // taking the text over has to enlarge the target by storey 1 and strang 1.
    EditorScheme source(netType, 2, 2);
    if (withSymbols) {
        // The connection block is what the source net uses: S_98 for waste water,
        // EN806_HouseConnection for anything else. The heating text of the refusal test gets the
        // latter too, but there it is the net type that counts.
        source.Put(tSymbolPos(0, 0, L, 0), netType == SG::eNetWasteWater ? "S_98" : "EN806_HouseConnection");
        source.Put(tSymbolPos(0, 0, L, 1), "TPeace");
        // The valve sits alone in storey 1, strang 1, on the right, so a check of that one side
        // shows whether it was taken out.
        source.Put(tSymbolPos(1, 1, R, 0), "H_Ventil").ConsumUnitId = 3;
    }
    // These two values are chosen to differ from the target's (1 and 0 in the waste-water import),
    // so a setting copied over by mistake shows up there.
    source.filer.Settings.TW.LoopConnection = 7;
    source.filer.Settings.ActualStrangInd = 1;
    return source.Text();
}

// A waste-water scheme written by a newer program version.
CString newerSchemeText()
{
    EditorScheme source(SG::eNetWasteWater, 1, 1);
    source.Put(tSymbolPos(0, 0, L, 0), "S_98");
    // One above the current version is the nearest value that counts as newer. The rest of the
    // scheme is ordinary, so a refusal can be put down to the version alone.
    source.filer.Version = CSgFiler::CurrentVersion + 1;
    return source.Text();
}

// Returns the block names in the order the side stores them, without their keys; a test that cares
// about keys has to read the symbols itself. The storey and strang must exist, which after an
// import into a 1 x 1 scheme also relies on the import having enlarged it.
std::vector<CString> blocks(CSgFiler& scheme, int storey, int strang, int side)
{
    std::vector<CString> names;
    const SG::tStrangSide& s = scheme.GetStrang(storey, strang).GetSide(side);
    for (INT_PTR i = 0; i < s.Symbols.GetSize(); ++i) names.push_back(s.Symbols[i].BlockName);
    return names;
}

// The waste-water export object, registered while it lives.
class WasteWaterExports : public CZeqRnModuleExports {
public:
    // The registry is given a plain pointer to this object, so the destructor has to put null in
    // its place; otherwise the net's entry would point at a destroyed object when the next test
    // runs.
    WasteWaterExports() { CJozUiModule::GetImplPtr()->SetZeqModule(this, SG::eNetWasteWater); }
    ~WasteWaterExports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetWasteWater); }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = "Muster"; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
};

// The gas export object, registered while it lives.
class GasExports : public CZeqNetGas {
public:
    // Same pairing as for waste water: registered under its net on construction and replaced by
    // null on destruction, so the entry does not outlive the object.
    GasExports() { CJozUiModule::GetImplPtr()->SetZeqModule(this, SG::eNetGas); }
    ~GasExports() override { CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetGas); }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = "Muster"; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
    void SetAltitude(double) override {}
};

} // namespace

// Adds drinking water, waste water and gas to the heating exports of the base fixture, so that one
// test can open the generator on schemes of different nets. The export objects are members and
// therefore live through the whole test body and TearDown.
class GeneratorImportTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first to set up what the generator window needs; then each export object
        // is linked to its net object. This must be finished before a test opens a generator on
        // one of these nets.
        GeneratorWindowTest::SetUp();
        waterExports.m_pJozModule = &waterNet;
        wasteExports.m_pJozModule = &wasteNet;
        gasExports.m_pJozModule = &gasNet;
    }
    // Plays the plug-in handing over a scheme text: the source net travels in wParam, the
    // characters in lParam. SendMessage returns after the handler has run, so the pointer need
    // only last for the call, and a temporary text as argument is fine. The result is 1 for a
    // scheme taken over and 0 for a refused one.
    LRESULT import(int sourceNet, const CString& text)
    {
        return generator->SendMessage(SgMessages::WM_SG_IMPORT_SCHEME, static_cast<WPARAM>(sourceNet),
                                      reinterpret_cast<LPARAM>(text.GetString()));
    }
    // Each net object is declared before the export object that points to it. Members are
    // destroyed in reverse order, so the exports go first and do not outlast what they point to;
    // keep the pairs in this order.
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports waterExports;
    CJozNetWastewater wasteNet;
    WasteWaterExports wasteExports;
    CJozNetGas gasNet;
    GasExports gasExports;
};

TEST_F(GeneratorImportTest, WasteWaterIntoDrinkingWater)
{
    // The target has one storey and one strang, the source two of each. Storey 1 and strang 1,
    // read further down, exist only once the import has enlarged the scheme.
    EditorScheme water(SG::eNetDrinkingWater, 1, 1);
    water.filer.Settings.TW.LoopConnection = 1;
    ASSERT_NE(CreateFor(water.filer), nullptr);
    EXPECT_EQ(import(SG::eNetWasteWater, schemeText(SG::eNetWasteWater, true)), 1);
    EXPECT_EQ(water.filer.NetType, SG::eNetDrinkingWater);
    // The house connection changes blocks, the T-piece stays, the valve
    // (no cold-water medium in the catalogue) leaves its side.
    EXPECT_EQ(blocks(water.filer, 0, 0, L), (std::vector<CString>{CString("EN806_HouseConnection"), CString("TPeace")}));
    EXPECT_TRUE(blocks(water.filer, 1, 1, R).empty());
    // The fixture's net object gives water-heater mode 0: the indirect heater.
    EXPECT_EQ(blocks(water.filer, 0, 0, R), (std::vector<CString>{CString("WWB_Indirekt")}));
    // The loop runs over the strang count after the import, so it covers the strang that came in
    // as well as the one the target already had.
    for (int i = 0; i < water.filer.GetStrangCount(); ++i) EXPECT_EQ(water.filer.GetStrangData(i).TW.MaxPipeType, 32);
    EXPECT_EQ(water.filer.Settings.TW.LoopConnection, 1); // this net's settings
    // The source text carries 1 here, so 0 shows that the selected strang was not taken from it.
    EXPECT_EQ(water.filer.Settings.ActualStrangInd, 0);
    EXPECT_EQ(water.filer.Modified, 1);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    // The generator was opened on a scheme that is local to this test. TearDown runs after the
    // locals are gone, so the window has to be destroyed while the scheme still lives.
    Destroy();
}

TEST_F(GeneratorImportTest, DrinkingWaterIntoWasteWaterAndAnEmptyScheme)
{
    EditorScheme waste(SG::eNetWasteWater, 1, 1);
    ASSERT_NE(CreateFor(waste.filer), nullptr);
    EXPECT_EQ(import(SG::eNetDrinkingWater, schemeText(SG::eNetDrinkingWater, true)), 1);
    EXPECT_EQ(waste.filer.NetType, SG::eNetWasteWater);
    // Its house connection became the waste-water one: none added.
    const std::vector<CString> left = blocks(waste.filer, 0, 0, L);
    // Ends the test here if nothing arrived, since left[0] on an empty vector would be undefined
    // behaviour.
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left[0], CString("S_98"));
    // Block S_98 must occur exactly once: the exchanged house connection counts as the net's
    // connection, so a second one would mean that the import had added its own on top.
    EXPECT_EQ(std::count(left.begin(), left.end(), CString("S_98")), 1);
    Destroy();

    // An empty scheme gets nothing added.
    EditorScheme water(SG::eNetDrinkingWater, 1, 1);
    ASSERT_NE(CreateFor(water.filer), nullptr);
    // The text still has two storeys, two strangs and its settings, just no symbols. It is
    // accepted with 1, not refused, but the water heater that a scheme with symbols receives is
    // left out.
    EXPECT_EQ(import(SG::eNetWasteWater, schemeText(SG::eNetWasteWater, false)), 1);
    EXPECT_TRUE(water.filer.IsEmpty());
    EXPECT_TRUE(blocks(water.filer, 0, 0, R).empty());
    Destroy();
}

TEST_F(GeneratorImportTest, RefusedTextsLeaveTheSchemeAndTheHistoryAsTheyWere)
{
    EditorScheme water(SG::eNetDrinkingWater);
    ASSERT_NE(CreateFor(water.filer), nullptr);
    // Taken after the generator has opened, so that anything opening it might do to the scheme is
    // already included and a later difference comes from the import.
    const CString before = water.Text();
    // Each row gives a different reason to refuse: no text, a text that is no node tree, a heating
    // scheme announced as waste water, and a version above the current one.
    const struct {
        const char* name;
        int source;
        CString text;
    } rows[] = {
        {"empty", SG::eNetWasteWater, CString()},
        {"no node tree", SG::eNetWasteWater, CString("kein Schema")},
        {"of another net than it says", SG::eNetWasteWater, schemeText(SG::eNetHeating, true)},
        {"of a newer version", SG::eNetWasteWater, newerSchemeText()},
    };
    // The rows share one scheme and one generator, so a trace left by one refusal would also fail
    // the rows after it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CUiScriptScope script;
        EXPECT_EQ(import(row.source, row.text), 0);
        EXPECT_EQ(water.Text(), before);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
        // A refused scheme text is answered by the return value alone. That differs from a
        // building file, whose refusal shows the user a message box.
        EXPECT_TRUE(script->Boxes().empty());
    }
    Destroy();
}

TEST_F(GeneratorImportTest, ABuildingFileCancelledOrUnreadableChangesNothing)
{
    // Opens on the fixture's own scheme, which outlives the test body, so no Destroy is needed at
    // the end as it is with a local scheme.
    ASSERT_NE(Create(), nullptr);
    const CString before = scheme.Text();
    QTemporaryDir dir;
    const QString broken = dir.filePath("kaputt.pro");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but its content is no node tree, so the failure tested is
    // in reading it and not in finding it.
    file.write("kein Knotenbaum");
    // Closing writes out what QFile still buffers; without it the import could find an empty file.
    file.close();
    {
        CUiScriptScope script;
        script->ChooseFile(CString());
        // Cancelling and failing to read both return 0. What tells them apart is the message box:
        // none after a cancel, one after the unreadable file.
        EXPECT_EQ(generator->ImportBuildingFile(), 0);
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_EQ(script->FileDialogs()[0].title, CString("Gebäude importieren"));
        EXPECT_TRUE(script->FileDialogs()[0].filter.Find(CString("Gebäudetechnik-Dateien (*.pro)")) >= 0);
        EXPECT_TRUE(script->Boxes().empty());
    }
    {
        CUiScriptScope script;
        script->ChooseFile(CString(broken));
        // The answer is prepared before the call because the box opens inside ImportBuildingFile,
        // which does not return until it is answered.
        script->AnswerMessageBox(IDOK);
        EXPECT_EQ(generator->ImportBuildingFile(), 0);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Fehler beim Lesen der Datei."));
        // The type packs buttons and icon into one number, so the icon is masked out first:
        // MB_ICONMASK is 0xF0 and MB_ICONERROR 0x10, whatever the button bits in the low four say.
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(scheme.filer.Modified, 0);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
}

namespace {

// Adds a node with its leaves in the given order and returns it, so calls can be nested to build a
// path: the room below is made under the dwelling that the inner call returns.
CNode* child(CNode* parent, const char* name, std::initializer_list<std::pair<const char*, const char*>> leaves)
{
    CNode* node = parent->AddChild(CString(name));
    for (const auto& [leaf, value] : leaves) node->AddLeaf(CString(leaf), CString(value));
    return node;
}

// A project's building as the project file holds it: two risers (elements
// 501 and 502), three storeys, a radiator of pin 21 on the first riser in
// the ground floor and one of pin 22 on the second riser in the top floor.
// With `onePipe` the second riser is a one-pipe riser; `version` is the
// project file's.
CNode building(bool onePipe = false, int version = 9)
{
    CNode root(CString("Projekt"));
    // The default of 9 is accepted; the refusal test passes 7 to fall below version 8.
    root.AddLeaf(CString("VERSION"), version);
    CNode* house = root.AddChild(CString("GEBAEUDE"));
    CNode* warm = child(house, "RootWarm", {{"GD", "70:50"}});
    // The second part of ProEl is the element's number, the last its name: this is riser 501,
    // West, and becomes strang 0. Riser 502 becomes strang 1 and brings the name Ost that the
    // import test looks for.
    child(warm, "STRANG", {{"ProEl", "1:501:x:West"}, {"GD", "0:0"}});
    CNode* east = child(warm, "STRANG", {{"ProEl", "2:502:x:Ost"}, {"GD", "0:0"}});
    // One marked riser is enough: the other stays an ordinary two-pipe riser, and the building is
    // expected to be refused as a whole.
    if (onePipe) child(east, "EINROHRSTRANG", {{"EINROHRSTRANG", "0:0:0:1"}});
    CNode* section = house->AddChild(CString("BAUABSCHNITT"));
    const char* names[] = {"0:901:x:Erdgeschoss", "1:902:x:1. OG", "2:903:x:2. OG"};
    for (int st = 0; st < 3; ++st) {
        CNode* storey = child(section, "GESCHOSS", {{"ProEl", names[st]}, {"GD", "2.8"}});
        // The middle storey gets a dwelling and a room as well but no radiator, so the import has
        // to keep a storey that contributes no symbol in order to arrive at three.
        CNode* room = child(child(storey, "WOHNUNG", {{"ProEl", "0:950"}}), "RAUM", {});
        // The third part of GD names the riser the radiator hangs on: 501 places pin 21 on strang
        // 0 in storey 0, and 502 below places pin 22 on strang 1 in storey 2.
        if (st == 0) child(room, "HEIZFLAECHE", {{"ProEl", "0:21"}, {"GD", "0:0:501:1"}});
        if (st == 2) child(room, "HEIZFLAECHE", {{"ProEl", "0:22"}, {"GD", "0:0:502:1"}});
    }
    return root;
}

// The changes the project is told of when a 1 x 1 scheme grows to three storeys and two strangs:
// the strang first, then the storeys from below. Index 0 is missing because the target already has
// it.
const std::vector<std::string> kAppended{"InsertStrang 1", "InsertStorey 1", "InsertStorey 2"};
// Exactly the reverse of the insertions. Going from the highest index down matters: with storey 1
// removed first, the former storey 2 would move to index 1 and the next number would miss it.
const std::vector<std::string> kTakenOut{"RemoveStorey 2", "RemoveStorey 1", "RemoveStrang 1"};

} // namespace

// Works with heating schemes and buildings that really get built, which is why it registers the
// scheme drawing on top of the base fixture and keeps a temporary folder for project files.
class GeneratorBuildingImportTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        GeneratorWindowTest::SetUp();
        // The drop finds the radiators through the scheme's drawing object.
        RegisterSchemeDrawing();
        // Without a valid folder the project files could not be written, and the tests would fail
        // on the import instead of on the real cause.
        ASSERT_TRUE(dir.isValid());
    }
    // Runs in the opposite order to SetUp, so the drawing is still registered while the base takes
    // down the window and the schemes.
    void TearDown() override
    {
        GeneratorWindowTest::TearDown();
        UnregisterSchemeDrawing();
    }
    CString writeBuilding(const char* name, const CNode& root) const
    {
        const CString path(dir.filePath(QString::fromUtf8(name)));
        // EXPECT is used because this function returns a value, and a gtest ASSERT can stand only
        // in one that returns void. After a failed write the path is returned all the same.
        EXPECT_TRUE(root.WriteToFile(path));
        return path;
    }
    // Sends what a click on the button would send: the control id in the low word and BN_CLICKED
    // in the high word. The command has been carried out when this returns, so its effects can be
    // checked at once.
    void Command(UINT id) const { generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
    // Undo and redo of the import: the project's elements go and come back
    // as the import made them, and so do the radiators' placed flags.
    void undoAndRedo(EditorScheme& small, const CString& before, const CString& after)
    {
        // Both records still hold what the import reported. Clearing them before the undo, and
        // again before the redo, makes each comparison cover one step only.
        small.zeq.Structural.clear();
        heating.PlacedReports.clear();
        Command(GeneratorRes::IDC_UNDO);
        EXPECT_EQ(small.Text(), before);
        EXPECT_EQ(small.zeq.Structural, kTakenOut);
        // The second number is the placed flag, 0 after the undo and 1 after the redo. The pins
        // are reported as 21, 22 both times; unlike the structural changes, their order is not
        // reversed.
        EXPECT_EQ(heating.PlacedReports, (std::vector<std::pair<int, int>>{{21, 0}, {22, 0}}));

        small.zeq.Structural.clear();
        heating.PlacedReports.clear();
        Command(GeneratorRes::IDC_REDO);
        EXPECT_EQ(small.Text(), after);
        EXPECT_EQ(small.zeq.Structural, kAppended);
        EXPECT_EQ(heating.PlacedReports, (std::vector<std::pair<int, int>>{{21, 1}, {22, 1}}));
        // Looks at the radiator in the added storey and strang directly: it must come back with
        // its pin, since that is its link to the project.
        EXPECT_EQ(small.filer.GetSymbol(SG::tSymbolPos(2, 1, L, 0)).Pin, 22);
    }
    QTemporaryDir dir;
};

TEST_F(GeneratorBuildingImportTest, ABuildingFileIsImportedInOneUndoStepThatUndoAndRedoTakeBackAndForth)
{
    EditorScheme small(SG::eNetHeating, 1, 1);
    ASSERT_NE(CreateFor(small.filer), nullptr);
    const CString before = small.Text();
    const CString path = writeBuilding("haus.pro", building());
    {
        CUiScriptScope script;
        script->ChooseFile(path);
        EXPECT_EQ(generator->ImportBuildingFile(), 1);
        EXPECT_TRUE(script->Boxes().empty());
    }
    EXPECT_EQ(small.filer.GetStoreyCount(), 3);
    EXPECT_EQ(small.filer.GetStrangCount(), 2);
    EXPECT_EQ(small.filer.GetStrangData(1).Name, CString("Ost"));
    EXPECT_EQ(small.filer.GetSymbol(SG::tSymbolPos(0, 0, L, 0)).Pin, 21);
    EXPECT_EQ(small.zeq.Structural, kAppended);
    EXPECT_EQ(small.filer.Modified, 1);
    // Three elements were inserted and two radiators placed, yet the user gets a single step to
    // undo.
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    EXPECT_NE(Cell(SG::tSymbolPos(2, 1, L, 0)), nullptr); // the grid shows the new scheme
    const CString after = small.Text();
    undoAndRedo(small, before, after);
    Destroy();
}

TEST_F(GeneratorBuildingImportTest, ARefusedBuildingFileIsReportedAndLeavesNoTrace)
{
    const struct {
        const char* name;
        CNode root;
        const char* message;
        UINT icon;
    } rows[] = {
        {"one-pipe risers", building(true),
         "Das Zeichnen der Einrohrheizung wird im Schemagenerator noch nicht unterstüzt.", MB_ICONWARNING},
        {"a project file older than version 8", building(false, 7), "Fehler beim Lesen der Datei.", MB_ICONERROR},
    };
    ASSERT_NE(Create(), nullptr);
    const CString before = scheme.Text();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows write to the same name, so the second relies on its file replacing the first.
        // The different messages expected would reveal a stale one.
        const CString path = writeBuilding("haus.pro", row.root);
        CUiScriptScope script;
        script->ChooseFile(path);
        script->AnswerMessageBox(IDOK);
        EXPECT_EQ(generator->ImportBuildingFile(), 0);
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString(row.message));
        EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, row.icon);
        EXPECT_EQ(scheme.Text(), before);
        EXPECT_EQ(scheme.filer.Modified, 0);
        // Checked apart from the text: an element inserted into the project and then forgotten
        // would not show in the scheme itself.
        EXPECT_TRUE(scheme.zeq.Structural.empty());
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
        // An import that was recorded and then undone would also leave an undo count of 0, but it
        // would leave something to redo.
        EXPECT_FALSE(generator->GetHistory().CanRedo());
    }
}

TEST_F(GeneratorBuildingImportTest, ABuildingDroppedOnAHeatingSchemeIsBuiltAndItsRadiatorsArePlaced)
{
    EditorScheme small(SG::eNetHeating, 1, 1);
    ASSERT_NE(CreateFor(small.filer), nullptr);
    const CString before = small.Text();
    // The int merely lends its address as an identity to be matched with heating.BuildingElement.
    // There is no CProElement behind the pointer, so nothing may read through it.
    int element = 0;
    heating.BuildingElement = reinterpret_cast<CProElement*>(&element);
    heating.Building = building();
    EXPECT_EQ(generator->OnBuildingDropped(0, reinterpret_cast<CProElement*>(&element)), 1);
    EXPECT_EQ(heating.PlacedReports, (std::vector<std::pair<int, int>>{{21, 1}, {22, 1}}));
    EXPECT_EQ(small.filer.GetStoreyCount(), 3);
    EXPECT_EQ(small.zeq.Structural, kAppended);
    EXPECT_EQ(small.filer.Modified, 1); // the document's import
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    EXPECT_NE(Cell(SG::tSymbolPos(2, 1, L, 0)), nullptr);
    const CString after = small.Text();
    undoAndRedo(small, before, after);
    Destroy();
}

TEST_F(GeneratorImportTest, ABuildingDroppedOnAnotherNetOrRefusedChangesNothing)
{
    int element = 0;
    // A second address, different from the one registered as the building's, for the row whose
    // dropped element has no building.
    int other = 0;
    heating.BuildingElement = reinterpret_cast<CProElement*>(&element);
    heating.Building = building();
    const struct {
        const char* name;
        int netType;
        CProElement* dropped;
        bool onePipe;
    } rows[] = {
        {"drinking water", SG::eNetDrinkingWater, reinterpret_cast<CProElement*>(&element), false},
        {"waste water", SG::eNetWasteWater, reinterpret_cast<CProElement*>(&element), false},
        {"gas", SG::eNetGas, reinterpret_cast<CProElement*>(&element), false},
        {"heating, an element without a building", SG::eNetHeating, reinterpret_cast<CProElement*>(&other), false},
        {"heating, one-pipe risers", SG::eNetHeating, reinterpret_cast<CProElement*>(&element), true},
    };
    // Each row has a single obstacle. The first three drop the right element with an ordinary
    // building, so only the net can cause the refusal; the last two are heating and fail on the
    // element or on the one-pipe riser.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        heating.Building = building(row.onePipe);
        heating.PlacedReports.clear();
        EditorScheme target(row.netType);
        ASSERT_NE(CreateFor(target.filer), nullptr);
        const CString before = target.Text();
        CUiScriptScope script;
        EXPECT_EQ(generator->OnBuildingDropped(0, row.dropped), 0);
        EXPECT_EQ(target.Text(), before);
        EXPECT_EQ(target.filer.Modified, 0);
        EXPECT_TRUE(target.zeq.Structural.empty());
        EXPECT_TRUE(heating.PlacedReports.empty());
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
        EXPECT_TRUE(script->Boxes().empty()); // a drop reports nothing
        Destroy();
    }
}

// Step four empties a symbol by taking it off its side, the other keys
// staying; the water heater then goes behind what is left, never onto a
// key a symbol holds.
TEST_F(GeneratorImportTest, TheAddedWaterHeaterTakesAFreeKeyAfterTheLastRightSymbolWasEmptied)
{
    using Entries = std::vector<std::pair<CString, int>>; // block, key
    // The heater takes the last remaining key plus one. In the row with gaps the valves at 0 and 4
    // go and the T-piece at 2 stays, so it gets 3: neither the free 0 before the T-piece nor 5
    // after the old last key. With nothing left it starts at 0.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> right; // of storey 0, strang 0 in the waste-water scheme
        Entries expected;
    } rows[] = {
        {"the only symbol emptied", {{"H_Ventil", 0}}, {{CString("WWB_Indirekt"), 0}}},
        {"a T-piece before the emptied last one", {{"TPeace", 0}, {"H_Ventil", 1}},
         {{CString("TPeace"), 0}, {CString("WWB_Indirekt"), 1}}},
        {"keys with gaps", {{"H_Ventil", 0}, {"TPeace", 2}, {"H_Ventil", 4}},
         {{CString("TPeace"), 2}, {CString("WWB_Indirekt"), 3}}},
        {"nothing emptied", {{"TPeace", 0}, {"TPeace", 1}},
         {{CString("TPeace"), 0}, {CString("TPeace"), 1}, {CString("WWB_Indirekt"), 2}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme source(SG::eNetWasteWater, 1, 1);
        // The connection stands on the left, so the right side holds nothing but the row's own
        // symbols and the added heater.
        source.Put(tSymbolPos(0, 0, L, 0), "S_98");
        for (const auto& [block, key] : row.right) source.Put(tSymbolPos(0, 0, R, key), block);
        EditorScheme water(SG::eNetDrinkingWater, 1, 1);
        ASSERT_NE(CreateFor(water.filer), nullptr);
        EXPECT_EQ(import(SG::eNetWasteWater, source.Text()), 1);
        Entries got;
        for (const SG::tSymbol& symbol : water.Side(0, 0, R).Symbols) got.emplace_back(symbol.BlockName, symbol.Key);
        EXPECT_EQ(got, row.expected);
        Destroy();
    }
}

// The import command of the sanitary nets asks for the other net's scheme;
// without its text, which only the plug-in's view sends, neither answer
// changes anything. Heating asks for a project file (here cancelled); gas
// does nothing.
TEST_F(GeneratorImportTest, TheImportCommandOfEachNetAsksAndWithoutASourceChangesNothing)
{
    const struct {
        const char* name;
        int netType;
        int answer;
        const char* question; // none: no box
        bool fileDialog;
    } rows[] = {
        {"drinking water, yes", SG::eNetDrinkingWater, IDYES, "Soll das Schema aus dem Bereich Abwasser importiert werden?", false},
        {"drinking water, no", SG::eNetDrinkingWater, IDNO, "Soll das Schema aus dem Bereich Abwasser importiert werden?", false},
        {"waste water, yes", SG::eNetWasteWater, IDYES, "Soll das Schema aus dem Bereich Trinkwasser importiert werden?", false},
        {"waste water, no", SG::eNetWasteWater, IDNO, "Soll das Schema aus dem Bereich Trinkwasser importiert werden?", false},
        {"heating, the file dialog cancelled", SG::eNetHeating, IDYES, nullptr, true},
        {"gas", SG::eNetGas, IDYES, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme target(row.netType, 2, 2);
        target.Put(tSymbolPos(0, 0, L, 0), "TPeace");
        // Starts from 0 so that the check at the end speaks of the command and not of the symbol
        // placed just above.
        target.filer.Modified = 0;
        ASSERT_NE(CreateFor(target.filer), nullptr);
        const CString before = target.Text();
        CUiScriptScope script;
        // Both a box answer and a file choice are prepared for every row, whichever the net asks
        // for. The counts below then show which dialog opened, and for gas that neither did.
        script->AnswerMessageBox(row.answer);
        script->ChooseFile(CString());
        generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GeneratorRes::IDC_CMD_IMPORT), BN_CLICKED), 0);
        if (row.question) {
            ASSERT_EQ(script->Boxes().size(), 1u);
            EXPECT_EQ(script->Boxes()[0].text, CString(row.question));
            // Buttons and icon share one number: MB_YESNO is 0x04 and MB_ICONQUESTION 0x20,
            // together 0x24. MB_TYPEMASK keeps the low four bits and MB_ICONMASK the next four, so
            // each part is compared alone.
            EXPECT_EQ(script->Boxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
            EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
        } else {
            EXPECT_TRUE(script->Boxes().empty());
        }
        ASSERT_EQ(script->FileDialogs().size(), row.fileDialog ? 1u : 0u);
        if (row.fileDialog) { EXPECT_EQ(script->FileDialogs()[0].title, CString("Gebäude importieren")); }
        EXPECT_EQ(target.Text(), before);
        EXPECT_EQ(target.filer.Modified, 0);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
        Destroy();
    }
}

TEST_F(GeneratorImportTest, ASchemeTakenOverIsOneUndoStepThatUndoAndRedoTakeBackAndForth)
{
    EditorScheme water(SG::eNetDrinkingWater, 1, 1);
    ASSERT_NE(CreateFor(water.filer), nullptr);
    const CString before = water.Text();
    EXPECT_EQ(import(SG::eNetWasteWater, schemeText(SG::eNetWasteWater, true)), 1);
    const CString after = water.Text();
    // The source's second strang and storey are new project elements.
    EXPECT_EQ(water.zeq.Structural, (std::vector<std::string>{"InsertStrang 1", "InsertStorey 1"}));
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);

    water.zeq.Structural.clear();
    generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GeneratorRes::IDC_UNDO), BN_CLICKED), 0);
    // The text covers settings as well as storeys, strangs and symbols, so equality means that the
    // undo brought back the whole scheme and not just its symbols.
    EXPECT_EQ(water.Text(), before);
    // Taken out in the reverse of the order they were inserted: the storey before the strang.
    EXPECT_EQ(water.zeq.Structural, (std::vector<std::string>{"RemoveStorey 1", "RemoveStrang 1"}));

    water.zeq.Structural.clear();
    generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GeneratorRes::IDC_REDO), BN_CLICKED), 0);
    EXPECT_EQ(water.Text(), after);
    EXPECT_EQ(water.zeq.Structural, (std::vector<std::string>{"InsertStrang 1", "InsertStorey 1"}));
    Destroy();
}
