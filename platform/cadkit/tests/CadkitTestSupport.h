#pragma once
// A fresh drawing as the working database, saving and reading it back as
// DXF, and the independent DXF reader for audits.

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <map>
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

    // Number of entities in a block definition, -1 when it cannot be opened.
    static int entityCount(AcDbObjectId blockId)
    {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        int n = 0;
        for (; !it->done(); it->step()) ++n;
        delete it;
        block->close();
        return n;
    }

    // Tag -> text of a block reference's attributes.
    static std::map<CString, CString> attributes(AcDbObjectId refId)
    {
        std::map<CString, CString> out;
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, refId, AcDb::kForRead) != Acad::eOk) return out;
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        for (; !it->done(); it->step()) {
            AcDbAttribute* att = nullptr;
            if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            out[CString(att->tagConst())] = CString(att->textStringConst());
            att->close();
        }
        ref->close();
        return out;
    }

    // A block reference as the independent reader sees it in the written
    // drawing ("<audit errors> <block> [(tag, text), ...]"), and its
    // attributes once the drawing was read back.
    void expectReferenceSurvivesTheFile(AcDbObjectId refId, const QString& seenByReader,
                                        const std::map<CString, CString>& attributesBack)
    {
        ASSERT_FALSE(refId.isNull());
        const AcDbHandle handle = refId.handle();
        const CString file = path("inserted.dxf");
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
        EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
auditor = doc.audit()
ref = doc.modelspace().query('INSERT')[0]
print(len(auditor.errors), ref.dxf.name, [(a.dxf.tag, a.dxf.text) for a in ref.attribs])
)"),
                  seenByReader);
        saveAndReload();
        AcDbObjectId back;
        ASSERT_EQ(db->getAcDbObjectId(back, false, handle), Acad::eOk);
        EXPECT_EQ(attributes(back), attributesBack);
    }

    std::unique_ptr<AcDbDatabase> db;

private:
    QTemporaryDir m_dir;
};
