// Selections by layer and type, model-space entities on layers, and erase.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/cadkit/HandleUtils.h"

#include <algorithm>
#include <vector>

namespace {

// Checks the adapter's selection and erase calls against a small drawing that is set up afresh for
// each test. SetUp places three lines and a point on layers A, B and C and keeps their handle
// texts; the tests pass layer and type lists to cad and compare the returned handles with the kept
// ones. Comparisons go through sorted copies, so the order in which the adapter returns handles
// does not matter.
class Selection : public AdapterTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it is called explicitly, before the
        // append calls that rely on the fixture.
        AdapterTest::SetUp();
        lineA = handleStringFromObjId(onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "A"));
        pointA = handleStringFromObjId(onLayer(append(new AcDbPoint(AcGePoint3d(1, 1, 0))), "A"));
        lineB = handleStringFromObjId(onLayer(append(new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0))), "B"));
        lineC = handleStringFromObjId(onLayer(append(new AcDbLine(AcGePoint3d(0, 3, 0), AcGePoint3d(1, 3, 0))), "C"));
    }

    static void Fill(CStringList& list, std::initializer_list<const char*> items)
    {
        for (const char* item : items) list.AddTail(CString(item));
    }

    static std::vector<CString> Sorted(const CStringArray& handles)
    {
        std::vector<CString> out;
        for (INT_PTR i = 0; i < handles.GetSize(); ++i) out.push_back(handles[i]);
        // The order is by text, not by handle value ("10" comes before "9"), which is enough as
        // long as both sides of a comparison use it.
        std::sort(out.begin(), out.end(), [](const CString& a, const CString& b) { return a.ToQString() < b.ToQString(); });
        return out;
    }
    std::vector<CString> sorted(std::initializer_list<CString> handles) const
    {
        CStringArray array;
        for (const CString& h : handles) array.Add(h);
        return Sorted(array);
    }

    CString lineA, pointA, lineB, lineC;
};

TEST_F(Selection, ByLayersAndTypes)
{
    CStringList ab, a, none, lines;
    Fill(ab, {"A", "B"});
    Fill(a, {"A"});
    Fill(lines, {"LINE"});
    CStringArray handles;
    EXPECT_TRUE(cad->SelectEntitiesOnLayers(CString("_X"), handles, ab, CString()));
    EXPECT_EQ(Sorted(handles), sorted({lineA, pointA, lineB}));
    // The array still holds three handles from the call before; expecting exactly two shows that a
    // selection replaces the contents and does not append.
    EXPECT_TRUE(cad->SelectEntitiesOnLayers(CString("X"), handles, a, CString()));
    EXPECT_EQ(Sorted(handles), sorted({lineA, pointA}));
    // Layer and type must both match: layer A also holds a point, which the LINE filter drops.
    EXPECT_TRUE(cad->SelectEntitiesFiltered(CString("_X"), handles, a, lines, CString()));
    EXPECT_EQ(Sorted(handles), sorted({lineA}));
    // An empty layer list sets no layer condition, so lines from all three layers are found.
    EXPECT_TRUE(cad->SelectEntitiesFiltered(CString("_X"), handles, none, lines, CString()));
    EXPECT_EQ(Sorted(handles), sorted({lineA, lineB, lineC}));
    EXPECT_TRUE(cad->SelectEntities(CString("_X"), handles, CString()));
    EXPECT_EQ(handles.GetSize(), 4);
}

TEST_F(Selection, NothingFoundEmptiesThePromptingModeSelectsNothing)
{
    CStringList nowhere;
    Fill(nowhere, {"NIRGENDS"});
    CStringArray handles;
    // Filled beforehand so that the emptying can be seen.
    handles.Add(lineA);
    EXPECT_FALSE(cad->SelectEntitiesOnLayers(CString("_X"), handles, nowhere, CString()));
    EXPECT_EQ(handles.GetSize(), 0) << "a selection that finds nothing empties the array";

    handles.Add(lineA);
    EXPECT_FALSE(cad->SelectEntities(CString(), handles, CString("Objekte wählen")));
    EXPECT_EQ(handles.GetSize(), 0) << "no user to ask";
    EXPECT_FALSE(cad->SelectEntities(CString("_W"), handles, CString()));
    EXPECT_FALSE(cad->SelectEntities(CString("_C"), handles, CString())) << "a crossing box needs its points";
}

TEST_F(Selection, ModelSpaceEntitiesOnLayers)
{
    CStringList empty, bc;
    Fill(bc, {"B", "C"});
    CStringArray handles;
    // A dummy entry that shows whether a call touched the array. Unlike in the filtered selection,
    // an empty layer list here selects nothing and returns false.
    handles.Add(CString("1"));
    EXPECT_FALSE(cad->GetModelSpaceEntities(empty, handles));
    ASSERT_EQ(handles.GetSize(), 1) << "an empty list leaves the array alone";
    EXPECT_TRUE(cad->GetModelSpaceEntities(bc, handles));
    EXPECT_EQ(Sorted(handles), sorted({lineB, lineC}));

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(cad->GetModelSpaceEntities(bc, handles));
    // Put back so that whatever runs after the test body finds the fixture's drawing as the
    // working one again.
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

TEST_F(Selection, EraseEntity)
{
    EXPECT_TRUE(cad->EraseEntity(lineB));
    EXPECT_FALSE(cad->IsValidHandle(lineB));
    EXPECT_FALSE(cad->EraseEntity(lineB)) << "erased already";
    EXPECT_FALSE(cad->EraseEntity(CString("FFFFFF")));
    EXPECT_FALSE(cad->EraseEntity(CString()));
    CStringList b;
    Fill(b, {"B"});
    CStringArray handles;
    // The erased line was the only entity on layer B, so the layer now yields nothing.
    EXPECT_FALSE(cad->GetModelSpaceEntities(b, handles));
}

} // namespace
