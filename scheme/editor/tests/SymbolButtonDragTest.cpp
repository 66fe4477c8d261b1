// The symbol buttons' drag and drop, seen from a recording window that
// stands for the generator: which drop message reaches it with which ids
// and copy flag, when a drag starts, which cursor it shows, and the project's
// element messages the cells hand on.

#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CSgSymbolButton.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace SgMessages;

// The generator's place: answers the drop query as told and notes every
// drag-and-drop message it gets.
class RecordingGenerator : public CWnd {
public:
    // Keeps the parameters as they came; the tests take the ids out of wParam with DropTarget and
    // DropSource.
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> Drops;
    // The answer for a spot of the generator that no button covers. The buttons answer the query
    // themselves.
    BOOL AcceptQuery = FALSE;
    LRESULT ElementAnswer = 0;

protected:
    // The drop query is answered without being noted, as it is a question and not a drop; noting
    // it would upset the tests that count the entries of Drops. Other messages go to CWnd, which
    // needs them to run the window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SG_DROP_QUERY: return AcceptQuery;
        case WM_SG_DROP_SYMBOL:
        case WM_SG_DROP_RISER_CELL:
        case WM_SG_DROP_ELEMENT:
        case WM_SG_ELEMENT_DROP_QUERY:
            Drops.push_back({message, wParam, lParam});
            // The two element messages give the answer set by the test, so it can check that this
            // answer travels back through the button. The symbol and strang drops are simply
            // accepted with 1.
            return message == WM_SG_ELEMENT_DROP_QUERY || message == WM_SG_DROP_ELEMENT ? ElementAnswer : 1;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

// Packs a client point as the mouse messages carry it, x in the low and y in the high word, each
// cut to 16 bits: (5, 15) becomes 0x000F0005.
LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class SymbolButtonDragTest : public ::testing::Test {
protected:
    // kPalette has no button here; it serves as a source id in a message sent by hand.
    static constexpr UINT kSource = 6001, kCell = 6002, kStrangCell = 6003, kPalette = 5000;

    void SetUp() override
    {
        AfxEnsureQtApplication();
        GeneratorRes::Register();
        // Larger than the row of buttons, which ends at x 246 and y 46, so that (400, 200) lies on
        // bare generator area.
        ASSERT_TRUE(generator.CreateEx(0, nullptr, u"Generator", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
        source = makeButton(kSource, 10);
        cell = makeButton(kCell, 110);
        strangCell = makeButton(kStrangCell, 210);
        // The source and the cell stay in group 0, so the strang cell is the odd one out for drops
        // between groups.
        strangCell->SetDragGroup(1);
        // Lets the pending window events run before the first mouse message.
        PumpFor(20);
    }
    void TearDown() override
    {
        // The buttons are children of the generator and go first, while their parent still exists.
        // The plain pointers source, cell and strangCell are dead from here on.
        buttons.clear();
        generator.DestroyWindow();
    }
    // The vector owns the button and the caller gets a plain pointer. Growing the vector moves the
    // unique_ptrs but not the buttons, so pointers handed out earlier stay good.
    CSgSymbolButton* makeButton(UINT id, int left)
    {
        auto button = std::make_unique<CSgSymbolButton>();
        EXPECT_TRUE(button->Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(left, 10, left + 36, 46), &generator, id));
        buttons.push_back(std::move(button));
        return buttons.back().get();
    }
    // Presses the source at (5, 5), moves it by (dx, 0), then goes over
    // the window point `to` of the generator and lets go there.
    void dragTo(CSgSymbolButton& from, int dx, CPoint to, UINT keys = 0)
    {
        from.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, at(5, 5));
        // The first move has to pass the drag threshold, or the rest is a mere click; the caller's
        // 10 pixels do.
        from.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, at(5 + dx, 5));
        CRect r;
        from.GetWindowRect(&r);
        // Turns the button's screen rectangle into generator coordinates. Its corner is then the
        // offset between the two windows: the cell's centre (128, 28) seen from the source at (10,
        // 10) is (118, 18).
        generator.ScreenToClient(&r);
        // The messages go to the dragging button even over another window, as they do under mouse
        // capture, so the point is given relative to that button.
        from.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, at(to.x - r.left, to.y - r.top));
        from.SendMessage(WM_LBUTTONUP, keys, at(to.x - r.left, to.y - r.top));
    }
    // Gives the centre in the client coordinates of `parent`, the system dragTo expects for `to`.
    static CPoint centreOf(CWnd& w, CWnd& parent)
    {
        CRect r;
        w.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r.CenterPoint();
    }

    RecordingGenerator generator;
    std::vector<std::unique_ptr<CSgSymbolButton>> buttons;
    CSgSymbolButton* source = nullptr;
    CSgSymbolButton* cell = nullptr;
    CSgSymbolButton* strangCell = nullptr;
};

TEST_F(SymbolButtonDragTest, DropsReachTheGeneratorWithTheIdsAndTheCopyFlag)
{
    enum class Target { Cell, StrangCell, Generator, Itself };
    // message, targetId and copy are compared only where dropped is true; the zeros in the other
    // rows carry no meaning.
    const struct Case {
        const char* name;
        int sourceGroup;
        bool alwaysCopy;
        UINT keys;
        Target target;
        BOOL generatorAccepts;
        bool dropped;
        UINT message;
        UINT targetId;
        LPARAM copy;
    } cases[] = {
        {"palette symbol onto a cell", 0, true, 0, Target::Cell, FALSE, true, WM_SG_DROP_SYMBOL, kCell, 1},
        {"cell moved onto a cell", 0, false, 0, Target::Cell, FALSE, true, WM_SG_DROP_SYMBOL, kCell, 0},
        {"cell copied with Ctrl", 0, false, MK_CONTROL, Target::Cell, FALSE, true, WM_SG_DROP_SYMBOL, kCell, 1},
        {"strang cell onto a strang cell", 1, false, 0, Target::StrangCell, FALSE, true, WM_SG_DROP_RISER_CELL,
         kStrangCell, 0},
        {"strang cell onto a symbol cell", 1, false, 0, Target::Cell, FALSE, false, 0, 0, 0},
        {"symbol cell onto a strang cell", 0, false, 0, Target::StrangCell, FALSE, false, 0, 0, 0},
        {"beside the grid, the generator accepts", 0, false, 0, Target::Generator, TRUE, true, WM_SG_DROP_SYMBOL, 0, 0},
        {"beside the grid, the generator refuses", 0, false, 0, Target::Generator, FALSE, false, 0, 0, 0},
        {"back onto itself", 0, false, 0, Target::Itself, TRUE, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        generator.Drops.clear();
        generator.AcceptQuery = c.generatorAccepts;
        // One source button serves the whole table, so group and copy mode are set in each row, or
        // the palette row's copy mode would leak into the next.
        source->SetDragGroup(c.sourceGroup);
        source->SetAlwaysCopy(c.alwaysCopy);
        CPoint to;
        switch (c.target) {
        case Target::Cell: to = centreOf(*cell, generator); break;
        case Target::StrangCell: to = centreOf(*strangCell, generator); break;
        case Target::Generator: to = CPoint(400, 200); break;
        case Target::Itself: to = centreOf(*source, generator); break;
        }
        dragTo(*source, 10, to, c.keys);
        // The drag and the mouse capture must end with the release whether or not anything was
        // dropped.
        EXPECT_FALSE(source->IsDragging());
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        // A refused drop has to be silent: the generator gets no message at all, not one with
        // empty ids.
        if (!c.dropped) {
            EXPECT_TRUE(generator.Drops.empty());
            continue;
        }
        ASSERT_EQ(generator.Drops.size(), 1u);
        EXPECT_EQ(generator.Drops[0].message, c.message);
        // The generator's own client area is no cell: its id (0 here) is the target.
        EXPECT_EQ(DropTarget(static_cast<unsigned>(generator.Drops[0].wParam)), c.targetId);
        EXPECT_EQ(DropSource(static_cast<unsigned>(generator.Drops[0].wParam)), kSource);
        EXPECT_EQ(generator.Drops[0].lParam, c.copy);
    }
}

TEST_F(SymbolButtonDragTest, FourPixelsStartTheDragThreeDoNot)
{
    // Both directions, since the distance counts and not the sign. From x 5 the pointer reaches 1
    // to 9 and so stays within the button, which shows that the drag does not wait for it to
    // leave.
    for (const int dx : {3, -3, 4, -4}) {
        source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
        source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(5 + dx, 5));
        EXPECT_EQ(bool(source->IsDragging()), std::abs(dx) >= 4) << dx;
        // The capture is taken together with the drag; below the threshold the mouse stays free.
        EXPECT_EQ(CWnd::GetCapture() == source, std::abs(dx) >= 4) << dx;
        // Ends the press in either case, so the next distance starts from a released button.
        source->SendMessage(WM_LBUTTONUP, 0, at(5 + dx, 5));
        EXPECT_FALSE(source->IsDragging()) << dx;
    }
    // Vertically as well; a strang button starts none at all.
    source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    // From y 5 to 9 is exactly the 4 pixels that suffice.
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(5, 9));
    EXPECT_TRUE(source->IsDragging());
    source->CancelDrag();
    source->SetNoDrag(TRUE);
    source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    // 20 pixels both ways, far beyond the threshold, so SetNoDrag alone can be what holds the drag
    // back.
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(25, 25));
    EXPECT_FALSE(source->IsDragging());
    source->SendMessage(WM_LBUTTONUP, 0, at(25, 25));
}

TEST_F(SymbolButtonDragTest, TheCursorTellsWhatADropWouldDo)
{
    // A known cursor is set first, so that the end of the test can tell whether the drag put it
    // back.
    const HCURSOR before = AfxLoadStandardCursor(IDC_ARROW);
    SetCursor(before);
    generator.AcceptQuery = TRUE;
    CRect r;
    source->GetWindowRect(&r);
    generator.ScreenToClient(&r);
    // Moves the pointer to a point given in generator coordinates and answers the cursor the
    // button has set. SendMessage has finished by then, so no waiting is needed.
    const auto over = [&](CPoint p, UINT keys) {
        source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, at(p.x - r.left, p.y - r.top));
        return GetCursor();
    };
    source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    // Ten pixels down start the drag while the pointer is still over the source.
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(5, 15));
    ASSERT_TRUE(source->IsDragging());
    // The source refuses itself although the generator would accept, so its answer is not asked
    // for or does not count here.
    EXPECT_EQ(over(centreOf(*source, generator), 0), AfxLoadCursorResource(GeneratorRes::IDC_DRAG_NODROP));
    EXPECT_EQ(over(centreOf(*cell, generator), 0), AfxLoadCursorResource(GeneratorRes::IDC_DRAG_MOVE));
    EXPECT_EQ(over(centreOf(*cell, generator), MK_CONTROL), AfxLoadCursorResource(GeneratorRes::IDC_DRAG_COPY));
    // The strang cell is of group 1 and the source of group 0, the same refusal as in the drop
    // table.
    EXPECT_EQ(over(centreOf(*strangCell, generator), 0), AfxLoadCursorResource(GeneratorRes::IDC_DRAG_NODROP));
    // Depends on AcceptQuery being TRUE: the generator takes the symbol beside the grid.
    EXPECT_EQ(over(CPoint(400, 200), 0), AfxLoadCursorResource(GeneratorRes::IDC_DRAG_OUTSIDE));
    // Escape in the generator: the drag ends without a drop, the cursor as before.
    source->CancelDrag();
    EXPECT_FALSE(source->IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), before);
    // The release that follows a cancelled drag comes at a spot the generator would accept, and
    // still must not drop.
    source->SendMessage(WM_LBUTTONUP, 0, at(400 - r.left, 200 - r.top));
    EXPECT_TRUE(generator.Drops.empty());
}

TEST_F(SymbolButtonDragTest, CtrlPressedOrLetGoDuringADragTurnsTheCursorAndTheDrop)
{
    const HCURSOR arrow = AfxLoadStandardCursor(IDC_ARROW);
    const HCURSOR move = AfxLoadCursorResource(GeneratorRes::IDC_DRAG_MOVE);
    const HCURSOR copy = AfxLoadCursorResource(GeneratorRes::IDC_DRAG_COPY);
    generator.AcceptQuery = TRUE;
    CRect r;
    source->GetWindowRect(&r);
    generator.ScreenToClient(&r);
    const CPoint overCell = centreOf(*cell, generator);
    // The cell's centre relative to the source, whose messages these are; used for the move and
    // for the later release alike.
    const LPARAM atCell = at(overCell.x - r.left, overCell.y - r.top);

    // Without a drag a key changes nothing.
    SetCursor(arrow);
    source->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(GetCursor(), arrow);
    source->SendMessage(WM_KEYUP, VK_CONTROL, 0);

    source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(5, 15));
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, atCell);
    ASSERT_TRUE(source->IsDragging());
    EXPECT_EQ(GetCursor(), move);
    // No mouse message comes between, so the key itself has to turn the cursor and the copy state.
    source->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(GetCursor(), copy);
    EXPECT_TRUE(source->IsCopyDrag());
    source->SendMessage(WM_KEYUP, VK_CONTROL, 0);
    EXPECT_EQ(GetCursor(), move);
    EXPECT_FALSE(source->IsCopyDrag());
    // Shift shows the cursor again and keeps the move: the generator copies with Ctrl only.
    SetCursor(arrow);
    source->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    // The arrow was set by hand just before, so seeing the move cursor proves that the key set it
    // again.
    EXPECT_EQ(GetCursor(), move);
    source->SendMessage(WM_KEYUP, VK_SHIFT, 0);
    EXPECT_EQ(GetCursor(), move);
    // Another key leaves the cursor alone.
    SetCursor(arrow);
    source->SendMessage(WM_KEYDOWN, 'A', 0);
    // The arrow stays, in contrast to Shift above, so the button reacts to certain keys and not to
    // every key press.
    EXPECT_EQ(GetCursor(), arrow);

    // Ctrl pressed by key and held: the drop copies.
    source->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(GetCursor(), copy);
    // The release carries MK_CONTROL as a real one would with Ctrl held, in keeping with the key
    // message before it.
    source->SendMessage(WM_LBUTTONUP, MK_CONTROL, atCell);
    ASSERT_EQ(generator.Drops.size(), 1u);
    EXPECT_EQ(generator.Drops[0].message, static_cast<UINT>(WM_SG_DROP_SYMBOL));
    EXPECT_EQ(generator.Drops[0].lParam, TRUE);
}

TEST_F(SymbolButtonDragTest, ButtonsAnswerTheQueryAndHandDropsToTheGenerator)
{
    // Same group only, never a no-drop button, never while dragging itself.
    EXPECT_TRUE(cell->SendMessage(WM_SG_DROP_QUERY, 0, 0));
    // wParam is the group of what is being dragged; a cell of group 0 refuses group 1, while the
    // strang cell accepts it.
    EXPECT_FALSE(cell->SendMessage(WM_SG_DROP_QUERY, 1, 0));
    EXPECT_TRUE(strangCell->SendMessage(WM_SG_DROP_QUERY, 1, 0));
    cell->SetNoDrop(TRUE);
    EXPECT_FALSE(cell->SendMessage(WM_SG_DROP_QUERY, 0, 0));
    // Taken back, so that the drops below meet an ordinary cell.
    cell->SetNoDrop(FALSE);

    // The target comes first and the source second.
    const WPARAM ids = DropIds(kCell, kPalette);
    // The 1 is the generator's answer handed back by the button; the checks below show that ids
    // and copy flag reach the generator unchanged.
    EXPECT_EQ(cell->SendMessage(WM_SG_DROP_SYMBOL, ids, 1), 1);
    EXPECT_EQ(strangCell->SendMessage(WM_SG_DROP_RISER_CELL, DropIds(kStrangCell, kSource), 0), 1);
    ASSERT_EQ(generator.Drops.size(), 2u);
    EXPECT_EQ(generator.Drops[0].message, WM_SG_DROP_SYMBOL);
    EXPECT_EQ(generator.Drops[0].wParam, ids);
    EXPECT_EQ(generator.Drops[0].lParam, 1);
    EXPECT_EQ(generator.Drops[1].message, WM_SG_DROP_RISER_CELL);
}

TEST_F(SymbolButtonDragTest, TheProjectsElementMessagesGoOnAsTheGeneratorsOwn)
{
    // Registered messages get their numbers at run time, the same number for the same name, so the
    // button has to learn them from the module and cannot have them as constants.
    const UINT first = RegisterWindowMessage("HvacTestElementFirst");
    const UINT second = RegisterWindowMessage("HvacTestElementSecond");
    const UINT third = RegisterWindowMessage("HvacTestElementThird");
    // The order matters: the second message is the question whether an element may be dropped and
    // the third is the drop itself.
    CJozUiModule::GetImplPtr()->SetGlobalOptions(first, second, third);
    // Differs from the 0 of an unhandled message, so a 1 coming back shows that the generator was
    // really asked.
    generator.ElementAnswer = 1;
    // Any number will do, as the recorder stores it without following it as a pointer.
    const LPARAM element = 0x1234;
    EXPECT_EQ(cell->SendMessage(second, 0, element), 1);
    EXPECT_EQ(cell->SendMessage(third, 0, element), 1);
    // A strang cell takes no elements: nothing goes on.
    EXPECT_EQ(strangCell->SendMessage(second, 0, element), 0);
    // The options belong to the module and outlive this test. They are reset before the ASSERT,
    // which would leave the function on failure and skip the reset.
    CJozUiModule::GetImplPtr()->SetGlobalOptions(0, 0, 0);
    ASSERT_EQ(generator.Drops.size(), 2u);
    EXPECT_EQ(generator.Drops[0].message, WM_SG_ELEMENT_DROP_QUERY);
    EXPECT_EQ(generator.Drops[1].message, WM_SG_DROP_ELEMENT);
    for (const auto& drop : generator.Drops) {
        // The button puts its own id in the high word as target; the low word stays 0, since an
        // element has no source button.
        EXPECT_EQ(drop.wParam, static_cast<WPARAM>(kCell) << 16);
        EXPECT_EQ(drop.lParam, element);
    }
}

} // namespace
