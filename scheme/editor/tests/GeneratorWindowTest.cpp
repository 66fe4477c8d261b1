// The scheme generator's window, made as the plug-in's scheme view makes it:
// through the module service object, as a child of a view, offscreen. Its
// cells and strang buttons follow the small heating scheme of the editor
// fixture; the row painting is checked through a recording device context.

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/CScrollBar.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/CDlgSgSymbols.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/module/JozUiHooks.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>

namespace {

using namespace GeneratorRes;

constexpr COLORREF kSupply = RGB(255, 0, 0);
constexpr COLORREF kReturn = RGB(0, 0, 204);


TEST_F(GeneratorWindowTest, TheEditorsStartShowsTheDrawingsRefusalsAsWarnings)
{
    ASSERT_TRUE(JozUiHooks().ShowWarning);
    ASSERT_TRUE(JozUiHooks().ShowError);
    CUiScriptScope script;
    script->AnswerMessageBox(IDOK);
    JozUiHooks().ShowWarning(CString("Es fehlt ein Kanalanschluss."));
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Es fehlt ein Kanalanschluss."));
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(GeneratorWindowTest, MadeOnlyWithTheNetObjectAndTheFilledHook)
{
    heating.m_pJozModule = nullptr;
    EXPECT_EQ(CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme.filer, &view), nullptr);
    heating.m_pJozModule = &net;
    // Another template than the embedded layout is refused by the filled hook.
    EXPECT_EQ(JozUiHooks().CreateSchemeGenerator(&scheme.filer, &view, 4023), nullptr);
    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(generator->GetParent(), &view);
    EXPECT_TRUE(generator->GetStyle() & WS_CHILD);
    EXPECT_EQ(CJozUiModule::GetGeneratorNetType(), 1);
    for (UINT id : {IDC_GRID_FRAME, IDC_HSCROLL, IDC_VSCROLL, IDC_STRANG_NAME, IDC_NEW_STRANG_LEFT, IDC_NEW_STRANG_RIGHT})
        EXPECT_NE(generator->GetDlgItem(static_cast<int>(id)), nullptr) << id;
    EXPECT_FALSE(generator->GetDlgItem(IDC_PALETTE_PLACE)->IsWindowVisible());
    EXPECT_EQ(generator->GetButtonTooltip(IDC_NEW_STRANG_LEFT), CString("neuen Strang links anlegen"));
    EXPECT_EQ(generator->GetButtonTooltip(IDC_NEW_STRANG_RIGHT), CString("neuen Strang rechts anlegen"));
}

TEST_F(GeneratorWindowTest, CellsShowTheSelectedStrangsStoreysAndSymbols)
{
    ASSERT_NE(Create(), nullptr);
    const CGeneratorGrid& grid = generator->GetGrid();
    ASSERT_GE(grid.GetRowCount(), 5);
    EXPECT_EQ(generator->GetSelectedStrang(), 0);
    EXPECT_EQ(grid.GetCentreColumn(), grid.GetColumnCount() / 2);

    // Rows 0 to 2 hold the storeys, row 3 is the row above the top storey
    // (only its strang cell usable), the rows above stay hidden.
    const int centre = grid.GetCentreColumn();
    const struct {
        int row;
        bool shown, symbolEnabled, centreEnabled;
    } rows[] = {{0, true, true, true}, {2, true, true, true}, {3, true, false, true}, {4, false, false, false}};
    for (const auto& r : rows) {
        CSgSymbolButton* symbolCell = generator->GetButton(r.row, centre + 1);
        CSgSymbolButton* strangCell = generator->GetButton(r.row, centre);
        if (!r.shown) {
            // Never laid out, or laid out and hidden.
            EXPECT_TRUE(!symbolCell || !(symbolCell->GetStyle() & WS_VISIBLE)) << r.row;
            continue;
        }
        ASSERT_TRUE(symbolCell && strangCell) << r.row;
        EXPECT_TRUE(symbolCell->GetStyle() & WS_VISIBLE) << r.row;
        EXPECT_EQ(bool(symbolCell->IsWindowEnabled()), r.symbolEnabled) << r.row;
        EXPECT_EQ(bool(strangCell->IsWindowEnabled()), r.centreEnabled) << r.row;
    }

    // The heat generator at key 0 left sits directly left of the strang's
    // cell; the valve at key 2 right three columns to its right.
    EXPECT_EQ(Cell(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)), generator->GetButton(0, centre - 1));
    EXPECT_EQ(Cell(SG::tSymbolPos(1, 0, SG::eSideRight, 2)), generator->GetButton(1, centre + 3));
    EXPECT_EQ(generator->GetButtonTooltip(Cell(SG::tSymbolPos(0, 0, SG::eSideLeft, 0))->GetDlgCtrlID()),
              GetDisplayName(CString("X_KESSELKomponente_V")));
    // A radiator shows its room number and output instead of a slide.
    CSgSymbolButton* radiator = Cell(SG::tSymbolPos(1, 0, SG::eSideRight, 0));
    EXPECT_EQ(Caption(radiator), FormatRadiatorButtonText(scheme.filer.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).GetRadiatorData()));
    EXPECT_FALSE(radiator->HasSlide());
    // The other strang's radiator is not shown on this strang.
    EXPECT_EQ(Caption(Cell(SG::tSymbolPos(2, 0, SG::eSideLeft, 0))), CString());

    // The strang's own cells carry its pipes; the cell above the top storey its number.
    CSgSymbolButton* strangCell = generator->GetButton(1, centre);
    EXPECT_TRUE(strangCell->GetPipeFlag());
    EXPECT_EQ(strangCell->GetPipeColours(), (std::vector<COLORREF>{kSupply, kReturn}));
    EXPECT_EQ(strangCell->GetDragGroup(), 1);
    EXPECT_EQ(Caption(generator->GetButton(3, centre)), CString("1"));
    // The cell above the top storey takes a dragged strang cell (a new storey), not a symbol.
    CSgSymbolButton* top = generator->GetButton(3, centre);
    EXPECT_TRUE(top->SendMessage(SgMessages::WM_SG_DROP_QUERY, 1, 0));
    EXPECT_FALSE(top->SendMessage(SgMessages::WM_SG_DROP_QUERY, 0, 0));
    EXPECT_EQ(Caption(generator->GetDlgItem(IDC_STRANG_NAME)), scheme.filer.GetStrangData(0).Name);
}

TEST_F(GeneratorWindowTest, StrangButtonsSwitchTheShownStrang)
{
    ASSERT_NE(Create(), nullptr);
    CSgSymbolButton* first = generator->GetStrangButton(0);
    CSgSymbolButton* second = generator->GetStrangButton(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(generator->GetStrangButton(2), nullptr);
    EXPECT_EQ(Caption(first), CString("1"));
    EXPECT_EQ(Caption(second), CString("2"));
    EXPECT_TRUE(first->IsSwitchOn());
    EXPECT_FALSE(second->IsSwitchOn());
    EXPECT_EQ(generator->GetButtonTooltip(second->GetDlgCtrlID()), GetStrangTooltip(scheme.filer, 1));
    // Centred under the name edit, 60 wide at a pitch of 63, the new-strang buttons beside them.
    CRect a, b, left, right;
    first->GetWindowRect(&a);
    second->GetWindowRect(&b);
    generator->GetDlgItem(IDC_NEW_STRANG_LEFT)->GetWindowRect(&left);
    generator->GetDlgItem(IDC_NEW_STRANG_RIGHT)->GetWindowRect(&right);
    EXPECT_EQ(a.Width(), 60);
    EXPECT_EQ(b.left - a.left, 63);
    EXPECT_EQ(left.right, a.left - 3);
    EXPECT_EQ(right.left, b.right + 3);

    Click(second);
    EXPECT_EQ(generator->GetSelectedStrang(), 1);
    EXPECT_FALSE(first->IsSwitchOn());
    EXPECT_TRUE(second->IsSwitchOn());
    EXPECT_EQ(scheme.filer.Settings.ActualStrangInd, 1);
    EXPECT_EQ(Caption(Cell(SG::tSymbolPos(2, 1, SG::eSideLeft, 0))),
              FormatRadiatorButtonText(scheme.filer.GetSymbol(SG::tSymbolPos(2, 1, SG::eSideLeft, 0)).GetRadiatorData()));
    EXPECT_EQ(Caption(Cell(SG::tSymbolPos(1, 1, SG::eSideRight, 0))), CString());
    EXPECT_EQ(Caption(generator->GetButton(3, generator->GetGrid().GetCentreColumn())), CString("2"));
}

TEST_F(GeneratorWindowTest, TheStrangNameEditRenamesTheStrangInTheProject)
{
    ASSERT_NE(Create(), nullptr);
    auto* edit = static_cast<CEdit*>(generator->GetDlgItem(IDC_STRANG_NAME));
    // Unchanged: nothing is told and the scheme stays unmodified.
    generator->UpdateData(TRUE);
    EXPECT_TRUE(scheme.zeq.StrangNames.empty());
    EXPECT_EQ(scheme.filer.Modified, 0);

    edit->SetWindowText(u"Nordstrang");
    edit->SetModify(TRUE);
    generator->UpdateData(TRUE);
    EXPECT_EQ(scheme.filer.GetStrangData(0).Name, CString("Nordstrang"));
    ASSERT_EQ(scheme.zeq.StrangNames.size(), 1u);
    EXPECT_EQ(scheme.zeq.StrangNames[0], std::make_pair(0, CString("Nordstrang")));
    EXPECT_EQ(scheme.filer.Modified, 1);
    EXPECT_EQ(generator->GetButtonTooltip(generator->GetStrangButton(0)->GetDlgCtrlID()), CString("Nordstrang"));
}

TEST_F(GeneratorWindowTest, ScrollBarsFollowTheStoreysAndSlots)
{
    ASSERT_NE(Create(), nullptr);
    // Three storeys and the row above them fit: the storey bar is off. The
    // slots of the strang fit too.
    EXPECT_FALSE(generator->GetDlgItem(IDC_VSCROLL)->IsWindowEnabled());
    EXPECT_FALSE(generator->GetDlgItem(IDC_HSCROLL)->IsWindowEnabled());

    // A symbol far out on the right side needs the slot bar.
    const int room = generator->GetGrid().GetColumnCount() - generator->GetGrid().GetHomeColumn() - 1;
    scheme.Put(SG::tSymbolPos(0, 0, SG::eSideRight, room + 2), "H_Ventil");
    generator->UpdateHScrollBar();
    auto* bar = static_cast<CScrollBar*>(generator->GetDlgItem(IDC_HSCROLL));
    EXPECT_TRUE(bar->IsWindowEnabled());
    int lo = 0, hi = 0;
    bar->GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, generator->GetGrid().GetHomeColumn() + 1 + room + 3);
    // One line right moves the strang one column left.
    const int centre = generator->GetGrid().GetCentreColumn();
    generator->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(generator->GetGrid().GetCentreColumn(), centre - 1);
    EXPECT_EQ(bar->GetScrollPos(), 1);
}

TEST_F(GeneratorWindowTest, RowPaintingDrawsPipesBranchesAndConnectionPieces)
{
    ASSERT_NE(Create(), nullptr);
    const CGeneratorGrid& grid = generator->GetGrid();
    const int centre = grid.GetCentreColumn();
    struct Expect {
        int row;
        bool stubAbove;
    };
    for (const Expect& e : {Expect{1, true}, Expect{2, false}}) {
        CRecordingDC dc(1280, 960);
        generator->PaintRow(e.row, dc);
        const tGridRect c = grid.GetCell(e.row, centre)->Rect;
        const int x = (c.left + c.right) / 2 - 2; // two media: 4 pixels apart
        EXPECT_EQ(dc.Record().HasLine(CPoint(x, c.top - 20), CPoint(x, c.top), kSupply), e.stubAbove) << e.row;
        EXPECT_EQ(dc.Record().HasLine(CPoint(x + 4, c.top - 20), CPoint(x + 4, c.top), kReturn), e.stubAbove) << e.row;
        EXPECT_TRUE(dc.Record().HasLine(CPoint(x, c.bottom), CPoint(x, c.bottom + 20), kSupply)) << e.row;
        // The storey text beside the row.
        EXPECT_TRUE(dc.Record().HasText(scheme.filer.GetStorey(e.row).NumberText)) << e.row;
    }

    // Storey 1: the radiator's branch from the right pipe to its cell centre
    // and its drop line, kept for the mouse.
    CRecordingDC dc(1280, 960);
    generator->PaintRow(1, dc);
    const tGridRect c = grid.GetCell(1, centre)->Rect;
    const tGridRect r = grid.GetCell(1, centre + 1)->Rect;
    const int y = c.bottom + 19;
    const int xr = (r.left + r.right) / 2;
    const tGeneratorSymbolHit* hit = generator->GetHitGeometry().Find(1, 0, SG::eSideRight, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Branch, (tGeneratorSegment{(c.left + c.right) / 2 + 2, y, xr, y}));
    EXPECT_EQ(hit->Drop, (tGeneratorSegment{xr, r.bottom, xr, y + 1}));
    EXPECT_TRUE(dc.Record().HasLine(CPoint(xr, r.bottom), CPoint(xr, y + 1), kSupply));
    EXPECT_TRUE(hit->Branch.Hit(xr - 5, y + 1));
    EXPECT_FALSE(hit->Branch.Hit(xr - 5, y + 3));

    // Bottom row of the first strang: a right connection piece, no left one.
    CRecordingDC bottom(1280, 960);
    generator->PaintRow(0, bottom);
    EXPECT_TRUE(generator->GetHitGeometry().Connections[0].IsEmpty());
    EXPECT_FALSE(generator->GetHitGeometry().Connections[1].IsEmpty());
}

TEST_F(GeneratorWindowTest, OneStoreySchemeHasAStubAboveAndNoPipeBelowWithoutGroups)
{
    EditorScheme single(1, 1, 1);
    ASSERT_NE(CreateFor(single.filer), nullptr);
    CRecordingDC dc(1280, 960);
    generator->PaintRow(0, dc);
    const CGeneratorGrid& grid = generator->GetGrid();
    const tGridRect c = grid.GetCell(0, grid.GetCentreColumn())->Rect;
    const int x = (c.left + c.right) / 2 - 2;
    EXPECT_TRUE(dc.Record().HasLine(CPoint(x, c.top - 20), CPoint(x, c.top), kSupply));
    EXPECT_FALSE(dc.Record().HasLine(CPoint(x, c.bottom), CPoint(x, c.bottom + 20), kSupply));
    // The only strang has neither connection piece.
    EXPECT_TRUE(generator->GetHitGeometry().Connections[0].IsEmpty());
    EXPECT_TRUE(generator->GetHitGeometry().Connections[1].IsEmpty());
    Destroy();
}

TEST_F(GeneratorWindowTest, WithoutStrangsNoRowsNoStrangButtonsAndTheBarsOff)
{
    EditorScheme empty(1, 2, 0);
    ASSERT_NE(CreateFor(empty.filer), nullptr);
    EXPECT_EQ(generator->GetSelectedStrang(), -1);
    EXPECT_EQ(generator->GetStrangButton(0), nullptr);
    for (int r = 0; r < generator->GetRowCount(); ++r)
        for (int c = 0; c < generator->GetGrid().GetColumnCount(); ++c) {
            CSgSymbolButton* cell = generator->GetButton(r, c);
            EXPECT_TRUE(!cell || !(cell->GetStyle() & WS_VISIBLE)) << r << "," << c;
        }
    for (UINT id : {IDC_HSCROLL, IDC_VSCROLL, IDC_STRANG_NAME})
        EXPECT_FALSE(generator->GetDlgItem(static_cast<int>(id))->IsWindowEnabled()) << id;
    EXPECT_TRUE(generator->GetDlgItem(IDC_NEW_STRANG_LEFT)->IsWindowEnabled());
    EXPECT_TRUE(generator->GetDlgItem(IDC_NEW_STRANG_RIGHT)->IsWindowEnabled());
    Destroy();
}

TEST_F(GeneratorWindowTest, TheStoreyBarShowsTheTopStoreysAtItsTop)
{
    EditorScheme tall(1, 10, 1);
    ASSERT_NE(CreateFor(tall.filer), nullptr);
    const int rows = generator->GetRowCount();
    ASSERT_LT(rows, 11);
    auto* bar = static_cast<CScrollBar*>(generator->GetDlgItem(IDC_VSCROLL));
    EXPECT_TRUE(bar->IsWindowEnabled());
    int lo = 0, hi = 0;
    bar->GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(bar->GetScrollPos(), 10 - rows + 1);
    // One line up shows one storey higher in every row.
    generator->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(bar->GetScrollPos(), 10 - rows);
    EXPECT_EQ(generator->GetGrid().GetStoreyOffset(), 1);
    EXPECT_EQ(generator->GetButtonOfPos(SG::tSymbolPos(1, 0, SG::eSideRight, 0)),
              generator->GetButton(0, generator->GetGrid().GetCentreColumn() + 1));
    // The top of the bar: the row above the top storey is the highest row.
    generator->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(generator->GetGrid().GetStoreyOffset(), 10 - rows + 1);
    Destroy();
}

TEST_F(GeneratorWindowTest, ShowPositionSelectsTheStrangAndHoldsTheCellPressed)
{
    ASSERT_NE(Create(), nullptr);
    const int centre = generator->GetGrid().GetCentreColumn();
    const struct {
        SG::tSymbolPos pos;
        int strang;     // selected afterwards
        int row, column; // the cell marked, row -1: none
    } cases[] = {
        {SG::tSymbolPos(2, 1, SG::eSideLeft, 0), 1, 2, centre - 1},
        {SG::tSymbolPos(-1, 0, SG::eSideLeft, -1), 0, 0, centre}, // only a strang: its bottom cell
        {SG::tSymbolPos(1, 7, SG::eSideRight, 0), 0, -1, 0},       // no such strang: nothing
    };
    for (const auto& c : cases) {
        generator->SelectStrang(0);
        generator->ShowPosition(c.pos, 5000);
        EXPECT_EQ(generator->GetSelectedStrang(), c.strang) << c.pos.Strang;
        int pressed = 0;
        for (int r = 0; r < generator->GetRowCount(); ++r)
            for (int col = 0; col < generator->GetGrid().GetColumnCount(); ++col) {
                CSgSymbolButton* cell = generator->GetButton(r, col);
                if (!cell || !cell->IsPressedShown()) continue;
                ++pressed;
                EXPECT_EQ(r, c.row);
                EXPECT_EQ(col, c.column);
                cell->WaitForModalDialog(0);
            }
        EXPECT_EQ(pressed, c.row < 0 ? 0 : 1) << c.pos.Strang;
    }
}

TEST_F(GeneratorWindowTest, AnEditTakesOneCheckpointAndDrawingWithoutADrawingFails)
{
    ASSERT_NE(Create(), nullptr);
    generator->CheckpointUndo();
    scheme.Put(SG::tSymbolPos(0, 0, SG::eSideRight, 0), "H_Ventil");
    generator->MarkModified();
    EXPECT_EQ(scheme.filer.Modified, 1);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 1);
    EXPECT_EQ(generator->GetHistory().Undo(TRUE), 1);
    EXPECT_FALSE(scheme.filer.GetStrang(0, 0).GetSide(SG::eSideRight).GetSymbol(0).IsValid());
    // No drawing layer registered: the run fails and nothing changes.
    const CString before = scheme.Text();
    EXPECT_FALSE(generator->DrawScheme());
    EXPECT_EQ(scheme.Text(), before);
}

TEST_F(GeneratorWindowTest, SlidesAreFoundInTheTradesFolderAndOnlyExistingOnesAreKept)
{
    QTemporaryDir support;
    ASSERT_TRUE(support.isValid());
    const QString slides = support.path() + "/Standard/Symbol Toolbars/Heizung/Slides/";
    ASSERT_TRUE(QDir().mkpath(slides));
    const auto touch = [&slides](const char* name) {
        QFile file(slides + name);
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    };
    ASSERT_TRUE(touch("H_Ventil.sld"));
    const CString before = TvkAppDbx::SupportFolder();
    TvkAppDbx::SetSupportFolder(CString(support.path()));
    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(generator->GetSlideFile(CString("H_Ventil")), CString(slides + "H_Ventil.sld"));
    // Missing: no slide, and looked up again once the file exists.
    EXPECT_EQ(generator->GetSlideFile(CString("H_Spaeter")), CString());
    ASSERT_TRUE(touch("H_Spaeter.sld"));
    EXPECT_EQ(generator->GetSlideFile(CString("H_Spaeter")), CString(slides + "H_Spaeter.sld"));
    // Names that would leave the folder give no slide, even when the file exists.
    ASSERT_TRUE(touch("../Heimlich.sld"));
    for (const char* name : {"../Heimlich", "Slides/../../Heimlich", "a\\b", ""})
        EXPECT_EQ(generator->GetSlideFile(CString(name)), CString()) << name;
    Destroy();
    TvkAppDbx::SetSupportFolder(before);
}

TEST_F(GeneratorWindowTest, UsageUnitSymbolsTakeTheUnitsColourAndName)
{
    SG::tUsageUnit unit;
    unit.Id = 6;
    unit.Name = "Wohnung links";
    scheme.filer.UsageUnits.Add(unit);
    scheme.Put(SG::tSymbolPos(0, 0, SG::eSideRight, 1), "H_Ventil").ConsumUnitId = 6;
    scheme.Put(SG::tSymbolPos(0, 0, SG::eSideRight, 2), "H_Ventil").ConsumUnitId = 3; // no such unit
    ASSERT_NE(Create(), nullptr);
    CSgSymbolButton* known = Cell(SG::tSymbolPos(0, 0, SG::eSideRight, 1));
    CSgSymbolButton* unknown = Cell(SG::tSymbolPos(0, 0, SG::eSideRight, 2));
    EXPECT_EQ(known->GetColor(0), RGB(255, 192, 192));
    EXPECT_EQ(unknown->GetColor(0), RGB(255, 192, 255));
    EXPECT_EQ(generator->GetButtonTooltip(known->GetDlgCtrlID()), GetDisplayName(CString("H_Ventil")) + ", Wohnung links");
    EXPECT_EQ(generator->GetButtonTooltip(unknown->GetDlgCtrlID()), GetDisplayName(CString("H_Ventil")));
}

TEST_F(GeneratorWindowTest, AStrangCellWithASectionLengthShowsItsTextInsteadOfPipes)
{
    scheme.filer.GetStrang(1, 0).Section.Length = 2.0;
    ASSERT_NE(Create(), nullptr);
    const int centre = generator->GetGrid().GetCentreColumn();
    CSgSymbolButton* withText = generator->GetButton(1, centre);
    CSgSymbolButton* withPipes = generator->GetButton(2, centre);
    EXPECT_EQ(Caption(withText), CString("2,0"));
    EXPECT_TRUE(withText->GetPipeColours().empty());
    EXPECT_EQ(Caption(withPipes), CString());
    EXPECT_EQ(withPipes->GetPipeColours().size(), 2u);
    // Without the length again the cell goes back to its pipes.
    scheme.filer.GetStrang(1, 0).Section.Length = 0;
    generator->RefreshGrid();
    EXPECT_EQ(Caption(withText), CString());
    EXPECT_EQ(withText->GetPipeColours().size(), 2u);
}

TEST_F(GeneratorWindowTest, Screenshot)
{
    ASSERT_NE(Create(), nullptr);
    generator->ShowWindow(SW_SHOW);
    view.ShowWindow(SW_SHOW);
    PumpFor(50);
    // One selected cell and one highlighted branch line.
    const SG::tSymbolPos selected[] = {SG::tSymbolPos(1, 0, SG::eSideRight, 0)};
    generator->SendMessage(SgMessages::WM_SG_SELECT_SYMBOLS, 1, reinterpret_cast<LPARAM>(selected));
    PumpFor(20);
    if (const tGeneratorSymbolHit* valve = generator->GetHitGeometry().Find(1, 0, SG::eSideRight, 2)) {
        const tGeneratorSegment& line = valve->Branch;
        generator->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((line.x1 + line.x2) / 2, line.y1));
    }
    EXPECT_TRUE(generator->GetMouseState().HighlightedSymbol.IsValid());
    // tools/screenshot-generator names the file; otherwise it goes to the temporary folder.
    const QString named = qEnvironmentVariable("HVAC_GENERATOR_PNG");
    QTemporaryDir scratch; // otherwise the picture goes with the test
    const QString path = named.isEmpty() ? scratch.filePath(QStringLiteral("hvacdesk-generator.png")) : named;
    ASSERT_TRUE(AfxSaveWindowPng(generator, CString(path)));
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), 1280);
    // The palette shows the heating page of the symbol library.
    ASSERT_NE(generator->GetPalette(), nullptr);
    EXPECT_GT(generator->GetPalette()->GetShownButtonCount(), 0);
    // The supply pipe's red lies somewhere in the painted rows.
    bool red = false;
    for (int y = 0; y < shot.height() && !red; ++y)
        for (int x = 0; x < shot.width() && !red; ++x) red = shot.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    // The selected cell's face.
    bool selectedFace = false;
    for (int y = 0; y < shot.height() && !selectedFace; ++y)
        for (int x = 0; x < shot.width() && !selectedFace; ++x) selectedFace = shot.pixel(x, y) == qRgb(192, 213, 242);
    EXPECT_TRUE(selectedFace);
}

} // namespace

