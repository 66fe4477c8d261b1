// The colours of a style file: read into the colours a caller names, written
// back in place of the old ones with the rest of the file kept.
#include "platform/projectcore/StyleColors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary directory, which is removed with the fixture, and works on raw
// bytes so that a file can be compared exactly.
class StyleColorsTest : public ::testing::Test {
protected:
    CString write(const char* name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return CString(path);
    }
    // A file that cannot be opened reads as empty, and the comparison in the calling test then
    // fails.
    static QByteArray read(const CString& path)
    {
        QFile f(path.ToQString());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // These are the values Read must leave in place where the file offers nothing usable. They all
    // differ, so a colour put in the wrong entry shows.
    std::vector<StyleColors::Color> colors() const
    {
        return {{"Registerkarten", "Band", RGB(1, 1, 1)},
                {"Registerkarten", "Trennlinie", RGB(2, 2, 2)},
                {"Fenster", "Hintergrund", RGB(3, 3, 3)}};
    }
    QTemporaryDir dir;
};

TEST_F(StyleColorsTest, TheFilesValuesReplaceTheNamedColoursOnly)
{
    // The space in "221, 231,243" is accepted. <Fremd> matches no entry of the list and is
    // ignored.
    const CString path = write("Test_Style.xml", "<STYLE><DESCRIPTION><NAME>Test</NAME></DESCRIPTION><COLORS>"
                                                 "<Registerkarten><Band>221, 231,243</Band><Trennlinie>300,0,0</Trennlinie>"
                                                 "</Registerkarten><Fenster><Hintergrund>1,2</Hintergrund>"
                                                 "<Fremd>9,9,9</Fremd></Fenster></COLORS></STYLE>");
    auto c = colors();
    // Unusable values do not make the read fail; they only leave their own entry unchanged.
    ASSERT_TRUE(StyleColors::Read(path, c));
    EXPECT_EQ(c[0].rgb, RGB(221, 231, 243));
    EXPECT_EQ(c[1].rgb, RGB(2, 2, 2)) << "out of range: kept";
    EXPECT_EQ(c[2].rgb, RGB(3, 3, 3)) << "two values: kept";
}

TEST_F(StyleColorsTest, FilesWithoutColoursOrTooLargeAreRefused)
{
    auto c = colors();
    EXPECT_FALSE(StyleColors::Read(write("Ohne_Style.xml", "<STYLE><DESCRIPTION><NAME>Ohne</NAME></DESCRIPTION></STYLE>"), c));
    EXPECT_FALSE(StyleColors::Read(CString(dir.filePath("fehlt.xml")), c));
    QByteArray big = "<STYLE><COLORS></COLORS>";
    // The padding alone is as long as the limit, so the tags push the file over it. The file is
    // otherwise well formed and has a colours section, which leaves its size as the reason for the
    // refusal.
    big += QByteArray(StyleColors::MaxStyleFileSize, ' ');
    EXPECT_FALSE(StyleColors::Read(write("Gross_Style.xml", big + "</STYLE>"), c));
    EXPECT_EQ(c[0].rgb, RGB(1, 1, 1));
}

TEST_F(StyleColorsTest, WritingReplacesTheColoursAndKeepsTheRest)
{
    const CString with = write("Mit_Style.xml", "<STYLE>\n  <DESCRIPTION><NAME>Mit</NAME></DESCRIPTION>\n"
                                                "  <COLORS><Alt><X>1,1,1</X></Alt></COLORS>\n  <FONTS>Arial</FONTS>\n</STYLE>\n");
    const CString without = write("Ohne_Style.xml", "<STYLE>\n  <DESCRIPTION><NAME>Ohne</NAME></DESCRIPTION>\n</STYLE>\n");
    // One file has a colours section to replace, the other has none, so Write must add it.
    for (const CString& path : {with, without}) {
        auto c = colors();
        c[1].rgb = RGB(10, 20, 30);
        CString error;
        ASSERT_TRUE(StyleColors::Write(path, c, error)) << error.ToQString().toStdString();
        const QByteArray text = read(path);
        EXPECT_EQ(text.count("<COLORS>"), 1);
        EXPECT_FALSE(text.contains("<Alt>"));
        EXPECT_TRUE(text.contains("<Trennlinie>10,20,30</Trennlinie>"));
        EXPECT_TRUE(text.contains("<NAME>") && text.trimmed().endsWith("</STYLE>"));
        // The fresh list starts with RGB(2, 2, 2) in its second entry, so 10,20,30 can only come
        // from the file.
        auto back = colors();
        ASSERT_TRUE(StyleColors::Read(path, back));
        for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].rgb, c[i].rgb) << i;
    }
    EXPECT_TRUE(read(with).contains("<FONTS>Arial</FONTS>"));
}

TEST_F(StyleColorsTest, AFailedWriteKeepsTheOldFile)
{
    const QByteArray old = "<STYLE><COLORS><Fenster><Hintergrund>3,3,3</Hintergrund></Fenster></COLORS></STYLE>";
    const CString path = write("Alt_Style.xml", old);
    auto c = colors();
    // The names become element names in the file, and XML allows no spaces in those, so nothing
    // can be written.
    c[0].name = "Band mit Leerzeichen";
    CString error;
    EXPECT_FALSE(StyleColors::Write(path, c, error));
    EXPECT_FALSE(error.IsEmpty());
    // A file whose root is not <STYLE> is refused too, even with valid colours.
    EXPECT_FALSE(StyleColors::Write(write("Kein_Style.xml", "<FREMD/>"), colors(), error));
    EXPECT_EQ(read(path), old);
}

} // namespace
