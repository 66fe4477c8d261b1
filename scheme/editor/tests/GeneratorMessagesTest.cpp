// The generator's message table, sent as the plug-in views, the project,
// the section dialog and the palette send them: each row's answer and what
// it leaves in the generator and the scheme. Then the timers, the Delete
// key and the selection reporter of scripted runs.

#include "platform/mfc/win/UiScript.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/model/module/SgMessages.h"


#include <functional>

namespace {

using namespace SgMessages;
using Pos = SG::tSymbolPos;
// Short names for the table rows. In the selection reports further down, R prints as 1 and L as 0.
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

// A row is sent to a freshly created generator, and its answer is compared with result. A null
// check means the row has nothing to verify beyond that answer and the comparisons the loop makes
// for the rows.
struct MessageCase {
    const char* name;
    std::function<UINT()> message; // ids of registered messages are known at run time
    WPARAM wParam;
    // Called only when the message is sent, so a row can carry either a plain number or the
    // address of a position array.
    std::function<LPARAM()> lParam;
    LRESULT result;
    std::function<void(CDlgSchemeGenerator&, EditorScheme&)> check;
};

// A position reads storey, strang, side, key, all counted from 0, so the strang index 1 here is
// the second strang. The arrays live at namespace scope because the messages carry only their
// address.
const Pos kTwoOfStrang2[] = {Pos(1, 1, R, 0), Pos(2, 1, L, 0)};
// Storey 7 lies outside the scheme, which has storeys 0 to 2. Placing it first shows that the
// strang comes from the first usable position, not simply the first one sent.
const Pos kOutsideFirst[] = {Pos(7, 0, R, 0), Pos(1, 0, R, 2)};

std::function<UINT()> Id(UINT id)
{
    return [id] { return id; };
}
// Registration is put off until the call. Windows returns the same id for the same text, so this
// matches the id that SetUp handed to the module. Only the pointer is captured, so pass a string
// literal.
std::function<UINT()> Registered(const char* name)
{
    return [name] { return RegisterWindowMessage(name); };
}
std::function<LPARAM()> Value(LPARAM value)
{
    return [value] { return value; };
}
// The pointer carries no length, so the row's wParam must give the number of positions, and the
// array must outlive the table.
std::function<LPARAM()> Positions(const Pos* positions)
{
    return [positions] { return reinterpret_cast<LPARAM>(positions); };
}

// Judges a row by one sample cell, the one just right of the centre column. A missing button
// counts as not coloured.
bool RowColoured(CDlgSchemeGenerator& g, int row)
{
    CSgSymbolButton* b = g.GetButton(row, g.GetGrid().GetCentreColumn() + 1);
    return b && b->GetColor(0) == CDlgSchemeGenerator::StoreyRowColour;
}

// Built on the first call and then kept, so rows must not hold anything that belongs to a single
// generator or scheme.
const std::vector<MessageCase>& MessageCases()
{
    static const std::vector<MessageCase> cases = {
        {"reload shows the scheme's strang again", Id(WM_SG_RELOAD), 0, Value(0), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) { EXPECT_EQ(g.GetSelectedStrang(), 1); }},
        {"refresh fills the cells from the scheme", Id(WM_SG_REFRESH), 0, Value(0), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) {
             EXPECT_EQ(g.GetButtonTooltip(g.GetButtonOfPos(Pos(0, 0, R, 3))->GetDlgCtrlID()), CString("H_Neu"));
         }},
        {"select storey marks its row", Id(WM_SG_SELECT_STOREY), 1, Value(0), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) {
             EXPECT_EQ(g.GetMarkedStorey(), 1);
             // Storey 1 is the middle one of three, so its row index is 1 whether rows are counted
             // from the top or from the bottom.
             EXPECT_TRUE(RowColoured(g, 1));
             EXPECT_FALSE(RowColoured(g, 0));
         }},
        {"select an invalid storey marks nothing", Id(WM_SG_SELECT_STOREY), 9, Value(0), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) {
             EXPECT_EQ(g.GetMarkedStorey(), -1);
             for (int r = 0; r < 3; ++r) EXPECT_FALSE(RowColoured(g, r)) << r;
         }},
        {"select symbols: the first one's strang, all positions", Id(WM_SG_SELECT_SYMBOLS), 2,
         Positions(kTwoOfStrang2), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) {
             // The generator was created showing strang 0, so 1 here proves that the message
             // switched it.
             EXPECT_EQ(g.GetSelectedStrang(), 1);
             EXPECT_EQ(g.GetSelection(), (std::vector<Pos>{kTwoOfStrang2[0], kTwoOfStrang2[1]}));
             EXPECT_EQ(g.GetButtonOfPos(kTwoOfStrang2[1])->GetColor(0), CDlgSchemeGenerator::SelectionColour);
         }},
        {"select symbols skips positions outside the scheme", Id(WM_SG_SELECT_SYMBOLS), 2, Positions(kOutsideFirst), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) {
             EXPECT_EQ(g.GetSelection(), (std::vector<Pos>{kOutsideFirst[1]}));
             EXPECT_EQ(g.GetSelectedStrang(), 0);
         }},
        {"select symbols with a count of 0 selects nothing", Id(WM_SG_SELECT_SYMBOLS), 0, Positions(kTwoOfStrang2), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) { EXPECT_TRUE(g.GetSelection().empty()); }},
        {"palette page is kept in the settings", Id(WM_SG_PALETTE_PAGE), 3, Value(0), 0,
         [](CDlgSchemeGenerator&, EditorScheme& s) { EXPECT_EQ(s.filer.Settings.PageInd, 3); }},
        {"draw errors without a drawing mark nothing", Id(WM_SG_SHOW_DRAW_ERRORS), 0, Value(0), 0,
         [](CDlgSchemeGenerator& g, EditorScheme&) { EXPECT_EQ(g.GetSelectedStrang(), 0); }},
        {"an import without a text answers 0 and changes nothing", Id(WM_SG_IMPORT_SCHEME), 0, Value(0), 0, nullptr},
        {"section mark highlights the section's line", Id(WM_SG_SECTION_MARK), 0, Value(0), 1,
         [](CDlgSchemeGenerator& g, EditorScheme&) {
             // The position comes from the section dialog's shared state, which the loop fills
             // before sending; the message itself carries only zeros.
             EXPECT_EQ(g.GetMouseState().HighlightedSymbol, Pos(1, 0, R, 0));
         }},
        {"section unmark answers 1", Id(WM_SG_SECTION_UNMARK), 0, Value(0), 1, nullptr},
        {"the project's first message: may go on without an element", Registered("SgTestFirst"), 0, Value(0), TRUE,
         nullptr},
        {"the project's first message: not with one", Registered("SgTestFirst"), 0, Value(5), FALSE, nullptr},
        {"the project's building drop without an element answers 0", Registered("SgTestThird"), 0, Value(0), 0, nullptr},
        {"a symbol drop from no cell and no palette does nothing", Id(WM_SG_DROP_SYMBOL), DropIds(6000, 4999), Value(0), 0, nullptr},
    };
    return cases;
}

class GeneratorMessagesTest : public GeneratorWindowTest {
protected:
    void SetUp() override
    {
        GeneratorWindowTest::SetUp();
        CJozUiModule::GetImplPtr()->SetGlobalOptions(RegisterWindowMessage("SgTestFirst"),
                                                     RegisterWindowMessage("SgTestSecond"),
                                                     RegisterWindowMessage("SgTestThird"));
    }
    void TearDown() override
    {
        // The module and the section dialog state outlive the fixture, so both are reset here to
        // keep later tests from seeing these message ids or the marked section.
        CJozUiModule::GetImplPtr()->SetGlobalOptions(0, 0, 0);
        SectionDialogState() = tSectionDialogState();
        GeneratorWindowTest::TearDown();
    }
    // Delete pressed on a cell: the key goes up the window tree first.
    BOOL PressDelete()
    {
        // The message goes only through the pre-translation step and is never dispatched. TRUE
        // therefore means that a window on the way up from the cell consumed the key.
        MSG msg{};
        msg.hwnd = generator->GetButtonOfPos(Pos(1, 0, R, 0))->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_DELETE;
        msg.lParam = 1;
        return AfxPreTranslateMessage(&msg);
    }
};

TEST_F(GeneratorMessagesTest, EachMessageAnswersAndActsAsItsRowSays)
{
    for (const MessageCase& c : MessageCases()) {
        SCOPED_TRACE(c.name);
        // The scheme is shared by all rows, so the settings changed by the previous row are put
        // back before the next generator reads them. PageInd starts at -1 so that the palette
        // row's 3 is a real change.
        scheme.filer.Settings.ActualStrangInd = 0;
        scheme.filer.Settings.PageInd = -1;
        ASSERT_NE(Create(), nullptr);
        // What reload and refresh pick up: a strang chosen and a symbol put
        // behind the generator's back.
        scheme.Put(Pos(0, 0, R, 3), "H_Neu");
        // The open generator still shows strang 0 after this; the reload row expects it to move to
        // 1, while the draw errors row expects it to stay at 0.
        scheme.filer.Settings.ActualStrangInd = 1;
        SectionDialogState().Pos = Pos(1, 0, R, 0);
        SectionDialogState().Part = 1;
        // Taken after the preparations above, so a difference later can only come from the
        // message.
        const CString before = scheme.Text();
        const LRESULT result = generator->SendMessage(c.message(), c.wParam, c.lParam());
        EXPECT_EQ(result, c.result);
        if (c.check) c.check(*generator, scheme);
        // Only the page setting and the shown strang (kept by the refresh) change.
        if (c.message() != WM_SG_PALETTE_PAGE && c.message() != WM_SG_REFRESH) {
            EXPECT_EQ(scheme.Text(), before);
        }
        EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);
        Destroy();
    }
}

TEST_F(GeneratorMessagesTest, EdgeTimersScrollOneColumn)
{
    // A symbol at key 40 makes the strang long enough for the grid to have columns to scroll to.
    scheme.Put(Pos(2, 0, R, 40), "H_Ventil");
    ASSERT_NE(Create(), nullptr);
    ASSERT_EQ(generator->GetGrid().GetHorizontalPos(), 0);
    generator->SendMessage(WM_TIMER, 1495, 0);
    EXPECT_EQ(generator->GetGrid().GetHorizontalPos(), 1);
    generator->SendMessage(WM_TIMER, 1495, 0);
    // Timer 1495 scrolls forward and 1494 back, so the position runs 0, 1, 2 and ends at 1.
    generator->SendMessage(WM_TIMER, 1494, 0);
    EXPECT_EQ(generator->GetGrid().GetHorizontalPos(), 1);
}

TEST_F(GeneratorMessagesTest, DeleteRemovesTheSelectionWithoutMovingKeysInOneUndo)
{
    ASSERT_NE(Create(), nullptr);
    const CString before = scheme.Text();
    EXPECT_FALSE(PressDelete()); // nothing selected: passed on
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);

    const Pos selected[] = {Pos(1, 0, R, 0)};
    generator->SendMessage(WM_SG_SELECT_SYMBOLS, 1, reinterpret_cast<LPARAM>(selected));
    EXPECT_TRUE(PressDelete());
    const SG::tStrangSide& side = scheme.Side(1, 0, R);
    ASSERT_EQ(side.Symbols.GetSize(), 1);
    // The side held keys 0 and 2. With key 0 deleted, the remaining symbol keeps key 2 and does
    // not move up into the gap.
    EXPECT_EQ(side.Symbols[0].Key, 2);
    EXPECT_TRUE(generator->GetSelection().empty());
    EXPECT_TRUE(scheme.filer.IsModified());
    // The radiator can be placed again.
    EXPECT_EQ(heating.PlacedReports, (std::vector<std::pair<int, int>>{{11, 0}}));
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    // A single undo step must bring back the full text of the scheme, not just the deleted symbol.
    ASSERT_EQ(generator->GetHistory().Undo(FALSE), 1);
    EXPECT_EQ(scheme.Text(), before);
}

TEST_F(GeneratorMessagesTest, AScriptedRunReportsTheSelectionWhileTheGeneratorLives)
{
    ASSERT_NE(Create(), nullptr);
    // Sent with the higher storey first and expected back in that order, so the report follows the
    // selection without sorting. Pos(1, 0, R, 2) becomes "1 0 1 2".
    const Pos selected[] = {Pos(1, 0, R, 2), Pos(0, 0, L, 0)};
    generator->SendMessage(WM_SG_SELECT_SYMBOLS, 2, reinterpret_cast<LPARAM>(selected));
    // The selection, then the storey rows as shown, the top one first, each with its number text.
    EXPECT_EQ(CUiScript::Instance().CollectReports(),
              (std::vector<CString>{CString("Auswahl: 1 0 1 2"), CString("Auswahl: 0 0 0 0"), CString("Geschosszeile: 2 2"),
                                    CString("Geschosszeile: 1 1"), CString("Geschosszeile: 0 0")}));
    Destroy();
    // Once the window is gone nothing may report any more, neither the selection nor the storey
    // rows.
    EXPECT_TRUE(CUiScript::Instance().CollectReports().empty());
}

} // namespace
