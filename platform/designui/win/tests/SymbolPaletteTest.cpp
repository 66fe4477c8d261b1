// The palette base: pages found by key and name, a page chosen reaching the
// buttons, the buttons of a page with their slides, tooltips and nodes,
// shrinking when they do not fit, and the symbol properties.

#include "platform/designui/CSymbolFileManager.h"
#include "platform/designui/win/CDlgSymbolProperties.h"
#include "platform/designui/win/CDlgSymbolToolbarBase.h"
#include "platform/model3d/TvkAppDbx.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Goes both into the template's combo box and to the palette base, which finds its page list by
// it, so both uses must keep the same value.
constexpr UINT kComboId = 2682;

// The combo box is the only control in the template. The symbol buttons are made later by the
// palette base, one page at a time.
CDialogTemplate paletteTemplate()
{
    CDialogTemplate t("Symbole", CRect(0, 0, 130, 200), WS_POPUP | WS_CAPTION | DS_SETFONT);
    t.Add(CtlKind::ComboBox, kComboId, CRect(3, 3, 127, 80), CString(), CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

// A palette of the heating trade's generator files, counting its page builds.
class TestPalette : public CDlgSymbolToolbarBase {
public:
    explicit TestPalette(CWnd* parent) : CDlgSymbolToolbarBase(paletteTemplate(), parent, kComboId) {}
    // Fills m_files before the base runs, because the base builds the page list from them. The
    // files are collected afresh on each call, so a test can rewrite a .sym file and call this
    // again to see the new content.
    void LoadPages() override
    {
        CSymbolFileManager::GetInstance()->CollectFiles();
        CSymbolFileManager::GetInstance()->GetFilesForTrade(CString("H"), m_files, CString("Generator_Heating"), 0);
        CSymbolFileManager::GetInstance()->FilesChanged = FALSE;
        CDlgSymbolToolbarBase::LoadPages();
    }
    // Counts before handing on to the base, so a test can tell a selection that rebuilt the
    // buttons from one that was refused.
    void BuildPageButtons() override
    {
        ++builds;
        CDlgSymbolToolbarBase::BuildPageButtons();
    }
    CSize ButtonSize() const { return m_sizeButton; }
    int AvailableHeight() const { return m_nAvailHeight; }
    int builds = 0;
};

// Gives the text of one symbol node, indented to sit inside a +Page. The display name is "Symbol "
// plus the block name, which the tooltip and property tests expect. `extra` must consist of whole
// leaf lines, each with its own indent and line end.
QByteArray symbol(const char* block, const char* extra = "")
{
    return QByteArray("      +Symbol\n        .BlockName:") + block + "\n        .DisplayName:Symbol " + block + "\n" +
           extra + "      -\n";
}

// Each test gets its own support folder with two generator files. Together they give three pages:
// one named ARM, one named Armaturen with the key ARM, and Viele with 60 symbols.
class SymbolPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        TvkAppDbx::SetSupportFolder(CString(support.path()));
        folder = support.path() + "/Standard/Symbol Toolbars/Heizung";
        ASSERT_TRUE(QDir().mkpath(folder + "/Slides"));
        QByteArray many;
        // The number is appended to H_8, so the names run from H_80 (i = 0) over H_810 (i = 10) to
        // H_859. They are all different, and only H_80 gets a slide below.
        for (int i = 0; i < 60; ++i) many += symbol(QByteArray("H_8").append(QByteArray::number(i)).constData());
        // The first page has ARM as its name, the second as its key, so a search for ARM has to
        // choose. The second page holds one symbol for each picture case: H_701 with a slide of
        // its own name, H_702 with a named slide, H_703 hidden, H_704 with a bitmap and H_705 with
        // no picture file.
        write("Generator_Heating.sym",
              "%NODETREE 1 :\n+Symbole\n  +Defaults\n    .Height:250\n    .Explode:1\n  -\n  +Pages\n"
              "    +Page\n      .DisplayName:ARM\n" + symbol("H_601") + "    -\n"
              "    +Page\n      .DisplayName:Armaturen\n      .Key:ARM\n" +
                  symbol("H_701") + symbol("H_702", "        .SlideName:Ventil\n") + symbol("H_703", "        .HideButton:1\n") +
                  symbol("H_704", "        .SlideName:Pumpe.bmp\n") + symbol("H_705") + "    -\n  -\n-\n");
        // The file name starts with Generator_Heating too, so the palette's request for that name
        // also brings this file, and its page comes last in the list.
        write("Generator_Heating_Viele.sym",
              "%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:Viele\n" + many + "    -\n  -\n-\n");
        slide("H_601", 0.2);
        slide("H_701", 0.3);
        slide("Ventil", 0.45);
        slide("H_80", 0.2);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 204));
        ASSERT_TRUE(picture.save(folder + "/Slides/Pumpe.bmp", "BMP"));
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Schemagenerator", WS_POPUP, CRect(0, 0, 600, 500), nullptr, 0));
    }
    // The file manager is a singleton that outlives the test. Collecting from a folder that does
    // not exist empties it before the temporary folder goes, so no nodes of this test reach the
    // next one.
    void TearDown() override
    {
        TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
        CSymbolFileManager::GetInstance()->CollectFiles();
        TvkAppDbx::SetSupportFolder(CString());
    }
    // Replaces a file of the same name, which lets a test change a page's symbols between two
    // loads.
    void write(const char* name, const QByteArray& text)
    {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // A valve-like slide: a bow tie, a stem and a wheel of the given size.
    void slide(const char* name, double r)
    {
        SlideFile s;
        s.AddPolygon({{0.1, 0.2}, {0.5, 0.4}, {0.1, 0.6}});
        s.AddPolygon({{0.9, 0.2}, {0.5, 0.4}, {0.9, 0.6}});
        s.AddLine({0.5, 0.4}, {0.5, 0.75});
        // Only the wheel and the arc depend on r, which makes the slides differ. With r = 0.45 the
        // wheel has the radius 0.15 and reaches from y 0.65 to 0.95, still inside the unit square.
        s.AddCircle({0.5, 0.8}, r / 3);
        s.AddArc({0.5, 0.4}, r, 200, 340);
        CString error;
        ASSERT_TRUE(s.Write(CString(folder + "/Slides/" + name + ".sld"), error)) << error;
    }
    // Reads each button's own style bit, so the count does not depend on whether the palette
    // itself is on the screen.
    int visibleButtons(const TestPalette& palette)
    {
        int n = 0;
        for (int i = 0; i < palette.GetButtonCount(); ++i) n += (palette.GetButton(i)->GetStyle() & WS_VISIBLE) ? 1 : 0;
        return n;
    }
    QTemporaryDir support;
    QString folder;
    CWnd owner;
};

TEST_F(SymbolPaletteTest, PagesAreFoundByKeyBeforeNameAndSelectingOneBuildsItsButtons)
{
    TestPalette palette(&owner);
    ASSERT_TRUE(palette.CreateModeless());
    palette.LoadPages();
    ASSERT_EQ(palette.GetPagesCombo().GetCount(), 3);
    EXPECT_EQ(palette.builds, 1); // the first page, selected by the loading
    // ARM finds page 1 by its key although page 0 has that name. Case does not matter for keys or
    // names, and a page with a key can still be found by its name. Empty text finds nothing, even
    // though pages 0 and 2 have no key.
    const struct {
        const char* text;
        int index;
    } cases[] = {{"ARM", 1}, {"arm", 1}, {"Armaturen", 1}, {"VIELE", 2}, {"Fehlt", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(palette.FindPageIndex(CString(c.text)), c.index) << c.text;

    ASSERT_TRUE(palette.SelectPage(2));
    EXPECT_EQ(palette.builds, 2);
    EXPECT_EQ(palette.GetSelectedPage()->GetStrValue(CString("DisplayName")), CString("Viele"));
    EXPECT_EQ(palette.GetShownFile()->GetShortName(), CString("Generator_Heating_Viele"));
    EXPECT_EQ(visibleButtons(palette), 60);

    // Index 3 is one past the last page. A refused index builds nothing and leaves the selection
    // in the combo box as it was.
    EXPECT_FALSE(palette.SelectPage(3));
    EXPECT_FALSE(palette.SelectPage(-1));
    EXPECT_EQ(palette.builds, 2);
    EXPECT_EQ(palette.GetPagesCombo().GetCurSel(), 2);
}

TEST_F(SymbolPaletteTest, ButtonsCarryTheirSymbolsSlidesAndTooltips)
{
    TestPalette palette(&owner);
    ASSERT_TRUE(palette.CreateModeless());
    palette.LoadPages();
    ASSERT_TRUE(palette.SelectPage(palette.FindPageIndex(CString("ARM"))));
    // The hidden H_703 counts as well, so a button's index equals its symbol's place in the page.
    ASSERT_EQ(palette.GetButtonCount(), 5);
    const QString slides = folder + "/Slides/";
    // Without a SlideName the path is the block name plus .sld in the Slides folder. A SlideName
    // replaces the block name, and one ending in .bmp gives a bitmap instead of a slide. An empty
    // path here means that the path is not compared.
    const struct {
        const char* block;
        bool visible;
        bool slide;
        bool bitmap;
        QString path;
    } cases[] = {
        {"H_701", true, true, false, slides + "H_701.sld"},
        {"H_702", true, true, false, slides + "Ventil.sld"},
        {"H_703", false, false, false, QString()},
        {"H_704", true, false, true, QString()},
        {"H_705", true, false, false, slides + "H_705.sld"}, // no such slide: no picture
    };
    for (int i = 0; i < 5; ++i) {
        const auto& c = cases[i];
        CSymbolButton* button = palette.GetButton(i);
        // The button's user data holds a pointer to the symbol's node, which is how a button leads
        // back to its symbol.
        const auto* node = reinterpret_cast<const CNode*>(button->GetWindowLongPtr(GWLP_USERDATA));
        ASSERT_NE(node, nullptr) << c.block;
        EXPECT_EQ(node->GetStrValue(CString("BlockName")), CString(c.block));
        // Ids run on without gaps from FirstButtonId, hidden buttons included, so id minus
        // FirstButtonId is the symbol's index.
        EXPECT_EQ(button->GetDlgCtrlID(), static_cast<int>(CDlgSymbolToolbarBase::FirstButtonId) + i);
        EXPECT_EQ((button->GetStyle() & WS_VISIBLE) != 0, c.visible) << c.block;
        if (!c.visible) continue;
        EXPECT_EQ(button->HasSlide() != FALSE, c.slide) << c.block;
        EXPECT_EQ(button->HasBitmap() != FALSE, c.bitmap) << c.block;
        // H_705 keeps the path it was given even though no slide could be loaded from it.
        if (!c.path.isEmpty()) {
            EXPECT_EQ(button->GetSlideFile(), CString(c.path)) << c.block;
        }
        EXPECT_EQ(palette.GetTooltip(button->GetDlgCtrlID()), CString("Symbol ") + c.block);
        CRect r;
        button->GetWindowRect(&r);
        EXPECT_EQ(r.Size(), CSize(36, 40)) << c.block;
    }
    CRect first, second;
    palette.GetButton(0)->GetWindowRect(&first);
    palette.GetButton(1)->GetWindowRect(&second);
    // The buttons stand edge to edge: the step from one to the next is the button width of 36.
    EXPECT_EQ(second.left - first.left, 36);
    EXPECT_EQ(second.top, first.top);
    CRect third;
    // Button 2 is hidden and takes up no cell, so button 3 stands two widths from the first: 2 *
    // 36 = 72.
    palette.GetButton(3)->GetWindowRect(&third);
    EXPECT_EQ(third.left - first.left, 72); // H_704 in the third cell
}

TEST_F(SymbolPaletteTest, ButtonsThatDoNotFitShrinkButNeverToTenPixels)
{
    TestPalette palette(&owner);
    ASSERT_TRUE(palette.CreateModeless());
    palette.LoadPages();
    ASSERT_TRUE(palette.SelectPage(palette.FindPageIndex(CString("Viele"))));
    const CSize size = palette.ButtonSize();
    EXPECT_LT(size.cx, 36);
    EXPECT_LT(size.cy, 40);
    EXPECT_GT(size.cx, 10);
    for (int i = 0; i < palette.GetButtonCount(); ++i) {
        CRect r;
        palette.GetButton(i)->GetWindowRect(&r);
        // The available height is compared in client coordinates, while GetWindowRect gives screen
        // coordinates.
        palette.ScreenToClient(&r);
        EXPECT_LE(r.bottom, palette.AvailableHeight()) << i;
        EXPECT_EQ(r.Size(), size) << i;
    }
    // Back on a page that fits, the buttons have their full size again.
    ASSERT_TRUE(palette.SelectPage(1));
    EXPECT_EQ(palette.ButtonSize(), CSize(36, 40));

    // So many that shrinking would go below 10 pixels: they keep their size.
    QByteArray lots;
    for (int i = 0; i < 300; ++i) lots += symbol(QByteArray("H_9").append(QByteArray::number(i)).constData());
    write("Generator_Heating_Viele.sym",
          "%NODETREE 1 :\n+Symbole\n  +Pages\n    +Page\n      .DisplayName:Viele\n" + lots + "    -\n  -\n-\n");
    // Reads the rewritten file. The page is then looked up again by name, since loading builds the
    // page list anew.
    palette.LoadPages();
    ASSERT_TRUE(palette.SelectPage(palette.FindPageIndex(CString("Viele"))));
    EXPECT_EQ(visibleButtons(palette), 300);
    // At full size the 300 buttons need not fit, so their lower edges are not compared with the
    // available height here.
    EXPECT_EQ(palette.ButtonSize(), CSize(36, 40));
}

TEST_F(SymbolPaletteTest, WithoutFilesThePaletteIsEmpty)
{
    // This folder is never created, and the files written by SetUp lie outside it, so the
    // collection finds nothing.
    TvkAppDbx::SetSupportFolder(CString(support.path() + "/leer"));
    TestPalette palette(&owner);
    ASSERT_TRUE(palette.CreateModeless());
    palette.LoadPages();
    EXPECT_EQ(palette.GetPagesCombo().GetCount(), 0);
    EXPECT_EQ(palette.GetSelectedPage(), nullptr);
    EXPECT_EQ(palette.GetShownFile(), nullptr);
    EXPECT_EQ(palette.FindPageIndex(CString("ARM")), -1);
    EXPECT_FALSE(palette.SelectPage(0));
    EXPECT_EQ(visibleButtons(palette), 0);
}

TEST_F(SymbolPaletteTest, PropertiesShowTheLeavesAndTheDefaultsTheSymbolTakes)
{
    TestPalette palette(&owner);
    ASSERT_TRUE(palette.CreateModeless());
    palette.LoadPages();
    CSymbolFile* file = palette.GetFiles()[0];
    const CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(CString("H_702"));
    ASSERT_NE(node, nullptr);
    // The file's defaults hold Height 250 and Explode 1. With a Height of its own the symbol takes
    // only Explode from them, which shows that its own leaf hides the default of the same name.
    const_cast<CNode*>(node)->AddLeaf(CString("Height"), CString("400"));

    using Rows = std::vector<std::pair<CString, CString>>;
    CDlgSymbolProperties dlg(&palette);
    dlg.SetData(file, node);
    // The symbol's own leaves come first in their order, then the defaults it takes, marked with
    // (Vorgabe).
    const Rows expected = {{"BlockName", "H_702"},
                           {"DisplayName", "Symbol H_702"},
                           {"SlideName", "Ventil"},
                           {"Height", "400"},
                           {"Explode (Vorgabe)", "1"}};
    EXPECT_EQ(dlg.Rows(), expected);
    // Without a file there are no defaults, so the Explode row drops out and the four own leaves
    // remain.
    dlg.SetData(nullptr, node);
    EXPECT_EQ(dlg.Rows().size(), 4u);
    dlg.SetData(file, nullptr);
    EXPECT_TRUE(dlg.Rows().empty());

    dlg.SetData(file, node);
    int shown = -1;
    CString lastName, lastValue;
    // DoModal does not return until the dialog ends, so the list is read from a timer that fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(CDlgSymbolProperties::IDC_PROPERTY_LIST));
        if (list) {
            shown = list->GetItemCount();
            lastName = list->GetItemText(shown - 1, 0);
            lastValue = list->GetItemText(shown - 1, 1);
        }
        // Sent even when the list was not found, since otherwise DoModal would never return.
        // `shown` then stays -1 and the test fails instead of hanging.
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(lastName, CString("Explode (Vorgabe)"));
    EXPECT_EQ(lastValue, CString("1"));
}

// A picture of the palette for a person to look at: written where
// DESIGNUI_SCREENSHOT says, else into a temporary folder.
TEST_F(SymbolPaletteTest, ThePaletteCanBePhotographed)
{
    TestPalette palette(&owner);
    ASSERT_TRUE(palette.CreateModeless());
    palette.LoadPages();
    ASSERT_TRUE(palette.SelectPage(palette.FindPageIndex(CString("ARM"))));
    palette.ShowWindow(SW_SHOW);
    QTemporaryDir out;
    // The temporary folder and a picture in it vanish at the end of the test. Only a path given by
    // the variable leaves a picture behind.
    const QString path = qEnvironmentVariableIsSet("DESIGNUI_SCREENSHOT") ? qEnvironmentVariable("DESIGNUI_SCREENSHOT")
                                                                            : out.filePath("palette.png");
    ASSERT_TRUE(AfxSaveWindowPng(&palette, CString(path)));
    const QImage shot(path);
    CRect r;
    palette.GetWindowRect(&r);
    // The picture covers the whole window with its frame and caption, not just the client area.
    EXPECT_EQ(shot.size(), QSize(r.Width(), r.Height()));
}

} // namespace
