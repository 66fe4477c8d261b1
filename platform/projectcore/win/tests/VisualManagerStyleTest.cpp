// The visual manager's colours from the shipped style files, saved back into
// the file it loaded, and nothing saved without one.
#include "platform/projectcore/win/CtvkVisualManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
        ASSERT_TRUE(QFile::copy(QStringLiteral(HVAC_STYLES_DIR "/") + c.file, copy)) << c.file;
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
    ASSERT_TRUE(vm.LoadAppStyleFile(CString(dir.filePath(cases[0].file))));
    EXPECT_NE(vm.GetBackgroundColor(), RGB(1, 2, 3));
    ASSERT_TRUE(vm.LoadAppStyleFile(CString(dir.filePath(cases[1].file))));
    EXPECT_EQ(vm.GetBackgroundColor(), RGB(1, 2, 3));
    vm.ResetAppStyleFilePath();
    EXPECT_FALSE(vm.SaveAppStyleFile(error));
    EXPECT_FALSE(error.IsEmpty());
    // A file without colours keeps the ones there are.
    QFile none(dir.filePath("Ohne_Style.xml"));
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    none.write("<STYLE><DESCRIPTION><NAME>Ohne</NAME></DESCRIPTION></STYLE>");
    none.close();
    EXPECT_FALSE(vm.LoadAppStyleFile(CString(none.fileName())));
    EXPECT_EQ(vm.GetBackgroundColor(), RGB(1, 2, 3));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HVAC_STYLES_DIR "/Torvek_Blue_Style.xml"), dir.filePath("Blau.xml")));
    ASSERT_TRUE(vm.LoadAppStyleFile(CString(dir.filePath("Blau.xml")))); // the program's colours again
    vm.ResetAppStyleFilePath();
}

} // namespace
