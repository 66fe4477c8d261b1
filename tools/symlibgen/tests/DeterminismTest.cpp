// Two runs over the same tables write byte-identical files.
#include "tools/symlibgen/Library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>

using namespace symlib;

namespace {

// Maps the bytes of the files below root by their path relative to root, so trees under different
// roots can be compared key by key. A file that cannot be opened is left out rather than entered
// as empty.
std::map<QString, QByteArray> contents(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return files;
}

} // namespace

TEST(SymlibDeterminism, TwoRunsWriteIdenticalFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each run writes below its own root, so the second cannot overwrite or reuse what the first
    // wrote.
    for (const char* run : {"a", "b"}) {
        QString error;
        const QString root = dir.filePath(run);
        ASSERT_TRUE(RunGenerator({QStringLiteral(SYMLIB_TABLES_DIR), root + "/library", root + "/sheet.dxf", {}}, error))
            << error.toStdString();
    }
    const auto a = contents(dir.filePath("a"));
    const auto b = contents(dir.filePath("b"));
    // Two empty trees would compare as equal; this floor makes sure there is something to compare.
    ASSERT_GT(a.size(), 60u);
    // With equal sizes the one-way lookup below is enough: if each path of a is found in b, b has
    // no room for an extra one.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        const auto it = b.find(path);
        ASSERT_NE(it, b.end()) << path.toStdString();
        EXPECT_TRUE(it->second == bytes) << path.toStdString() << " differs";
    }
}

TEST(SymlibDeterminism, ASecondRunReplacesTheFirstWhole)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("library");
    QString error;
    ASSERT_TRUE(RunGenerator({QStringLiteral(SYMLIB_TABLES_DIR), out, QString(), {}}, error)) << error.toStdString();
    // A file left from an older table is gone after the next run.
    QFile stale(out + "/Standard/Fittings/FIT_ALT.dxf");
    // Opening for writing creates the file but not its folder, so this also needs the first run to
    // have made Standard/Fittings.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    ASSERT_TRUE(RunGenerator({QStringLiteral(SYMLIB_TABLES_DIR), out, QString(), {}}, error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(out + "/Standard/Fittings/FIT_ALT.dxf"));
    EXPECT_TRUE(QFile::exists(out + "/Standard/Fittings/Dose.dxf"));
    EXPECT_FALSE(QFile::exists(out + ".old"));
    EXPECT_FALSE(QFile::exists(out + ".new"));
}
