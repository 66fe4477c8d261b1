// Selection in the scheme generator: the steps of Ctrl and Shift clicks as
// pure functions, then clicks, the rubber band, right clicks and line
// highlights through the generator's window messages with Ctrl and Shift
// held as a user holds them.

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/UiScript.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorSelection.h"
#include "scheme/editor/CDlgSgSection.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"
#include "scheme/model/module/SgMessages.h"

#include <QTest>
#include <QWidget>

namespace {

using Pos = SG::tSymbolPos;
// Checks which symbols end up selected and which lines are highlighted in the generator window.
// The first test calls the selection functions directly; the others send window messages to a real
// generator and read back its selection, mouse state, cell colours, undo count and the scheme's
// text. Menus and the section dialog are answered by scripts or callbacks, which must be in place
// before the message that opens them, because SendMessage returns only after it has been handled.
// Dismissing a menu or cancelling the dialog must leave both scheme and undo history as they were.
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

TEST(GeneratorSelection, ShiftFillsTheKeysBetweenOnTheSameSideOnly)
{
    // In the downward case, 3 and 5 are selected and 2 is clicked. The range runs from 2 to 5, so
    // 2 and 4 are appended in ascending order while 3 and 5 keep their places at the front.
    struct Case {
        const char* name;
        tSelection before;
        Pos clicked;
        tSelection after;
    } cases[] = {
        {"empty selection takes the position", {}, Pos(1, 0, R, 4), {Pos(1, 0, R, 4)}},
        {"2 to 5, free slots too", {Pos(1, 0, R, 2)}, Pos(1, 0, R, 5),
         {Pos(1, 0, R, 2), Pos(1, 0, R, 3), Pos(1, 0, R, 4), Pos(1, 0, R, 5)}},
        {"downwards, selected keys kept once", {Pos(1, 0, R, 3), Pos(1, 0, R, 5)}, Pos(1, 0, R, 2),
         {Pos(1, 0, R, 3), Pos(1, 0, R, 5), Pos(1, 0, R, 2), Pos(1, 0, R, 4)}},
        {"another storey adds nothing", {Pos(1, 0, R, 2)}, Pos(2, 0, R, 5), {Pos(1, 0, R, 2)}},
        {"another side adds nothing", {Pos(1, 0, R, 2)}, Pos(1, 0, L, 5), {Pos(1, 0, R, 2)}},
        {"the same key adds nothing", {Pos(1, 0, R, 2)}, Pos(1, 0, R, 2), {Pos(1, 0, R, 2)}},
    };
    for (const Case& c : cases) {
        tSelection selection = c.before;
        ExtendSelection(selection, c.clicked);
        EXPECT_EQ(selection, c.after) << c.name;
    }
    // The return value tells the new state: true when the position was added, false when the
    // second call took it out again.
    tSelection toggled;
    EXPECT_TRUE(ToggleSelected(toggled, Pos(0, 0, L, 1)));
    EXPECT_FALSE(ToggleSelected(toggled, Pos(0, 0, L, 1)));
    EXPECT_TRUE(toggled.empty());
    // Sorting puts the higher storey first but the keys of one side in ascending order, so storey
    // 2 precedes storey 1, and key 1 precedes key 5.
    tSelection sorted = {Pos(1, 0, R, 5), Pos(2, 0, L, 1), Pos(1, 0, R, 1)};
    SortSelection(sorted);
    EXPECT_EQ(sorted, (tSelection{Pos(2, 0, L, 1), Pos(1, 0, R, 1), Pos(1, 0, R, 5)}));
}

// Holds a modifier key for its lifetime, as the keyboard would.
class HeldKey {
public:
    // A click is sent as WM_COMMAND, which carries no modifier flags, so the key itself has to be
    // down while the click is handled. The widget is not owned and must outlive this object.
    HeldKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifier modifier) : m_widget(widget), m_key(key)
    {
        QTest::keyPress(m_widget, m_key, modifier);
    }
    ~HeldKey() { QTest::keyRelease(m_widget, m_key, Qt::NoModifier); }

private:
    QWidget* m_widget;
    Qt::Key m_key;
};

class GeneratorSelectionTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        // The base class registers the editor and makes the parent view, both of which Create
        // needs.
        GeneratorWindowTest::SetUp();
        ASSERT_NE(Create(), nullptr);
    }
    void ClickCell(const Pos& pos) { Click(Cell(pos)); }
    COLORREF Colour(const Pos& pos) const { return Cell(pos)->GetColor(0); }
    QWidget* Widget() const { return generator->GetQWidget(); }
    // Gives the cell in the generator's client coordinates, the system in which mouse messages
    // carry their points. The position must have a cell, as the button is used without a check.
    CRect CellRect(const Pos& pos) const
    {
        CRect r;
        Cell(pos)->GetWindowRect(&r);
        generator->ScreenToClient(&r);
        return r;
    }
    // Plays a complete drag. The extra flags, such as MK_CONTROL, go with all three messages; the
    // final one omits MK_LBUTTON because the button is up by then.
    void Band(CPoint from, CPoint to, UINT flags = 0)
    {
        generator->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(from.x, from.y));
        generator->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | flags, MAKELPARAM(to.x, to.y));
        generator->SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(to.x, to.y));
    }
};

TEST_F(GeneratorSelectionTest, CtrlClickTwiceRestoresAndShiftSelectsTheKeysBetween)
{
    {
        HeldKey ctrl(Widget(), Qt::Key_Control, Qt::ControlModifier);
        ClickCell(Pos(1, 0, R, 0));
        EXPECT_EQ(generator->GetSelection(), (tSelection{Pos(1, 0, R, 0)}));
        EXPECT_EQ(Colour(Pos(1, 0, R, 0)), CDlgSchemeGenerator::SelectionColour);
        ClickCell(Pos(1, 0, R, 0));
        EXPECT_TRUE(generator->GetSelection().empty());
        EXPECT_EQ(Colour(Pos(1, 0, R, 0)), 0u);
        // Leaves key 2 selected as the start of the Shift range. The Ctrl key is released at the
        // end of this block, before Shift goes down.
        ClickCell(Pos(1, 0, R, 2));
    }
    {
        HeldKey shift(Widget(), Qt::Key_Shift, Qt::ShiftModifier);
        ClickCell(Pos(1, 0, R, 5));
        EXPECT_EQ(generator->GetSelection(),
                  (tSelection{Pos(1, 0, R, 2), Pos(1, 0, R, 3), Pos(1, 0, R, 4), Pos(1, 0, R, 5)}));
        EXPECT_EQ(Colour(Pos(1, 0, R, 4)), CDlgSchemeGenerator::SelectionColour);
        ClickCell(Pos(2, 0, R, 1)); // another storey
        EXPECT_EQ(generator->GetSelection().size(), 4u);
    }
    // A plain click ends the selection and opens the symbol menu; dismissed,
    // it changes nothing.
    CUiScriptScope script;
    // Both modifier scopes have ended, so the click below is a plain one. The text and the undo
    // count are taken first, to show that a dismissed menu alters neither.
    const CString before = scheme.Text();
    const int depth = generator->GetHistory().GetUndoCount();
    ClickCell(Pos(0, 0, L, 0));
    EXPECT_TRUE(generator->GetSelection().empty());
    EXPECT_EQ(Colour(Pos(1, 0, R, 4)), 0u);
    ASSERT_EQ(script->Menus().size(), 1u);
    EXPECT_EQ(script->Menus()[0].texts.front(), CString("Bauteildaten..."));
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), depth);
}

TEST_F(GeneratorSelectionTest, TheRubberBandSelectsTheSymbolsItTouches)
{
    const CRect first = CellRect(Pos(1, 0, R, 0));
    const CRect third = CellRect(Pos(1, 0, R, 2));
    // Over storey 1's right side: the radiator and the valve, not the free key 1.
    Band(CPoint(first.left + 2, first.top + 2), CPoint(third.right - 2, third.bottom - 2));
    // Key 1 lies inside the band but is left out because its slot is empty. This differs from a
    // Shift click, which selects free slots too.
    EXPECT_EQ(generator->GetSelection(), (tSelection{Pos(1, 0, R, 0), Pos(1, 0, R, 2)}));
    EXPECT_EQ(Colour(Pos(1, 0, R, 2)), CDlgSchemeGenerator::SelectionColour);
    EXPECT_FALSE(generator->GetMouseState().BandActive);

    // Over empty slots and the row above the top storey: nothing, and
    // without Ctrl the old selection goes.
    const CRect empty = CellRect(Pos(2, 0, R, 0));
    const CRect vent = CellRect(Pos(3, 0, R, 3));
    // This band is dragged upwards, from the lower edge of storey 2 to the upper edge of the row
    // above it, so its start point has the larger y.
    Band(CPoint(empty.left + 2, empty.bottom - 2), CPoint(vent.right - 2, vent.top + 2));
    EXPECT_TRUE(generator->GetSelection().empty());
    EXPECT_EQ(Colour(Pos(1, 0, R, 2)), 0u);
}

TEST_F(GeneratorSelectionTest, ABandWithCtrlAddsToTheSelection)
{
    // The message takes the number of positions and a pointer to the first one. A local array will
    // do, because SendMessage returns only after the generator has handled it.
    const Pos valve[] = {Pos(1, 0, R, 2)};
    generator->SendMessage(SgMessages::WM_SG_SELECT_SYMBOLS, 1, reinterpret_cast<LPARAM>(valve));
    const CRect generatorCell = CellRect(Pos(0, 0, L, 0));
    Band(CPoint(generatorCell.left + 2, generatorCell.top + 2), CPoint(generatorCell.right - 2, generatorCell.bottom - 2),
         MK_CONTROL);
    // The earlier selection stays in front and the symbol under the band is appended.
    EXPECT_EQ(generator->GetSelection(), (tSelection{Pos(1, 0, R, 2), Pos(0, 0, L, 0)}));
}

TEST_F(GeneratorSelectionTest, RightClicksOpenTheSymbolStrangAndStoreyMenus)
{
    CUiScriptScope script;
    const CString before = scheme.Text();
    const int centre = generator->GetGrid().GetCentreColumn();
    const int depth = generator->GetHistory().GetUndoCount();
    const std::vector<CString> firstTexts{CString("Heizkörperdaten..."), CString("Strangoptionen..."),
                                          CString("Geschoss einfügen")};
    int i = 0;
    for (CWnd* clicked : {static_cast<CWnd*>(Cell(Pos(1, 0, R, 0))), static_cast<CWnd*>(generator->GetStrangButton(1)),
                          static_cast<CWnd*>(generator->GetButton(3, centre))}) {
        // The point is the same for all three clicks, so only the window handle passed along can
        // decide which menu opens.
        generator->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(clicked->GetSafeHwnd()), MAKELPARAM(10, 10));
        ASSERT_EQ(script->Menus().size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(script->Menus()[i].texts.front(), firstTexts[i]);
        // Dismissed: nothing changed, no undo step.
        EXPECT_EQ(scheme.Text(), before);
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), depth);
        // The second click goes to the button of strang 1, yet strang 0 must remain the selected
        // one.
        EXPECT_EQ(generator->GetSelectedStrang(), 0);
        ++i;
    }
}

TEST_F(GeneratorSelectionTest, ALineUnderTheMouseIsDrawnDottedAndClearedWhenTheMouseLeaves)
{
    const tGeneratorHitGeometry& hits = generator->GetHitGeometry();
    // These checks protect the table below, which dereferences both lookups and calls at(2) on the
    // riser map.
    ASSERT_NE(hits.Find(1, 0, R, 0), nullptr);
    ASSERT_NE(hits.Find(1, 0, R, 2), nullptr);
    ASSERT_TRUE(hits.Riser.count(2));
    CRecordingDC overlay(1280, 960);
    generator->SetOverlayDC(&overlay);
    // Looks for a recorded line with exactly these two end points, in this order, and the given
    // pen style. A line drawn from the other end would not be found.
    const auto drawn = [&](const tGeneratorSegment& line, int style) {
        for (const DrawOp& op : overlay.Record().Ops())
            if (op.kind == DrawOp::Line && op.penStyle == style && op.points.size() == 2 &&
                op.points[0] == CPoint(line.x1, line.y1) && op.points[1] == CPoint(line.x2, line.y2))
                return true;
        return false;
    };
    const auto middle = [](const tGeneratorSegment& line) {
        return CPoint((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
    };
    // Each kind of line has its own member in the mouse state. The symbol has a validity test,
    // while a connection or riser counts as highlighted from index 0 upwards.
    const auto highlighted = [&](int kind) {
        const tGeneratorMouseState& m = generator->GetMouseState();
        return kind == 0 ? m.HighlightedSymbol.IsValid() : kind == 1 ? m.HighlightedConnection >= 0
                                                                    : m.HighlightedRiserStorey >= 0;
    };
    const struct {
        const char* name;
        tGeneratorSegment line;
        int kind; // 0 symbol, 1 connection piece, 2 riser
    } lines[] = {{"a radiator's branch", hits.Find(1, 0, R, 0)->Branch, 0},
                 {"a valve's drop line", hits.Find(1, 0, R, 2)->Drop, 0},
                 {"the piece to the next strang", hits.Connections[1], 1},
                 {"the riser in storey 2", hits.Riser.at(2), 2}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.name);
        ASSERT_FALSE(l.line.IsEmpty());
        // Cleared before each move, so that a line found afterwards was drawn by that move and not
        // by an earlier one.
        overlay.Record().Clear();
        const CPoint on = middle(l.line);
        generator->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
        EXPECT_TRUE(highlighted(l.kind));
        EXPECT_TRUE(drawn(l.line, PS_DOT));
        // Three pixels beside the line is off it: drawn solid again.
        overlay.Record().Clear();
        // The step goes across the line: down for a horizontal line, to the right for a vertical
        // one. Moving along it could leave the mouse still on the line.
        const CPoint off = l.line.y1 == l.line.y2 ? CPoint(on.x, on.y + 3) : CPoint(on.x + 3, on.y);
        generator->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(off.x, off.y));
        EXPECT_FALSE(highlighted(l.kind));
        EXPECT_TRUE(drawn(l.line, PS_SOLID));
    }

    // From one symbol's line straight onto another's: the first is cleared.
    const tGeneratorSegment first = hits.Find(1, 0, R, 0)->Branch;
    const tGeneratorSegment second = hits.Find(1, 0, R, 2)->Drop;
    generator->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(middle(first).x, middle(first).y));
    // The single move below has to do both jobs, redrawing the first line solid and the second one
    // dotted, as the record now starts empty.
    overlay.Record().Clear();
    generator->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(middle(second).x, middle(second).y));
    EXPECT_TRUE(drawn(first, PS_SOLID));
    EXPECT_TRUE(drawn(second, PS_DOT));
    EXPECT_EQ(generator->GetMouseState().HighlightedSymbol, Pos(1, 0, R, 2));

    // Clicking a line opens the section dialog of that line; cancelled, nothing changes.
    const CString before = scheme.Text();
    const int depth = generator->GetHistory().GetUndoCount();
    bool opened = false;
    // The dialog is modal, so the button message further down does not return until it closes. The
    // callback therefore has to be set up beforehand; it notes which line the dialog was opened
    // for and then cancels it.
    whenModalShown<CDlgSgSection>([&](CDlgSgSection& dlg) {
        opened = SectionDialogState().Pos == Pos(1, 0, R, 2) && SectionDialogState().Part == 0;
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    generator->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle(second).x, middle(second).y));
    EXPECT_TRUE(opened);
    // Pressing the button on a line opens its dialog and must not begin a rubber band as well.
    EXPECT_FALSE(generator->GetMouseState().BandActive);
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_FALSE(scheme.filer.IsModified());
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), depth);
    // The generator lives on until TearDown, while the overlay ends with this function, so the
    // pointer is taken back here.
    generator->SetOverlayDC(nullptr);
}

} // namespace
