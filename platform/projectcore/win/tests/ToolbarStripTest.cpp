// The toolbar strips of the support folder: which file a ".bmp" name takes
// (the high-DPI twin above a ratio of 1, the version's own file when there
// is one) and how an unusable twin falls back to the strip itself.

#include "platform/projectcore/win/ToolbarStrip.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ToolbarStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(dir.isValid());
        folder = CString(dir.path() + "/");
        ASSERT_TRUE(CLogger::SetLogDir(CString(dir.path() + "/log")));
        ASSERT_TRUE(CLogger::Start());
    }
    void TearDown() override
    {
        CLogger::Stop();
        CLocalizer::Reset();
    }
    // A strip of `count` images of `cell` pixels in one colour each: image i
    // is `base` with its red part raised by i.
    bool write(const QString& name, int cell, int count, QColor base, int height = 0)
    {
        QImage image(cell * count, height ? height : cell, QImage::Format_ARGB32);
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < cell; ++x) image.setPixelColor(i * cell + x, y, QColor(base.red() + i, base.green(), base.blue()));
        return image.save(dir.filePath(name));
    }
    QString log() const
    {
        QFile file(CLogger::GetLogFile().ToQString());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    CString folder;
};

const QColor kPlain(10, 100, 100), kTwin(10, 200, 100), kVersion(10, 100, 200), kVersionTwin(10, 200, 200);

TEST_F(ToolbarStripTest, ARatioAboveOneTakesTheTwinAndAnUnusableTwinFallsBack)
{
    const struct {
        const char* name;
        qreal ratio;
        const char* twin; // "" no twin; "good", "high" (wrong height), "few" (fewer images)
        QColor expected;
        qreal expectedRatio;
        const char* logged; // a part of the log line, or "" for none
    } cases[] = {
        {"ratio 1 keeps the strip", 1.0, "good", kPlain, 1.0, ""},
        {"ratio 2 takes the twin", 2.0, "good", kTwin, 2.0, ""},
        {"ratio 1.5 takes the twin", 1.5, "good", kTwin, 2.0, ""},
        {"no twin: the strip", 2.0, "", kPlain, 1.0, ""},
        {"a twin of the wrong height: the strip", 2.0, "high", kPlain, 1.0, "nicht die Form 40 x 40"},
        {"a twin of other images: the strip", 2.0, "few", kPlain, 1.0, "nicht so viele Bilder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath("Leiste@2x.png"));
        ASSERT_TRUE(write("Leiste.png", 20, 3, kPlain));
        const QString twin(c.twin);
        if (!twin.isEmpty()) {
            const int count = twin == "few" ? 2 : 3;
            ASSERT_TRUE(write("Leiste@2x.png", 40, count, kTwin, twin == "high" ? 41 : 0));
        }
        const qsizetype logBefore = log().size();

        CString error;
        const QImage strip = LoadToolbarStrip(folder, "Leiste.bmp", error, CString(), c.ratio);
        ASSERT_FALSE(strip.isNull()) << error;
        EXPECT_TRUE(error.IsEmpty());
        EXPECT_EQ(strip.devicePixelRatio(), c.expectedRatio);
        EXPECT_EQ(strip.deviceIndependentSize().toSize(), QSize(60, 20)); // three images of 20 x 20 either way
        ASSERT_EQ(ToolbarStripCount(strip), 3);
        for (int i = 0; i < 3; ++i) {
            const QImage image = ToolbarStripImage(strip, i);
            EXPECT_EQ(image.size(), QSize(20, 20) * c.expectedRatio);
            EXPECT_EQ(image.devicePixelRatio(), c.expectedRatio);
            EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1),
                      QColor(c.expected.red() + i, c.expected.green(), c.expected.blue()));
        }
        EXPECT_TRUE(ToolbarStripImage(strip, 3).isNull());
        EXPECT_TRUE(ToolbarStripImage(strip, -1).isNull());
        const QString added = log().mid(logBefore);
        if (*c.logged) {
            EXPECT_TRUE(added.contains("Symbolleiste") && added.contains(c.logged)) << added.toStdString();
        } else {
            EXPECT_TRUE(added.isEmpty()) << added.toStdString();
        }
    }
}

// The version's own strip comes first, at both ratios; without it the strip
// itself. The strips of the main toolbar are not localised at all.
TEST_F(ToolbarStripTest, TheVersionsOwnStripIsPreferredWhenPresent)
{
    ASSERT_TRUE(write("Leiste.png", 20, 2, kPlain));
    ASSERT_TRUE(write("Leiste@2x.png", 40, 2, kTwin));
    ASSERT_TRUE(write("Leiste_Prof.png", 20, 2, kVersion));
    ASSERT_TRUE(write("Leiste_Prof@2x.png", 40, 2, kVersionTwin));
    ASSERT_TRUE(write("Nur_Prof.png", 20, 2, kVersion)); // a version's strip without a twin
    ASSERT_TRUE(write("Nur.png", 20, 2, kPlain));
    ASSERT_TRUE(write("Nur@2x.png", 40, 2, kTwin));
    const struct {
        const char* name;
        const char* version;
        qreal ratio;
        QColor expected;
    } cases[] = {
        {"Leiste.bmp", "Prof", 1.0, kVersion},
        {"Leiste.bmp", "Prof", 2.0, kVersionTwin},
        {"Leiste.bmp", "Basis", 1.0, kPlain},
        {"Leiste.bmp", "Basis", 2.0, kTwin},
        {"Leiste.bmp", "", 1.0, kPlain},
        {"Nur.bmp", "Prof", 2.0, kVersion}, // the version's strip, at ratio 1 for want of its twin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.version + " " + std::to_string(c.ratio));
        CString error;
        const QImage strip = LoadToolbarStrip(folder, c.name, error, CString(c.version), c.ratio);
        ASSERT_FALSE(strip.isNull()) << error;
        EXPECT_EQ(ToolbarStripImage(strip, 1).pixelColor(0, 0), QColor(c.expected.red() + 1, c.expected.green(), c.expected.blue()));
    }
}

} // namespace
