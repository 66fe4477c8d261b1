#pragma once
// A fresh drawing as the working database, saving and reading it back as
// DXF, and the independent DXF reader for audits.

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
    }

    CString path(const char* name) const { return CString(m_dir.filePath(QString::fromUtf8(name))); }

    // Writes the working drawing and reads it into a new one, which becomes
    // the working database.
    void saveAndReload(const char* fileName = "roundtrip.dxf")
    {
        const CString file = path(fileName);
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
        auto fresh = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(fresh->dxfIn(file.GetString()), Acad::eOk) << fresh->lastDxfError();
        acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
        db = std::move(fresh);
    }

    // Runs a script of the independent reader on a file ("path" is bound);
    // its output, with the exit code checked.
    static QString ezdxf(const CString& file, const char* script)
    {
        QProcess p;
        const QString code = QStringLiteral("import ezdxf, sys\npath = sys.argv[1]\n") + QString::fromUtf8(script);
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code, file.ToQString()});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    std::unique_ptr<AcDbDatabase> db;

private:
    QTemporaryDir m_dir;
};
