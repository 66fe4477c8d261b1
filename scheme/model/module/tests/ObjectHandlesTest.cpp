// Handles and ids on a drawing, and after saving and reading it.
#include "scheme/model/module/ObjectHandles.h"
#include "platform/cadkit/tests/DrawingFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObject.h"

namespace {

using ObjectHandles = DrawingFixture;

// Converts between object ids and text handles on a live drawing, and again after a save and
// reload. ToObjectId searches the working database and gives a null id for whatever it can't
// resolve, while ToHandle still answers for an erased object.
TEST_F(ObjectHandles, HandlesOfValidErasedAndUnknownObjects)
{
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    const CString handle = ToHandle(line);
    EXPECT_FALSE(handle.IsEmpty());
    EXPECT_EQ(ToObjectId(handle), line);
    EXPECT_EQ(ToObjectId(CString(handle).MakeLower()), line) << "hex digits in either case";

    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(obj->erase(), Acad::eOk);
    obj->close();
    EXPECT_TRUE(ToObjectId(handle).isNull()) << "erased";
    EXPECT_EQ(ToHandle(line), handle) << "an erased object keeps its handle";

    // Covers a handle not in use, zero, the empty text, letters that are no hex digits, and a
    // number with more digits than 64 bits can hold.
    for (const char* text : {"FFFFFF", "0", "", "12G", "x1", "11111111111111111"})
        EXPECT_TRUE(ToObjectId(CString(text)).isNull()) << text;
    EXPECT_EQ(ToHandle(AcDbObjectId::kNull), "0");

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_TRUE(ToObjectId(handle).isNull()) << "no working drawing";
}

TEST_F(ObjectHandles, HandlesSurviveSavingAndReading)
{
    const CString handle = ToHandle(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))));
    saveAndReload();
    const AcDbObjectId id = ToObjectId(handle);
    ASSERT_FALSE(id.isNull());
    // The id has to come from the reloaded database; an id taken before the reload would belong to
    // the replaced one.
    EXPECT_EQ(id.database(), db.get());
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    line->close();
}

} // namespace
