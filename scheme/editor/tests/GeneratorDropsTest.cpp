// Drops on the scheme generator, sent as the dragging buttons send them:
// palette symbols, moves, copies, swaps and deletes of cells, strang
// buttons, storey contents and project radiators. One table: an accepted
// drop is one undo step that takes the scheme back; a refused or cancelled
// one leaves the scheme text, its modified flag and the undo history as
// they were.

#include "platform/mfc/win/UiScript.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/model/module/SgMessages.h"

#include <functional>
#include <optional>

namespace {

using namespace SgMessages;
using Pos = SG::tSymbolPos;
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

// Where a drag starts or ends.
struct Where {
    enum Kind { Cell, StrangCell, StrangButton, Outside, Palette, None } kind = None;
    Pos pos;                 // Cell; StrangCell uses the storey
    int strang = -1;         // StrangButton
    const char* block = "";  // Palette: the symbol the button carries
    int connMode = 1;

    Where() = default;
    Where(Kind k, Pos p, int s = -1, const char* b = "", int mode = 1) : kind(k), pos(p), strang(s), block(b), connMode(mode) {}
};
Where At(int storey, int strang, SG::ESide side, int key) { return {Where::Cell, Pos(storey, strang, side, key)}; }
Where StrangCell(int storey) { return {Where::StrangCell, Pos(storey, 0, SG::eSideNone, -1)}; }
Where StrangButton(int strang) { return {Where::StrangButton, Pos(), strang}; }
Where Outside() { return {Where::Outside, Pos()}; }
Where Palette(const char* block, int connMode = 1) { return {Where::Palette, Pos(), -1, block, connMode}; }

enum class Outcome { Accepted, Refused };

struct DropCase {
    const char* name;
    std::function<void(EditorScheme&, RecordingHeatingExports&)> prepare;
    Where source;
    Where target;
    bool ctrl;
    UINT message; // WM_SG_DROP_SYMBOL or WM_SG_DROP_RISER_CELL
    Outcome outcome;
    // Checks of the scheme after an accepted drop.
    std::function<void(EditorScheme&, RecordingHeatingExports&)> check;
};

CString BlockAt(EditorScheme& s, const Pos& pos)
{
    const SG::tSymbol* symbol = s.filer.FindSymbol(pos);
    return symbol ? symbol->BlockName : CString("-");
}

std::vector<int> Keys(EditorScheme& s, int storey, int strang, SG::ESide side)
{
    std::vector<int> keys;
    const SG::tStrangSide& symbols = s.Side(storey, strang, side);
    for (INT_PTR i = 0; i < symbols.Symbols.GetSize(); ++i) keys.push_back(symbols.Symbols[i].Key);
    return keys;
}

void Noop(EditorScheme&, RecordingHeatingExports&) {}

const std::vector<DropCase>& DropCases()
{
    static const std::vector<DropCase> cases = {
        // --- accepted ---
        {"palette symbol to an empty slot", Noop, Palette("H_Ventil"), At(0, 0, R, 1), false, WM_SG_DROP_SYMBOL,
         Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(BlockAt(s, Pos(0, 0, R, 1)), CString("H_Ventil"));
             EXPECT_EQ(s.filer.FindSymbol(Pos(0, 0, R, 1))->ConnMode, 1);
         }},
        {"palette symbol onto an occupied slot is inserted", Noop, Palette("H_Pumpe"), At(1, 0, R, 0), false,
         WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(BlockAt(s, Pos(1, 0, R, 0)), CString("H_Pumpe"));
             EXPECT_EQ(BlockAt(s, Pos(1, 0, R, 1)), CString("Radiator1"));
             EXPECT_EQ(BlockAt(s, Pos(1, 0, R, 3)), CString("H_Ventil"));
         }},
        {"second left branch gets a T-piece at key 0",
         [](EditorScheme& s, RecordingHeatingExports&) { s.Put(Pos(2, 0, L, 0), "H_Ventil", 0); },
         Palette("H_Pumpe", 0), At(2, 0, L, 1), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(Keys(s, 2, 0, L), (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, L, 0)), CString("TPeace"));
             EXPECT_EQ(s.filer.FindSymbol(Pos(2, 0, L, 0))->ConnMode, 3);
             EXPECT_EQ(BlockAt(s, Pos(2, 0, L, 1)), CString("H_Ventil"));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, L, 2)), CString("H_Pumpe"));
         }},
        {"second right branch gets a T-piece with ConnMode 5",
         [](EditorScheme& s, RecordingHeatingExports&) { s.Put(Pos(2, 0, R, 0), "H_Ventil", 2); },
         Palette("H_Pumpe", 2), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(Keys(s, 2, 0, R), (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 0)), CString("TPeace"));
             EXPECT_EQ(s.filer.FindSymbol(Pos(2, 0, R, 0))->ConnMode, 5);
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 1)), CString("H_Pumpe"));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 2)), CString("H_Ventil"));
         }},
        {"a first branch needs no T-piece", Noop, Palette("H_Pumpe", 0), At(2, 0, L, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) { EXPECT_EQ(Keys(s, 2, 0, L), (std::vector<int>{0})); }},
        {"a BV gets its waste-water values", Noop, Palette("S_BV"), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             const int* v = s.filer.FindSymbol(Pos(2, 0, R, 0))->Section0.Sewerage;
             EXPECT_EQ((std::vector<int>{v[0], v[1], v[2], v[3]}), (std::vector<int>{8, 0, 1, 10}));
         }},
        {"a hot-water tank gets its record", Noop, Palette("X_TE_SIB_V"), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_NE(s.filer.FindSymbol(Pos(2, 0, R, 0))->FindHotWaterTankData(), nullptr);
         }},
        {"a gas meter keeps what its dialog set", Noop, Palette("GasMeter"), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             const SG::tGasMeterData* meter = s.filer.FindSymbol(Pos(2, 0, R, 0))->FindGasMeterData();
             ASSERT_NE(meter, nullptr);
             EXPECT_EQ(meter->MeterPipes, 1);
         }},
        {"palette radiator: the dialog's record, a new project radiator placed", Noop, Palette("Radiator1"),
         At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports& h) {
             const SG::tSymbol* radiator = s.filer.FindSymbol(Pos(2, 0, R, 0));
             ASSERT_NE(radiator, nullptr);
             EXPECT_EQ(radiator->Pin, 50);
             ASSERT_NE(radiator->FindRadiatorData(), nullptr);
             EXPECT_EQ(radiator->FindRadiatorData()->HeatOutput, 1234);
             EXPECT_EQ(h.CreatedRadiators, (std::vector<int>{200}));
             EXPECT_EQ(h.PlacedReports, (std::vector<std::pair<int, int>>{{50, 1}}));
         }},
        {"manifold takes the one distributor of the strang",
         [](EditorScheme&, RecordingHeatingExports& h) { h.DistributorsOfStrang[0] = 1; }, Palette("FHManifold"),
         At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) { EXPECT_EQ(s.filer.FindSymbol(Pos(2, 0, R, 0))->Pin, 100); }},
        {"move to the neighbouring key swaps",
         [](EditorScheme& s, RecordingHeatingExports&) {
             s.Put(Pos(2, 0, R, 3), "H_A");
             s.Put(Pos(2, 0, R, 4), "H_B");
         },
         At(2, 0, R, 3), At(2, 0, R, 4), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 3)), CString("H_B"));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 4)), CString("H_A"));
         }},
        {"move further inserts and leaves the old key empty",
         [](EditorScheme& s, RecordingHeatingExports&) {
             s.Put(Pos(2, 0, R, 3), "H_A");
             s.Put(Pos(2, 0, R, 6), "H_C");
         },
         At(2, 0, R, 3), At(2, 0, R, 6), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(Keys(s, 2, 0, R), (std::vector<int>{6, 7}));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 6)), CString("H_A"));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 7)), CString("H_C"));
         }},
        {"Ctrl copies to the other side, mirrored",
         [](EditorScheme& s, RecordingHeatingExports&) { s.Put(Pos(2, 0, L, 0), "H_Ventil", 0); }, At(2, 0, L, 0),
         At(2, 0, R, 0), true, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(BlockAt(s, Pos(2, 0, L, 0)), CString("H_Ventil"));
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 0)), CString("H_Ventil"));
             EXPECT_EQ(s.filer.FindSymbol(Pos(2, 0, R, 0))->ConnMode, 2);
         }},
        {"a radiator moved to the other side takes the mirrored block",
         [](EditorScheme& s, RecordingHeatingExports&) { s.Put(Pos(2, 0, L, 0), "Radiator0", 0); }, At(2, 0, L, 0),
         At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_TRUE(s.Side(2, 0, L).IsEmpty());
             EXPECT_EQ(BlockAt(s, Pos(2, 0, R, 0)), CString("Radiator2"));
             EXPECT_EQ(s.filer.FindSymbol(Pos(2, 0, R, 0))->ConnMode, 2);
         }},
        {"a copy of a linked radiator is a move", Noop, At(1, 0, R, 0), At(1, 0, R, 1), true, WM_SG_DROP_SYMBOL,
         Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(Keys(s, 1, 0, R), (std::vector<int>{1, 2}));
             EXPECT_EQ(s.filer.FindSymbol(Pos(1, 0, R, 1))->Pin, 11);
         }},
        {"onto a strang button: appended there with ConnMode 1, the radiator relinked", Noop, At(1, 0, R, 0),
         StrangButton(1), false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports& h) {
             EXPECT_EQ(Keys(s, 1, 0, R), (std::vector<int>{2}));
             EXPECT_EQ(BlockAt(s, Pos(1, 1, R, 0)), CString("Radiator1"));
             EXPECT_EQ(s.filer.FindSymbol(Pos(1, 1, R, 0))->ConnMode, 1);
             EXPECT_EQ(h.Links, (std::vector<std::pair<int, int>>{{11, 1}}));
         }},
        {"outside the grid: deleted, the gap closed, the radiator not placed", Noop, At(1, 0, R, 0), Outside(),
         false, WM_SG_DROP_SYMBOL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports& h) {
             EXPECT_EQ(Keys(s, 1, 0, R), (std::vector<int>{1}));
             EXPECT_EQ(BlockAt(s, Pos(1, 0, R, 1)), CString("H_Ventil"));
             EXPECT_EQ(h.PlacedReports, (std::vector<std::pair<int, int>>{{11, 0}}));
         }},
        {"strang cell onto the vent row makes a storey with the content", Noop, StrangCell(1), StrangCell(3), false,
         WM_SG_DROP_RISER_CELL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports& h) {
             ASSERT_EQ(s.filer.GetStoreyCount(), 4);
             EXPECT_EQ(Keys(s, 3, 0, R), (std::vector<int>{0, 2}));
             EXPECT_TRUE(s.Side(1, 0, R).IsEmpty());
             EXPECT_EQ(h.TreeRefreshes, 1); // the project tree shows the new storey's content
             EXPECT_EQ(s.zeq.Structural, (std::vector<std::string>{"InsertStorey 3"}));
         }},
        {"with Ctrl the source storey keeps its content", Noop, StrangCell(1), StrangCell(3), true,
         WM_SG_DROP_RISER_CELL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             ASSERT_EQ(s.filer.GetStoreyCount(), 4);
             EXPECT_EQ(Keys(s, 3, 0, R), (std::vector<int>{0, 2}));
             EXPECT_EQ(Keys(s, 1, 0, R), (std::vector<int>{0, 2}));
         }},
        {"strang cell onto another storey moves the content", Noop, StrangCell(1), StrangCell(2), false,
         WM_SG_DROP_RISER_CELL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_EQ(s.filer.GetStoreyCount(), 3);
             EXPECT_EQ(Keys(s, 2, 0, R), (std::vector<int>{0, 2}));
             EXPECT_TRUE(s.Side(1, 0, R).IsEmpty());
             EXPECT_TRUE(s.zeq.Structural.empty());
         }},
        {"strang cell outside the grid clears the storey's content", Noop, StrangCell(1), Outside(), false,
         WM_SG_DROP_RISER_CELL, Outcome::Accepted,
         [](EditorScheme& s, RecordingHeatingExports&) {
             EXPECT_TRUE(s.Side(1, 0, R).IsEmpty());
             EXPECT_EQ(Keys(s, 0, 0, L), (std::vector<int>{0}));
         }},
        // --- refused ---
        {"a radiator to another storey", Noop, At(1, 0, R, 0), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
        {"a strang cell onto a symbol cell", Noop, StrangCell(1), At(2, 0, R, 0), false, WM_SG_DROP_RISER_CELL,
         Outcome::Refused, nullptr},
        {"an empty slot onto a strang button", Noop, At(2, 0, R, 0), StrangButton(1), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
        {"a palette button without a symbol node", Noop, Palette(""), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
        {"a palette symbol onto a strang button", Noop, Palette("H_Ventil"), StrangButton(1), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
        // --- cancelled ---
        {"the gas-meter dialog cancelled", Noop, Palette("GasMeter"), At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
        {"the radiator dialog cancelled", Noop, Palette("Radiator1"), At(1, 0, R, 0), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
        {"the distributor choice dismissed",
         [](EditorScheme&, RecordingHeatingExports& h) { h.DistributorsOfStrang[0] = 2; }, Palette("FHManifold"),
         At(2, 0, R, 0), false, WM_SG_DROP_SYMBOL, Outcome::Refused, nullptr},
        {"the flat station without an answer", Noop, Palette("WoSt"), At(2, 0, R, 1), false, WM_SG_DROP_SYMBOL,
         Outcome::Refused, nullptr},
    };
    return cases;
}

class GeneratorDropsTest : public GeneratorWindowTest {
protected:
    void TearDown() override
    {
        GeneratorDialogs() = tGeneratorDialogs();
        palette.Destroy();
        GeneratorWindowTest::TearDown();
    }

    int IdOf(const Where& w)
    {
        const int centre = generator->GetGrid().GetCentreColumn();
        switch (w.kind) {
        case Where::Cell: return Cell(w.pos) ? Cell(w.pos)->GetDlgCtrlID() : -1;
        case Where::StrangCell: return generator->GetButton(w.pos.Storey, centre)->GetDlgCtrlID();
        case Where::StrangButton: return generator->GetStrangButton(w.strang)->GetDlgCtrlID();
        case Where::Outside: return generator->GetDlgCtrlID();
        case Where::Palette: return palette.Button(generator, w.block, w.connMode);
        case Where::None: break;
        }
        return -1;
    }

    LRESULT Drop(const Where& source, const Where& target, bool ctrl, UINT message = WM_SG_DROP_SYMBOL)
    {
        const int sourceId = IdOf(source);
        const int targetId = IdOf(target);
        EXPECT_GT(sourceId, 0);
        EXPECT_GE(targetId, 0);
        return generator->SendMessage(message, DropIds(static_cast<unsigned>(targetId), static_cast<unsigned>(sourceId)),
                                      ctrl ? 1 : 0);
    }

    TestPalette palette;
};

TEST_F(GeneratorDropsTest, EachDropIsOneUndoStepAndARefusedOneChangesNothing)
{
    for (const DropCase& c : DropCases()) {
        SCOPED_TRACE(c.name);
        EditorScheme fresh;
        scheme.filer.Copy(fresh.filer);
        scheme.filer.Modified = 0;
        heating.PlacedReports.clear();
        heating.Links.clear();
        heating.CreatedRadiators.clear();
        heating.DistributorsOfStrang.clear();
        heating.NextRadiatorPin = 50;
        heating.TreeRefreshes = 0;
        ModuleRadiator() = tModuleRadiator();
        c.prepare(scheme, heating);
        scheme.zeq.Structural.clear();
        ASSERT_NE(Create(), nullptr);
        CUiScriptScope script;
        const bool cancel = c.outcome == Outcome::Refused;
        GeneratorDialogs().Radiator = [cancel](SG::tRadiatorData& record, double, double, CWnd*) {
            record.HeatOutput = 1234;
            return cancel ? FALSE : TRUE;
        };
        GeneratorDialogs().GasMeter = [cancel](SG::tSymbol& meter, CWnd*) {
            meter.GetGasMeterData().MeterPipes = 1;
            return cancel ? FALSE : TRUE;
        };
        script->ChooseMenuItem(0);

        const CString before = scheme.Text();
        const int undoBefore = generator->GetHistory().GetUndoCount();
        const LRESULT result = Drop(c.source, c.target, c.ctrl, c.message);
        if (c.outcome == Outcome::Accepted) {
            EXPECT_EQ(result, 1);
            EXPECT_NE(scheme.Text(), before);
            EXPECT_TRUE(scheme.filer.IsModified());
            EXPECT_EQ(generator->GetHistory().GetUndoCount(), undoBefore + 1);
            c.check(scheme, heating);
            const CString after = scheme.Text();
            ASSERT_EQ(generator->GetHistory().Undo(TRUE), 1);
            EXPECT_EQ(scheme.Text(), before);
            ASSERT_EQ(generator->GetHistory().Redo(), 1);
            EXPECT_EQ(scheme.Text(), after);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(scheme.Text(), before);
            EXPECT_FALSE(scheme.filer.IsModified());
            EXPECT_EQ(generator->GetHistory().GetUndoCount(), undoBefore);
            EXPECT_TRUE(heating.PlacedReports.empty());
            EXPECT_TRUE(scheme.zeq.Structural.empty());
        }
        palette.Destroy();
        Destroy();
    }
}

TEST_F(GeneratorDropsTest, TheDistributorChoiceListsTheStrangsDistributors)
{
    heating.DistributorsOfStrang[0] = 2;
    ASSERT_NE(Create(), nullptr);
    CUiScriptScope script;
    script->ChooseMenuItem(3); // the second name: the choice numbers its texts from 2
    EXPECT_EQ(Drop(Palette("FHManifold"), At(2, 0, R, 0), false), 1);
    ASSERT_EQ(script->Menus().size(), 1u);
    const auto& texts = script->Menus()[0].texts;
    EXPECT_EQ(texts, (std::vector<CString>{CString("Verteiler wählen"), CString(), CString("Verteiler 1"),
                                           CString("Verteiler 2")}));
    EXPECT_EQ(scheme.filer.FindSymbol(Pos(2, 0, R, 0))->Pin, 101);
}

TEST_F(GeneratorDropsTest, SelectionsMoveTogetherAndASourceThatIsNoCellIsRefused)
{
    scheme.Put(Pos(2, 0, R, 0), "H_A");
    scheme.Put(Pos(2, 0, R, 1), "H_B");
    scheme.filer.Modified = 0;
    ASSERT_NE(Create(), nullptr);
    const Pos selected[] = {Pos(2, 0, R, 1), Pos(2, 0, R, 0)};
    generator->SendMessage(WM_SG_SELECT_SYMBOLS, 2, reinterpret_cast<LPARAM>(selected));
    ASSERT_EQ(generator->GetSelection().size(), 2u);

    // From a strang button: nothing happens.
    const CString before = scheme.Text();
    const int strangButton = generator->GetStrangButton(1)->GetDlgCtrlID();
    const int target = Cell(Pos(2, 0, L, 0))->GetDlgCtrlID();
    EXPECT_EQ(generator->DropSelection(DropIds(static_cast<unsigned>(target), static_cast<unsigned>(strangButton)), 0), 0);
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);

    // Dragging one of them carries both, in key order, mirrored to the left;
    // the selection follows them.
    scheme.filer.GetSymbol(Pos(2, 0, R, 0)).ConnMode = 2;
    EXPECT_EQ(Drop(At(2, 0, R, 1), At(2, 0, L, 0), false), 1);
    EXPECT_TRUE(scheme.Side(2, 0, R).IsEmpty());
    EXPECT_EQ(BlockAt(scheme, Pos(2, 0, L, 0)), CString("H_A"));
    EXPECT_EQ(BlockAt(scheme, Pos(2, 0, L, 1)), CString("H_B"));
    EXPECT_EQ(scheme.filer.FindSymbol(Pos(2, 0, L, 0))->ConnMode, 0);
    EXPECT_EQ(generator->GetSelection(), (std::vector<Pos>{Pos(2, 0, L, 0), Pos(2, 0, L, 1)}));
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);

    // In heating a selection cannot change storey.
    const CString moved = scheme.Text();
    EXPECT_EQ(Drop(At(2, 0, L, 0), At(1, 0, L, 0), false), 0);
    EXPECT_EQ(scheme.Text(), moved);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);

    // Outside the grid all go, the gaps closed.
    EXPECT_EQ(Drop(At(2, 0, L, 1), Outside(), false), 1);
    EXPECT_TRUE(scheme.Side(2, 0, L).IsEmpty());
    EXPECT_TRUE(generator->GetSelection().empty());
}

TEST_F(GeneratorDropsTest, ProjectRadiatorsOnlyOnTheirStoreyAndOnlyOnce)
{
    int a = 0, b = 0;
    auto* radiator = reinterpret_cast<CProElement*>(&a);
    auto* placed = reinterpret_cast<CProElement*>(&b);
    heating.ConsumerPins[radiator] = 77;
    heating.ConsumerStoreys[radiator] = 2;
    heating.ConsumerPins[placed] = 78;
    heating.ConsumerStoreys[placed] = 2;
    heating.PlacedElements.insert(placed);
    ASSERT_NE(Create(), nullptr);
    const auto ids = [&](const Pos& pos) { return static_cast<WPARAM>(DropIds(static_cast<unsigned>(Cell(pos)->GetDlgCtrlID()), 0)); };
    const auto query = [&](const Pos& pos, CProElement* e) {
        return generator->SendMessage(WM_SG_ELEMENT_DROP_QUERY, ids(pos), reinterpret_cast<LPARAM>(e));
    };
    EXPECT_TRUE(query(Pos(2, 0, R, 0), radiator));
    EXPECT_FALSE(query(Pos(1, 0, R, 1), radiator)); // another storey
    EXPECT_FALSE(query(Pos(2, 0, R, 0), placed));
    EXPECT_FALSE(query(Pos(2, 0, R, 0), nullptr));

    CUiScriptScope script;
    const CString before = scheme.Text();
    EXPECT_EQ(generator->SendMessage(WM_SG_DROP_ELEMENT, ids(Pos(2, 0, R, 0)), reinterpret_cast<LPARAM>(placed)), 0);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Dieser Heizkörper ist schon angebunden."));
    EXPECT_EQ(scheme.Text(), before);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 0);

    EXPECT_EQ(generator->SendMessage(WM_SG_DROP_ELEMENT, ids(Pos(2, 0, R, 0)), reinterpret_cast<LPARAM>(radiator)), 1);
    const SG::tSymbol* symbol = scheme.filer.FindSymbol(Pos(2, 0, R, 0));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->BlockName, CString("Radiator"));
    EXPECT_EQ(symbol->Pin, 77);
    EXPECT_EQ(symbol->ConnMode, 1);
    EXPECT_EQ(heating.PlacedReports, (std::vector<std::pair<int, int>>{{77, 1}}));
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);

    // Element drops belong to heating schemes only.
    scheme.filer.NetType = SG::eNetDrinkingWater;
    const CString water = scheme.Text();
    EXPECT_FALSE(query(Pos(2, 0, R, 1), radiator));
    EXPECT_EQ(generator->SendMessage(WM_SG_DROP_ELEMENT, ids(Pos(2, 0, R, 1)), reinterpret_cast<LPARAM>(radiator)), 0);
    EXPECT_EQ(scheme.Text(), water);
    scheme.filer.NetType = SG::eNetHeating;
}

TEST_F(GeneratorDropsTest, TheGeneratorAcceptsCellsOnlyOutsideTheGrid)
{
    ASSERT_NE(Create(), nullptr);
    const CGeneratorGrid::tCell* cell = generator->GetGrid().GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    struct {
        CPoint client;
        BOOL accepted;
    } points[] = {{CPoint(cell->Rect.left + 5, cell->Rect.top + 5), FALSE},
                  {CPoint(cell->Rect.left - 20, cell->Rect.top + 5), TRUE},
                  {CPoint(cell->Rect.left + 5, 2), TRUE}};
    for (const auto& p : points) {
        CPoint screen = p.client;
        generator->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        EXPECT_EQ(generator->SendMessage(WM_SG_DROP_QUERY, 0, 0), p.accepted) << p.client.x << "," << p.client.y;
    }
}

TEST_F(GeneratorDropsTest, APaletteDropIntoTheLeftmostColumnScrollsThereShortlyAfter)
{
    ASSERT_NE(Create(), nullptr);
    const CGeneratorGrid& grid = generator->GetGrid();
    const int leftmostKey = grid.GetCentreColumn() - 1; // the key shown in column 0
    ASSERT_GT(leftmostKey, 0);
    EXPECT_EQ(Drop(Palette("H_Ventil"), At(2, 0, L, leftmostKey), false), 1);
    EXPECT_EQ(grid.GetHorizontalPos(), 0);
    // One column further out, half a second later.
    EXPECT_TRUE(PumpUntil([&] { return grid.GetHorizontalPos() == -1; }, 3000));
    EXPECT_EQ(grid.GetCentreColumn(), grid.GetHomeColumn() + 1);
}

TEST_F(GeneratorDropsTest, ASelectionOnAStrangButtonIsMovedThereAndItsElementsFollowByType)
{
    SG::tSymbol& manifold = scheme.Put(Pos(1, 0, R, 1), "FHManifold");
    manifold.Pin = 31;
    scheme.filer.Modified = 0;
    ASSERT_NE(Create(), nullptr);
    const Pos selected[] = {Pos(1, 0, R, 0), Pos(1, 0, R, 1)};
    generator->SendMessage(WM_SG_SELECT_SYMBOLS, 2, reinterpret_cast<LPARAM>(selected));
    // Ctrl held: in heating the elements exist once, so the copy is a move.
    EXPECT_EQ(Drop(At(1, 0, R, 1), StrangButton(1), true), 1);
    EXPECT_EQ(Keys(scheme, 1, 0, R), (std::vector<int>{2}));
    EXPECT_EQ(BlockAt(scheme, Pos(1, 1, R, 0)), CString("Radiator1"));
    EXPECT_EQ(BlockAt(scheme, Pos(1, 1, R, 1)), CString("FHManifold"));
    EXPECT_EQ(scheme.filer.FindSymbol(Pos(1, 1, R, 0))->Pin, 11);
    EXPECT_EQ(heating.Links, (std::vector<std::pair<int, int>>{{11, 1}}));
    EXPECT_EQ(heating.ElementStrangs, (std::vector<std::pair<int, int>>{{31, 1}}));
    EXPECT_TRUE(generator->GetSelection().empty());
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
}

} // namespace
