#pragma once
// The CAD kit's drawing test base (a fresh working drawing and its DXF round
// trip), with entities appended to model space.

#include "platform/arx/AcDbBlockTable.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"

class DrawingFixture : public DrawingTest {
protected:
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
};
