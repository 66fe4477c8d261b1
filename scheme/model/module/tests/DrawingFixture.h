#pragma once
// A fresh drawing as the working database, entities in its model space, and
// a DXF round trip that makes the drawing read back the working one.

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

class DrawingFixture : public ::testing::Test {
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

    // Appends the entity to model space and closes it.
    AcDbObjectId append(AcDbEntity* entity)
    {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        if (!space) return id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    void saveAndReload()
    {
        const CString file(m_dir.filePath(QStringLiteral("roundtrip.dxf")));
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
        auto fresh = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(fresh->dxfIn(file.GetString()), Acad::eOk) << fresh->lastDxfError();
        acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
        db = std::move(fresh);
    }

    std::unique_ptr<AcDbDatabase> db;

private:
    QTemporaryDir m_dir;
};
