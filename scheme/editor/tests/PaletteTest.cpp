// The generator's symbol palette on symbol files written for the test into
// a support folder of its own: pages of the trade, the user's symbols behind
// every page, shrinking buttons, the menu of the user's symbols, and the
// palette's place and page in the generator.

#include "platform/basekit/Node.h"
#include "platform/designui/CSymbolFileManager.h"
#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/editor/CDlgSchemeGenerator.h"
#include "scheme/editor/CDlgSgSymbols.h"
#include "scheme/editor/CSgSymbolButton.h"
#include "scheme/editor/GeneratorResources.h"
#include "scheme/editor/SchemeEditorRegistration.h"
#include "scheme/editor/SymbolClipboard.h"
#include "scheme/editor/tests/DrinkingWaterExports.h"
#include "scheme/editor/tests/EditorFixture.h"
#include "scheme/editor/tests/RecordingHeatingExports.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

using namespace GeneratorRes;

// Notes the palette pages the palette reports.
class RecordingParent : public CWnd {
public:
    // WPARAM of each reported page, in the order of arrival; empty means that the palette sent no
    // page message to its parent.
    std::vector<WPARAM> Pages;

protected:
    // Answers the page message itself, so it stops here. Every other message goes on to CWnd,
    // which the window needs for its normal work.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SgMessages::WM_SG_PALETTE_PAGE) {
            Pages.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A drinking water net whose heater mode the test sets through Mode. The override is what the code
// under test reads, so changing Mode before a generator is created changes its choice of page.
class WaterNet : public CJozNetDrinkwater {
public:
    int Mode = 0;
    int GetWaterHeaterMode() override { return Mode; }
};

class PaletteTest : public ::testing::Test {
protected:
    // Builds the file tree each test starts from. The support folder is redirected before the
    // files are written and before a palette exists, so the palettes of the tests look into the
    // temporary folder. The old folder is kept in `before` for TearDown.
    void SetUp() override
    {
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        GeneratorRes::Register();
        ASSERT_TRUE(support.isValid());
        before = TvkAppDbx::SupportFolder();
        TvkAppDbx::SetSupportFolder(CString(support.path()));
        // Sorted first, without pages: still the file of the symbol properties.
        write("Standard", "Heizung", "Generator_Heating-Basis.sym", [](CNode&) {});
        // Four symbols cover the four ways a button is set up: plain, hidden by HideButton, with a
        // bitmap as its slide name, and with a slide name that climbs out of the slides folder.
        // With the user's two behind them they take ids 5000 to 5005 on page HZ.
        write("Standard", "Heizung", "Generator_Heating.sym", [](CNode& pages) {
            CNode* page = addPage(pages, "HZ", "Heizung");
            addSymbol(*page, "H_Kessel", "Kessel");
            addSymbol(*page, "H_Versteckt", "Versteckt")->AddLeaf(CString("HideButton"), 1);
            addSymbol(*page, "H_Pumpe", "Pumpe")->AddLeaf(CString("SlideName"), CString("Pumpe.bmp"));
            addSymbol(*page, "H_Fremd", "Fremd")->AddLeaf(CString("SlideName"), CString("../../Geheim"));
            CNode* extra = addPage(pages, "EX", "Extra");
            addSymbol(*extra, "H_Ventil", "Ventil");
        });
        // Lies in the trade's folder but does not carry the name given to SetTrade, so its page
        // must not turn up in the combo.
        write("Standard", "Heizung", "Werkzeuge.sym", [](CNode& pages) { addSymbol(*addPage(pages, "W", "Werkzeug"), "H_W", "W"); });
        // The user's file: two symbols on its first page and an empty second page. The symbols are
        // to appear behind each trade page, while neither of the two page names may appear in the
        // combo.
        userPath = write("User", "Heizung", "Generator_Heating_Eigene.sym", [](CNode& pages) {
            CNode* page = addPage(pages, "OWN", "Eigene");
            addSymbol(*page, "H_Eigen", "Eigenes Symbol");
            SG::tSymbol radiator;
            radiator.SetBlockName(CString("Radiator1"));
            SG::tRadiatorData& data = radiator.GetRadiatorData();
            RadiatorRecord::Set(data, RadiatorRecord::Manufacturer, CString("Acme"), 63);
            RadiatorRecord::Set(data, RadiatorRecord::Model, CString("Plan"), 63);
            RadiatorRecord::Set(data, RadiatorRecord::Type, CString("22"), 63);
            data.Height = 600;
            data.Depth = 100;
            data.Length = 1200;
            // In the scheme's symbol form, as a node named as palette symbols are.
            CNode holder;
            SgFilerIO::AddSymbolNode(holder, radiator);
            holder.GetChild(0)->SetName(CString("Symbol"));
            // The holder dies with this lambda, so the page gets a copy of the node and not the
            // holder's own child.
            page->AddChildCopy(*holder.GetChild(0));
            addPage(pages, "OWN2", "Zweite eigene");
        });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Generator", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 700), nullptr, 0));
    }
    // Undoes SetUp from the inside out: the palette goes before the parent window it was created
    // on, and the support folder is given back after the file list has been emptied.
    void TearDown() override
    {
        palette.reset();
        parent.DestroyWindow();
        // Later tests find no files of this one.
        TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
        // The file manager is shared by the whole process. Collecting from a folder that does not
        // exist drops the entries of this test, which would otherwise name files that vanish with
        // the temporary folder.
        CSymbolFileManager::GetInstance()->CollectFiles();
        TvkAppDbx::SetSupportFolder(before);
        UnregisterSchemeEditor();
    }

    // Adds a page node with its key and shown name and returns it for the symbols. The node
    // belongs to `pages`, so the pointer is good only while that tree lives.
    static CNode* addPage(CNode& pages, const char* key, const char* name)
    {
        CNode* page = pages.AddChild(CString("Page"));
        page->AddLeaf(CString("Key"), CString(key));
        page->AddLeaf(CString("DisplayName"), CString(name));
        return page;
    }
    // Adds a symbol with the two leaves a palette symbol needs. The returned node lets the caller
    // hang further leaves on it, such as HideButton or SlideName.
    static CNode* addSymbol(CNode& page, const char* block, const char* name)
    {
        CNode* symbol = page.AddChild(CString("Symbol"));
        symbol->AddLeaf(CString("BlockName"), CString(block));
        symbol->AddLeaf(CString("DisplayName"), CString(name));
        return symbol;
    }
    // Writes a symbol file below root and trade, creating the folders as needed, and returns its
    // path. Writing the same name again replaces the file, which the layout tests use to get their
    // own pages; they must do so before makePalette. The check is an EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    QString write(const char* root, const char* trade, const char* name, const std::function<void(CNode&)>& fill)
    {
        const QString folder = support.path() + "/" + root + "/Symbol Toolbars/" + trade;
        QDir().mkpath(folder);
        CNode tree(CString("Symbole"));
        fill(*tree.AddChild(CString("Pages")));
        const QString path = folder + "/" + name;
        EXPECT_TRUE(tree.WriteToFile(CString(path)));
        return path;
    }
    // A palette of its own on the recording parent, `height` pixels high.
    CDlgSgSymbols& makePalette(int height = 600)
    {
        palette = std::make_unique<CDlgSgSymbols>(&parent);
        EXPECT_TRUE(palette->Create(IDD_SYMBOL_PALETTE, &parent));
        // The size is set before the trade, so the buttons are laid out for `height` from the
        // start and not by a later resize.
        palette->MoveWindow(0, 0, 200, height, TRUE);
        palette->SetTrade(CString("H"), CString("Generator_Heating"));
        return *palette;
    }
    // Block names of the visible buttons, in button order. It tests the button's own WS_VISIBLE
    // bit, as hidden symbols and buttons left from a longer page stay in the button list. The node
    // is found by control id, so this also checks that ids and nodes belong together.
    std::vector<CString> shownBlocks() const
    {
        std::vector<CString> blocks;
        for (int i = 0; i < palette->GetButtonCount(); ++i) {
            CSgSymbolButton* button = palette->GetSymbolButton(i);
            if (button->GetStyle() & WS_VISIBLE)
                blocks.push_back(palette->GetSymbolNode(button->GetDlgCtrlID())->GetStrValue(CString("BlockName")));
        }
        return blocks;
    }
    // The page names as the user reads them in the combo, in its order.
    std::vector<CString> pageNames() const
    {
        std::vector<CString> names;
        for (int i = 0; i < palette->GetPagesCombo().GetCount(); ++i) {
            CString text;
            palette->GetPagesCombo().GetLBText(i, text);
            names.push_back(text);
        }
        return names;
    }
    // Loads the user's file afresh, so it tells what was saved and not what the palette holds in
    // memory. It counts the children of the first page: 2 as SetUp writes it, so the Key and
    // DisplayName leaves are not counted. A file that does not load gives -1, which matches no
    // expected count.
    int userSymbolCountOnDisk() const
    {
        CSymbolFile file;
        CString error;
        if (!file.Load(CString(userPath), error)) return -1;
        return file.GetPages()->FindChild(CString("Page"))->GetChildCount();
    }

    QTemporaryDir support;
    CString before;
    QString userPath;
    RecordingParent parent;
    std::unique_ptr<CDlgSgSymbols> palette;
};

TEST_F(PaletteTest, PagesOfTheTradeWithTheUsersSymbolsBehindEveryPage)
{
    CDlgSgSymbols& p = makePalette();
    // The user file gives no page of its own; other files of the trade no page at all.
    EXPECT_EQ(pageNames(), (std::vector<CString>{CString("Heizung"), CString("Extra")}));
    EXPECT_EQ(p.GetPagesCombo().GetCurSel(), 0);
    ASSERT_NE(p.GetUserFile(), nullptr);
    EXPECT_EQ(p.GetUserFile()->GetShortName(), CString("Generator_Heating_Eigene"));
    ASSERT_NE(p.GetMainFile(), nullptr);
    // The main file is the one without pages, so the file of the symbol properties need not be the
    // file the shown pages come from.
    EXPECT_EQ(p.GetMainFile()->GetShortName(), CString("Generator_Heating-Basis"));

    // The trade's symbols come first in file order, without H_Versteckt, then the user's two.
    const std::vector<CString> first{CString("H_Kessel"), CString("H_Pumpe"), CString("H_Fremd"), CString("H_Eigen"),
                                     CString("Radiator1")};
    EXPECT_EQ(shownBlocks(), first);
    ASSERT_TRUE(p.SelectPage(1));
    EXPECT_EQ(shownBlocks(), (std::vector<CString>{CString("H_Ventil"), CString("H_Eigen"), CString("Radiator1")}));
    // Back to the first page, as the ids and button indexes below are those of page HZ.
    ASSERT_TRUE(p.SelectPage(0));

    // Ids from 5000; the hidden symbol keeps its place and id.
    EXPECT_EQ(p.GetSymbolNode(5001)->GetStrValue(CString("BlockName")), CString("H_Versteckt"));
    EXPECT_FALSE(p.GetSymbolButton(1)->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(p.GetSymbolNode(4999), nullptr);
    // The first id past the last button. Together with 4999 it checks both ends of the id range.
    EXPECT_EQ(p.GetSymbolNode(5000 + p.GetButtonCount()), nullptr);
    // Pictures from the file's slides folder; a bitmap name as a picture.
    const QString slides = support.path() + "/Standard/Symbol Toolbars/Heizung/Slides/";
    // Without a SlideName the picture is named after the block: H_Kessel gives H_Kessel.sld in the
    // Slides folder beside the symbol file.
    EXPECT_EQ(p.GetSymbolButton(0)->GetSlideFile(), CString(slides + "H_Kessel.sld"));
    // Pumpe.bmp is a bitmap and no slide, so the slide path stays empty.
    EXPECT_EQ(p.GetSymbolButton(2)->GetSlideFile(), CString());
    // A name that would leave the slides folder gives no picture.
    EXPECT_EQ(p.GetSymbolButton(3)->GetSlideFile(), CString());
    EXPECT_FALSE(p.GetSymbolButton(3)->HasBitmap());
    // The user's radiator shows its product and size instead.
    CString text;
    p.GetSymbolButton(5)->GetWindowText(text);
    // Manufacturer, model and type on the first line, then height/depth/length, from the 600, 100
    // and 1200 written in SetUp.
    EXPECT_EQ(text, CString("Acme Plan 22\n600/100/1200"));
    EXPECT_EQ(p.GetTooltip(5000), CString("Kessel"));
    // Palette buttons are sources only, and always copy.
    for (int i : {0, 5}) {
        // Button 0 is a symbol of the trade and button 5 one of the user's, so both sources are
        // held to the same rule.
        EXPECT_FALSE(p.GetSymbolButton(i)->AcceptsDrop(0)) << i;
        EXPECT_TRUE(p.GetSymbolButton(i)->IsCopyDrag()) << i;
    }
}

// Starts with a trade that has no files, so the palette has to cope before it has ever had a page.
// makePalette is not used because it would set the heating trade first.
TEST_F(PaletteTest, MissingFilesGiveAnEmptyPalette)
{
    palette = std::make_unique<CDlgSgSymbols>(&parent);
    ASSERT_TRUE(palette->Create(IDD_SYMBOL_PALETTE, &parent));
    palette->SetTrade(CString("G"), CString("Generator_Gas"));
    EXPECT_EQ(palette->GetPagesCombo().GetCount(), 0);
    EXPECT_EQ(palette->GetShownButtonCount(), 0);
    EXPECT_EQ(palette->GetUserFile(), nullptr);
    // Back to heating: the pages come, away again: all hidden.
    palette->SetTrade(CString("H"), CString("Generator_Heating"));
    // Page HZ has six symbols with the user's two; the hidden one is not counted, which leaves 5.
    EXPECT_EQ(palette->GetShownButtonCount(), 5);
    palette->SetTrade(CString("G"), CString("Generator_Gas"));
    EXPECT_EQ(palette->GetShownButtonCount(), 0);
}

TEST_F(PaletteTest, ButtonsThatDoNotFitShrinkButNeverToTenPixels)
{
    write("Standard", "Heizung", "Generator_Heating.sym", [](CNode& pages) {
        CNode* page = addPage(pages, "HZ", "Heizung");
        for (int i = 0; i < 120; ++i) addSymbol(*page, "H_Viele", "Viele");
        CNode* huge = addPage(pages, "XL", "Sehr viele");
        for (int i = 0; i < 600; ++i) addSymbol(*huge, "H_Viele", "Sehr viele");
    });
    // The user's two symbols stand behind these pages too, so there are 122 and 602 buttons. 122
    // do not fit into 600 pixels and shrink, but fit into 2000 at full size. 602 in 600 pixels
    // would have to go down to the minimum size, so they are not shrunk at all and keep the full
    // size.
    const struct {
        int page, height;
        bool shrunk;
    } cases[] = {{0, 600, true}, {0, 2000, false}, {1, 600, false}};
    for (const auto& c : cases) {
        CDlgSgSymbols& p = makePalette(c.height);
        ASSERT_TRUE(p.SelectPage(c.page));
        CRect client;
        p.GetClientRect(&client);
        int bottom = 0;
        CRect first;
        p.GetSymbolButton(0)->GetWindowRect(&first);
        for (int i = 0; i < p.GetButtonCount(); ++i) {
            if (!(p.GetSymbolButton(i)->GetStyle() & WS_VISIBLE)) continue;
            CRect r;
            p.GetSymbolButton(i)->GetWindowRect(&r);
            // GetWindowRect gives screen coordinates; the bottom edge must be in the palette's
            // client coordinates to be compared with client.bottom.
            p.ScreenToClient(&r);
            bottom = std::max(bottom, static_cast<int>(r.bottom));
        }
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", height " << c.height);
        if (c.shrunk) {
            EXPECT_LT(first.Width(), CDlgSgSymbols::ButtonWidth);
            EXPECT_GT(first.Width(), CDlgSymbolToolbarBase::MinButtonSize);
            EXPECT_GT(first.Height(), CDlgSymbolToolbarBase::MinButtonSize);
            // Shrinking has to achieve its purpose: the lowest visible button ends inside the
            // palette. In the other cases this is not asked, since full-size buttons may run past
            // the lower edge.
            EXPECT_LE(bottom, client.bottom);
        } else {
            EXPECT_EQ(first.Width(), CDlgSgSymbols::ButtonWidth);
            EXPECT_EQ(first.Height(), CDlgSgSymbols::ButtonHeight);
        }
    }
}

TEST_F(PaletteTest, AResizeWidensTheComboAndLaysTheButtonsOutAgain)
{
    // Replaces the trade's file before the palette reads it; 120 equal symbols are enough to
    // overflow a low palette but not one 2000 pixels high.
    write("Standard", "Heizung", "Generator_Heating.sym", [](CNode& pages) {
        CNode* page = addPage(pages, "HZ", "Heizung");
        for (int i = 0; i < 120; ++i) addSymbol(*page, "H_Viele", "Viele");
    });
    CDlgSgSymbols& p = makePalette(2000);
    const auto width = [&p](int index) {
        CRect r;
        p.GetSymbolButton(index)->GetWindowRect(&r);
        return r.Width();
    };
    ASSERT_EQ(width(0), CDlgSgSymbols::ButtonWidth);
    // A few pixels less: nothing to do; much less: the buttons shrink to fit.
    p.MoveWindow(0, 0, 150, 1997, TRUE);
    // The height went from 2000 to 1997 only, so the buttons keep their size although the width
    // changed from 200 to 150 in the same move.
    EXPECT_EQ(width(0), CDlgSgSymbols::ButtonWidth);
    p.MoveWindow(0, 0, 150, 600, TRUE);
    EXPECT_LT(width(0), CDlgSgSymbols::ButtonWidth);
    CRect combo, client;
    p.GetPagesCombo().GetWindowRect(&combo);
    p.GetClientRect(&client);
    // The combo follows the client width and leaves 8 pixels in all beside it: a client 150 wide
    // gives a combo of 142.
    EXPECT_EQ(combo.Width(), client.Width() - 8);
}

TEST_F(PaletteTest, OnlyTheUsersSymbolsCanBeRemovedAndTheFileIsSaved)
{
    CDlgSgSymbols& p = makePalette();
    // While this object lives, menus are answered from the script and recorded, so no test waits
    // for a user.
    CUiScriptScope script;
    // A symbol of the trade's file: no entry, no menu.
    p.ShowSymbolMenu(5000);
    EXPECT_TRUE(script->Menus().empty());
    // The user's own: "Entfernen", and chosen it goes from file and page.
    script->ChooseMenuItem(1);
    p.ShowSymbolMenu(5004);
    ASSERT_EQ(script->Menus().size(), 1u);
    EXPECT_EQ(script->Menus()[0].texts, (std::vector<CString>{CString("Entfernen")}));
    EXPECT_EQ(shownBlocks(),
              (std::vector<CString>{CString("H_Kessel"), CString("H_Pumpe"), CString("H_Fremd"), CString("Radiator1")}));
    // One of the two symbols is left in the file itself, so the removal was saved and did not just
    // clear the button.
    EXPECT_EQ(userSymbolCountOnDisk(), 1);
    // A right click on a user symbol opens the same menu.
    script->ChooseMenuItem(0);
    // The radiator has moved up by one with the removal, from index 5 to 4, so this click meets
    // the remaining user symbol. The button's handle in WPARAM tells the palette which symbol is
    // meant.
    p.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(p.GetSymbolButton(4)->GetSafeHwnd()), MAKELPARAM(10, 10));
    ASSERT_EQ(script->Menus().size(), 2u);
    EXPECT_EQ(script->Menus()[1].texts, (std::vector<CString>{CString("Entfernen")}));
    // Not for a trade symbol, whichever way asked.
    EXPECT_FALSE(p.RunSymbolAction(5000, CString("RemoveSymbol")));
    EXPECT_EQ(shownBlocks().size(), 4u);
}

TEST_F(PaletteTest, ARemovalThatCannotBeSavedKeepsThePage)
{
    CDlgSgSymbols& p = makePalette();
    const CString path = p.GetUserFile()->GetPath();
    // Points the loaded file at a folder that does not exist, so that saving fails while the real
    // file stays where it is.
    p.GetUserFile()->SetPath(CString(support.path() + "/nicht/da/Generator_Heating_Eigene.sym"));
    // The node pointers are taken before the attempt. Comparing them afterwards shows that the
    // very same nodes are back, not equal copies.
    CNode* own = p.GetSymbolNode(5004);
    CNode* radiator = p.GetSymbolNode(5005);
    CUiScriptScope script;
    EXPECT_FALSE(p.RunSymbolAction(5004, CString("RemoveSymbol")));
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].text,
              CString::Formatted("Die Symboldatei %s konnte nicht gespeichert werden.", p.GetUserFile()->GetPath()));
    // The mask leaves only the icon bits, so the buttons of the box do not matter here.
    EXPECT_EQ(script->Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    // The same nodes in the same order, the file on disk untouched.
    EXPECT_EQ(p.GetSymbolNode(5004), own);
    EXPECT_EQ(p.GetSymbolNode(5005), radiator);
    // Ids alone would not show the order in the tree: the failed symbol must be first on the
    // user's page again, before the radiator, or a later save would write them in another order.
    EXPECT_EQ(own->GetParent()->GetChild(0), own);
    EXPECT_EQ(own->GetParent()->GetChild(1), radiator);
    EXPECT_EQ(userSymbolCountOnDisk(), 2);
    p.GetUserFile()->SetPath(path);
}

TEST_F(PaletteTest, CopyPutsTheSymbolOnTheClipboard)
{
    CDlgSgSymbols& p = makePalette();
    // The clipboard is shared beyond this test. It is emptied first, so that the radiator found
    // below can only come from this copy, and again at the end, so that later tests do not meet
    // it.
    SymbolClipboard() = SG::tSymbol();
    EXPECT_TRUE(p.RunSymbolAction(5005, CString("CopySymbol")));
    EXPECT_EQ(SymbolClipboard().BlockName, CString("Radiator1"));
    // The radiator data come along and not just the block name: the length of 1200 has gone
    // through the symbol file and back.
    EXPECT_EQ(SymbolClipboard().FindRadiatorData()->Length, 1200);
    // An unknown action on a valid id and a known action on an id without a symbol are both
    // refused.
    EXPECT_FALSE(p.RunSymbolAction(5005, CString("Unbekannt")));
    EXPECT_FALSE(p.RunSymbolAction(4000, CString("CopySymbol")));
    SymbolClipboard() = SG::tSymbol();
}

// The page a user chooses shows; neither way of choosing sends the
// palette-page message (the generator handles it, nothing sends it).
TEST_F(PaletteTest, APageTheUserChoosesShowsAndIsNotReported)
{
    CDlgSgSymbols& p = makePalette();
    p.SelectPage(1);
    EXPECT_TRUE(parent.Pages.empty());
    // SetCurSel does not send CBN_SELCHANGE by itself, so the notification a user's choice would
    // cause is sent by hand next.
    p.GetPagesCombo().SetCurSel(1);
    p.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PALETTE_PAGES, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(p.GetPagesCombo().GetSafeHwnd()));
    EXPECT_TRUE(parent.Pages.empty());
    EXPECT_EQ(shownBlocks().front(), CString("H_Ventil"));
}

// The palette in the generator: in the placeholder's place, on the
// scheme's trade, drinking water on its page by name.
class GeneratorPaletteTest : public PaletteTest {
protected:
    // The base must run first, as it sets up the support folder that the drinking water file goes
    // into. The exports get their nets before a generator is created, and the view is the parent
    // for each of the generators.
    void SetUp() override
    {
        PaletteTest::SetUp();
        write("Standard", "Sanitaer", "Generator_Sanitary.sym", [](CNode& pages) {
            addSymbol(*addPage(pages, "1988", "Trinkwasser"), "S_461", "Auslaufventil");
            addSymbol(*addPage(pages, "806", "Trinkwasser (europäisch)"), "EN806_461", "Auslaufventil");
            addSymbol(*addPage(pages, "W3", "Trinkwasser (Schweiz)"), "S_W3", "Zähler");
        });
        heating.m_pJozModule = &heatingNet;
        water.m_pJozModule = &waterNet;
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 960), nullptr, 0));
    }
    // The generator goes before its parent view, and both before the base takes the files and the
    // registration away. It is null here when the test has already closed it.
    void TearDown() override
    {
        if (generator) generator->DestroyWindow();
        view.DestroyWindow();
        PaletteTest::TearDown();
    }
    // Opens a generator on the scheme, closing the one before, so that at most one exists at a
    // time. The filer is passed by pointer and must outlive the use of the window.
    CDlgSchemeGenerator* Create(CSgFiler& filer)
    {
        if (generator) generator->DestroyWindow();
        generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&filer, &view);
        return generator;
    }
    // The key of the page selected in the generator's palette, or an empty string if there is
    // none. Keys tell pages apart whose shown names are much alike.
    CString selectedPage() const
    {
        CNode* page = generator->GetPalette()->GetSelectedPage();
        return page ? page->GetStrValue(CString("Key")) : CString();
    }

    // The nets stand before the exports that point to them: members are destroyed in reverse
    // order, so each export object goes before its net.
    CJozNetHeating2 heatingNet;
    RecordingHeatingExports heating;
    WaterNet waterNet;
    DrinkingWaterExports water;
    CWnd view;
    // Not owned through this pointer: the window is closed with DestroyWindow, after which the
    // pointer must be set anew or to null.
    CDlgSchemeGenerator* generator = nullptr;
};

TEST_F(GeneratorPaletteTest, ThePaletteFillsThePlaceholder)
{
    EditorScheme scheme;
    ASSERT_NE(Create(scheme.filer), nullptr);
    CDlgSgSymbols* p = generator->GetPalette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetParent(), generator);
    EXPECT_TRUE(p->GetStyle() & WS_VISIBLE);
    CRect place, shown;
    generator->GetDlgItem(IDC_PALETTE_PLACE)->GetWindowRect(&place);
    p->GetWindowRect(&shown);
    // Both rectangles are in screen coordinates, so equality means the same place as well as the
    // same size.
    EXPECT_EQ(shown, place);
    EXPECT_EQ(p->GetSymbolPrefix(), CString("H"));
    EXPECT_EQ(selectedPage(), CString("HZ"));
    EXPECT_GT(p->GetShownButtonCount(), 0);
}

TEST_F(GeneratorPaletteTest, ThePartnerEditionsPaletteLeavesRoomToTheGrid)
{
    // Measures the grid's frame and the palette of the current generator in screen coordinates. It
    // is called once for each state that is compared.
    const auto rects = [this](CRect& frame, CRect& palette) {
        generator->GetDlgItem(IDC_GRID_FRAME)->GetWindowRect(&frame);
        generator->GetPalette()->GetWindowRect(&palette);
    };
    EditorScheme plain;
    ASSERT_NE(Create(plain.filer), nullptr);
    CRect frame, palette;
    rects(frame, palette);
    EditorScheme partner;
    // The edition name is the one setting in which the two schemes differ here, so the shift
    // measured below comes from it.
    partner.filer.EditionName = "MorvanaSmart";
    ASSERT_NE(Create(partner.filer), nullptr);
    CRect narrowFrame, narrowPalette;
    rects(narrowFrame, narrowPalette);
    // The frame's left edge moves 77 pixels to the left and its right edge stays, so the grid
    // gains exactly the width that the palette loses.
    EXPECT_EQ(narrowFrame.left, frame.left - 77);
    EXPECT_EQ(narrowFrame.right, frame.right);
    EXPECT_EQ(narrowPalette.Width(), palette.Width() - 77);
    // Once: placing the palette again moves nothing further.
    generator->PlacePalette();
    CRect again, againPalette;
    rects(again, againPalette);
    EXPECT_EQ(again, narrowFrame);
    EXPECT_EQ(againPalette, narrowPalette);
}

TEST_F(GeneratorPaletteTest, DrinkingWaterChoosesItsPageByName)
{
    // With page index -1 the heater mode decides: 0 gives the page 1988 and 1 gives 806. An index
    // from 0 on selects the page and overrules the mode: 2 gives W3, and 0 gives 1988 although the
    // mode is 1.
    const struct {
        int pageInd, heaterMode;
        const char* page;
    } cases[] = {{-1, 0, "1988"}, {-1, 1, "806"}, {2, 0, "W3"}, {0, 1, "1988"}};
    for (const auto& c : cases) {
        EditorScheme scheme(SG::eNetDrinkingWater, 2, 1);
        scheme.filer.Settings.PageInd = c.pageInd;
        // Must be set before Create, since the page is chosen while the generator is set up.
        waterNet.Mode = c.heaterMode;
        ASSERT_NE(Create(scheme.filer), nullptr);
        EXPECT_EQ(selectedPage(), CString(c.page)) << c.pageInd << " " << c.heaterMode;
        // Closed inside the loop, because the scheme it shows ends with this pass. The pointer is
        // cleared so that neither Create nor TearDown uses it again.
        generator->DestroyWindow();
        generator = nullptr;
    }
}

TEST_F(GeneratorPaletteTest, APaletteSymbolOverACellCopiesAndEscapeEndsTheDrag)
{
    EditorScheme scheme;
    ASSERT_NE(Create(scheme.filer), nullptr);
    // Size, show and a short run of the event loop come before the rectangles are read; otherwise
    // they could be those of an unfinished layout.
    generator->MoveWindow(0, 0, 1280, 960, TRUE);
    generator->ShowWindow(SW_SHOW);
    PumpFor(20);
    CSgSymbolButton* source = generator->GetPalette()->GetSymbolButton(0);
    CSgSymbolButton* cell = generator->GetButtonOfPos(SG::tSymbolPos(1, 0, SG::eSideLeft, 2));
    ASSERT_TRUE(source && cell);
    CRect from, to;
    source->GetWindowRect(&from);
    cell->GetWindowRect(&to);
    // Mouse messages carry coordinates relative to the window that gets them, and during a drag
    // that is the source button. The cell's centre is therefore taken from the source's corner.
    const CPoint over(to.CenterPoint().x - from.left, to.CenterPoint().y - from.top);
    source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The offset can be negative when the cell lies left of or above the palette. The cast to WORD
    // keeps the low 16 bits, which are read back as signed: -300 travels as 65236 and arrives as
    // -300.
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(over.x), static_cast<WORD>(over.y)));
    ASSERT_TRUE(source->IsDragging());
    EXPECT_EQ(GetCursor(), AfxLoadCursorResource(IDC_DRAG_COPY));
    // Escape in the generator: the drag ends, no button holds the mouse.
    generator->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(source->IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(IsWindow(generator->GetSafeHwnd()));
}

// The generator's window taken over for a moment: which drop reaches it.
class DropRecorder : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> Drops;

protected:
    // Records the drop and answers 1 without passing it on, so the generator does not act on it
    // and the scheme stays as it was.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == SgMessages::WM_SG_DROP_SYMBOL) {
            Drops.emplace_back(wParam, lParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(GeneratorPaletteTest, APaletteSymbolDroppedOnACellReachesTheGeneratorAsACopy)
{
    EditorScheme scheme;
    ASSERT_NE(Create(scheme.filer), nullptr);
    generator->MoveWindow(0, 0, 1280, 960, TRUE);
    generator->ShowWindow(SW_SHOW);
    PumpFor(20);
    // Index 1 is the hidden H_Versteckt with id 5001. The messages are sent straight to its
    // window, so it need not be visible to act as a source.
    CSgSymbolButton* source = generator->GetPalette()->GetSymbolButton(1);
    CSgSymbolButton* cell = generator->GetButtonOfPos(SG::tSymbolPos(1, 0, SG::eSideLeft, 2));
    ASSERT_TRUE(source && cell);
    CRect from, to;
    source->GetWindowRect(&from);
    cell->GetWindowRect(&to);
    const LPARAM over = MAKELPARAM(static_cast<WORD>(to.CenterPoint().x - from.left),
                                   static_cast<WORD>(to.CenterPoint().y - from.top));
    DropRecorder recorder;
    const HWND window = generator->GetSafeHwnd();
    // From here the window's messages go to the recorder and not to the generator. This comes
    // after the layout, which still needs the generator's own handling.
    ASSERT_TRUE(recorder.SubclassWindow(window));
    source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, over);
    source->SendMessage(WM_LBUTTONUP, 0, over);
    recorder.UnsubclassWindow();
    // The generator takes its window back before anything is checked, so that a failing ASSERT
    // does not leave TearDown with a generator that has lost its window.
    generator->SubclassWindow(window);
    ASSERT_EQ(recorder.Drops.size(), 1u);
    // WPARAM carries both control ids, the target cell first and the palette button second. LPARAM
    // is 1 for a copy.
    EXPECT_EQ(recorder.Drops[0].first,
              SgMessages::DropIds(static_cast<unsigned>(cell->GetDlgCtrlID()), static_cast<unsigned>(source->GetDlgCtrlID())));
    EXPECT_EQ(recorder.Drops[0].second, 1);
    EXPECT_EQ(source->GetDlgCtrlID(), 5001);
}

} // namespace
