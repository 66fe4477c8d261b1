// Connection points of symbols: reading, free points, marking, searches
// and the block-name classes.
#include "scheme/cadtools/SymbolClasses.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/model3d/ConnectedObjects.h"

namespace {

using ConnectionPoints = CadtoolsFixture;

// Tags are compared by opening the attribute behind a list entry, since the entries themselves are
// matched by id. An attribute that cannot be opened gives an empty string, so a wrong id shows up
// as a failed comparison. The tag is copied before the close because tagConst() points into the
// open object.
CString TagAt(const CArrayEx<ConnTypes::tAttrData>& list, INT_PTR i)
{
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, list[i].AttributeId, AcDb::kForRead) != Acad::eOk) return CString();
    CString tag(att->tagConst());
    att->close();
    return tag;
}

// The same list is refilled by each call, so every expectation refers to the call directly above
// it. The media are bits: VL answers to 1, RL to 2 and both to 3.
TEST_F(ConnectionPoints, ByMaskInAttributeOrder)
{
    // The symbol stands at x = 100, so the expected positions are in drawing coordinates: VL at -5
    // in the block is read at 95.
    const AcDbObjectId ref =
        symbol(u"H_X", {{u"VL", u"", {-5, 0, 0}}, {u"RL", u"", {5, 0, 0}}, {u"TYP", u"", {0, 5, 0}}}, {100, 0, 0});
    CArrayEx<ConnTypes::tAttrData> points;
    EXPECT_EQ(pc.GetConnectionPoints(ref, 1, FALSE, points), 1);
    EXPECT_EQ(points[0].Position, AcGePoint3d(95, 0, 0));
    EXPECT_EQ(points[0].Medium, 1u);
    EXPECT_EQ(pc.GetConnectionPoints(ref, 3, FALSE, points), 2);
    EXPECT_EQ(TagAt(points, 0), "VL");
    EXPECT_EQ(TagAt(points, 1), "RL");
    // Mask 0 does not mean "everything": it selects the attributes without a medium, here TYP.
    EXPECT_EQ(pc.GetConnectionPoints(ref, 0, FALSE, points), 1);
    EXPECT_EQ(TagAt(points, 0), "TYP");
    // The mask joins the bits of all points, 1 | 2 = 3; TYP adds nothing to it.
    EXPECT_EQ(pc.GetPipeTypeMask(ref), 3);
    EXPECT_FALSE(pc.IsUniversalSymbol(ref));

    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // An entity that is neither a symbol nor a connected object answers -1, which callers can tell
    // from 0, "no point fits". The list still held TYP from the call before, so its size of 0
    // shows that it is emptied on this path too.
    EXPECT_EQ(pc.GetConnectionPoints(line, 1, TRUE, points), -1);
    EXPECT_EQ(points.GetSize(), 0);
    EXPECT_EQ(pc.GetConnectionPoints(AcDbObjectId::kNull, 1, TRUE, points), -1);
    EXPECT_EQ(pc.GetPipeTypeMask(line), 0);
    EXPECT_EQ(pc.TypeMaskCache.count(line), 0u) << "neither kind is not cached";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// An erased attribute must vanish from the points, from the searches by mask and from the symbol's
// mask, without disturbing its neighbours.
TEST_F(ConnectionPoints, AnErasedAttributeIsNoPointAndTheOthersKeepTheirOrder)
{
    const AcDbObjectId ref = symbol(
        u"H_E", {{u"VL", u"", {-5, 0, 0}}, {u"WW", u"", {0, 0, 0}}, {u"RL", u"", {5, 0, 0}}}, {10, 0, 0});
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(pc.GetConnectionPoints(ref, 0xFFFFF, FALSE, points), 3);
    // Erasing needs the object open for write, and it must still be closed afterwards, or the
    // open-object count at the end would not be 0.
    AcDbObject* ww = nullptr;
    ASSERT_EQ(acdbOpenObject(ww, points[1].AttributeId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ww->erase(), Acad::eOk);
    ww->close();

    // With the middle one of three points gone, RL moves up from index 2 to 1. Indexes from an
    // earlier read are therefore not valid after an erase; its position stays 10 + 5 = 15.
    ASSERT_EQ(pc.GetConnectionPoints(ref, 0xFFFFF, FALSE, points), 2);
    EXPECT_EQ(TagAt(points, 0), "VL");
    EXPECT_EQ(TagAt(points, 1), "RL");
    EXPECT_EQ(points[1].Position, AcGePoint3d(15, 0, 0));
    EXPECT_EQ(pc.GetConnectionPoints(ref, 16, FALSE, points), 0) << "the warm water point is gone";
    // The mask is asked for here for the first time in this test, after the erase, so this does
    // not tell what a mask taken earlier would answer.
    EXPECT_EQ(pc.GetPipeTypeMask(ref), 3) << "the erased point adds no medium";
    EXPECT_EQ(acdbOpenObjectCount(), 0) << "the reference and its attributes are closed again";
}

// Points tagged P1, P2 and so on have no medium in their tag. They carry the universal bit 1024,
// and a text that names one medium adds its bit: P1 with VL gives 1024 + 1 = 1025.
TEST_F(ConnectionPoints, UniversalPointsNameTheirMediumInTheText)
{
    const AcDbObjectId ref = symbol(
        u"S_U", {{u"P1", u"VL", {-1, 0, 0}}, {u"P2", u"XL", {1, 0, 0}}, {u"P3", u"", {0, 1, 0}}}, {0, 0, 0});
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(pc.GetConnectionPoints(ref, 0xFFFFF, FALSE, points), 3);
    EXPECT_EQ(points[0].Medium, 1025u);
    EXPECT_EQ(points[1].Medium, 1024u) << "XL names no single medium";
    EXPECT_EQ(points[2].Medium, 1024u);
    EXPECT_EQ(pc.GetConnectionPoints(ref, 1, FALSE, points), 1) << "P1 carries the supply";
    // The third argument decides whether universal points count for a medium they do not name.
    // With FALSE only P1 has bit 1; with TRUE P2 and P3 are let in as well, which makes 3.
    EXPECT_EQ(pc.GetConnectionPoints(ref, 1, TRUE, points), 3);
    EXPECT_EQ(pc.GetPipeTypeMask(ref), 1025);

    const AcDbObjectId tee = symbol(
        u"FIT_TF", {{u"P1", u"", {-1, 0, 0}}, {u"P2", u"", {0, 1, 0}}, {u"P3", u"", {1, 0, 0}}}, {50, 0, 0});
    EXPECT_TRUE(pc.IsUniversalSymbol(tee));
    ConnTypes::tAttrData p2;
    // The two searches by tag differ: the member function reads the symbol and compares the case,
    // while the free function below works on a list already read and ignores it.
    ASSERT_TRUE(pc.FindConnectionPointByTag(tee, u"P2", p2));
    EXPECT_EQ(p2.Position, AcGePoint3d(50, 1, 0));
    EXPECT_FALSE(pc.FindConnectionPointByTag(tee, u"p2", p2)) << "case counts";
    // The list still holds the points of the first symbol, so it must be refilled from the tee
    // before it is searched by index.
    ASSERT_EQ(pc.GetConnectionPoints(tee, 1024, FALSE, points), 3);
    EXPECT_EQ(FindConnectionPointIndexByTag(points, u"p3"), 2) << "case ignored";
    EXPECT_EQ(FindConnectionPointIndexByTag(points, u"P9"), -1);
}

// The letter after the two-letter medium counts: A in KWA asks for a junction, B in WWB does not.
// The medium is still read from the first two letters, since 24 = 8 + 16 finds both points.
TEST_F(ConnectionPoints, JunctionMarkAndTheThirdCharacter)
{
    const AcDbObjectId ref = symbol(u"S_J", {{u"KWA", u"", {0, 0, 0}}, {u"WWB", u"", {1, 0, 0}}}, {0, 0, 0});
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(pc.GetConnectionPoints(ref, 24, FALSE, points), 2);
    EXPECT_EQ(points[0].NeedsJunction, 1);
    EXPECT_EQ(points[1].NeedsJunction, 0);
    EXPECT_EQ(points[0].Group, 1);
}

// A point goes through three states here: no entry in UsedPoints (free), an entry of 1 or 0 (taken
// or released), and no entry again. The steps build on each other and cannot be reordered.
TEST_F(ConnectionPoints, FreePointsForRingCirculationAndReleasedPoints)
{
    const AcDbObjectId ref =
        symbol(u"S_W", {{u"KW", u"", {-1, 0, 0}}, {u"WW", u"", {1, 0, 0}}, {u"VL", u"", {0, 1, 0}}}, {0, 0, 0});
    CArrayEx<ConnTypes::tAttrData> free;
    // No tag of the symbol stands for 4 itself; the mask is widened to cold and warm water, and VL
    // stays out.
    EXPECT_EQ(pc.CollectFreeConnectionPoints(ref, 4, FALSE, free), 2) << "ring line: cold and warm water";
    ASSERT_EQ(pc.CollectFreeConnectionPoints(ref, 32, FALSE, free), 1) << "circulation falls back to warm water";
    EXPECT_EQ(TagAt(free, 0), "WW");

    // A copy is kept because free is refilled by the following calls and is empty after the next
    // one.
    ConnTypes::tAttrData ww = free[0];
    pc.MarkConnected(ww, TRUE);
    EXPECT_EQ(pc.CollectFreeConnectionPoints(ref, 16, FALSE, free), 0);
    // Releasing sets the entry to 0 but leaves it in the table, and the search for free points
    // goes by the presence of an entry, not by its value.
    pc.MarkConnected(ww, FALSE);
    ASSERT_NE(pc.UsedPoints.Find(ww.AttributeId), nullptr);
    EXPECT_EQ(*pc.UsedPoints.Find(ww.AttributeId), 0);
    EXPECT_EQ(pc.CollectFreeConnectionPoints(ref, 16, FALSE, free), 0) << "released, still used in the run";

    // A pipe ending at the point frees it for the run.
    const AcDbObjectId pipe = InsertEntity(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(100, 0, 0)));
    // The pipe starts at (1, 0, 0), exactly where WW lies. That match in position removes the
    // entry, and the point is offered again.
    pc.MarkUsedConnectionPoint(ref, pipe);
    EXPECT_FALSE(pc.UsedPoints.Contains(ww.AttributeId));
    EXPECT_EQ(pc.CollectFreeConnectionPoints(ref, 16, FALSE, free), 1);

    // A default-made point has a null attribute id. Recording it would put a null key into the
    // table, which is empty at this moment because the entry of WW has just been removed.
    ConnTypes::tAttrData unknown;
    pc.MarkConnected(unknown, FALSE);
    EXPECT_EQ(pc.UsedPoints.Size(), 0u) << "no attribute, nothing recorded";
    pc.MarkConnected(ww, FALSE);
    EXPECT_FALSE(pc.UsedPoints.Contains(ww.AttributeId)) << "releasing creates no entry";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// When a junction is recorded for an attribute, searches and releases go on to the points of the
// symbol placed there.
TEST_F(ConnectionPoints, FreePointsAtJunctionsAndSingleAttributes)
{
    const AcDbObjectId ref = symbol(u"S_A", {{u"KWA", u"", {0, 0, 0}}}, {0, 0, 0});
    const AcDbObjectId socket =
        symbol(u"Dose", {{u"XW", u"", {-13.125, 0, 0}}, {u"XW", u"", {13.125, 0, 0}}}, {0, 0, 0});
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(pc.GetConnectionPoints(ref, 8, FALSE, points), 1);
    const AcDbObjectId kwa = points[0].AttributeId;
    // The key is the attribute, not the symbol, so each connection point can have a junction of
    // its own.
    pc.Junctions[kwa] = socket;
    CArrayEx<ConnTypes::tAttrData> free;
    // KWA is one point, but the socket recorded for it has two, so the count rises from 1 to 2 and
    // the owner of the result is the socket.
    ASSERT_EQ(pc.CollectFreeConnectionPoints(ref, 8, FALSE, free), 2) << "the socket's points stand in";
    EXPECT_EQ(GetAttributeOwner(free[0].AttributeId), socket);
    pc.MarkConnected(free[0], TRUE);
    EXPECT_EQ(pc.CollectFreeConnectionPoints(ref, 8, FALSE, free), 1);

    // Releasing the symbol's point releases the socket's points too.
    pc.MarkConnected(points[0], TRUE);
    pc.MarkConnected(points[0], FALSE);
    // Without this check an empty table would let the loop below pass without testing anything.
    EXPECT_GT(pc.UsedPoints.Size(), 0u);
    pc.UsedPoints.ForEach([](const AcDbObjectId&, int value) { EXPECT_EQ(value, 0); });

    // An attribute passed alone: through its junction, or itself untested.
    EXPECT_EQ(pc.CollectFreeConnectionPoints(kwa, 8, FALSE, free), 1);
    // With the junction gone the attribute itself is returned. It was read under mask 8 and is
    // asked for with 1 here, yet it comes back: a single attribute is not checked against the
    // mask.
    pc.Junctions.clear();
    ASSERT_EQ(pc.CollectFreeConnectionPoints(kwa, 1, FALSE, free), 1);
    EXPECT_EQ(free[0].AttributeId, kwa);
    const AcDbObjectId line = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // Here an entity without connection points answers 0, not the -1 of GetConnectionPoints.
    EXPECT_EQ(pc.CollectFreeConnectionPoints(line, 1, FALSE, free), 0);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The two symbols have the same points 100 apart in y, which makes equal distances on purpose and
// pins the order in which ties are decided.
TEST_F(ConnectionPoints, NearestSearches)
{
    const AcDbObjectId a = symbol(u"S_A", {{u"VL", u"", {0, 0, 0}}, {u"RL", u"", {10, 0, 0}}}, {0, 0, 0});
    const AcDbObjectId b = symbol(u"S_B", {{u"VL", u"", {0, 0, 0}}, {u"RL", u"", {10, 0, 0}}}, {0, 100, 0});
    CArrayEx<ConnTypes::tAttrData> la;
    CArrayEx<ConnTypes::tAttrData> lb;
    pc.GetConnectionPoints(a, 3, FALSE, la);
    pc.GetConnectionPoints(b, 3, FALSE, lb);
    // The distances from x = 9 are 9 to VL and 1 to RL, so index 1 wins; from x = 5 both are 5 and
    // the lower index stays.
    EXPECT_EQ(CPipeConnector::GetNearestConnectionPoint(la, AcGePoint3d(9, 0, 0)), 1);
    EXPECT_EQ(CPipeConnector::GetNearestConnectionPoint(la, AcGePoint3d(5, 0, 0)), 0) << "ties: the first";
    CArrayEx<ConnTypes::tAttrData> none;
    EXPECT_EQ(CPipeConnector::GetNearestConnectionPoint(none, AcGePoint3d()), -1);
    // Starting at 7 shows that the search writes both indexes, on success as well as on failure.
    int i = 7;
    int j = 7;
    // VL to VL and RL to RL are both 100 apart, the crossed pairs about 100.5. Of the two equal
    // ones the pair met first is kept.
    ASSERT_TRUE(CPipeConnector::FindNearestPair(la, lb, i, j));
    EXPECT_EQ(i, 0) << "equal distances: the first pair";
    EXPECT_EQ(j, 0);
    EXPECT_FALSE(CPipeConnector::FindNearestPair(la, none, i, j));
    EXPECT_EQ(i, -1);
    EXPECT_EQ(j, -1);

    // The pipe ends 5 below the symbol. From its end (8, -5) RL is about 5.4 away and VL about
    // 9.4, hence index 1. On an extended curve the closest point would be (8, 0).
    const AcDbObjectId pipe = InsertEntity(new AcDbLine(AcGePoint3d(8, -20, 0), AcGePoint3d(8, -5, 0)));
    int index = -1;
    AcGePoint3d closest;
    ASSERT_TRUE(CPipeConnector::FindNearestPointOnCurve(la, pipe, index, closest));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(closest, AcGePoint3d(8, -5, 0)) << "the curve is not extended";
    // A block reference is no curve, so the search fails instead of measuring to its insertion
    // point.
    EXPECT_FALSE(CPipeConnector::FindNearestPointOnCurve(la, a, index, closest));
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// These are plain name rules that need no drawing, so the test runs without the fixture.
TEST(SymbolClasses, Names)
{
    // The rows sit at the edges of the rules. For manifolds the first V must be a capital while
    // the second may be small, and a bare VV is not enough. For radiators HK_ must start the name
    // or follow V_ or O_; X_HK_1 fails, and so does small hk_.
    const struct {
        const char* name;
        BOOL manifold, radiator;
    } cases[] = {
        {"VV_R08", TRUE, FALSE},  {"Vv_r08", TRUE, FALSE},  {"vv_R08", FALSE, FALSE}, {"V3_X", TRUE, FALSE},
        {"VDV_1", TRUE, FALSE},   {"VDVH_2", TRUE, FALSE},  {"VV", FALSE, FALSE},     {"VX_1", FALSE, FALSE},
        {"HK_10", FALSE, TRUE},   {"V_HK_1", FALSE, TRUE},  {"O_HK_", FALSE, TRUE},   {"hk_10", FALSE, FALSE},
        {"X_HK_1", FALSE, FALSE}, {"", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsManifoldBlockName(c.name), c.manifold) << c.name;
        EXPECT_EQ(IsRadiatorBlockName(c.name), c.radiator) << c.name;
    }
}

TEST_F(ConnectionPoints, OwnersAndClassesOfDrawnSymbols)
{
    // The last argument turns the reference by 0.5, the value read back below through one of its
    // attributes.
    const AcDbObjectId manifold = insert(symbolBlock(u"VV_R08", {{u"VL", u"", {0, 0, 0}}}), {0, 0, 0}, 1.0, 0.5);
    const AcDbObjectId radiator = symbol(u"HK_22", {{u"VL", u"", {0, 0, 0}}}, {0, 0, 0});
    EXPECT_TRUE(IsManifoldBlock(manifold));
    EXPECT_FALSE(IsManifoldBlock(radiator));
    EXPECT_TRUE(IsRadiatorEntity(radiator));
    EXPECT_FALSE(IsRadiatorEntity(manifold));
    EXPECT_FALSE(IsRadiatorEntity(AcDbObjectId::kNull));
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(pc.GetConnectionPoints(manifold, 1, FALSE, points), 1);
    double rotation = 0.0;
    ASSERT_TRUE(GetAttributeOwnerRotation(points[0].AttributeId, rotation));
    EXPECT_DOUBLE_EQ(rotation, 0.5);
    // Both owner functions start from an attribute. A block reference passed directly gives FALSE
    // or a null id, not its own data.
    EXPECT_FALSE(GetAttributeOwnerRotation(manifold, rotation));
    EXPECT_TRUE(GetAttributeOwner(manifold).isNull());
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// The calculation type is asked first, and the usage text decides where that names no medium.
TEST(ConnectionTypes, FromCalculationTypeAndUsage)
{
    // VL with Ausgang stays 1 because the calculation type wins. The unknown QQ falls back to its
    // usage, where Eingang gives 1 and Ausgang 2; with both words Eingang wins. UDF gives 1024
    // except with SWP, which gives 0.
    const struct {
        const char* calculation;
        const char* usage;
        ConnTypes::EPipeType type;
    } cases[] = {
        {"UDF", "SWP", 0},           {"UDF", "Eingang", 1024},  {"UDF", "", 1024},     {"VL", "Ausgang", 1},
        {"KWX", "", 8},              {"QQ", "Eingang oben", 1}, {"", "Eingang", 1},    {"", "Heizung Ausgang", 2},
        {"", "Eingang/Ausgang", 1},  {"", "SWP", 0},            {"Q", "", 0},          {"udf", "SWP", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPipeConnector::GetPipeTypeOfConnection(CString(c.calculation), CString(c.usage)), c.type)
            << c.calculation << " / " << c.usage;
    EXPECT_EQ(CPipeConnector::GetPipeTypeOfConnection(static_cast<const TvkAnschluss*>(nullptr)), 0u);
}

// Connected objects keep their connections in themselves, not in attributes. The four cover each
// case: no medium, supply by usage, one at the origin, and a universal one.
TEST_F(ConnectionPoints, ConnectedObjectsByIndexWithoutTheOrigin)
{
    // The connections are added before the insertion, while the object is still held directly;
    // afterwards it would have to be opened by its id.
    auto* object = new tvkDbConnectedObject;
    object->addAnschluss(TvkAnschluss({10, 0, 0}, TvkAnschlussBauteilData("UDF", "SWP")));
    object->addAnschluss(TvkAnschluss({20, 0, 0}, TvkAnschlussBauteilData("", "Eingang Heizung")));
    object->addAnschluss(TvkAnschluss({0, 0, 0}, TvkAnschlussBauteilData("VL", "")));
    object->addAnschluss(TvkAnschluss({30, 0, 0}, TvkAnschlussBauteilData("UDF", "Anschluss")));
    const AcDbObjectId id = InsertEntity(object);
    ASSERT_FALSE(id.isNull());
    CArrayEx<ConnTypes::tAttrData> points;
    ASSERT_EQ(pc.GetConnectionPoints(id, 1, FALSE, points), 1) << "the supply at the origin is not read";
    EXPECT_EQ(points[0].Position, AcGePoint3d(20, 0, 0));
    // Such a point has no attribute id and carries a pointer to its connection instead, so code
    // that goes by AttributeId must expect a null one.
    EXPECT_TRUE(points[0].AttributeId.isNull());
    ASSERT_NE(points[0].Connection, nullptr);
    EXPECT_EQ(points[0].Connection->getBauteilData().getVerwendung(), "Eingang Heizung");
    EXPECT_EQ(pc.GetConnectionPoints(id, 0, FALSE, points), 1) << "UDF with SWP is of no medium";
    // TRUE adds the universal connection at x = 30 to the supply at x = 20.
    EXPECT_EQ(pc.GetConnectionPoints(id, 1, TRUE, points), 2);
    EXPECT_EQ(pc.GetPipeTypeMask(id), 1024 | 1) << "the mask counts every connection";
    EXPECT_EQ(acdbOpenObjectCount(), 0);

    // Two connections of connected objects are never joined.
    CArrayEx<ConnTypes::tAttrData> both;
    // Mask 1024 leaves just the universal connection, while points still holds the two of the
    // search above. Both arguments of DrawConnection are thus real points, and the null result is
    // its refusal.
    pc.GetConnectionPoints(id, 1024, FALSE, both);
    ASSERT_EQ(both.GetSize(), 1);
    AcDbObjectId out;
    pc.DrawConnection(out, points[0], both[0], -50, nullptr, 0, 0);
    EXPECT_TRUE(out.isNull());
}

// The rule for body blocks is not that for block names: HK_22 is a radiator as a block reference
// but not as a body, where a prefix such as K_ has to come before HK_.
TEST_F(ConnectionPoints, NetComponentsAreRadiatorsByTheirBodyBlock)
{
    const struct {
        const char16_t* body;
        BOOL radiator;
    } cases[] = {{u"K_HK_22", TRUE}, {u"HK_22", FALSE}, {u"L_hk_22", FALSE}};
    for (const auto& c : cases) {
        auto* component = new tvkDbNetComponent;
        component->setKoerperDetailBtrId(symbolBlock(c.body, {}));
        const AcDbObjectId id = InsertEntity(component);
        EXPECT_EQ(IsRadiatorEntity(id), c.radiator) << CString(c.body).ToUtf8();
    }
    EXPECT_FALSE(IsRadiatorEntity(InsertEntity(new tvkDbConnectedObject))) << "no net component";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

// This reads the blocks of the library itself, so a change to their attributes that alters the
// number or the medium of the points fails here.
TEST_F(ConnectionPoints, LibraryBlocksClassifyAsIntended)
{
    // The types are sums of bits: 1151 = 1024 + 127, the universal bit with the seven lowest, and
    // 9216 = 8192 + 1024. S_98 has the single bit 128.
    const struct {
        const char16_t* name;
        int points;
        ConnTypes::EPipeType type;
    } cases[] = {{u"S_VALVE", 2, 1151}, {u"FIT_TF", 3, 1024}, {u"Dose", 2, 1151}, {u"G_HAE", 2, 9216},
                 {u"S_98", 1, 128}};
    for (const auto& c : cases) {
        const AcDbObjectId ref = insert(libraryBlock(c.name), {0, 0, 0});
        CArrayEx<ConnTypes::tAttrData> points;
        // The count is asserted first, so a block that yields no points cannot pass the loop below
        // unchecked.
        ASSERT_EQ(pc.GetConnectionPoints(ref, 0xFFFFF, TRUE, points), c.points) << CString(c.name).ToUtf8();
        for (INT_PTR i = 0; i < points.GetSize(); ++i)
            EXPECT_EQ(points[i].Medium, c.type) << CString(c.name).ToUtf8() << " point " << i;
    }
}

} // namespace
