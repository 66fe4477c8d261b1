// The slide format: what is written reads back the same, and the reader
// refuses every text that breaks a rule.

#include "platform/basekit/SafeFileWriter.h"
#include "platform/designui/SlideFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Holds each kind of element, with values at the limits: coordinates 0 and 1, radius 1, height 1.
// The last text begins and ends with a space, which a reader that trims or splits freely would
// lose.
SlideFile sample()
{
    SlideFile s;
    s.AddLine({0, 0}, {1, 1});
    s.AddPolyline({{0.1, 0.2}, {0.3, 0.4}, {0.123456789012345, 0.9}});
    s.AddCircle({0.5, 0.5}, 0.25);
    s.AddArc({0.5, 0.5}, 1.0, -90, 270.5);
    s.AddPolygon({{0, 0}, {1, 0}, {0.5, 1}});
    s.AddText({0.05, 0.05}, 0.2, CString("Ventil DN 20 – Größe"));
    s.AddText({0, 1}, 1, CString(" a b "));
    return s;
}

// Goes through a file first, then looks at the text itself, since a reader and writer with the
// same mistake would still agree with each other.
TEST(SlideFileTest, WrittenSlidesReadBackTheSame)
{
    QTemporaryDir dir;
    const CString path(dir.filePath("H_701.sld"));
    const SlideFile written = sample();
    CString error;
    ASSERT_TRUE(written.Write(path, error)) << error;
    SlideFile read;
    ASSERT_TRUE(read.Read(path, error)) << error;
    // Compares the doubles exactly, without a tolerance; this holds because numbers are written in
    // the shortest form that reads back the same.
    EXPECT_EQ(read.Elements(), written.Elements());

    QByteArray text;
    ASSERT_TRUE(written.ToText(text, error));
    EXPECT_TRUE(text.startsWith("SLIDE 1\nLINE 0 0 1 1\nPLINE 3 0.1 0.2 0.3 0.4 0.123456789012345 0.9\n")) << text.constData();
    // Of the two spaces before "a" the first is the separator and the second belongs to the text.
    EXPECT_TRUE(text.endsWith("TEXT 0 1 1  a b \nEND\n")) << text.constData();

    SlideFile empty;
    ASSERT_TRUE(empty.ToText(text, error));
    EXPECT_EQ(text, QByteArray("SLIDE 1\nEND\n"));
    // A slide without elements is valid. `read` still holds the sample here, so this also shows
    // that reading replaces the old elements.
    ASSERT_TRUE(read.ReadFromText(text, error));
    EXPECT_TRUE(read.IsEmpty());
}

TEST(SlideFileTest, TextsThatBreakARuleAreRefusedWhole)
{
    // Most texts depart from a valid slide in one place, so the label tells which rule has failed.
    // In the text that is not UTF-8 the literal is split before "e", because "e" is a hex digit
    // and would otherwise be taken into the escape.
    const struct {
        const char* label;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"no header", "LINE 0 0 1 1\nEND\n"},
        {"other version", "SLIDE 2\nEND\n"},
        {"no end", "SLIDE 1\nLINE 0 0 1 1\n"},
        {"cut last line", "SLIDE 1\nEND"},
        {"after end", "SLIDE 1\nEND\nLINE 0 0 1 1\n"},
        {"carriage returns", "SLIDE 1\r\nEND\r\n"},
        {"unknown item", "SLIDE 1\nBOX 0 0 1 1\nEND\n"},
        {"lower case", "SLIDE 1\nline 0 0 1 1\nEND\n"},
        {"too few numbers", "SLIDE 1\nLINE 0 0 1\nEND\n"},
        {"too many numbers", "SLIDE 1\nLINE 0 0 1 1 1\nEND\n"},
        {"trailing space", "SLIDE 1\nLINE 0 0 1 1 \nEND\n"},
        {"double space", "SLIDE 1\nLINE 0  0 1 1\nEND\n"},
        {"decimal comma", "SLIDE 1\nLINE 0,5 0 1 1\nEND\n"},
        {"not a number", "SLIDE 1\nLINE 0 0 1 x\nEND\n"},
        {"nan", "SLIDE 1\nLINE nan 0 1 1\nEND\n"},
        {"infinity", "SLIDE 1\nLINE inf 0 1 1\nEND\n"},
        {"outside the square", "SLIDE 1\nLINE 0 0 1.5 1\nEND\n"},
        {"below the square", "SLIDE 1\nLINE -0.1 0 1 1\nEND\n"},
        {"polyline of one point", "SLIDE 1\nPLINE 1 0 0\nEND\n"},
        {"polyline count too high", "SLIDE 1\nPLINE 3 0 0 1 1\nEND\n"},
        {"polyline count too low", "SLIDE 1\nPLINE 2 0 0 1 1 0.5 0.5\nEND\n"},
        {"negative count", "SLIDE 1\nPLINE -2 0 0 1 1\nEND\n"},
        {"huge count", "SLIDE 1\nPLINE 99999999 0 0 1 1\nEND\n"},
        {"polygon of two points", "SLIDE 1\nFILL 2 0 0 1 1\nEND\n"},
        {"zero radius", "SLIDE 1\nCIRCLE 0.5 0.5 0\nEND\n"},
        {"negative radius", "SLIDE 1\nCIRCLE 0.5 0.5 -0.2\nEND\n"},
        {"radius above one", "SLIDE 1\nCIRCLE 0.5 0.5 2\nEND\n"},
        {"arc without end angle", "SLIDE 1\nARC 0.5 0.5 0.2 0\nEND\n"},
        {"arc angle out of range", "SLIDE 1\nARC 0.5 0.5 0.2 0 1000\nEND\n"},
        {"text without text", "SLIDE 1\nTEXT 0 0 0.2\nEND\n"},
        {"text with empty text", "SLIDE 1\nTEXT 0 0 0.2 \nEND\n"},
        {"text of zero height", "SLIDE 1\nTEXT 0 0 0 Ventil\nEND\n"},
        {"text with a tab", "SLIDE 1\nTEXT 0 0 0.2 Ven\ttil\nEND\n"},
        {"text not UTF-8", "SLIDE 1\nTEXT 0 0 0.2 Gr\xf6\xdf" "e\nEND\n"},
        {"over the size limit", "SLIDE 1\n" + QByteArray(SlideFile::MaxFileBytes, '\n') + "END\n"},
    };
    for (const auto& c : cases) {
        // Starts from a filled slide, so that IsEmpty below proves the old elements were cleared
        // and not merely that none were added.
        SlideFile s = sample();
        CString error;
        EXPECT_FALSE(s.ReadFromText(c.text, error)) << c.label;
        EXPECT_TRUE(s.IsEmpty()) << c.label;
        EXPECT_FALSE(error.IsEmpty()) << c.label;
    }
    SlideFile s;
    CString error;
    EXPECT_FALSE(s.ReadFromText("SLIDE 1\nLINE 0 0 1 1\nLINE 0 0 2 1\nEND\n", error));
    EXPECT_GE(error.Find(CString("Zeile 3")), 0) << error;
}

TEST(SlideFileTest, TheWriterRefusesWhatTheReaderWouldAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("S_701.sld");
    CString error;
    ASSERT_TRUE(sample().Write(CString(path), error)) << error;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed so that it can be opened again below; QFile refuses to open a file that is already
    // open.
    f.close();

    // The Add calls accept all of these; only writing checks them. Each slide breaks one rule: a
    // point outside the square, too few points, radius 0, an angle out of range, a line break in a
    // text, an empty text.
    const auto badSlides = {
        [] { SlideFile s; s.AddLine({0, 0}, {1.01, 1}); return s; }(),
        [] { SlideFile s; s.AddPolyline({{0, 0}}); return s; }(),
        [] { SlideFile s; s.AddPolygon({{0, 0}, {1, 1}}); return s; }(),
        [] { SlideFile s; s.AddCircle({0.5, 0.5}, 0); return s; }(),
        [] { SlideFile s; s.AddArc({0.5, 0.5}, 0.5, 0, 1e9); return s; }(),
        [] { SlideFile s; s.AddText({0, 0}, 0.2, CString("zwei\nZeilen")); return s; }(),
        [] { SlideFile s; s.AddText({0, 0}, 0.2, CString()); return s; }(),
    };
    for (const SlideFile& bad : badSlides) {
        // Emptied each time, so a message left by the slide before cannot pass for this one's.
        error.Empty();
        EXPECT_FALSE(bad.Write(CString(path), error));
        EXPECT_FALSE(error.IsEmpty());
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the file of the first Write: seven refused writes have not changed it.
    EXPECT_EQ(f.readAll(), before);

    SlideFile missing;
    // A file that cannot be opened must be named in the message, so the user knows which one is
    // meant.
    EXPECT_FALSE(missing.Read(CString(dir.filePath("fehlt.sld")), error));
    EXPECT_GE(error.Find(CString("fehlt.sld")), 0) << error;
}

} // namespace
