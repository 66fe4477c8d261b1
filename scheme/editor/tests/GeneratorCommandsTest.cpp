// The generator's commands through window messages, with scripted boxes and
// file dialogs: new, load, save, store in the drawing, new strangs, undo
// and redo.

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/DrinkingWaterExports.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/module/SchemeUiVars.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace GeneratorRes;

// Drives a generator window by messages and then checks the scheme, the calls to the project, the
// boxes shown and the undo history. A test builds a scheme, has Create open a generator on it
// below the view, puts answers into a CUiScriptScope and sends a command; SendMessage returns
// after the handler, so the results can be read at once. Create closes the earlier generator
// first, so at most one is open. The exports are given their nets in SetUp, before a generator
// exists, and TearDown closes generator and view before it unregisters the editor.
class GeneratorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        ASSERT_TRUE(dir.isValid());
        heating.m_pJozModule = &heatingNet;
        water.m_pJozModule = &waterNet;
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP, CRect(0, 0, 1280, 960), nullptr, 0));
    }
    void TearDown() override
    {
        Destroy();
        view.DestroyWindow();
        UnregisterSchemeEditor();
    }
    CDlgSchemeGenerator* Create(EditorScheme& scheme)
    {
        Destroy();
        shown = &scheme;
        generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme.filer, &view);
        return generator;
    }
    // Sets the pointer to null, so TearDown may call it again after a test has closed its
    // generator.
    void Destroy()
    {
        if (generator) generator->DestroyWindow();
        generator = nullptr;
    }
    // Looks like a click of the button with this id: the id in the low word, BN_CLICKED in the
    // high word; no control handle is passed.
    void Command(UINT id) const { generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
    CString path(const char* name) const { return CString(dir.filePath(QString::fromUtf8(name))); }
    // Writes raw bytes for the files that WriteToFile would not produce, a newer version and a
    // text that is no scheme. True only when the whole text was taken.
    static bool writeText(const CString& file, const QByteArray& text)
    {
        QFile f(file.ToQString());
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }

    QTemporaryDir dir;
    // Each net stands before the exports that point to it, so it is destroyed after them.
    CJozNetHeating2 heatingNet;
    RecordingHeatingExports heating;
    CJozNetDrinkwater waterNet;
    DrinkingWaterExports water;
    CWnd view;
    EditorScheme* shown = nullptr;
    CDlgSchemeGenerator* generator = nullptr;
};

TEST_F(GeneratorCommandsTest, NewAsksOnlyWhenThereIsSomethingToLose)
{
    // The question comes when the scheme has content or is modified; an empty, unmodified one is
    // renewed at once. An answer of 0 marks the row in which the script gets no answer and no box
    // may appear.
    const struct {
        const char* name;
        int storeys, strangs, modified;
        int answer; // 0: no question expected
        bool renewed;
    } cases[] = {
        {"empty and unmodified", 0, 0, 0, 0, true},
        {"empty but modified", 0, 0, 1, IDYES, true},
        {"storeys, the user keeps them", 3, 2, 0, IDNO, false},
        {"storeys, the user discards", 3, 2, 0, IDYES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorScheme scheme(SG::eNetHeating, c.storeys, c.strangs);
        scheme.filer.Modified = c.modified;
        ASSERT_NE(Create(scheme), nullptr);
        const CString before = scheme.Text();
        CUiScriptScope script;
        if (c.answer) script->AnswerMessageBox(c.answer);
        Command(IDC_CMD_NEW);
        // Fatal, because Boxes()[0] is read next and an empty list has no first entry.
        ASSERT_EQ(script->Boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(script->Boxes()[0].text, CString("Das aktuelle Schema verwerfen?"));
            EXPECT_EQ(script->Boxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        }
        if (!c.renewed) {
            EXPECT_EQ(scheme.Text(), before);
            // No undo step either: a refused New must not leave one that changes nothing.
            EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
            continue;
        }
        // A new strang 0 and storey 0 of 2800 in front of what the project keeps.
        EXPECT_EQ(scheme.filer.GetStrangCount(), c.strangs + 1);
        // 3 storeys become 4 and 2 strangs 3; the empty scheme ends with 1 of each.
        EXPECT_EQ(scheme.filer.GetStoreyCount(), c.storeys + 1);
        EXPECT_EQ(scheme.filer.GetStorey(0).Height, 2800);
        EXPECT_EQ(scheme.filer.Modified, 1);
        EXPECT_EQ(scheme.zeq.Structural, (std::vector<std::string>{"InsertStrang 0", "InsertStorey 0"}));
        EXPECT_EQ(generator->GetSelectedStrang(), 0);
        // One undo takes it back, through the project.
        scheme.zeq.Structural.clear();
        Command(IDC_UNDO);
        EXPECT_EQ(scheme.filer.GetStrangCount(), c.strangs);
        EXPECT_EQ(scheme.filer.GetStoreyCount(), c.storeys);
        // Undo takes the steps back in reverse order, the storey first and then the strang that
        // was inserted before it.
        EXPECT_EQ(scheme.zeq.Structural, (std::vector<std::string>{"RemoveStorey 0", "RemoveStrang 0"}));
        Destroy();
    }
}

TEST_F(GeneratorCommandsTest, SaveProposesTheProjectsNameAndWritesTheFile)
{
    EditorScheme scheme;
    ASSERT_NE(Create(scheme), nullptr);
    EXPECT_EQ(generator->GetProposedFileName(), CString("Muster_HZ"));
    const CString file = path("Muster_HZ.scheme");
    CUiScriptScope script;
    script->ChooseFile(file);
    // wParam 0 writes to a file; the drawing test sends the same message with 1.
    EXPECT_EQ(generator->SendMessage(SgMessages::WM_SG_SAVE_SCHEME, 0, 0), 0);
    ASSERT_EQ(script->FileDialogs().size(), 1u);
    const CUiScript::ShownFileDialog& shownDialog = script->FileDialogs()[0];
    EXPECT_FALSE(shownDialog.open);
    EXPECT_EQ(shownDialog.title, CString("Schema speichern"));
    EXPECT_EQ(shownDialog.proposedName, CString("Muster_HZ"));
    EXPECT_EQ(shownDialog.filter, CString("Schemadateien|*.scheme|"));
    // Written as the scheme's text; the modified flag stays as it was.
    EXPECT_EQ(scheme.filer.Modified, 0);
    // Read into an empty scheme, so equal texts can come only from the file.
    EditorScheme back(SG::eNetHeating, 0, 0);
    ASSERT_TRUE(back.filer.ReadFromFile(file, SG::eNetHeating));
    EXPECT_EQ(back.Text(), scheme.Text());

    // A file that cannot be written: the user is told.
    script->ChooseFile(path("nicht/da/Muster_HZ.scheme"));
    // The folder nicht/da does not exist in the temporary folder, so the write fails; the return
    // value tells the caller as well as the box tells the user.
    EXPECT_FALSE(generator->SaveSchemeFile());
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Datei konnte nicht gespeichert werden."));
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    // Cancelled: nothing written, nothing said.
    EXPECT_FALSE(generator->SaveSchemeFile());
    // No file was chosen in the script this time, which counts as a cancel. The one box is still
    // that of the failed write.
    EXPECT_EQ(script->Boxes().size(), 1u);
}

TEST_F(GeneratorCommandsTest, ProposedNamesFollowTheNet)
{
    EditorScheme drinking(SG::eNetDrinkingWater, 1, 1);
    ASSERT_NE(Create(drinking), nullptr);
    EXPECT_EQ(generator->GetProposedFileName(), CString("Muster_TW"));
}

TEST_F(GeneratorCommandsTest, StoringInTheDrawingKeepsTheTextAndEndsModified)
{
    AcDbDatabase db(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    TORVEKVARS store;
    // The store is a global that the generator writes to. It points to a local object here, so the
    // old pointer must be put back before the test ends; the same holds for the working database.
    TORVEKVARS* saved = g_pVarStore;
    g_pVarStore = &store;
    EditorScheme scheme;
    ASSERT_NE(Create(scheme), nullptr);
    const CString key = CSgFiler::GetSchemeDefinitionKey(SG::eNetHeating);
    for (int round = 0; round < 2; ++round) {
        // The second time the variable exists and is set.
        if (round == 1) scheme.Put(SG::tSymbolPos(0, 1, SG::eSideRight, 0), "H_Ventil");
        // Set by hand so that the 0 after storing proves something: a store in the drawing clears
        // the flag, a save to a file leaves it.
        scheme.filer.Modified = 1;
        EXPECT_EQ(generator->SendMessage(SgMessages::WM_SG_SAVE_SCHEME, 1, 0), 0);
        CString stored;
        store.get(key, stored, 0);
        EXPECT_EQ(stored, scheme.Text()) << round;
        EXPECT_EQ(scheme.filer.Modified, 0) << round;
    }
    Destroy();
    g_pVarStore = saved;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST_F(GeneratorCommandsTest, LoadTakesOnlyASchemeOfTheNet)
{
    EditorScheme source;
    // This valve is not in the scheme under test, so finding it there later shows that the file
    // was loaded.
    source.Put(SG::tSymbolPos(2, 0, SG::eSideRight, 1), "H_Ventil");
    const CString good = path("gut.scheme");
    ASSERT_TRUE(source.filer.WriteToFile(good));
    EditorScheme gas(SG::eNetGas, 1, 1);
    const CString other = path("gas.scheme");
    ASSERT_TRUE(gas.filer.WriteToFile(other));
    CString newerText;
    source.filer.WriteToString(newerText, false);
    // Needs "Version:3" in the written text. If that number changes, Replace finds nothing and the
    // file loads like a current scheme, so the row fails.
    newerText.Replace(u"Version:3", u"Version:9");
    const CString newer = path("neuer.scheme");
    ASSERT_TRUE(writeText(newer, newerText.ToQString().toUtf8()));
    const CString broken = path("kaputt.scheme");
    ASSERT_TRUE(writeText(broken, "kein Knotenbaum"));

    const struct {
        const char* name;
        CString file; // empty: cancelled
        const char* message;
        bool loaded;
    } cases[] = {
        {"a scheme of another net", other, "Diese Datei enthält ein unpassendes Strangschema.", false},
        {"a newer scheme", newer, "Dieses Schema wurde mit einer höheren Programmversion erstellt.", false},
        {"no node tree", broken, nullptr, false},
        {"cancelled", CString(), nullptr, false},
        {"a heating scheme", good, nullptr, true},
    };
    // One scheme and one generator serve the whole table. The refused rows must leave both as they
    // were, and the row that loads comes last because it sets Modified and adds an undo step.
    EditorScheme scheme;
    ASSERT_NE(Create(scheme), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString before = scheme.Text();
        CUiScriptScope script;
        script->ChooseFile(c.file);
        Command(IDC_CMD_LOAD);
        ASSERT_EQ(script->FileDialogs().size(), 1u);
        EXPECT_TRUE(script->FileDialogs()[0].open);
        EXPECT_EQ(script->FileDialogs()[0].title, CString("Schema laden"));
        ASSERT_EQ(script->Boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(script->Boxes()[0].text, CString(c.message));
            EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        }
        if (!c.loaded) {
            EXPECT_EQ(scheme.Text(), before);
            EXPECT_EQ(scheme.filer.Modified, 0);
            EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
            continue;
        }
        EXPECT_TRUE(scheme.filer.GetSymbol(SG::tSymbolPos(2, 0, SG::eSideRight, 1)).IsValid());
        EXPECT_EQ(scheme.filer.Modified, 1);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
        // The window must follow too: the loaded symbol has its button.
        EXPECT_NE(generator->GetButtonOfPos(SG::tSymbolPos(2, 0, SG::eSideRight, 1)), nullptr);
        // Undo gives the scheme before the load.
        Command(IDC_UNDO);
        EXPECT_EQ(scheme.Text(), before);
    }
}

TEST_F(GeneratorCommandsTest, NewStrangsComeFirstOrLastAndAreSelected)
{
    // Left inserts at 0 and right behind the last strang, at 2, though the strang at the other end
    // is selected. In the drinking-water rows the selection gives MaxPipeType: strang 1 selected
    // passes on 16 and strang 0 passes on 8.
    const struct {
        const char* name;
        int netType;
        UINT button;
        int selectedBefore;
        int inserted, selectedAfter;
        int maxPipeType; // of the new strang; 0: not checked
        bool partner;    // the partner edition puts the new strang's pipes at position 1 in storey 0
    } cases[] = {
        {"heating, left", SG::eNetHeating, IDC_NEW_STRANG_LEFT, 1, 0, 0, 0, false},
        {"heating, right", SG::eNetHeating, IDC_NEW_STRANG_RIGHT, 0, 2, 2, 0, false},
        {"drinking water, left after the second strang", SG::eNetDrinkingWater, IDC_NEW_STRANG_LEFT, 1, 0, 0, 16, false},
        {"drinking water, right after the first strang", SG::eNetDrinkingWater, IDC_NEW_STRANG_RIGHT, 0, 2, 2, 8, false},
        {"partner edition, right", SG::eNetHeating, IDC_NEW_STRANG_RIGHT, 0, 2, 2, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorScheme scheme(c.netType, 3, 2);
        if (c.partner) scheme.filer.EditionName = "MorvanaSmart";
        scheme.filer.GetStrangData(0).TW.MaxPipeType = 8;
        scheme.filer.GetStrangData(1).TW.MaxPipeType = 16;
        ASSERT_NE(Create(scheme), nullptr);
        generator->SelectStrang(c.selectedBefore);
        Command(c.button);
        EXPECT_EQ(scheme.filer.GetStrangCount(), 3);
        EXPECT_EQ(scheme.zeq.Structural, (std::vector<std::string>{"InsertStrang " + std::to_string(c.inserted)}));
        EXPECT_EQ(generator->GetSelectedStrang(), c.selectedAfter);
        ASSERT_NE(generator->GetStrangButton(2), nullptr);
        EXPECT_TRUE(generator->GetStrangButton(c.selectedAfter)->IsSwitchOn());
        if (c.maxPipeType) {
            EXPECT_EQ(scheme.filer.GetStrangData(c.selectedAfter).TW.MaxPipeType, c.maxPipeType);
        }
        // Compares two truth values, so it also demands that outside the partner edition the pipes
        // are not at position 1.
        EXPECT_EQ(scheme.filer.GetStrang(0, c.selectedAfter).PipesPos.Value == 1, c.partner);
        EXPECT_EQ(scheme.filer.Modified, 1);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
        Destroy();
    }
}

TEST_F(GeneratorCommandsTest, UndoAndRedoOfANewStrang)
{
    EditorScheme scheme;
    ASSERT_NE(Create(scheme), nullptr);
    const CString before = scheme.Text();
    Command(IDC_NEW_STRANG_LEFT);
    const CString after = scheme.Text();
    // If the command changed nothing, the undo and redo checks below would pass without proof.
    ASSERT_NE(after, before);
    scheme.zeq.Structural.clear();

    Command(IDC_UNDO);
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(scheme.filer.GetStrangCount(), 2);
    EXPECT_EQ(scheme.zeq.Structural, (std::vector<std::string>{"RemoveStrang 0"}));
    // The third button may be gone or just hidden; both count, as two strangs need two buttons.
    EXPECT_EQ(generator->GetStrangButton(2) == nullptr || !(generator->GetStrangButton(2)->GetStyle() & WS_VISIBLE), true);
    // The radiators of the scheme keep their project elements.
    EXPECT_EQ(scheme.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).Pin, 11);

    Command(IDC_REDO);
    EXPECT_EQ(scheme.Text(), after);
    EXPECT_EQ(scheme.filer.GetStrangCount(), 3);
    // Nothing more to redo: the command does nothing.
    Command(IDC_REDO);
    EXPECT_EQ(scheme.Text(), after);
}

// The options command: one undo step when the options changed the scheme,
// none after a cancel or an OK without change.
TEST_F(GeneratorCommandsTest, TheOptionsCommandTakesAnUndoStepOnlyWhenTheSchemeChanged)
{
    EditorScheme scheme;
    ASSERT_NE(Create(scheme), nullptr);
    const CString before = scheme.Text();
    // The undo count adds up over the rows, so the changing one stands last. The row "OK
    // unchanged" relies on 0.6 being the distance of a new scheme.
    const struct {
        const char* name;
        BOOL ok;
        double distance;
        int steps;
    } rows[] = {{"cancelled", FALSE, 0.6, 0}, {"OK unchanged", TRUE, 0.6, 0}, {"OK changed", TRUE, 1.2, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int runs = 0;
        // Takes the place of the options dialog through its hook and changes the scheme the way an
        // OK would, or not at all. The lambda refers to locals of this loop, so the hook must be
        // set anew before the test ends.
        GeneratorDialogs().SchemeOptions = [&](CSgFiler& s, CWnd* parent) {
            ++runs;
            EXPECT_EQ(parent, generator);
            if (row.ok && s.Settings.SymbolDist != row.distance) {
                s.Settings.SymbolDist = row.distance;
                s.SetModified(1);
            }
            return row.ok;
        };
        scheme.filer.Modified = 0;
        Command(IDC_CMD_OPTIONS);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), row.steps);
        EXPECT_EQ(scheme.filer.Modified, row.steps);
    }
    // Takes back the one step of the last row, so the distance is 0.6 again in the text.
    Command(IDC_UNDO);
    EXPECT_EQ(scheme.Text(), before);
    RegisterSchemeEditor(); // the real dialog again
}

} // namespace
