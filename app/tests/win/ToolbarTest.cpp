// The main toolbar from the support folder's image strips: the buttons in
// their fixed order with distinct images cut from the strips, the same
// images beside the menu entries, and a strip that is missing, too large or
// misshapen leaving its buttons with their tooltip text.
#include "HvacdeskWindowFixture.h"

#include "app/CCoolToolBar.h"
#include "app/MainToolBar.h"
#include "app/ToolbarStrips.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CommandImages.h"

#include "../PrintCString.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QToolBar>

#include <set>

namespace {

class ToolbarTest : public HvacdeskWindowTest {
protected:
    QToolBar* mainBar() { return app->GetMainFrame()->GetMainWindowWidget()->findChild<QToolBar*>(); }
    static QImage cell(const QString& strip, int index)
    {
        return QImage(strip).convertToFormat(QImage::Format_ARGB32).copy(index * 20, 0, 20, 20);
    }
    static QImage iconImage(const QIcon& icon) { return icon.pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST_F(ToolbarTest, TheButtonsStandInTheirOrderWithTheirImagesFromTheStrips)
{
    QToolBar* bar = mainBar();
    ASSERT_NE(bar, nullptr);
    // Without the CAD configuration: the base row and the about button.
    const std::vector<std::pair<UINT, int>> expected = {
        {57600, 0}, {57601, 1}, {57603, 2}, {12208, 16}, {0, -1}, {57643, 3}, {57644, 4}, {0, -1},
        {57635, 5}, {57634, 6}, {57637, 7}, {12322, 18}, {0, -1}, {57609, 9}, {0, -1}, {12147, 10},
        {12148, 11}, {0, -1}, {12107, 12}, {12139, 13}, {12116, 17}, {0, -1}, {12137, 14}, {0, -1}, {57664, 15}};
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    const QString strip = root + "data/BaseToolbar.png";
    std::set<QByteArray> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        const auto [id, image] = expected[i];
        SCOPED_TRACE(id);
        if (!id) {
            EXPECT_TRUE(action->isSeparator());
            EXPECT_EQ(app->GetMainFrame()->ToolBar().GetButtonFlag(static_cast<int>(i)), i < 22 ? 0 : 1);
            continue;
        }
        EXPECT_EQ(action->data().toUInt(), id);
        ASSERT_FALSE(action->icon().isNull());
        const QImage shown = iconImage(action->icon());
        EXPECT_EQ(shown, cell(strip, image));
        EXPECT_TRUE(action->text().isEmpty()); // a picture, no text
        // Distinct and not empty.
        EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes())).second);
        bool drawn = false; // never a blank cell
        for (int y = 0; y < 20 && !drawn; ++y)
            for (int x = 0; x < 20 && !drawn; ++x) drawn = qAlpha(shown.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn);
        // The same picture beside the command's menu entries.
        EXPECT_EQ(iconImage(AfxGetCommandImage(id)), shown);
    }
    // The file menu's "Öffnen..." carries the open button's picture.
    QMenu* fileMenu = app->GetMainFrame()->GetMainWindowWidget()->menuBar()->actions().value(0)->menu();
    ASSERT_NE(fileMenu, nullptr);
    emit fileMenu->aboutToShow();
    bool found = false;
    for (QAction* entry : fileMenu->actions())
        if (entry->data().toUInt() == 57601) {
            found = true;
            EXPECT_EQ(iconImage(entry->icon()), cell(strip, 1));
        }
    EXPECT_TRUE(found);
}

// A strip the toolbar cannot take: the buttons name what they do, never letters.
TEST_F(ToolbarTest, AStripThatIsMissingTooLargeOrMisshapenLeavesTheTipTexts)
{
    const QString folder = home.filePath("streifen/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [&](QSize size, bool noise) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        if (noise)
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, QRandomGenerator::global()->generate());
        QFile::remove(folder + "BaseToolbar.png");
        return image.save(folder + "BaseToolbar.png");
    };
    const struct {
        const char* name;
        QSize size; // empty: no file
        bool noise;
        const char* reason;
    } cases[] = {
        {"missing", QSize(), false, "fehlt"},
        {"too large", QSize(20 * 600, 20), true, "zu groß"},
        {"too high", QSize(380, 21), false, "nicht die Form 20 x 20"},
        {"not whole images", QSize(390, 20), false, "nicht die Form 20 x 20"},
        {"narrower than one image", QSize(10, 20), false, "nicht die Form 20 x 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder + "BaseToolbar.png");
        if (!c.size.isEmpty()) {
            ASSERT_TRUE(write(c.size, c.noise));
        }
        if (c.noise) {
            ASSERT_GT(QFileInfo(folder + "BaseToolbar.png").size(), MaxStripBytes);
        }
        CString error;
        EXPECT_TRUE(LoadToolbarStrip(CString(folder), "BaseToolbar.bmp", error).isNull());
        EXPECT_GE(error.Find(CString(c.reason)), 0) << error;

        CCoolToolBar bar;
        ASSERT_TRUE(bar.CreateEx(app->GetMainFrame(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE810));
        AfxClearCommandImages();
        FillMainToolBar(bar, false, CString(folder));
        auto* qbar = qobject_cast<QToolBar*>(bar.GetQWidget());
        ASSERT_NE(qbar, nullptr);
        for (QAction* action : qbar->actions()) {
            if (action->isSeparator()) continue;
            EXPECT_TRUE(action->icon().isNull());
            EXPECT_FALSE(action->text().isEmpty());
        }
        EXPECT_EQ(qbar->actions().value(1)->text(), QString("Öffnen")); // the open button's tooltip
        EXPECT_TRUE(AfxGetCommandImage(57601).isNull());
        bar.DestroyWindow();
    }
    // The same folder with the shipped strip: pictures again.
    QFile::remove(folder + "BaseToolbar.png");
    ASSERT_TRUE(QFile::copy(root + "data/BaseToolbar.png", folder + "BaseToolbar.png"));
    CString error;
    EXPECT_EQ(LoadToolbarStrip(CString(folder), "BaseToolbar.bmp", error).size(), QSize(380, 20));
}

// The strips of commands the program does not place itself: the modules'
// toolbar commands and the module tab window's activation states.
TEST_F(ToolbarTest, TheModulesCommandsAndTheActivationStatesTakeTheirStripImages)
{
    const QString common = root + "data/CommonUserToolbarImages.png";
    const std::vector<std::pair<UINT, int>> commands = {
        {30238, 0}, {30237, 1}, {32857, 2}, {30216, 3}, {30217, 4}, {31255, 4}, {1430, 5},
        {1431, 6}, {1432, 7}, {1433, 8}, {1434, 9}, {1435, 10}, {31254, 11}};
    for (const auto& [id, index] : commands) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(AfxGetCommandImage(id).isNull());
        EXPECT_EQ(iconImage(AfxGetCommandImage(id)), cell(common, index));
    }
    const QString controls = root + "data/BaseControlImages.png";
    const CModuleTabWnd& tabs = app->GetMainFrame()->ModuleTabs();
    const CMFCToolBarButton& activation = tabs.GetActivationButton();
    const QImage* shown = tabs.GetToolImages().Image(activation.m_iImage);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->convertToFormat(QImage::Format_ARGB32), cell(controls, 0));

    // A module's button without images of its own shows the program's image of its command.
    app->GetMainFrame()->ModuleTabs().AddToolButton(nullptr, -1, 1432, true);
    const CMFCToolBarButton* button = app->GetMainFrame()->ModuleTabs().FindToolButton(1432);
    ASSERT_NE(button, nullptr);
    const QImage* image = tabs.GetToolImages().Image(button->m_iImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->convertToFormat(QImage::Format_ARGB32), cell(common, 7));
    // Without any image there is no button, as before.
    app->GetMainFrame()->ModuleTabs().AddToolButton(nullptr, -1, 4242, true);
    EXPECT_EQ(app->GetMainFrame()->ModuleTabs().FindToolButton(4242), nullptr);
}

} // namespace

namespace {

// At a device pixel ratio of 2 the bars take the twins' pixels: the main
// toolbar's buttons, the commands' images and a module's button keep the
// 40-pixel images at 20 x 20 points; a 20-pixel image added after them is
// scaled up beside them.
TEST_F(ToolbarTest, TheTwinsPixelsReachTheButtonsAtRatioTwo)
{
    const QString shipped = QStringLiteral(HVACAPP_DATA_DIR "/");
    const QString twinFile = shipped + "BaseToolbar@2x.png";
    const auto twinCell = [&](int index) {
        return QImage(twinFile).convertToFormat(QImage::Format_ARGB32).copy(index * 40, 0, 40, 40);
    };
    CString error;
    const QImage twin = LoadToolbarStrip(CString(shipped), "BaseToolbar.bmp", error, CString(), 2.0);
    ASSERT_FALSE(twin.isNull()) << error;
    ASSERT_EQ(twin.devicePixelRatio(), 2.0);

    CCoolToolBar bar;
    ASSERT_TRUE(bar.CreateEx(app->GetMainFrame(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE811));
    bar.SetSizes(CSize(26, 26), CSize(20, 20));
    AfxClearCommandImages();
    bar.addButton(&twin, 1, 57601, 1);
    bar.addButton(&twin, 2, 57603, 1);
    const QImage plain = QImage(shipped + "BaseToolbar.png");
    bar.addButton(&plain, 9, 57609, 1); // a strip of ratio 1 beside them
    bar.RecalcLayout();
    auto* qbar = qobject_cast<QToolBar*>(bar.GetQWidget());
    ASSERT_NE(qbar, nullptr);
    ASSERT_EQ(qbar->actions().size(), 3);
    const auto pixels = [](const QIcon& icon) {
        return icon.pixmap(QSize(20, 20), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(pixels(qbar->actions()[0]->icon()), twinCell(1));
    EXPECT_EQ(pixels(qbar->actions()[1]->icon()), twinCell(2));
    EXPECT_EQ(pixels(AfxGetCommandImage(57601)), twinCell(1));
    EXPECT_EQ(pixels(qbar->actions()[2]->icon()).size(), QSize(40, 40));
    EXPECT_EQ(qbar->iconSize(), QSize(20, 20));
    bar.DestroyWindow();
    // The other way round: the twin's image after a plain one raises the bar's images to its ratio.
    CCoolToolBar mixed;
    ASSERT_TRUE(mixed.CreateEx(app->GetMainFrame(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE813));
    mixed.SetSizes(CSize(26, 26), CSize(20, 20));
    mixed.addButton(&plain, 9, 57609, 1);
    mixed.addButton(&twin, 1, 57601, 1);
    mixed.RecalcLayout();
    auto* mixedBar = qobject_cast<QToolBar*>(mixed.GetQWidget());
    ASSERT_NE(mixedBar, nullptr);
    ASSERT_EQ(mixedBar->actions().size(), 2);
    EXPECT_EQ(pixels(mixedBar->actions()[0]->icon()).size(), QSize(40, 40));
    EXPECT_EQ(pixels(mixedBar->actions()[1]->icon()), twinCell(1));
    mixed.DestroyWindow();

    // A module's button from an image list of the twin keeps its pixels.
    CImageList images;
    ASSERT_TRUE(images.Create(20, 20, ILC_COLOR32, 0, 8));
    ASSERT_EQ(images.Add(twin), 0);
    CModuleTabWnd& tabs = app->GetMainFrame()->ModuleTabs();
    tabs.AddToolButton(&images, 5, 31996, true);
    const CMFCToolBarButton* button = tabs.FindToolButton(31996);
    ASSERT_NE(button, nullptr);
    const QImage* shown = tabs.GetToolImages().Image(button->m_iImage);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->devicePixelRatio(), 2.0);
    EXPECT_EQ(shown->convertToFormat(QImage::Format_ARGB32), twinCell(5));
}

} // namespace

namespace {

// The activation states' strip is localised for the edition's version name:
// the version's own strip when it ships, else the common one.
TEST_F(ToolbarTest, TheActivationStatesTakeTheVersionsOwnStripWhenPresent)
{
    const QString folder = home.filePath("versionen/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [&](const QString& name, QColor colour) {
        QImage image(60, 20, QImage::Format_ARGB32);
        image.fill(colour);
        return image.save(folder + name);
    };
    ASSERT_TRUE(write("BaseControlImages.png", QColor(0, 120, 0)));
    ASSERT_TRUE(write("BaseControlImages_HVACDESK.png", QColor(0, 0, 160)));
    ASSERT_TRUE(QFile::copy(root + "data/CommonUserToolbarImages.png", folder + "CommonUserToolbarImages.png"));
    const struct {
        const char* version;
        QColor expected;
    } cases[] = {{"HVACDESK", QColor(0, 0, 160)}, {"Basis", QColor(0, 120, 0)}, {"", QColor(0, 120, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        AfxClearCommandImages();
        RegisterStripCommandImages(CString(folder), CString(c.version));
        for (UINT id : {30003u, 30004u, 30005u}) {
            ASSERT_FALSE(AfxGetCommandImage(id).isNull()) << id;
            EXPECT_EQ(iconImage(AfxGetCommandImage(id)).pixelColor(10, 10), c.expected) << id;
        }
        EXPECT_FALSE(AfxGetCommandImage(30238).isNull()); // the modules' commands are not localised
    }
}

} // namespace

namespace {

// The program on a screen of device pixel ratio 2 (the CTest case
// hvacappwin_high_dpi runs this with QT_SCALE_FACTOR=2): the main toolbar
// and the commands' images come from the twins, and a strip whose twin is
// missing keeps its own images.
TEST_F(ToolbarTest, OnAHighDpiScreenTheProgramTakesTheTwins)
{
    if (ToolbarPixelRatio() <= 1.0) GTEST_SKIP() << "needs a device pixel ratio above 1 (QT_SCALE_FACTOR=2)";
    const QString data = root + "data/";
    for (const char* twin : {"BaseToolbar@2x.png", "BaseControlImages@2x.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(HVACAPP_DATA_DIR "/") + twin, data + twin)) << twin;
    const auto twinCell = [&](const char* file, int index) {
        return QImage(data + file).convertToFormat(QImage::Format_ARGB32).copy(index * 40, 0, 40, 40);
    };
    const auto pixels = [](const QIcon& icon, qreal ratio) {
        return icon.pixmap(QSize(20, 20), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    };

    CCoolToolBar bar;
    ASSERT_TRUE(bar.CreateEx(app->GetMainFrame(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE812));
    AfxClearCommandImages();
    FillMainToolBar(bar, false, CString(data));
    auto* qbar = qobject_cast<QToolBar*>(bar.GetQWidget());
    ASSERT_NE(qbar, nullptr);
    EXPECT_EQ(pixels(qbar->actions().value(0)->icon(), 2.0), twinCell("BaseToolbar@2x.png", 0));
    EXPECT_EQ(pixels(qbar->actions().value(1)->icon(), 2.0), twinCell("BaseToolbar@2x.png", 1));
    bar.DestroyWindow();

    RegisterStripCommandImages(CString(data), CString());
    EXPECT_EQ(pixels(AfxGetCommandImage(30003), 2.0), twinCell("BaseControlImages@2x.png", 0));
    // No twin of the modules' commands' strip here: their images are the strip's own.
    EXPECT_EQ(pixels(AfxGetCommandImage(30238), 1.0), cell(data + "CommonUserToolbarImages.png", 0));
}

} // namespace
