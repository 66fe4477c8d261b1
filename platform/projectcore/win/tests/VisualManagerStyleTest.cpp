// The visual manager's colours from the shipped style files, saved back into
// the file it loaded, and nothing saved without one.
#include "platform/projectcore/win/CtvkVisualManager.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Style files are loaded into the one visual manager of the process, and the colours it then
// reports are compared with known values; a second test writes colours directly and checks the
// application palette. Both work on shared state, so each puts usable colours back before it ends.
TEST(VisualManagerStyleTest, TheShippedStylesGiveTheirColoursAndASavedChangeComesBack)
{
    CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    const struct {
        const char* file;
        COLORREF band, border;
    } cases[] = {
        {"Torvek_Grey_Style.xml", RGB(228, 228, 228), RGB(150, 150, 150)},
        {"Torvek_Blue_Style.xml", RGB(221, 231, 243), RGB(138, 160, 190)},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString copy = dir.filePath(c.file);
        // A copy is loaded because saving writes into the loaded file; the shipped styles stay as
        // they are.
        ASSERT_TRUE(QFile::copy(QStringLiteral(HVAC_STYLES_DIR "/") + c.file, copy)) << c.file;
        // QFile::copy carries the permissions over, so a read-only source would give a copy that
        // cannot be saved.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(vm.LoadAppStyleFile(CString(copy))) << c.file;
        EXPECT_EQ(vm.GetTabBandColor(), c.band) << c.file;
        EXPECT_EQ(vm.GetBorderColor(), c.border) << c.file;
        EXPECT_EQ(vm.GetAppStyleFilePath(), CString(copy));
    }
    // A change saved goes into the file loaded last and comes back from it.
    for (auto& v : vm.ColorVariables())
        if (CString(v.name) == CString("Hintergrund")) *v.variable = RGB(1, 2, 3);
    CString error;
    ASSERT_TRUE(vm.SaveAppStyleFile(error)) << error.ToQString().toStdString();
    // Loading the grey file first replaces the colour in memory, so the RGB(1, 2, 3) found
    // afterwards can only come from the blue file.
    ASSERT_TRUE(vm.LoadAppStyleFile(CString(dir.filePath(cases[0].file))));
    EXPECT_NE(vm.GetBackgroundColor(), RGB(1, 2, 3));
    ASSERT_TRUE(vm.LoadAppStyleFile(CString(dir.filePath(cases[1].file))));
    EXPECT_EQ(vm.GetBackgroundColor(), RGB(1, 2, 3));
    vm.ResetAppStyleFilePath();
    // With the path forgotten there is no file to save into, so the call fails and gives a reason.
    EXPECT_FALSE(vm.SaveAppStyleFile(error));
    EXPECT_FALSE(error.IsEmpty());
    // A file without colours keeps the ones there are.
    QFile none(dir.filePath("Ohne_Style.xml"));
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    none.write("<STYLE><DESCRIPTION><NAME>Ohne</NAME></DESCRIPTION></STYLE>");
    none.close();
    EXPECT_FALSE(vm.LoadAppStyleFile(CString(none.fileName())));
    EXPECT_EQ(vm.GetBackgroundColor(), RGB(1, 2, 3));
    // A fresh copy is needed, since the earlier blue one now holds the changed background.
    ASSERT_TRUE(QFile::copy(QStringLiteral(HVAC_STYLES_DIR "/Torvek_Blue_Style.xml"), dir.filePath("Blau.xml")));
    ASSERT_TRUE(vm.LoadAppStyleFile(CString(dir.filePath("Blau.xml")))); // the program's colours again
    // The path points into the temporary directory, which is deleted when the test ends.
    vm.ResetAppStyleFilePath();
}

// The window palette follows the colours when they change, with readable text on each ground.
TEST(VisualManagerStyleTest, TheWindowPaletteFollowsTheColours)
{
    // QApplication keeps references to argc and argv, so they are declared before own and outlive
    // it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> own;
    // Qt allows one application object at a time; one that exists already is used.
    if (!QCoreApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
    CtvkVisualManager& vm = CtvkVisualManager::GetInstance();
    // Writes through the variable's pointer and tells nobody; the palette follows only when
    // someStyleColrChanged is called.
    const auto set = [&](const char* colour, COLORREF value) {
        for (auto& v : vm.ColorVariables())
            if (CString(v.name) == CString(colour)) *v.variable = value;
    };
    // A light ground must get black text and a dark one white, for window and highlight alike:
    // RGB(30, 34, 40) expects white.
    const struct {
        COLORREF background, highlight;
        QColor text, highlightedText;
    } cases[] = {
        {RGB(234, 240, 248), RGB(255, 231, 162), Qt::black, Qt::black},
        {RGB(30, 34, 40), RGB(0, 70, 140), Qt::white, Qt::white},
    };
    // Kept for the end, because the manager outlives this test.
    const COLORREF before = vm.GetBackgroundColor(), beforeHighlight = vm.GetHighlightColor();
    for (const auto& c : cases) {
        set("Hintergrund", c.background);
        set("Hervorhebung", c.highlight);
        vm.someStyleColrChanged();
        const QPalette p = QApplication::palette();
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Window),
                  QColor(GetRValue(c.background), GetGValue(c.background), GetBValue(c.background)));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), c.text);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight),
                  QColor(GetRValue(c.highlight), GetGValue(c.highlight), GetBValue(c.highlight)));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), c.highlightedText);
        // The border colour is not set here, so the expected value is asked from the manager.
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Mid), QColor(GetRValue(vm.GetBorderColor()),
                                                                   GetGValue(vm.GetBorderColor()),
                                                                   GetBValue(vm.GetBorderColor())));
    }
    set("Hintergrund", before);
    set("Hervorhebung", beforeHighlight);
    // Brings the palette back in line with the restored colours.
    vm.someStyleColrChanged();
}

} // namespace
