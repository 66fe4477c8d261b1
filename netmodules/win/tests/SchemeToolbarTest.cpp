// The loaded plug-ins' scheme toolbar: starting the module adds the net's
// buttons to the main window with their images from the support folder's
// strip, hidden until a scheme view shows them; a strip that is missing,
// too large, misshapen or short of images adds none, is logged, and the
// module starts all the same; the version's own strip comes first.

#include "netmodules/tests/PluginLoading.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/KivPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <vector>

namespace {

// The message map routes WM_KIV_ADD_BUTTON here, so a test sees what the module sends to the main
// window without the real one.
class MainWindowStandIn : public CWnd {
public:
    std::vector<KivToolButtonRecord> added;

protected:
    LRESULT OnAddButton(WPARAM wParam, LPARAM)
    {
        // The record arrives as a pointer in wParam. The copy lets tests read it after InitModule
        // has returned, but its images pointer is copied as a pointer only, so the image list must
        // still be alive then.
        added.push_back(*reinterpret_cast<const KivToolButtonRecord*>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainWindowStandIn, CWnd)
    ON_MESSAGE(WM_KIV_ADD_BUTTON, OnAddButton)
END_MESSAGE_MAP()

// The scheme toolbar of each net: draw, calculate, save, delete, export;
// the sanitary nets also import the other one's scheme.
std::vector<std::pair<int, UINT>> ExpectedButtons(int netType)
{
    // Each pair is the image index in the strip and the command id. Both sanitary nets use image
    // 5, each with its own command; heating and gas leave that image unused.
    std::vector<std::pair<int, UINT>> row = {{0, 13003}, {1, 13005}, {2, 13006}, {3, 13007}, {4, 13008}};
    if (netType == SG::eNetDrinkingWater) row.emplace_back(5, 13016);
    if (netType == SG::eNetWasteWater) row.emplace_back(5, 13015);
    return row;
}

class SchemeToolbarTest : public ::testing::TestWithParam<PluginRow> {
protected:
    // A failed assertion here skips the test body, but TearDown still runs. The log folder is set
    // before the logger starts, and the project exists before the module is loaded.
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(CLogger::SetLogDir(CString(dir.path() + "/log")));
        ASSERT_TRUE(CLogger::Start());
        ASSERT_TRUE(main.CreateEx(0, nullptr, u"Hauptfenster", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        prj = std::make_unique<CProjekt>();
        module = LoadModule(GetParam());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        // The window pointer, root path and edition data are process-wide. They are reset so that
        // the next test does not inherit a destroyed window or a temporary folder that goes with
        // this fixture.
        kivgd()->pMainWnd = nullptr;
        kivSetRootPath(CString());
        CLocalizer::SetEditionData(CString(), CString());
        main.DestroyWindow();
        prj.reset();
        CLogger::Stop();
    }
    // Starts the module with the main window listening; answers its buttons.
    std::vector<KivToolButtonRecord> Start()
    {
        // One test may start the module several times; clearing first makes the answer hold this
        // start's buttons only.
        main.added.clear();
        // The window is registered only around InitModule, so a button counts only if it arrives
        // during that call.
        kivgd()->pMainWnd = &main;
        module->InitModule();
        kivgd()->pMainWnd = nullptr;
        return main.added;
    }
    // A program folder of our own with an empty support folder.
    void UseSupportFolder()
    {
        kivSetRootPath(CString(dir.path() + "/"));
        // A failed assertion ends only this helper; the calling test goes on.
        ASSERT_TRUE(QDir(dir.path()).mkpath("data"));
    }
    QString Support(const char* name) const { return dir.path() + "/data/" + name; }
    QString Log() const
    {
        // The file is read afresh on each call, and a log that cannot be opened reads as empty
        // text.
        QFile file(CLogger::GetLogFile().ToQString());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    MainWindowStandIn main;
    std::unique_ptr<CProjekt> prj;
    CKivExtensionModule* module = nullptr;
};

} // namespace

TEST_P(SchemeToolbarTest, StartingTheModuleAddsTheNetsButtonsHiddenWithTheShippedImages)
{
    const std::vector<KivToolButtonRecord> added = Start();
    const std::vector<std::pair<int, UINT>> expected = ExpectedButtons(GetParam().netType);
    // This must stop the test on a mismatch, because the loop below indexes added by the expected
    // count.
    ASSERT_EQ(added.size(), expected.size());
    // Both sides of the later comparison are converted to ARGB32, so a different storage format
    // alone cannot make equal pictures differ.
    const QImage shipped = QImage(QStringLiteral(NETMODULES_PLUGIN_DIR "/data/SchemeToolbar.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shipped.size(), QSize(120, 20));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(added[i].imageIndex, expected[i].first);
        EXPECT_EQ(added[i].commandId, expected[i].second);
        EXPECT_EQ(added[i].flag, 0) << "hidden until a scheme view shows it";
        ASSERT_NE(added[i].images, nullptr);
        EXPECT_EQ(added[i].images, added[0].images) << "one image list for the module";
        EXPECT_EQ(added[i].images->GetImageSize(), CSize(20, 20));
        const QImage* image = added[i].images->Image(added[i].imageIndex);
        ASSERT_NE(image, nullptr);
        // The expected picture is cut from the strip at index times 20: image 3 covers the columns
        // 60 to 79.
        EXPECT_EQ(image->convertToFormat(QImage::Format_ARGB32), shipped.copy(expected[i].first * 20, 0, 20, 20));
    }
}

TEST_P(SchemeToolbarTest, AStripThatCannotBeTakenAddsNoButtonAndTheModuleStarts)
{
    UseSupportFolder();
    // Random pixels hardly compress, so the noisy strip stays large as a PNG: 12000 x 20 pixels of
    // 4 bytes are 960000 bytes. A plain fill would shrink to a small file.
    const auto write = [&](QSize size, bool noise) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        if (noise)
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, QRandomGenerator::global()->generate());
        return image.save(Support("SchemeToolbar.png"));
    };
    // Each strip is meant to fail for one reason. The too large one still divides into whole 20 x
    // 20 images; 125 columns leave 5 over after six images; 80 columns give only four, fewer than
    // the five that every net needs.
    const struct {
        const char* name;
        QSize size; // empty: no file
        bool noise;
        const char* logged;
    } cases[] = {
        {"missing", QSize(), false, "fehlt"},
        {"too large", QSize(20 * 600, 20), true, "zu groß"},
        {"too high", QSize(120, 24), false, "nicht die Form 20 x 20"},
        {"not whole images", QSize(125, 20), false, "nicht die Form 20 x 20"},
        {"too few images", QSize(80, 20), false, "statt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is ignored because in the first round there is nothing to remove.
        QFile::remove(Support("SchemeToolbar.png"));
        if (!c.size.isEmpty()) {
            ASSERT_TRUE(write(c.size, c.noise));
        }
        if (c.noise) {
            // Makes sure that the noise really produced a big file; otherwise the case would not
            // test the size refusal.
            ASSERT_GT(QFileInfo(Support("SchemeToolbar.png")).size(), 819200);
        }
        // The offset counts characters of the decoded text, not bytes, so it fits mid() below even
        // with umlauts in the log. Only lines from this start are searched.
        const qsizetype logBefore = Log().size();
        EXPECT_TRUE(Start().empty());
        const QString logged = Log().mid(logBefore);
        EXPECT_TRUE(logged.contains("Symbolleiste") && logged.contains(c.logged)) << logged.toStdString();
        // The module started all the same.
        EXPECT_EQ(module->m_nModuleFlags, 8196);
        EXPECT_NE(prj->FindKivModule(GetParam().moduleId), nullptr);
    }
    // The shipped strip in the same folder: the buttons again.
    QFile::remove(Support("SchemeToolbar.png"));
    // QFile::copy does not overwrite, so the last case's strip has to be removed first.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NETMODULES_PLUGIN_DIR "/data/SchemeToolbar.png"), Support("SchemeToolbar.png")));
    // The same module object refused five times before, so this also shows that a refusal is not
    // remembered.
    EXPECT_EQ(Start().size(), ExpectedButtons(GetParam().netType).size());
}

TEST_P(SchemeToolbarTest, TheVersionsOwnStripIsTakenWhenItShips)
{
    UseSupportFolder();
    ASSERT_TRUE(QFile::copy(QStringLiteral(NETMODULES_PLUGIN_DIR "/data/SchemeToolbar.png"), Support("SchemeToolbar.png")));
    QImage own(120, 20, QImage::Format_ARGB32);
    // The integer division gives each image one red value: column 45 lies in image 2 and gets 80.
    // The highest, image 5, gets 200 and stays within the colour range.
    for (int x = 0; x < own.width(); ++x)
        for (int y = 0; y < 20; ++y) own.setPixelColor(x, y, QColor(x / 20 * 40, 90, 160));
    ASSERT_TRUE(own.save(Support("SchemeToolbar_Prof.png")));
    // Both strips lie in the folder throughout. Only "Prof" matches the suffix of the own strip;
    // another version or an empty one falls back to the common strip.
    const struct {
        const char* version;
        bool own;
    } cases[] = {{"Prof", true}, {"Basis", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CLocalizer::SetEditionData("HVAC Desk", CString(c.version));
        // The module is started again for each version, so the strip has to be chosen anew at each
        // start: the second case must drop the own images of the first.
        const std::vector<KivToolButtonRecord> added = Start();
        ASSERT_FALSE(added.empty());
        const QImage* last = added.back().images->Image(added.back().imageIndex);
        ASSERT_NE(last, nullptr);
        // The pixel in the middle of the last button's image is compared with the colour painted
        // for that index, 160 red for image 4 or 200 for image 5.
        const bool isOwn = last->pixelColor(10, 10) == QColor(added.back().imageIndex * 40, 90, 160);
        EXPECT_EQ(isOwn, c.own);
    }
}

// GoogleTest expands the suite when it is initialised, so the test defined below this line runs
// for each plug-in too.
INSTANTIATE_TEST_SUITE_P(Plugins, SchemeToolbarTest, ::testing::ValuesIn(kPlugins),
                         [](const auto& info) { return std::string(info.param.key); });

// Each button's command has its status-bar prompt and its tooltip, as the
// main toolbar's buttons have.
TEST_P(SchemeToolbarTest, EachCommandHasItsPromptAndTooltip)
{
    const std::vector<KivToolButtonRecord> added = Start();
    ASSERT_FALSE(added.empty());
    for (const KivToolButtonRecord& button : added) {
        CString text;
        ASSERT_TRUE(AfxLoadString(button.commandId, text)) << button.commandId;
        // One string holds both texts, the prompt before the line break and the tooltip after it,
        // so exactly two parts are required.
        const QStringList parts = text.ToQString().split(u'\n');
        ASSERT_EQ(parts.size(), 2) << text;
        EXPECT_FALSE(parts[0].isEmpty());
        EXPECT_FALSE(parts[1].isEmpty());
    }
    CString calculate;
    ASSERT_TRUE(AfxLoadString(13005, calculate));
    // The line break in the expected ending makes this match the whole tooltip, not just its last
    // words.
    EXPECT_TRUE(calculate.ToQString().endsWith(QStringLiteral("\nRererudu berechnen"))) << calculate;
}
