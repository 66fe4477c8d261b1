// Entity chains of the database-side entity functions: the common groups,
// the groups of each class, and extended data of chosen applications.
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tests/DrawingFixture.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbPoint.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/AcDbValueItem.h"
#include "platform/cadkit/XData.h"

#include <vector>

namespace {

// One record of a chain in comparable form. The defaulted comparison covers code and text, so
// comparing two vectors also checks the order and number of records.
struct Group {
    int code;
    CString value;
    bool operator==(const Group&) const = default;
};

// The test library finds this by argument-dependent lookup, so it must stay in the namespace of
// Group; failures then print as "10:1,2,0".
void PrintTo(const Group& g, std::ostream* os) { *os << g.code << ":" << g.value; }

// The chain as codes and value texts (points "x,y,z"); entity names as "name".
std::vector<Group> Groups(resbuf* chain)
{
    std::vector<Group> out;
    // A null chain skips the loop and gives an empty vector, which is how the tests recognise an
    // entity that was not answered.
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        CString v;
        // The group code decides which member of the value union is valid, so the kind must be
        // settled before any value is read.
        switch (acdbValueKindOf(rb->restype)) {
        case AcDbValueKind::kText: v = CString(rb->resval.rstring); break;
        // %g drops trailing zeros and keeps six significant digits: 2.5 gives "2.5" and 0.0 gives
        // "0". Test values need to be short enough to survive that.
        case AcDbValueKind::kReal: v = CString::Formatted(CString("%g"), rb->resval.rreal); break;
        case AcDbValueKind::kPoint:
            v = CString::Formatted(CString("%g,%g,%g"), rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            break;
        case AcDbValueKind::kInt16: v = CString::Formatted(CString("%d"), rb->resval.rint); break;
        case AcDbValueKind::kInt32: v = CString::Formatted(CString("%d"), rb->resval.rlong); break;
        case AcDbValueKind::kName: v = CString("name"); break;
        // Kinds without a text form here, such as the -3 marker before extended data, become "?";
        // the code is still compared.
        default: v = CString("?"); break;
        }
        out.push_back({rb->restype, v});
    }
    // The chain is released here, so a caller hands it over and must not touch it again.
    acutRelRb(chain);
    return out;
}

class DbEntGetTest : public DrawingFixture {
protected:
    // The application list is read only when extended is true, and it stays the caller's to
    // release.
    std::vector<Group> groupsOf(AcDbObjectId id, const resbuf* apps = nullptr, bool extended = false)
    {
        ads_name name;
        acdbIdToName(id, name);
        return Groups(extended ? DbEntGetX(name, apps) : DbEntGet(name));
    }
    // The leading groups in the order the chain must have them: entity name, class, layer 0,
    // handle, linetype and colour, where 256 means by layer. They hold only for entities left at
    // their default properties.
    std::vector<Group> common(AcDbObjectId id, const char* dxfName)
    {
        return {{-1, CString("name")}, {0, CString(dxfName)}, {8, CString("0")},
                {5, handleStringFromObjId(id)},     {6, CString("ByLayer")}, {62, CString("256")}};
    }
    static std::vector<Group> Join(std::vector<Group> a, const std::vector<Group>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(DbEntGetTest, GroupsOfEachClass)
{
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0)));
    EXPECT_EQ(groupsOf(line), Join(common(line, "LINE"), {{10, CString("1,2,0")}, {11, CString("4,6,0")},
                                                          {210, CString("0,0,1")}}));

    const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 0, 1), 2.5));
    EXPECT_EQ(groupsOf(circle), Join(common(circle, "CIRCLE"), {{10, CString("5,5,0")}, {40, CString("2.5")},
                                                                {210, CString("0,0,1")}}));

    const AcDbObjectId point = append(new AcDbPoint(AcGePoint3d(7, 8, 9)));
    EXPECT_EQ(groupsOf(point), Join(common(point, "POINT"), {{10, CString("7,8,9")}, {210, CString("0,0,1")}}));

    auto* pline = new AcDbPolyline;
    // The third argument is the bulge, expected as group 42 of the first vertex. Groups 10, 40, 41
    // and 42 repeat for each vertex, after the count of 2 in group 90.
    pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    pline->addVertexAt(1, AcGePoint2d(10, 0), 0.0);
    const AcDbObjectId pl = append(pline);
    EXPECT_EQ(groupsOf(pl), Join(common(pl, "LWPOLYLINE"),
                                 {{90, CString("2")}, {70, CString("0")}, {43, CString("0")}, {38, CString("0")},
                                  {39, CString("0")}, {10, CString("0,0,0")}, {40, CString("0")}, {41, CString("0")},
                                  {42, CString("0.5")}, {10, CString("10,0,0")}, {40, CString("0")},
                                  {41, CString("0")}, {42, CString("0")}, {210, CString("0,0,1")}}));

    // Model space serves as the referenced block, so none has to be defined and group 2 reads
    // "*Model_Space". The scale factors 2, 3 and 1 differ so that swapped axes would show in
    // groups 41 to 43.
    auto* ref = new AcDbBlockReference(AcGePoint3d(3, 4, 0), db->modelSpaceId());
    ref->setScaleFactors(AcGeScale3d(2, 3, 1));
    ref->setRotation(0.25);
    const AcDbObjectId r = append(ref);
    EXPECT_EQ(groupsOf(r), Join(common(r, "INSERT"),
                                {{2, CString("*Model_Space")}, {10, CString("3,4,0")}, {41, CString("2")},
                                 {42, CString("3")}, {43, CString("1")}, {50, CString("0.25")},
                                 {210, CString("0,0,1")}}));

    const AcDbObjectId text = append(new AcDbText(AcGePoint3d(0, 0, 0), u"Text", AcDbObjectId::kNull, 2.5, 0.0));
    EXPECT_TRUE(groupsOf(text).empty()) << "another class";
    EXPECT_TRUE(groupsOf(AcDbObjectId::kNull).empty());
    // Also covers the two calls without an answer: they must leave no object open either.
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(DbEntGetTest, ExtendedDataOfListedApplications)
{
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // Codes and values alternate and a final 0 ends the list. Neither application is registered
    // beforehand, since SetXData does that itself.
    resbuf* data = acutBuildList(1001, u"TORVEK", 1000, u"Heizung", 1001, u"TVK_TW_BT", 1070, 4, 0);
    ASSERT_TRUE(XData::SetXData(line, data));
    acutRelRb(data);

    // The unknown application comes first, to show that it is passed over without ending the
    // search for the two after it.
    resbuf* apps = acutBuildList(RTSTR, u"NIRGENDS", RTSTR, u"TORVEK", RTSTR, u"TVK_TW_BT", 0);
    EXPECT_EQ(groupsOf(line, apps, true),
              Join(Join(common(line, "LINE"), {{10, CString("0,0,0")}, {11, CString("1,0,0")}, {210, CString("0,0,1")}}),
                   {{-3, CString("?")}, {1001, CString("TORVEK")}, {1000, CString("Heizung")},
                    {1001, CString("TVK_TW_BT")}, {1070, CString("4")}}));
    acutRelRb(apps);

    resbuf* none = acutBuildList(RTSTR, u"NIRGENDS", 0);
    // The groups are kept in a variable so that the list can be released before the checks, which
    // may leave the test early.
    const std::vector<Group> plain = groupsOf(line, none, true);
    acutRelRb(none);
    // back() on an empty vector is undefined, so the test has to stop here if nothing came back.
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.back().code, 210) << "no -3 without extended data";
}

} // namespace
