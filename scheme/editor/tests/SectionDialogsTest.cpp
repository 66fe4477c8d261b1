// The section dialogs run modally: a pipe section in its three modes with
// the net object's materials and diameters, the waste-water line types and
// the arrow walk over the painted lines; the default materials of the
// scheme settings; and a click on a painted line of the generator, in one
// undo step.

#include "platform/basekit/CLogger.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/netobjects/CJozNetWastewater.h"
#include "scheme/editor/CDlgSgOptionsHeating.h"
#include "scheme/editor/CDlgSgSection.h"
#include "scheme/editor/CDlgSgStrangSection.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorRowPainter.h"
#include "scheme/editor/tests/DialogScreenshot.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"
#include "scheme/editor/tests/RegisteredExports.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/testsupport/CSgFilerZeqMemory.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using S = CDlgSgSection;
// Positions are written as storey, strang, side and key, so (1, 0, R, 2) is key 2 on the right of
// strang 0 in storey 1.
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

// Materials of the tests: 1 comes in 15 (mark 0), 20 (mark 2) and 25
// (mark 1), 2 in 25, 32 and 40, every other one in nothing. The chooser
// answers `Chosen` (or FALSE with `Answer` off) and notes what it got.
template <class Base>
class MaterialNet : public Base {
public:
    // With FALSE the chooser leaves the index it was given untouched, as a cancelled selection
    // does.
    BOOL Answer = TRUE;
    int Chosen = 2;
    // One entry per call of the chooser: pipe kind, index passed in and material list, for example
    // "rigid 1 Liste".
    std::vector<std::string> Calls;
    void GetMaterialName(int rigid, int index, CString& name) override
    {
        // The index goes into the name unchecked, so a section without a material reads "Material
        // -1 starr". The tests tell from this text which index and which pipe kind the dialog
        // asked for.
        name = CString::Formatted("Material %i %s", index, rigid ? "starr" : "flexibel");
    }
    void GetMaterialSizes(int, int index, CArray<JozRnModule::tMaterialSize>& entries) override
    {
        // Emptied first, so an index other than 1 or 2, including -1, returns an empty list and
        // not the sizes of the material asked for before.
        entries.RemoveAll();
        const std::vector<std::pair<int, int>> one = {{15, 0}, {20, 2}, {25, 1}}, two = {{25, 2}, {32, 2}, {40, 2}};
        for (const auto& [diameter, mark] : index == 1 ? one : index == 2 ? two : std::vector<std::pair<int, int>>()) {
            JozRnModule::tMaterialSize size;
            size.Diameter = diameter;
            size.Mark = mark;
            entries.Add(size);
        }
    }
    BOOL SelectSectionMaterial(CWnd*, int rigid, int& index, const CString& list) override
    {
        // Noted before the index is overwritten, so the entry shows the material the section had
        // when the chooser was opened.
        Calls.push_back(std::string(rigid ? "rigid " : "flexible ") + std::to_string(index) + " " +
                        list.ToQString().toStdString());
        if (Answer) index = Chosen;
        return Answer;
    }
};

// Nine line types: "keine Angabe" first; values (position, 1 for the last, 5).
class SewerNet : public MaterialNet<CJozNetWastewater> {
public:
    void GetSectionChoices(CStringArray& choices) override
    {
        choices.RemoveAll();
        choices.Add(CString("keine Angabe"));
        for (int i = 1; i <= 8; ++i) choices.Add(CString::Formatted("Leitung %i", i));
    }
    void GetSectionValues(const CString& choice, int& v1, int& v2, int& v3) override
    {
        // The position is read from the last character only, which is enough for "Leitung 1" to
        // "Leitung 8" but would not carry a two-digit number.
        const int position = choice == CString("keine Angabe") ? 0 : choice.Right(1).ToQString().toInt();
        v1 = position;
        v2 = position == 8 ? 1 : 0;
        v3 = 5;
    }
};

using NetExports = Exports<>;

// Stands for the generator: counts the highlight messages the dialog sends.
class MarkCounter : public CWnd {
public:
    int Marks = 0, Unmarks = 0;
    std::vector<SG::tSymbolPos> MarkedAt;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SgMessages::WM_SG_SECTION_MARK) {
            ++Marks;
            // The position is taken while the message is being handled. The dialog therefore has
            // to store the new position before it sends the mark, or the old one would be recorded
            // here.
            MarkedAt.push_back(SectionDialogState().Pos);
        }
        if (message == SgMessages::WM_SG_SECTION_UNMARK) ++Unmarks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Sends the notification as the control itself would: id in the low word, code in the high word,
// the control's handle as lParam. SendMessage returns only after the handler has run, so a test
// can read the result on its next line.
void command(CWnd& dlg, int id, int code)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}
void click(CWnd& dlg, int id) { command(dlg, id, BN_CLICKED); }
void choose(CWnd& dlg, int id, int position)
{
    // SetCurSel changes the selection without notifying the parent, so CBN_SELCHANGE has to follow
    // by hand or the dialog would not learn of the choice.
    static_cast<CComboBox*>(dlg.GetDlgItem(id))->SetCurSel(position);
    command(dlg, id, CBN_SELCHANGE);
}
void type(CWnd& dlg, int id, const char* text)
{
    // The text goes in before EN_CHANGE is sent, so the handler finds the new text in the field.
    dlg.SetDlgItemText(id, CString(text));
    command(dlg, id, EN_CHANGE);
}
CString text(CWnd& dlg, int id)
{
    CString out;
    dlg.GetDlgItemText(id, out);
    return out;
}
// The entries of a list, "|"-joined, the selected one in brackets.
CString entries(CWnd& dlg, int id)
{
    auto* list = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    QStringList out;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString entry;
        list->GetLBText(i, entry);
        // Brackets appear only where an entry is selected. The free diameter alone and selected
        // reads "[frei]", and a list with no selection has no brackets at all.
        out << (i == list->GetCurSel() ? "[" + entry.ToQString() + "]" : entry.ToQString());
    }
    return CString(out.join('|'));
}
// The control has to exist. The waste-water form of the dialog has no second diameter list, for
// instance, and asking for it here would dereference null.
bool enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Runs the dialog; `act` works in it, then OK or Cancel ends it (a dialog
// that stayed open after OK is cancelled and reported).
INT_PTR runModal(CDialogExt& dlg, const std::function<void()>& act, bool ok, bool* stayed = nullptr)
{
    // Queued before DoModal, since DoModal blocks until the dialog ends. The timer fires inside
    // the modal loop, when the controls are there, and the references it captures stay valid
    // because this function has not returned yet.
    QTimer::singleShot(0, [&] {
        act();
        dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        // The handle is checked first, since a dialog that accepted OK may have no window left to
        // ask.
        const bool open = dlg.m_hWnd && dlg.IsWindowVisible();
        if (stayed) *stayed = open;
        // A refused OK leaves the dialog running, and without this Cancel DoModal would not return
        // and the test would hang.
        if (open) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dlg.DoModal();
}

// Equal end points make a segment of zero length, which the arrow walk treats as a line that was
// not painted.
tGeneratorSegment line(int x1, int y1, int x2, int y2)
{
    tGeneratorSegment s;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    return s;
}

} // namespace

// The position and part of a symbol's section reach the dialog through the global
// SectionDialogState() and not through its members. The state is therefore reset before and after
// each test, so that no test starts with what another one left behind.
class SectionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        // The dialogs are built from the generator's resources, so these are registered before any
        // test creates one.
        GeneratorRes::Register();
        SectionDialogState() = tSectionDialogState();
    }
    void TearDown() override { SectionDialogState() = tSectionDialogState(); }

    // The dialog for a symbol's section (part 1 branch, 0 drop).
    static void forSymbol(S& dlg, const SG::tSymbolPos& pos, int part)
    {
        SectionDialogState().Pos = pos;
        SectionDialogState().Part = part;
        (void)dlg;
    }
};

// Storey and strang together select the riser, a strang with storey -1 the line to the next
// strang, the manifold flag the line from the manifold, and strang -1 the symbol in the shared
// state. Every mode is run once with OK and once with Cancel.
TEST_F(SectionDialogsTest, EachModeWritesItsSectionOnOkAndCancelLeavesTheSchemeAsItWas)
{
    MaterialNet<CJozNetHeating2> net;
    NetExports exports(SG::eNetHeating, &net);
    const SG::tSymbolPos radiator(1, 0, R, 0);
    const struct {
        const char* name;
        int storey, strang, manifold, part; // symbol mode: strang -1
        const char* note;
        // Returns a reference into the scheme, so the checks read the place the dialog should have
        // written to and not a copy of it.
        std::function<SG::tSection&(EditorScheme&)> target;
    } rows[] = {
        {"riser", 1, 0, 0, 1, "Für die Strecke zwischen den Etagen.",
         [](EditorScheme& s) -> SG::tSection& { return s.filer.GetStrang(1, 0).Section; }},
        {"to the next strang", -1, 0, 0, 1, "Für die Strecke zwischen den Strängen.",
         [](EditorScheme& s) -> SG::tSection& { return s.filer.GetStrangData(0).Section; }},
        {"from the manifold", -1, 1, 1, 1, "Horizontale Leitung vom Abzweig im Verteiler zum Steigstrang.",
         [](EditorScheme& s) -> SG::tSection& { return s.filer.GetStrangData(1).ManifoldSection; }},
        {"a radiator's branch", -1, -1, 0, 1,
         "Für die Strecke zwischen den Heizflächen\n(ohne Stich- und Anbindeleitung)",
         [&](EditorScheme& s) -> SG::tSection& { return s.filer.GetSymbol(radiator).Section0; }},
        {"a radiator's drop", -1, -1, 0, 0, "Für die Strecke der Stich- und Anbindeleitung",
         [&](EditorScheme& s) -> SG::tSection& { return s.filer.GetSymbol(radiator).Section1; }},
    };
    for (const auto& row : rows) {
        for (bool ok : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (ok ? " OK" : " Abbrechen"));
            EditorScheme scheme;
            // The sections keep their default of using the project's material, so this index
            // decides both the name shown and the diameters offered.
            scheme.filer.Settings.MatIndStarr = 1;
            const CString before = scheme.Text();
            S dlg(&scheme.filer, nullptr);
            dlg.storey = row.storey;
            dlg.strang = row.strang;
            dlg.manifold = row.manifold;
            if (row.strang < 0) forSymbol(dlg, radiator, row.part);
            CString note, material, diameters;
            // Starts as true, so the modes without arrows pass only if the dialog really ran and
            // reported all three buttons as disabled.
            bool arrows = true;
            runModal(dlg, [&] {
                if (ok && row.strang < 0 && row.part == 1) SaveDialogScreenshot(dlg, "4013");
                note = text(dlg, S::IDC_NOTE);
                material = text(dlg, S::IDC_MATERIAL_TEXT);
                diameters = entries(dlg, S::IDC_DIM0);
                arrows = enabled(dlg, S::IDC_PREVIOUS) || enabled(dlg, S::IDC_UP) || enabled(dlg, S::IDC_NEXT);
                EXPECT_EQ(text(dlg, S::IDC_DIM_LABEL0), CString("Vorlauf/Rücklauf"));
                EXPECT_EQ(text(dlg, S::IDC_DIM_LABEL0 + 1), CString("-"));
                // Heating has one diameter for flow and return together. The second list is
                // present but disabled, and its label is a dash.
                EXPECT_FALSE(enabled(dlg, S::IDC_DIM0 + 1));
                EXPECT_FALSE(enabled(dlg, S::IDC_MATERIAL)); // from the project setting
                type(dlg, S::IDC_LENGTH, "2,5");
                type(dlg, S::IDC_BENDS, "3");
                choose(dlg, S::IDC_DIM0, 3); // "25": mark 1 is no preferred size outside drinking water
            }, ok);
            EXPECT_EQ(note, CString(row.note));
            EXPECT_EQ(material, CString("Material 1 starr"));
            // 15 carries mark 0 and gets the star, 20 with mark 2 gets none. The free diameter
            // comes first, so a size sits one place further down than in the material's own list.
            EXPECT_EQ(diameters, CString("[frei]|15*|20|25"));
            EXPECT_EQ(arrows, row.strang < 0); // only a symbol's section walks
            EXPECT_EQ(dlg.changed, ok ? 1 : 0);
            if (!ok) {
                // Comparing the whole text also catches a write to some other section than the one
                // being edited.
                EXPECT_EQ(scheme.Text(), before);
                continue;
            }
            const SG::tSection& written = row.target(scheme);
            EXPECT_DOUBLE_EQ(written.Length, 2.5);
            EXPECT_EQ(written.AddBend90Count, 3);
            EXPECT_EQ(written.Dim[0], 25);
            // Choosing a diameter does not detach the section from the project's material.
            EXPECT_EQ(written.UseDefaultMat, 1);
        }
    }
}

// A stored 0.0 means no length and shows as an empty field. A typed 0 must remain distinguishable
// from that, so it is stored as 0.0001, which is below a centimetre and therefore shows as "0"
// again.
TEST_F(SectionDialogsTest, LengthsAreShownAndReadAsTheFieldRules)
{
    const struct {
        const char* name;
        double stored;
        const char* shown;
        const char* typed; // null: left as shown
        double after;
        // A refused text brings up a message box and keeps the dialog open. The helper then
        // cancels it, which is why these rows still expect the stored 1.5.
        bool stays;        // the exchange refuses the text
    } rows[] = {
        {"below a centimetre shows 0 and keeps the section", 0.005, "0", nullptr, 0.0001, false},
        {"a typed 0", 1.5, "1.5", "0", 0.0001, false},
        {"a cleared field", 1.5, "1.5", "", 0.0, false},
        {"nothing stored shows empty", 0.0, "", "4.25", 4.25, false},
        {"text is no length", 1.5, "1.5", "lang", 1.5, true},
        {"infinity is no length", 1.5, "1.5", "inf", 1.5, true},
        {"beyond the doubles", 1.5, "1.5", "1e400", 1.5, true},
        {"a comma reads as the decimal point", 1.5, "1.5", "0,75", 0.75, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme;
        SG::tSection& riser = scheme.filer.GetStrang(2, 1).Section;
        riser.Length = row.stored;
        riser.AddBend90Count = 1; // defined either way, so that a cleared length is written
        S dlg(&scheme.filer, nullptr);
        dlg.storey = 2;
        dlg.strang = 1;
        CString shown;
        bool stayed = false;
        CUiScriptScope script;
        // The answer has to be ready before the dialog runs, because the box appears while OK is
        // being handled and would otherwise wait for a user.
        if (row.stays) script->AnswerMessageBox(IDOK);
        runModal(dlg, [&] {
            shown = text(dlg, S::IDC_LENGTH);
            if (row.typed) type(dlg, S::IDC_LENGTH, row.typed);
        }, true, &stayed);
        EXPECT_EQ(shown, CString(row.shown));
        EXPECT_EQ(stayed, row.stays);
        // Stops the test here on a wrong count, since front() below needs at least one box. The
        // accepted texts must produce none.
        ASSERT_EQ(script->Boxes().size(), row.stays ? 1u : 0u);
        if (row.stays) {
            EXPECT_EQ(script->Boxes().front().text, CString("Geben Sie eine Zahl ein."));
        }
        EXPECT_DOUBLE_EQ(scheme.filer.GetStrang(2, 1).Section.Length, row.after);
    }
}

// After a new material the list is filled again from its sizes, and the stored diameter survives
// only if it is among them. Material 2 offers 25, 32 and 40, so a stored 20 falls back to free,
// written as 0, while 25 stays selected.
TEST_F(SectionDialogsTest, TheMaterialChosenDecidesTheDiametersOffered)
{
    MaterialNet<CJozNetHeating2> net;
    NetExports exports(SG::eNetHeating, &net);
    const struct {
        const char* name;
        int stored;      // fixed diameter before
        BOOL answer;     // the chooser
        int chosen;
        const char* listAfter;
        int matIndAfter, dimAfter;
    } rows[] = {
        {"a diameter the new material lacks goes back to free", 20, TRUE, 2, "[frei]|25|32|40", 2, 0},
        {"one it offers stays", 25, TRUE, 2, "frei|[25]|32|40", 2, 25},
        {"the chooser cancelled changes nothing", 20, FALSE, 2, "frei|15*|[20]|25", 1, 20},
        // No material has no sizes: only the free diameter is left.
        {"no material clears the diameters", 20, TRUE, -1, "[frei]", -1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme;
        scheme.filer.Settings.MaterialList = "Liste";
        SG::tSection& riser = scheme.filer.GetStrang(1, 0).Section;
        // With its own material the section has the button enabled from the start. The default
        // would keep it disabled.
        riser.UseDefaultMat = 0;
        riser.MatInd = 1;
        riser.Dim[0] = row.stored;
        net.Answer = row.answer;
        net.Chosen = row.chosen;
        // The net object serves all rows, so the calls of the previous row have to go before the
        // exact comparison below.
        net.Calls.clear();
        S dlg(&scheme.filer, nullptr);
        dlg.storey = 1;
        dlg.strang = 0;
        CString listAfter, materialAfter;
        runModal(dlg, [&] {
            EXPECT_TRUE(enabled(dlg, S::IDC_MATERIAL));
            click(dlg, S::IDC_MATERIAL);
            listAfter = entries(dlg, S::IDC_DIM0);
            materialAfter = text(dlg, S::IDC_MATERIAL_TEXT);
        }, true);
        // Exactly one call, with the stored index 1 and the list name from the settings, whatever
        // the chooser then answers.
        EXPECT_EQ(net.Calls, std::vector<std::string>{"rigid 1 Liste"});
        EXPECT_EQ(listAfter, CString(row.listAfter));
        EXPECT_EQ(materialAfter, CString::Formatted("Material %i starr", row.matIndAfter));
        EXPECT_EQ(riser.MatInd, row.matIndAfter);
        EXPECT_EQ(riser.Dim[0], row.dimAfter);
    }
}

// Shows which setting supplies the material when a section has none of its own. For a symbol that
// is the cellar's material in storey 0 and the project's elsewhere, for a riser the strang's
// material, and a connection type on the other side makes the pipe flexible.
TEST_F(SectionDialogsTest, TheDefaultMaterialFollowsTheProjectSettingTheCellarAndThePipeKind)
{
    MaterialNet<CJozNetDrinkwater> net;
    NetExports exports(SG::eNetDrinkingWater, &net);
    const struct {
        const char* name;
        int storey, strang; // strang -1: the symbol at (storey, 0, L, 0)
        bool ownCellar, ownStrang, tee;
        const char* material;
    } rows[] = {
        {"a symbol above the cellar takes the rigid default", 1, -1, true, true, false, "Material 1 starr"},
        {"a symbol in storey 0 takes the cellar's own material", 0, -1, true, true, false, "Material 3 starr"},
        {"the cellar set to the project setting", 0, -1, false, true, false, "Material 1 starr"},
        {"a riser takes the strang's own material", 0, 0, true, true, false, "Material 4 starr"},
        {"a riser with the strang on the project setting", 0, 0, true, false, false, "Material 1 starr"},
        {"behind a connection type the pipe is flexible", 1, -1, true, true, true, "Material 2 flexibel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme(SG::eNetDrinkingWater);
        SG::tSchemeSettings& settings = scheme.filer.Settings;
        // The four sources get four different indexes, so the number in the shown name says which
        // one was used: 1 rigid default, 2 flexible default, 3 cellar, 4 strang.
        settings.MatIndStarr = 1;
        settings.MatIndFlex = 2;
        // When the cellar is set to the project setting, its index 3 is still stored but must be
        // ignored, and the name falls back to material 1. The same holds for the strang's 4 below.
        settings.KellerMaterial.UseDefaultMat = row.ownCellar ? 0 : 1;
        settings.KellerMaterial.MatInd = 3;
        settings.StrangMaterial.UseDefaultMat = row.ownStrang ? 0 : 1;
        settings.StrangMaterial.MatInd = 4;
        const SG::tSymbolPos pos(row.storey, 0, L, 0);
        SG::tSymbol& symbol = scheme.Put(pos, "TW_Waschtisch");
        symbol.Type = SG::eSymPotableConsumer;
        // The connection type sits opposite the symbol, in the same storey and strang. That alone
        // turns "Material 1 starr" into "Material 2 flexibel".
        if (row.tee) scheme.Put(SG::tSymbolPos(row.storey, 0, R, 0), "TW_Anschluss").Type = SG::eSymConnType;
        S dlg(&scheme.filer, nullptr);
        dlg.storey = row.strang < 0 ? -1 : row.storey;
        dlg.strang = row.strang;
        // A riser is addressed through the dialog's members, so the shared state is filled for the
        // symbol rows only.
        if (row.strang < 0) forSymbol(dlg, pos, 1);
        CString material, labels;
        runModal(dlg, [&] {
            material = text(dlg, S::IDC_MATERIAL_TEXT);
            labels = text(dlg, S::IDC_DIM_LABEL0) + "|" + text(dlg, S::IDC_DIM_LABEL0 + 1) + "|" +
                     text(dlg, S::IDC_DIM_LABEL0 + 2);
            // Unlike heating, drinking water uses all three diameter lists.
            EXPECT_TRUE(enabled(dlg, S::IDC_DIM0 + 2));
        }, false);
        EXPECT_EQ(material, CString(row.material));
        EXPECT_EQ(labels, CString("Kaltwasser|Warmwasser|Zirkulation"));
    }
}

// The star depends on the net: with drinking water mark 1 counts as preferred as well as mark 0,
// so 25 is starred here and is not in the heating lists. Mark 2, here 20, gets no star in either.
TEST_F(SectionDialogsTest, DrinkingWaterListsAllThreeRunsAndMarksItsPreferredSizes)
{
    MaterialNet<CJozNetDrinkwater> net;
    NetExports exports(SG::eNetDrinkingWater, &net);
    EditorScheme scheme(SG::eNetDrinkingWater);
    SG::tSection& riser = scheme.filer.GetStrang(1, 0).Section;
    riser.UseDefaultMat = 0;
    riser.MatInd = 1;
    riser.Dim[0] = 15;
    riser.Dim[1] = 18; // not offered
    riser.Dim[2] = 25;
    S dlg(&scheme.filer, nullptr);
    dlg.storey = 1;
    dlg.strang = 0;
    CString lists[3];
    runModal(dlg, [&] {
        for (int k = 0; k < 3; ++k) lists[k] = entries(dlg, S::IDC_DIM0 + k);
        // Positions count the free entry as 0, so 2 selects the 20 and the 0 on the next line
        // frees the third run, which is stored as diameter 0.
        choose(dlg, S::IDC_DIM0 + 1, 2);
        choose(dlg, S::IDC_DIM0 + 2, 0);
    }, true);
    EXPECT_EQ(lists[0], CString("frei|[15*]|20|25*"));
    // The stored 18 is not among the sizes of material 1, so the list opens on the free diameter.
    EXPECT_EQ(lists[1], CString("[frei]|15*|20|25*"));
    EXPECT_EQ(lists[2], CString("frei|15*|20|[25*]"));
    EXPECT_EQ(riser.Dim[0], 15);
    EXPECT_EQ(riser.Dim[1], 20);
    EXPECT_EQ(riser.Dim[2], 0);
}

// No exports are registered here, so the dialog has no source for names, sizes or the chooser. It
// must still open, ignore the material button and leave the stored material and length alone on
// OK.
TEST_F(SectionDialogsTest, WithoutANetObjectOnlyTheFreeDiameterIsOfferedAndMaterialDoesNothing)
{
    EditorScheme scheme;
    SG::tSection& riser = scheme.filer.GetStrang(1, 0).Section;
    riser.UseDefaultMat = 0;
    riser.MatInd = 1;
    riser.Length = 3;
    S dlg(&scheme.filer, nullptr);
    dlg.storey = 1;
    dlg.strang = 0;
    CString material, list;
    runModal(dlg, [&] {
        click(dlg, S::IDC_MATERIAL);
        material = text(dlg, S::IDC_MATERIAL_TEXT);
        list = entries(dlg, S::IDC_DIM0);
    }, true);
    EXPECT_EQ(material, CString());
    EXPECT_EQ(list, CString("[frei]"));
    EXPECT_EQ(riser.MatInd, 1);
    EXPECT_DOUBLE_EQ(riser.Length, 3.0);
}

// A drop on the last symbol of its group shares its material with the branch, provided the branch
// is defined. Choosing material 2 for the drop then sets it on the branch too, while an undefined
// branch stays at -1 and a symbol inside the group keeps its branch at 1.
TEST_F(SectionDialogsTest, TheLastSymbolOfAGroupKeepsOneMaterialOnBothLines)
{
    MaterialNet<CJozNetHeating2> net;
    NetExports exports(SG::eNetHeating, &net);
    const SG::tSymbolPos pos(1, 0, R, 0);
    const struct {
        const char* name;
        bool last;
        bool branchDefined;
        int branchMatAfter;
    } rows[] = {
        {"last of its group, branch defined", true, true, 2},
        {"last of its group, branch empty", true, false, -1},
        {"inside its group", false, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme;
        SG::tSymbol& symbol = scheme.filer.GetSymbol(pos);
        // A length and a material of its own make the branch a defined section. Without them it
        // stays empty, and the dialog must not create it by passing a material on.
        if (row.branchDefined) {
            symbol.Section0.Length = 1.0;
            symbol.Section0.UseDefaultMat = 0;
            symbol.Section0.MatInd = 1;
        }
        tGeneratorHitGeometry hits;
        // The last member tells the dialog whether the symbol ends its group. The dialog gets this
        // from the painted geometry and not from the scheme.
        hits.Symbols[{1, 0, R, 0}] = tGeneratorSymbolHit{line(10, 50, 40, 50), line(40, 30, 40, 49), row.last};
        net.Chosen = 2;
        S dlg(&scheme.filer, nullptr);
        dlg.hits = &hits;
        forSymbol(dlg, pos, 0);
        CString shownMaterial;
        runModal(dlg, [&] {
            shownMaterial = text(dlg, S::IDC_MATERIAL_TEXT);
            // Setting the check mark sends no notification, so the click after it lets the dialog
            // react and enable the material button for the next step.
            dlg.CheckDlgButton(S::IDC_DEFAULT_MAT, 0);
            click(dlg, S::IDC_DEFAULT_MAT);
            click(dlg, S::IDC_MATERIAL);
        }, true);
        // Opening the drop shows the branch's own material when both belong together.
        EXPECT_EQ(shownMaterial, CString(row.last && row.branchDefined ? "Material 1 starr" : "Material -1 starr"));
        EXPECT_EQ(symbol.Section1.MatInd, 2);
        EXPECT_EQ(symbol.Section1.UseDefaultMat, 0);
        EXPECT_EQ(symbol.Section0.MatInd, row.branchMatAfter);
    }
}

// Entry 0 means no line type and is stored as -1, which leaves the section undefined and
// unwritten. For a real type Sewerage[0] takes the position and the other three take the net's
// values, so type 8 gives 8, 8, 1, 5.
TEST_F(SectionDialogsTest, WasteWaterLineTypesStartWithNoneAndTheBackflowValveRule)
{
    SewerNet net;
    NetExports exports(SG::eNetWasteWater, &net);
    const struct {
        const char* name;
        int symbolType;
        int stored;   // Sewerage[0] before
        int chosen;   // -1: untouched
        // On a backflow valve type 8 ends in 10 where other symbols get 5, while type 7 keeps its
        // 5. In the row with the stored 3 the last three stay 0, because the net's values are
        // filled in only when a choice is made.
        int after[4];
        bool written;
    } rows[] = {
        {"a new section shows none and stays undefined", SG::eSymOther, -1, -1, {-1, 0, 0, 0}, false},
        {"none chosen is no definition either", SG::eSymOther, -1, 0, {-1, 0, 0, 0}, false},
        {"a stored type is selected", SG::eSymOther, 3, -1, {3, 0, 0, 0}, true},
        {"type 8 on another symbol", SG::eSymOther, -1, 8, {8, 8, 1, 5}, true},
        {"type 8 on a backflow valve", SG::eSymBV, -1, 8, {8, 8, 1, 10}, true},
        {"type 7 on a backflow valve", SG::eSymBV, -1, 7, {7, 7, 0, 5}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme(SG::eNetWasteWater);
        const SG::tSymbolPos pos(1, 0, R, 0);
        SG::tSymbol& symbol = scheme.Put(pos, "AW_Symbol");
        symbol.Type = static_cast<SG::ESymbolType>(row.symbolType);
        symbol.Section0.Sewerage[0] = row.stored;
        const CString before = scheme.Text();
        S dlg(&scheme.filer, nullptr);
        forSymbol(dlg, pos, 1);
        CString shown;
        runModal(dlg, [&] {
            if (row.chosen == 8 && row.symbolType == SG::eSymBV) SaveDialogScreenshot(dlg, "4033");
            // The waste-water form does not contain the second diameter list at all, whereas
            // heating has it disabled.
            EXPECT_EQ(dlg.GetDlgItem(S::IDC_DIM0 + 1), nullptr);
            EXPECT_EQ(text(dlg, S::IDC_DIM_LABEL0), CString("Schmutzwasser"));
            EXPECT_EQ(text(dlg, S::IDC_NOTE), CString());
            shown = entries(dlg, S::IDC_LINE_TYPE);
            if (row.chosen >= 0) choose(dlg, S::IDC_LINE_TYPE, row.chosen);
        }, true);
        EXPECT_TRUE(shown.ToQString().startsWith(row.stored > 0 ? "keine Angabe|" : "[keine Angabe]|"));
        // Nine entries give eight separators.
        EXPECT_EQ(shown.ToQString().count('|'), 8);
        const SG::tSection& s = symbol.Section0;
        EXPECT_EQ(std::vector<int>(s.Sewerage, s.Sewerage + 4), std::vector<int>(row.after, row.after + 4));
        EXPECT_EQ(dlg.changed, row.written ? 1 : 0);
        if (!row.written) {
            EXPECT_EQ(scheme.Text(), before);
        }
    }
}

// The right side holds keys 0 and 2, the left keys 0 and 1 of (1, 0); the
// painting gave every branch and drop a length but the left key 0's branch.
class SectionWalkTest : public SectionDialogsTest {
protected:
    void SetUp() override
    {
        SectionDialogsTest::SetUp();
        // Keys may have gaps: the right side has 0 and 2 but no 1, so the walk has to look for the
        // next existing key and cannot just count up or down.
        for (const SG::tSymbolPos& pos : {SG::tSymbolPos(1, 0, R, 0), SG::tSymbolPos(1, 0, R, 2),
                                          SG::tSymbolPos(1, 0, L, 0), SG::tSymbolPos(1, 0, L, 1)})
            scheme.Put(pos, "H_Ventil");
        int x = 100;
        for (const auto& key : {std::tuple<int, int, int, int>{1, 0, R, 0}, {1, 0, R, 2}, {1, 0, L, 0}, {1, 0, L, 1}}) {
            // The left symbols do not lie to the left of the right ones here. A walk that passes
            // these tests must go by side and key, since the painted x positions would lead to
            // another order.
            hits.Symbols[key] = tGeneratorSymbolHit{line(x, 50, x + 20, 50), line(x + 20, 30, x + 20, 49), false};
            x += 40;
        }
        // Both ends on one point give the branch no length, so the walk has to pass over it.
        hits.Symbols[{1, 0, L, 0}].Branch = line(60, 50, 60, 50);
        // The dialog sends its mark and unmark messages to its owner, so the counter needs a real
        // window.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Generator", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // The window goes first, while the fixture below it is still set up.
        owner.DestroyWindow();
        SectionDialogsTest::TearDown();
    }
    EditorScheme scheme;
    tGeneratorHitGeometry hits;
    MarkCounter owner;
};

// The branches form one row: left side from the outermost key to the innermost, then right side
// from the innermost to the outermost. "<" goes from R2 to R0, skips the unpainted L0 and reaches
// L1, and at either end the step turns from the branch to the drop of the same symbol.
TEST_F(SectionWalkTest, TheArrowsWalkThePaintedLinesAndSaveEachSectionPassed)
{
    const struct {
        const char* name;
        SG::tSymbolPos from;
        int part;
        int button;
        SG::tSymbolPos to;
        int partAfter;
        bool moved;
    } rows[] = {
        {"< from the innermost right branch skips an unpainted left branch", {1, 0, R, 0}, 1, S::IDC_PREVIOUS,
         {1, 0, L, 1}, 1, true},
        {"< from a right drop takes the branch of the same symbol", {1, 0, R, 2}, 0, S::IDC_PREVIOUS, {1, 0, R, 2}, 1, true},
        {"< along the right branches", {1, 0, R, 2}, 1, S::IDC_PREVIOUS, {1, 0, R, 0}, 1, true},
        {"< past the outermost left branch turns to its drop", {1, 0, L, 1}, 1, S::IDC_PREVIOUS, {1, 0, L, 1}, 0, true},
        {"< from the outermost left drop stays on it", {1, 0, L, 1}, 0, S::IDC_PREVIOUS, {1, 0, L, 1}, 0, true},
        {"> from a left drop takes the branch of the same symbol", {1, 0, L, 1}, 0, S::IDC_NEXT, {1, 0, L, 1}, 1, true},
        {"> from the innermost left branch crosses to the right", {1, 0, L, 0}, 1, S::IDC_NEXT, {1, 0, R, 0}, 1, true},
        {"> past the outermost right branch turns to its drop", {1, 0, R, 2}, 1, S::IDC_NEXT, {1, 0, R, 2}, 0, true},
        {"^ goes to the drop", {1, 0, R, 0}, 1, S::IDC_UP, {1, 0, R, 0}, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        owner.Marks = owner.Unmarks = 0;
        owner.MarkedAt.clear();
        S dlg(&scheme.filer, &owner);
        dlg.hits = &hits;
        forSymbol(dlg, row.from, row.part);
        // The section the step leaves: Section0 is the branch, Section1 the drop. It is reset
        // because the rows share one scheme and an earlier row may have written to it.
        SG::tSection& passed = row.part == 1 ? scheme.filer.GetSymbol(row.from).Section0 : scheme.filer.GetSymbol(row.from).Section1;
        passed.Reset();
        runModal(dlg, [&] {
            type(dlg, S::IDC_LENGTH, "1.25");
            click(dlg, row.button);
        }, false);
        EXPECT_EQ(SectionDialogState().Pos, row.to);
        EXPECT_EQ(SectionDialogState().Part, row.partAfter);
        // "Abbrechen" after the step keeps the section written before it.
        EXPECT_DOUBLE_EQ(passed.Length, 1.25);
        // The step has already written the section, so the dialog reports a change although it
        // ends with Cancel.
        EXPECT_EQ(dlg.changed, 1);
        EXPECT_EQ(owner.Unmarks, 1);
        // The upward step is expected to send one mark and a sideways step two. The last mark
        // belongs to the section arrived at.
        const int marksBefore = row.button == S::IDC_UP ? 0 : 1;
        EXPECT_EQ(owner.Marks, marksBefore + (row.moved ? 1 : 0));
        if (row.moved) {
            EXPECT_EQ(owner.MarkedAt.back(), row.to);
        }
    }
}

// The symbol is removed from the scheme while the dialog is open, so the stored position names a
// key that no longer exists. The step must stop before it changes the position or refills the
// fields, and the typed "2" is still there.
TEST_F(SectionWalkTest, AKeyNoLongerOnItsSideEndsTheStepWithoutReloading)
{
    S dlg(&scheme.filer, &owner);
    dlg.hits = &hits;
    forSymbol(dlg, SG::tSymbolPos(1, 0, R, 2), 1);
    CString lengthAfter;
    runModal(dlg, [&] {
        type(dlg, S::IDC_LENGTH, "2");
        scheme.Side(1, 0, R).RemoveSymbol(2, false);
        click(dlg, S::IDC_PREVIOUS);
        lengthAfter = text(dlg, S::IDC_LENGTH);
    }, false);
    EXPECT_EQ(SectionDialogState().Pos, SG::tSymbolPos(1, 0, R, 2));
    EXPECT_EQ(SectionDialogState().Part, 1);
    EXPECT_EQ(lengthAfter, CString("2"));
}

// Someone entering the same kind of value along a line should not have to move the focus after
// each step. The dialog therefore remembers the field edited last, and starts with the length if
// there was none.
TEST_F(SectionWalkTest, TheFieldEditedLastHasTheFocusOnTheNextSection)
{
    const struct {
        const char* name;
        int edited; // 0: none
        int focused;
    } rows[] = {
        {"nothing edited: the length", 0, S::IDC_LENGTH},
        {"the bends edited", S::IDC_BENDS, S::IDC_BENDS},
        {"the bends, then the length", S::IDC_LENGTH, S::IDC_LENGTH},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        S dlg(&scheme.filer, &owner);
        dlg.hits = &hits;
        forSymbol(dlg, SG::tSymbolPos(1, 0, R, 0), 1);
        // The section arrived at has bends but no length, which gives the two possible fields
        // texts of different size for the selection check below.
        scheme.filer.GetSymbol(SG::tSymbolPos(1, 0, R, 2)).Section0.AddBend90Count = 4;
        int focused = 0, selStart = -1, selEnd = -1;
        runModal(dlg, [&] {
            // The focus lives in the active window only.
            dlg.SetActiveWindow();
            // Inside the lambda a failed ASSERT leaves only the lambda. The helper still ends the
            // dialog, so the test does not hang.
            ASSERT_TRUE(PumpUntil([&] { return CWnd::GetActiveWindow() == &dlg; }));
            // Only in the last row: the bends are edited before the length, so the test tells the
            // last edit from the first one.
            if (row.edited == S::IDC_LENGTH) type(dlg, S::IDC_BENDS, "1");
            if (row.edited) type(dlg, row.edited, "2");
            click(dlg, S::IDC_NEXT);
            CWnd* focus = CWnd::GetFocus();
            focused = focus ? focus->GetDlgCtrlID() : 0;
            if (auto* field = static_cast<CEdit*>(dlg.GetDlgItem(row.focused))) field->GetSel(selStart, selEnd);
        }, false);
        ASSERT_EQ(SectionDialogState().Pos, SG::tSymbolPos(1, 0, R, 2));
        EXPECT_EQ(focused, row.focused);
        // The whole text is selected, ready to be typed over.
        EXPECT_EQ(selStart, 0);
        // The bends field holds "4", one character. The length field is empty, so its selection
        // runs from 0 to 0.
        EXPECT_EQ(selEnd, row.focused == S::IDC_BENDS ? 1 : 0);
    }
}

// The project's storeys fail once when asked after `Arm`.
class FailingOnceZeq : public CSgFilerZeqMemory {
public:
    bool Armed = false;
    SG::tStorey& GetStorey(int index) override
    {
        if (Armed) {
            // Disarmed before the throw, so the dialog can read the same storeys again when it
            // shows the section after the failure.
            Armed = false;
            throw CException(CString("Etage nicht lesbar"));
        }
        return CSgFilerZeqMemory::GetStorey(index);
    }
};

// An exception while the next section is looked up must not close the dialog or move the position.
// It goes to the log with its place, and the old section is loaded and marked again.
TEST_F(SectionWalkTest, AFailureWhileTheStrangIsAddressedIsReportedAndTheSectionShownAgain)
{
    QTemporaryDir logDir;
    ASSERT_TRUE(logDir.isValid());
    // The logger is stopped before its directory is changed and started afterwards, so the entries
    // of this test go to the temporary directory.
    CLogger::Stop();
    ASSERT_TRUE(CLogger::SetLogDir(CString(logDir.path())));
    ASSERT_TRUE(CLogger::Start());
    // Declared after the directory and so destroyed before it: the logger is stopped before the
    // directory is removed, also when an ASSERT ends the test early.
    struct StopLog {
        ~StopLog() { CLogger::Stop(); }
    } stopLog;
    const struct {
        const char* name;
        int button;
        // The place as it appears in the log, followed by a tab and the text of the exception.
        const char* where;
    } rows[] = {
        {"<", S::IDC_PREVIOUS, "SchemeGenerator\\DlgSgSection(375)"},
        {">", S::IDC_NEXT, "SchemeGenerator\\DlgSgSection(452)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FailingOnceZeq zeq;
        CSgFiler filer;
        // The filer gets only a pointer, so the storage is declared first and outlives it.
        filer.SetZeqImplPtr(&zeq);
        filer.New(SG::eNetHeating);
        filer.GetStrangData(0);
        for (int storey : {0, 1}) filer.GetStorey(storey); // storeys grow one at a time
        const SG::tSymbolPos at(1, 0, R, 0);
        filer.GetSymbol(at).SetBlockName(CString("H_Ventil"));
        filer.GetSymbol(at).Section0.Length = 2.0;
        owner.Marks = 0;
        owner.MarkedAt.clear();
        S dlg(&filer, &owner);
        dlg.hits = &hits;
        forSymbol(dlg, at, 1);
        bool open = false;
        CString lengthAfter;
        runModal(dlg, [&] {
            // Armed only now, since opening the dialog also reads the scheme and would use up the
            // single failure.
            zeq.Armed = true;
            click(dlg, row.button);
            open = dlg.IsWindowVisible() != FALSE;
            lengthAfter = text(dlg, S::IDC_LENGTH);
        }, false);
        EXPECT_TRUE(open);
        EXPECT_EQ(SectionDialogState().Pos, at);
        EXPECT_EQ(lengthAfter, CString("2"));
        // Exactly one mark, and it is for the section the dialog never left.
        ASSERT_EQ(owner.MarkedAt.size(), 1u);
        EXPECT_EQ(owner.MarkedAt.front(), at);
        QFile log(CLogger::GetLogFile().ToQString());
        // Read while the logger is still running, so the entry has to be in the file as soon as
        // the step has failed.
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QString(row.where) + "\tEtage nicht lesbar"));
    }
}

// Code that opens the dialog for a symbol has to set the position after constructing it. A part
// set earlier stays in force for the next dialog.
TEST_F(SectionDialogsTest, TheConstructorForgetsThePositionButNotThePart)
{
    EditorScheme scheme;
    SectionDialogState().Pos = SG::tSymbolPos(1, 0, R, 0);
    SectionDialogState().Part = 0;
    S dlg(&scheme.filer, nullptr);
    EXPECT_FALSE(SectionDialogState().Pos.IsValid());
    EXPECT_EQ(SectionDialogState().Part, 0);
}

// --- the default materials of the scheme settings --------------------------------------------------

TEST_F(SectionDialogsTest, TheStrangAndCellarMaterialsAreWrittenOnOkWhenTheyDiffer)
{
    MaterialNet<CJozNetHeating2> net;
    NetExports exports(SG::eNetHeating, &net);
    const struct {
        const char* name;
        int cellar;
        bool own;   // "aus Projekteinstellung" off and material 2 chosen
        bool ok;
        int changed;
        int matIndAfter;
    } rows[] = {
        {"strang, own material, OK", 0, true, true, 1, 2},
        {"strang, own material, Abbrechen", 0, true, false, 0, -1},
        {"strang, OK unchanged", 0, false, true, 0, -1},
        {"cellar, own material, OK", 1, true, true, 1, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The dialog works on bare settings, so no scheme is needed. It takes the net type as an
        // argument to find the right net object.
        SG::tSchemeSettings settings;
        settings.MatIndStarr = 1;
        settings.MaterialList = "Liste";
        const SG::tSchemeSettings before = settings;
        CDlgSgStrangSection dlg(SG::eNetHeating, &settings, nullptr);
        dlg.cellar = row.cellar;
        CString caption, shown, chosen;
        runModal(dlg, [&] {
            if (row.own && row.ok && !row.cellar) SaveDialogScreenshot(dlg, "4020");
            dlg.GetWindowText(caption);
            shown = text(dlg, CDlgSgStrangSection::IDC_MATERIAL_TEXT);
            // As long as the project setting is ticked there is nothing to choose, so the button
            // is disabled in every row at first.
            EXPECT_FALSE(enabled(dlg, CDlgSgStrangSection::IDC_MATERIAL));
            if (!row.own) return;
            // The check mark is set silently and the click reports it, after which the button must
            // be enabled at once.
            dlg.CheckDlgButton(CDlgSgStrangSection::IDC_DEFAULT_MAT, 0);
            click(dlg, CDlgSgStrangSection::IDC_DEFAULT_MAT);
            EXPECT_TRUE(enabled(dlg, CDlgSgStrangSection::IDC_MATERIAL));
            click(dlg, CDlgSgStrangSection::IDC_MATERIAL);
            chosen = text(dlg, CDlgSgStrangSection::IDC_MATERIAL_TEXT);
        }, row.ok);
        EXPECT_EQ(caption, CString(row.cellar ? "Kellermaterial" : "Strangmaterial"));
        EXPECT_EQ(shown, CString("Material 1 starr"));
        if (row.own) {
            EXPECT_EQ(chosen, CString("Material 2 starr"));
        }
        // OK alone is not a change: the row that confirms without an edit expects 0, just like the
        // cancelled one.
        EXPECT_EQ(dlg.changed, row.changed);
        const SG::tSection& edited = row.cellar ? settings.KellerMaterial : settings.StrangMaterial;
        const SG::tSection& other = row.cellar ? settings.StrangMaterial : settings.KellerMaterial;
        EXPECT_EQ(edited.MatInd, row.matIndAfter);
        EXPECT_EQ(edited.UseDefaultMat, row.changed ? 0 : 1);
        // Strang and cellar are edited by the same dialog, so this makes sure the choice did not
        // end up in the other one's material.
        EXPECT_EQ(other.MatInd, -1);
    }
}

// Two dialogs are nested here. The material dialog writes to the settings copy held by the options
// page, and the scheme must not see any of it, because the page itself is cancelled in the end.
TEST_F(SectionDialogsTest, TheOptionPagesMaterialButtonsEditTheSettingsCopy)
{
    MaterialNet<CJozNetHeating2> net;
    NetExports exports(SG::eNetHeating, &net);
    const struct {
        const char* name;
        int button;
        bool ok;
        int changed;
    } rows[] = {
        {"strang material, OK", CDlgSgOptionsBase::IDC_STRANG_MATERIAL, true, 1},
        {"cellar material, OK", CDlgSgOptionsBase::IDC_CELLAR_MATERIAL, true, 1},
        {"strang material, Abbrechen", CDlgSgOptionsBase::IDC_STRANG_MATERIAL, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScheme scheme;
        scheme.filer.Settings.MatIndStarr = 1;
        const CString before = scheme.Text();
        CDlgSgOptionsHeating page(&scheme.filer, nullptr, true);
        // Registered before the click, because the click opens the material dialog and returns
        // only after it has closed. The callback has to do the work in it and end it.
        whenModalShown<CDlgSgStrangSection>([&](CDlgSgStrangSection& material) {
            material.CheckDlgButton(CDlgSgStrangSection::IDC_DEFAULT_MAT, 0);
            click(material, CDlgSgStrangSection::IDC_DEFAULT_MAT);
            click(material, CDlgSgStrangSection::IDC_MATERIAL);
            material.SendMessage(WM_COMMAND, row.ok ? IDOK : IDCANCEL, 0);
        });
        runModal(page, [&] {
            click(page, row.button);
            // The page takes over the result of the inner dialog, so a cancelled material dialog
            // leaves the page unchanged as well.
            EXPECT_EQ(page.changed, row.changed);
            const SG::tSection& edited = row.button == CDlgSgOptionsBase::IDC_CELLAR_MATERIAL
                                             ? page.settings.KellerMaterial
                                             : page.settings.StrangMaterial;
            EXPECT_EQ(edited.MatInd, row.ok ? 2 : -1);
            // The scheme waits for the options' OK.
            EXPECT_EQ(scheme.Text(), before);
        }, false);
        EXPECT_EQ(scheme.Text(), before);
    }
}

// --- a click on a painted line of the generator ----------------------------------------------------

class GeneratorSectionClickTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        GeneratorWindowTest::SetUp();
        // Replaces the net object behind the fixture's heating module, so that the section dialog
        // opened by the generator gets the test materials.
        heating.m_pJozModule = &materials;
        ASSERT_NE(Create(), nullptr);
        // The clicks aim at painted lines, so the grid is refreshed before any test asks for the
        // hit geometry.
        generator->RefreshGrid();
        // Overlay drawing goes to a recording context instead of the screen.
        generator->SetOverlayDC(&overlay);
    }
    void TearDown() override
    {
        // Detached while the generator still exists, so it keeps no pointer to the context during
        // its own teardown. The generator may be null if SetUp stopped early.
        if (generator) generator->SetOverlayDC(nullptr);
        GeneratorWindowTest::TearDown();
        SectionDialogState() = tSectionDialogState();
    }
    void clickOn(const tGeneratorSegment& l)
    {
        // The middle of the line keeps the click away from its ends, where neighbouring lines
        // meet. A branch from (10, 50) to (40, 50) is hit at (25, 50).
        const CPoint at((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2);
        generator->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    MaterialNet<CJozNetHeating2> materials;
    CRecordingDC overlay{1280, 960};
};

// The dialog runs inside the handling of the mouse message. An undo step and the modified flag may
// result only if OK really changed something, so the other two rows must leave the history, the
// flag and the text as they were.
TEST_F(GeneratorSectionClickTest, AClickOnABranchEditsItsSectionInOneUndoStep)
{
    const struct {
        const char* name;
        const char* typed; // null: OK unchanged
        bool ok;
        int depth;
        bool modified;
    } rows[] = {
        {"a length confirmed", "3.5", true, 1, true},
        {"OK unchanged", nullptr, true, 0, false},
        {"a length cancelled", "3.5", false, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Looked up again for each row, since the row that changes the scheme ends with a refresh
        // of the grid.
        const tGeneratorSymbolHit* hit = generator->GetHitGeometry().Find(1, 0, SG::eSideRight, 0);
        ASSERT_NE(hit, nullptr);
        scheme.filer.Modified = 0;
        const CString before = scheme.Text();
        // Only the difference is checked later, so steps already in the history do not matter.
        const int depth = generator->GetHistory().GetUndoCount();
        SG::tSymbolPos shownPos;
        int shownPart = -1;
        whenModalShown<CDlgSgSection>([&](CDlgSgSection& dlg) {
            shownPos = SectionDialogState().Pos;
            shownPart = SectionDialogState().Part;
            if (row.typed) type(dlg, S::IDC_LENGTH, row.typed);
            dlg.SendMessage(WM_COMMAND, row.ok ? IDOK : IDCANCEL, 0);
        });
        clickOn(hit->Branch);
        EXPECT_EQ(shownPos, SG::tSymbolPos(1, 0, SG::eSideRight, 0));
        // Part 1 is the branch, so the click has been told apart from one on the drop of the same
        // symbol.
        EXPECT_EQ(shownPart, 1);
        EXPECT_EQ(generator->GetHistory().GetUndoCount() - depth, row.depth);
        EXPECT_EQ(scheme.filer.IsModified() != FALSE, row.modified);
        if (row.depth == 0) {
            EXPECT_EQ(scheme.Text(), before);
            continue;
        }
        EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).Section0.Length, 3.5);
        // The highlight set for the dialog must not remain after it has closed.
        EXPECT_FALSE(generator->GetMouseState().HighlightedSymbol.IsValid());
        // Undo takes the section back, redo brings it again.
        const CString after = scheme.Text();
        generator->GetHistory().Undo(TRUE);
        EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).Section0.Length, 0.0);
        EXPECT_EQ(scheme.Text(), before);
        // Exactly one step can be redone, and it must bring back the identical text and not just
        // the length.
        ASSERT_EQ(generator->GetHistory().Redo(), 1);
        EXPECT_EQ(scheme.Text(), after);
        // Puts the scheme back for the next row, and the refresh after it brings the painted lines
        // into line with it.
        generator->GetHistory().Undo(FALSE);
        generator->RefreshGrid();
    }
}

TEST_F(GeneratorSectionClickTest, ARiserClickOpensTheStrangsSectionInThatStorey)
{
    // The risers are kept by storey. Without an entry for storey 2 the at() below would throw, so
    // the test ends here with a clear message.
    ASSERT_TRUE(generator->GetHitGeometry().Riser.count(2));
    const int depth = generator->GetHistory().GetUndoCount();
    // No valid index, so the checks fail if the dialog was never shown.
    int storey = -5, strang = -5;
    whenModalShown<CDlgSgSection>([&](CDlgSgSection& dlg) {
        storey = dlg.storey;
        strang = dlg.strang;
        type(dlg, S::IDC_BENDS, "2");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    clickOn(generator->GetHitGeometry().Riser.at(2));
    // The storey comes from the line that was hit, the strang from the one the generator is
    // showing.
    EXPECT_EQ(storey, 2);
    EXPECT_EQ(strang, 0);
    EXPECT_EQ(scheme.filer.GetStrang(2, 0).Section.AddBend90Count, 2);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), depth + 1);
    EXPECT_TRUE(scheme.filer.IsModified());
}

// The step writes the first section and OK the second, yet both belong to one opening of the
// dialog. The history therefore grows by one, and a single undo takes both lengths back.
TEST_F(GeneratorSectionClickTest, AnArrowStepWalksTheGeneratorsLinesAndBothSectionsAreOneUndoStep)
{
    const SG::tSymbolPos radiator(1, 0, SG::eSideRight, 0), valve(1, 0, SG::eSideRight, 2);
    const tGeneratorSymbolHit* hit = generator->GetHitGeometry().Find(1, 0, SG::eSideRight, 0);
    ASSERT_NE(hit, nullptr);
    // The walk passes over branches of zero length, so the step could not arrive at the valve if
    // its branch were not painted.
    ASSERT_FALSE(generator->GetHitGeometry().Find(1, 0, SG::eSideRight, 2)->Branch.IsZeroLength());
    const int depth = generator->GetHistory().GetUndoCount();
    SG::tSymbolPos stepped;
    whenModalShown<CDlgSgSection>([&](CDlgSgSection& dlg) {
        type(dlg, S::IDC_LENGTH, "1.5");
        click(dlg, S::IDC_NEXT);
        // The click has been handled completely by now, so the state already names the section
        // arrived at, and the next text typed belongs to that one.
        stepped = SectionDialogState().Pos;
        type(dlg, S::IDC_LENGTH, "2.5");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    clickOn(hit->Branch);
    // ">" on the right side runs outwards: from the radiator to the valve beside it.
    EXPECT_EQ(stepped, valve);
    EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(radiator).Section0.Length, 1.5);
    EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(valve).Section0.Length, 2.5);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), depth + 1);
    generator->GetHistory().Undo(FALSE);
    EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(radiator).Section0.Length, 0.0);
    EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(valve).Section0.Length, 0.0);
}
