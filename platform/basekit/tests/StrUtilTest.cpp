// Writing a string list as a text file: UTF-8, one entry a line, through
// the safe writer (a failed write keeps the old file).
#include "platform/basekit/tvkStrUtil.h"

#include "PrintCString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// CStringList cannot be copied, as in MFC: the list is filled in place.
struct Lines {
    explicit Lines(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines) list.AddTail(CString(line));
    }
    CStringList list;
};

TEST(StrUtil, WritesEachEntryAsOneUtf8Line)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        std::initializer_list<const char*> lines;
        QByteArray expected;
    } cases[] = {
        {{}, QByteArray()},
        {{""}, QByteArray("\n")},
        {{"Prüfung beendet", "Fehler: Raum Küche\tWärme"}, QByteArray("Pr\xC3\xBC" "fung beendet\nFehler: Raum K\xC3\xBC" "che\tW\xC3\xA4rme\n")},
        {{"Größe 5 m²", "", "€"}, QByteArray("Gr\xC3\xB6\xC3\x9F" "e 5 m\xC2\xB2\n\n\xE2\x82\xAC\n")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("protokoll.txt");
        CString error;
        EXPECT_TRUE(tvkStrUtil::writeStringlistToFile(Lines(c.lines).list, CString(path), 65001, &error)) << error;
        EXPECT_EQ(readAll(path), c.expected);
    }
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"protokoll.txt"});
}

TEST(StrUtil, RefusalsKeepTheOldFileAndSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("alt.txt");
    ASSERT_TRUE(tvkStrUtil::writeStringlistToFile(Lines({"alt"}).list, CString(path), 65001));

    // Another code page than UTF-8 is refused and writes nothing.
    CString error;
    EXPECT_FALSE(tvkStrUtil::writeStringlistToFile(Lines({"neu"}).list, CString(path), 1252, &error));
    EXPECT_TRUE(error.Find(CString("UTF-8")) >= 0) << error;
    EXPECT_EQ(readAll(path), QByteArray("alt\n"));

    // A folder that does not exist: a German message naming the file.
    error.Empty();
    const QString missing = dir.filePath("fehlt/neu.txt");
    EXPECT_FALSE(tvkStrUtil::writeStringlistToFile(Lines({"neu"}).list, CString(missing), 65001, &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    // A failure without an error text given still answers FALSE.
    EXPECT_FALSE(tvkStrUtil::writeStringlistToFile(Lines({"neu"}).list, CString(missing), 65001));
}

} // namespace
