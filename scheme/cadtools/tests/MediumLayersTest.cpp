// Medium-code layers onto framework layers, and the small entity helpers.
#include "scheme/cadtools/MediumDictKey.h"
#include "scheme/cadtools/MediumLayers.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/arx/AcDbLayerTable.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/netkit/CMediumGroups.h"

#include <cmath>

namespace {

// Moves entities from layers named after a bare medium code, such as TWW, onto framework layers
// named trade, component, medium, such as S_ZEICHNEN_TWW. SetUp registers the components, media
// and trades those names are built from, and the tests put entities on plain layers, run a helper
// and read the layer names back. Further tests cover the lookups behind the names (trade of a
// code, medium key of a layer, symbol components), exploding a reference, and line angles.
class MediumLayers : public CadtoolsFixture {
protected:
    void SetUp() override
    {
        CadtoolsFixture::SetUp();
        FrameworkHelpers::appendKomponente("Zeichnen", "ZEICHNEN", "ZEICHNEN", 256, -1);
        // Colour 7 and lineweight 25 are expected again in the component copied from this one, so
        // a change here must be made there too.
        FrameworkHelpers::appendKomponente("Symbole", "SYMBOLE", "SYMBOLE", 7, 25);
        FrameworkHelpers::appendMedium("Trinkwasser warm", "TWW", "TWW", 1, 35, "Continuous");
        FrameworkHelpers::appendMedium("Trinkwasser kalt", "TWK", "TWK", 3, 35, "Continuous");
        // A registered medium with a four-character code: AssignMediumLayers leaves its layer
        // alone, while AssignMediumLayersInBlock replaces it.
        FrameworkHelpers::appendMedium("Kaltwasser Einzel", "TWKE", "TWKE", 3, 35, "Continuous");
        FrameworkHelpers::appendMedium("Vorlauf", "VL", "VL", 10, 35, "Continuous");
        FrameworkHelpers::appendGewerk("Sanitär", "S", "S", "Planung Sanitaer 2D");
        FrameworkHelpers::appendGewerk("Heizung", "H", "H", "Planung Heizung 2D");
    }

    static AcDbObjectId onLayer(AcDbEntity* entity, const char* layer, AcDbObjectId owner = AcDbObjectId::kNull)
    {
        const AcDbObjectId layerId = tvkLayerUtil::getLayerId(layer, 7);
        entity->setLayer(layerId);
        // Without an owner the entity goes into the drawing; a block's id puts it into that
        // definition instead.
        return owner.isNull() ? InsertEntity(entity) : appendAcDbEntity(entity, owner);
    }

    static CString layerOf(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        // A failed open gives an empty name, which matches no expected layer.
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return CString();
        const AcDbObjectId layer = e->layerId();
        e->close();
        return tvkLayerUtil::getLayername(layer);
    }
};

TEST_F(MediumLayers, EntitiesMoveOntoFrameworkLayers)
{
    const AcDbObjectId target = tvkLayerUtil::getLayerId("S_ZEICHNEN_TWK", 3);
    AcDbObjectIdArray ids;
    ids.append(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "TWW"));
    ids.append(onLayer(new AcDbBlockReference(AcGePoint3d(), symbolBlock(u"S_VALVE", {})), "TWW"));
    ids.append(onLayer(new AcDbBlockReference(AcGePoint3d(), symbolBlock(u"FIT_T", {})), "TWW"));
    ids.append(onLayer(new AcDbBlockReference(AcGePoint3d(), symbolBlock(u"DOSE", {})), "VL"));
    ids.append(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "TWKE"));
    ids.append(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "XYZ"));
    ids.append(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "0"));
    AcDbObjectIdArray replaced;
    // The list starts with an id that does not belong in it, to show that the call empties it.
    replaced.append(target);
    AssignMediumLayers(ids, target, replaced);
    // TWW gives trade S and VL gives H. The reference to S_VALVE goes to SYMBOLE, but FIT_T and
    // DOSE go to ZEICHNEN like the lines. TWKE and the unknown XYZ stay, and layer 0 goes to the
    // target.
    const char* expected[] = {"S_ZEICHNEN_TWW", "S_SYMBOLE_TWW", "S_ZEICHNEN_TWW", "H_ZEICHNEN_VL",
                              "TWKE", "XYZ", "S_ZEICHNEN_TWK"};
    for (int i = 0; i < ids.length(); ++i) EXPECT_EQ(layerOf(ids[i]), expected[i]) << i;
    // Three entities left TWW and one left VL, listed in the order met. Layer 0 is not listed,
    // though its line moved as well.
    ASSERT_EQ(replaced.length(), 2) << "emptied first, each layer once";
    EXPECT_EQ(tvkLayerUtil::getLayername(replaced[0]), "TWW");
    EXPECT_EQ(tvkLayerUtil::getLayername(replaced[1]), "VL");
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(MediumLayers, InsideABlockDefinition)
{
    const AcDbObjectId block = symbolBlock(u"S_BLK", {});
    const AcDbObjectId a = onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "TWKE", block);
    const AcDbObjectId b = onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "TW_K", block);
    const AcDbObjectId c = onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "LANG", block);
    // Layer 0 stays inside a block, where it lets the entity take on the layer of the reference;
    // there is no target layer to pass here.
    const AcDbObjectId d = onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "0", block);
    const AcDbObjectId e = onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "TWK", block);
    AcDbObjectIdArray replaced;
    AssignMediumLayersInBlock(CString("S_BLK"), replaced);
    EXPECT_EQ(layerOf(a), tvkLayerUtil::getLayername(FrameworkHelpers::GetLayerId(u"S", u"ZEICHNEN", u"TWKE", FALSE)))
        << "four characters are looked up in a block";
    // The expected name above comes from GetLayerId itself, so this rules out that both sides are
    // just the old layer.
    EXPECT_NE(layerOf(a), "TWKE");
    EXPECT_EQ(layerOf(b), "TW_K") << "an underscore stays";
    EXPECT_EQ(layerOf(c), "LANG") << "no trade for it";
    EXPECT_EQ(layerOf(d), "0");
    EXPECT_EQ(layerOf(e), "S_ZEICHNEN_TWK");
    // The two are TWKE and TWK, the only layers that entities left.
    EXPECT_EQ(replaced.length(), 2);
    AssignMediumLayersInBlock(CString("FEHLT"), replaced);
    EXPECT_EQ(replaced.length(), 2) << "no block: nothing changes";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(MediumLayers, FromLayerZero)
{
    const AcDbObjectId target = tvkLayerUtil::getLayerId("H_ZEICHNEN_VL", 10);
    AcDbObjectIdArray ids;
    ids.append(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "0"));
    ids.append(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "TWW"));
    // A null id in the list must be passed over without stopping the run or leaving an object
    // open.
    ids.append(AcDbObjectId::kNull);
    MoveEntitiesFromLayerZero(ids, target);
    EXPECT_EQ(layerOf(ids[0]), "H_ZEICHNEN_VL");
    EXPECT_EQ(layerOf(ids[1]), "TWW");
}

TEST_F(MediumLayers, TradesOfMediumCodes)
{
    // TWKR gets a trade although SetUp registers no such medium. An unknown code gives an empty
    // trade, and so does twk, as case counts.
    const struct {
        const char* code;
        const char* trade;
    } cases[] = {{"TWK", "S"}, {"TWKR", "S"}, {"VL", "H"}, {"RLK", "K"}, {"GAS", "G"}, {"SW", ""}, {"twk", ""}};
    for (const auto& c : cases) EXPECT_EQ(GetTradeOfMediumCode(CString(c.code)), c.trade) << c.code;
    // OB has no fixed trade and follows the manager's selection, so Heizung is selected first.
    tvkGewerkeManager::instance()->setActSelection(tvkGewerkeManager::instance()->getAtDictkuerzel("H"));
    EXPECT_EQ(GetTradeOfMediumCode(CString("OB")), "H") << "the current trade";
}

TEST_F(MediumLayers, ACodeOfTwoGroupsTakesTheFirstRegistered)
{
    // The groups live in a shared instance and would outlast the test, so both are removed again;
    // the checks use EXPECT, which lets a failing run still reach the removals.
    CMediumGroups& groups = CMediumGroups::GetInstance();
    groups.AddGroup("MG_TEST_HE", "Heizung", "H");
    // The last argument lists several codes split by semicolons, here VLHKX and RLHKX, and each is
    // found on its own.
    groups.AddAttribute("MG_TEST_HE", "VLX", "Vorlauf", "VLHKX;RLHKX");
    groups.AddGroup("MG_TEST_KA", "Kälte", "K");
    groups.AddAttribute("MG_TEST_KA", "VLX", "Vorlauf", "VLHKX");
    EXPECT_EQ(GetTradeOfMediumCode(CString("VLHKX")), "H");
    EXPECT_EQ(GetTradeOfMediumCode(CString("RLHKX")), "H");
    groups.RemoveGroup("MG_TEST_HE");
    EXPECT_EQ(GetTradeOfMediumCode(CString("VLHKX")), "K");
    groups.RemoveGroup("MG_TEST_KA");
    EXPECT_EQ(GetTradeOfMediumCode(CString("VLHKX")), "");
}

TEST_F(MediumLayers, SymbolComponentsAreCopiedFromSymbole)
{
    tvkKomponentenManager* components = tvkKomponentenManager::instance();
    EXPECT_EQ(EnsureSymbolComponent(CString("SYHZ"), db.get()), 1);
    const AcDbObjectId made = components->getAtDictkuerzel("SYHZ");
    ASSERT_FALSE(made.isNull());
    tvkKomponenteRecord record;
    ASSERT_EQ(record.open(made, AcDb::kForRead), Acad::eOk);
    // The letters after SY go in brackets behind the source's name: SYHZ gives Symbole (HZ).
    // ARMATUR, without SY, keeps plain Symbole.
    EXPECT_EQ(record.getBezeichnung(), "Symbole (HZ)");
    EXPECT_EQ(record.getLayerkuerzel(), "SYHZ");
    EXPECT_EQ(record.getColorIndex(), 7);
    EXPECT_EQ(record.getLineWeight(), 25);
    record.close();
    const int count = components->getCount();
    EXPECT_EQ(EnsureSymbolComponent(CString("SYHZ"), db.get()), 1);
    EXPECT_EQ(components->getCount(), count) << "exists: nothing added";
    EXPECT_EQ(EnsureSymbolComponent(CString("ARMATUR"), db.get()), 1);
    EXPECT_EQ(components->getBezeichnung(components->getAtDictkuerzel("ARMATUR")), "Symbole");
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(MediumLayers, ExplodingLeavesNoAttributeDefinition)
{
    const AcDbObjectId ref = symbol(u"S_E", {{u"VL", u"", {1, 0, 0}}, {u"RL", u"", {-1, 0, 0}}}, {50, 0, 0});
    AcDbObjectIdArray ids;
    ASSERT_EQ(ExplodeWithoutAttDefs(ref, ids), 1);
    ASSERT_EQ(ids.length(), 1) << "the line alone";
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
    // The block's own x of -1 plus the insertion point's 50 gives 49, so the exploded line lies in
    // drawing coordinates.
    EXPECT_EQ(line->startPoint(), AcGePoint3d(49, 0, 0));
    line->close();
    // Exploding a reference turns its attributes back into definitions. Those of VL and RL must be
    // gone from the drawing, not merely missing from ids.
    RESBUFCLASS filter;
    filter.Add(0, "ATTDEF");
    AcDbObjectIdArray defs;
    EXPECT_EQ(CollectObjectsByFilter(defs, filter), 0);
    const AcDbObjectId notARef = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    EXPECT_EQ(ExplodeWithoutAttDefs(notARef, ids), 0);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

TEST_F(MediumLayers, LineAngleNearAPoint)
{
    InsertEntity(new AcDbLine(AcGePoint3d(-100, 0, 0), AcGePoint3d(100, 100, 0)));
    double angle = -1;
    ASSERT_EQ(GetLineAngleAtPoint(AcGePoint3d(0, 50, 0), angle), 1) << "the line crosses the box";
    EXPECT_NEAR(angle, std::atan(0.5), 1e-12);
    // Drawn from upper right to lower left, its direction is 5/4 pi, which has to come back as
    // pi/4.
    InsertEntity(new AcDbLine(AcGePoint3d(10, 300, 0), AcGePoint3d(-10, 280, 0)));
    ASSERT_EQ(GetLineAngleAtPoint(AcGePoint3d(0, 290, 0), angle), 1);
    EXPECT_NEAR(angle, M_PI / 4, 1e-12) << "folded to 0 ... pi/2";
    InsertEntity(new AcDbLine(AcGePoint3d(0, 51, 0), AcGePoint3d(0, 49.5, 0)));
    // Reset so that the check below shows a failed call leaves the angle untouched.
    angle = -1;
    EXPECT_EQ(GetLineAngleAtPoint(AcGePoint3d(0, 50, 0), angle), 0) << "two lines";
    EXPECT_EQ(angle, -1);
    EXPECT_EQ(GetLineAngleAtPoint(AcGePoint3d(500, 500, 0), angle), 0) << "none";
    // The short line ends at y 51, 0.8 below the point. The long one, y = 50 + x/2, would need a
    // box reaching 1.2 to each side, since 50 + 0.6 = 51.8 - 1.2. The box must therefore reach at
    // least 0.8 but less than 1.2.
    ASSERT_EQ(GetLineAngleAtPoint(AcGePoint3d(0, 51.8, 0), angle), 1) << "the short line alone reaches the box";
    EXPECT_NEAR(angle, M_PI / 2, 1e-12);
}

TEST_F(MediumLayers, MediumKeysOfLayerNames)
{
    // The key is the third part of the name and must be a registered medium: S_ZEICHNEN has no
    // third part, and XYZ is not registered.
    const struct {
        const char* layer;
        BOOL found;
        const char* key;
    } cases[] = {{"S_ZEICHNEN_TWK", TRUE, "TWK"}, {"H_ZEICHNEN_VL", TRUE, "VL"}, {"S_ZEICHNEN", FALSE, ""},
                 {"S_ZEICHNEN_XYZ", FALSE, ""}};
    for (const auto& c : cases) {
        // Preset so that a failed lookup can be seen to leave the caller's key as it was.
        CString key(u"alt");
        EXPECT_EQ(GetMediumDictKey(CString(c.layer), key), c.found) << c.layer;
        EXPECT_EQ(key, c.found ? CString(c.key) : CString(u"alt")) << c.layer;
        if (c.found) {
            // The CString on one side makes this compare text; two bare char pointers would
            // compare addresses.
            EXPECT_EQ(CPipeConnector::GetPipeTypeOfMediumCode(key), c.key == CString("TWK") ? 8u : 1u);
        }
    }
}

TEST(AnglesModPi, Table)
{
    // Angles are equal when they differ by a whole multiple of pi, in either order, so pi/2 apart
    // is not enough. At a million turns of pi a double still resolves about 5e-10, well within the
    // tolerance of 1e-6. NaN must compare as unequal.
    const struct {
        double a, b;
        bool equal;
    } cases[] = {
        {0.1, 0.1 + M_PI, true},     {0.1 + M_PI, 0.1, true},  {0.1, 0.1 + 3 * M_PI, true}, {0.1, 0.2, false},
        {0.1, 0.1 + M_PI / 2, false}, {-M_PI, 0, true},        {0, 0, true},
        {0.1, 0.1 + 1e6 * M_PI, true}, {0, std::nan(""), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AnglesEqualModPi(c.a, c.b, 1e-6), c.equal) << c.a << " " << c.b;
}

} // namespace
