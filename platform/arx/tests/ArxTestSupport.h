#pragma once
// Small helpers of the database tests: a fresh drawing that is the working
// database while the test runs, and entity appending with the open/close
// bookkeeping the tests check.

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbRegAppTable.h"

#include <gtest/gtest.h>

#include <memory>

// Appends the entity to the space (model space when null) of the drawing and
// closes both; returns the id.
inline AcDbObjectId appendClosed(AcDbDatabase& db, AcDbEntity* ent, AcDbObjectId space = AcDbObjectId::kNull)
{
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db.modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    btr->close();
    return id;
}

class ArxDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<AcDbDatabase>();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
    }
    void TearDown() override
    {
        EXPECT_EQ(db->openObjectCount(), 0) << "an object was left open";
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }

    // Appends to model space and closes; returns the id.
    AcDbObjectId append(AcDbEntity* ent, AcDbObjectId space = AcDbObjectId::kNull)
    {
        return appendClosed(*db, ent, space);
    }

    void registerApp(const ACHAR* name)
    {
        AcDbRegAppTable* table = nullptr;
        ASSERT_EQ(db->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbRegAppTableRecord;
        rec->setName(name);
        ASSERT_EQ(table->add(rec), Acad::eOk);
        rec->close();
        table->close();
    }

    std::unique_ptr<AcDbDatabase> db;
};
