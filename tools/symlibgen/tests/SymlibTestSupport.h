#pragma once
// What the library's tests share: the tables of the source tree, the
// program's support folder of the build (the generator has filled it) as
// the framework's support folder, and a fresh drawing as the working one.

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/model3d/TvkAppDbx.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/Library.h"
#include "tools/symlibgen/SymTables.h"

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

namespace symlib {

inline const Tables& SourceTables()
{
    static const Tables tables = [] {
        Tables t;
        QString error;
        if (!ReadTables(QStringLiteral(SYMLIB_TABLES_DIR), t, error)) ADD_FAILURE() << error.toStdString();
        return t;
    }();
    return tables;
}

inline const BlockRow* FindRow(const QString& name)
{
    for (const BlockRow& r : SourceTables().blocks)
        if (r.name == name) return &r;
    return nullptr;
}

inline RowLookup SourceLookup()
{
    return [](const QString& name) { return FindRow(name); };
}

// The support folder with the trailing '/' the framework gives.
inline QString SupportFolder() { return QDir(QStringLiteral(SYMLIB_SUPPORT_DIR)).absolutePath() + '/'; }

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TvkAppDbx::SetSupportFolder(CString(SupportFolder()));
        db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
        TvkAppDbx::SetSupportFolder(CString());
    }
    std::unique_ptr<AcDbDatabase> db;
};

} // namespace symlib
