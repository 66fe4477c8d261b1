#include "platform/cadkit/BlockInsert.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/basekit/Node.h"
#include "platform/cadkit/AttributeSources.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/XData.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// A symbol block made in code: a line, the attribute "NR" (default "1")
// and a constant attribute "TYP".
class TorvekInsertTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        auto* block = new AcDbBlockTableRecord;
        block->setName(u"H_701");
        symbol = InsertBlockDef(block);
        ASSERT_FALSE(symbol.isNull());
        appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), symbol);
        appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(0, -5, 0), u"1", u"NR", u"Nummer"), symbol);
        auto* constant = new AcDbAttributeDefinition(AcGePoint3d(0, -8, 0), u"Heizkörper", u"TYP", u"Typ");
        constant->setConstant(true);
        appendAcDbEntity(constant, symbol);
    }

    AcDbObjectId symbol;
};

// Each insert reads the block's definitions as they are then: one added
// after the first insert, and one erased, show in the next reference.
TEST_F(TorvekInsertTest, AReferenceGetsTheAttributesTheBlockDefinesWhenItIsInserted)
{
    const AcDbObjectId first = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(first), (std::map<CString, CString>{{"NR", "1"}}));
    const AcDbObjectId added =
        appendAcDbEntity(new AcDbAttributeDefinition(AcGePoint3d(0, -12, 0), u"DN15", u"DN", u"Nennweite"), symbol);
    ASSERT_FALSE(added.isNull());
    const AcDbObjectId second = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(second), (std::map<CString, CString>{{"NR", "1"}, {"DN", "DN15"}}));
    AcDbEntity* definition = nullptr;
    ASSERT_EQ(acdbOpenObject(definition, added, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(definition->erase(), Acad::eOk);
    definition->close();
    const AcDbObjectId third = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(third), (std::map<CString, CString>{{"NR", "1"}}));
    EXPECT_EQ(attributes(first), (std::map<CString, CString>{{"NR", "1"}})) << "references made before stay";
}

TEST_F(TorvekInsertTest, AttributesComeFromTheDefinitionsAndTheChain)
{
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_SYMBOLE", 7);
    RESBUFCLASS chain;
    chain.Add(2, "nr");
    chain.Add(1, "42");
    chain.Add(2, "TYP"); // constant: no attribute to set
    chain.Add(1, "anders");
    chain.Add(1001, "TORVEK");
    chain.Add(1000, "Symbol");
    const AcDbObjectId ref = TorvekInsert(symbol, layer, AcGePoint3d(100, 50, 0), M_PI / 2, AcGeScale3d(2.0),
                                          AcGeVector3d::kZAxis, "*Model_Space", chain);
    ASSERT_FALSE(ref.isNull());
    EXPECT_EQ(getBlockname(ref), CString("H_701"));
    EXPECT_EQ(attributes(ref), (std::map<CString, CString>{{"NR", "42"}}));
    std::unique_ptr<CNode> xdata(XData::SaveToNode(ref));
    ASSERT_NE(xdata, nullptr);
    EXPECT_EQ(xdata->FindChild("TORVEK")->GetStrValue("1000"), CString("Symbol"));

    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(open->layerId(), layer);
    EXPECT_NEAR(open->rotation(), M_PI / 2, 1e-12);
    EXPECT_EQ(open->ownerId(), db->modelSpaceId());
    std::unique_ptr<AcDbObjectIterator> it(open->attributeIterator());
    AcDbAttribute* att = nullptr;
    ASSERT_EQ(acdbOpenObject(att, it->objectId(), AcDb::kForRead), Acad::eOk);
    // The attribute sits where the reference places its definition.
    EXPECT_TRUE(att->position().isEqualTo(AcGePoint3d(110, 50, 0), AcGeTol(1e-9, 1e-9)));
    att->close();
    open->close();

    // Without texts the default stays.
    const AcDbObjectId plain = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
    EXPECT_EQ(attributes(plain), (std::map<CString, CString>{{"NR", "1"}}));
}

// The default space is model space, for the block named by its id and by
// its name, however often the default is taken.
TEST_F(TorvekInsertTest, WithoutANamedSpaceBothFormsInsertIntoModelSpace)
{
    for (int round = 0; round < 2; ++round) {
        const AcDbObjectId byId = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
        const AcDbObjectId byName =
            TorvekInsert(CString("H_701"), AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0));
        for (const AcDbObjectId ref : {byId, byName}) {
            AcDbBlockReference* open = nullptr;
            ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForRead), Acad::eOk) << "round " << round;
            EXPECT_EQ(open->ownerId(), db->modelSpaceId()) << "round " << round;
            EXPECT_EQ(open->blockTableRecord(), symbol) << "round " << round;
            open->close();
        }
    }
    EXPECT_EQ(ModelSpaceName(), CString("*Model_Space"));
}

TEST_F(TorvekInsertTest, RefusedInsertionsLeaveNothingBehind)
{
    const int before = db->numberOfObjects();
    EXPECT_TRUE(TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(0.0, 1.0, 1.0)).isNull());
    EXPECT_TRUE(TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis,
                             "Fehlt")
                    .isNull());
    EXPECT_TRUE(TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis,
                             "H_701")
                    .isNull()); // not into itself
    EXPECT_TRUE(TorvekInsert(db->layerZero(), AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0)).isNull());
    EXPECT_TRUE(TorvekInsert(AcDbObjectId::kNull, AcDbObjectId::kNull, AcGePoint3d(), 0.0, AcGeScale3d(1.0)).isNull());
    EXPECT_EQ(db->numberOfObjects(), before);
    EXPECT_EQ(db->openObjectCount(), 0);
}

TEST_F(TorvekInsertTest, InsertedSymbolsAreHonestDxf)
{
    RESBUFCLASS chain;
    chain.Add(2, "NR");
    chain.Add(1, "7");
    const AcDbObjectId ref = TorvekInsert(symbol, AcDbObjectId::kNull, AcGePoint3d(1, 2, 0), 0.0, AcGeScale3d(1.0),
                                          AcGeVector3d::kZAxis, "*Model_Space", chain);
    expectReferenceSurvivesTheFile(ref, QStringLiteral("0 H_701 [('NR', '7')]"), {{"NR", "7"}});
}

// A second definition "DN" ("DN20"), turned, narrowed and centred.
AcDbObjectId appendTurnedDefinition(AcDbObjectId block)
{
    auto* turned = new AcDbAttributeDefinition(AcGePoint3d(3, 4, 0), u"DN20", u"DN", u"Nennweite");
    turned->setRotation(0.3);
    turned->setWidthFactor(0.8);
    turned->setHeight(2.5);
    turned->setHorizontalMode(AcDb::kTextCenter);
    turned->setAlignmentPoint(AcGePoint3d(4, 4, 0));
    return appendAcDbEntity(turned, block);
}

// Every number and id that places a reference and its attributes, bit for
// bit (a sign of zero counts), and their linetypes and line weights.
std::vector<uint64_t> placementOf(AcDbObjectId id)
{
    std::vector<uint64_t> out;
    auto add = [&](double v) { out.push_back(std::bit_cast<uint64_t>(v)); };
    auto point = [&](const AcGePoint3d& p) { add(p.x), add(p.y), add(p.z); };
    auto vector = [&](const AcGeVector3d& v) { add(v.x), add(v.y), add(v.z); };
    auto look = [&](const AcDbEntity* e) {
        out.push_back(e->linetypeId().handle().value());
        out.push_back(static_cast<uint64_t>(static_cast<int64_t>(e->lineWeight())));
        out.push_back(e->layerId().handle().value());
    };
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return out;
    point(ref->position());
    add(ref->rotation());
    vector(ref->normal());
    add(ref->scaleFactors().sx), add(ref->scaleFactors().sy), add(ref->scaleFactors().sz);
    look(ref);
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        point(a->position());
        point(a->alignmentPoint());
        vector(a->normal());
        add(a->height()), add(a->widthFactor()), add(a->rotation()), add(a->thickness());
        look(a);
        a->close();
    }
    ref->close();
    return out;
}

// The fittings' insertion: inserting a reference turned onto its axes at
// once draws what inserting it, transforming it and giving it a linetype
// and a line weight draws, also where the transform or a value is refused.
TEST_F(TorvekInsertTest, AnAlignedInsertDrawsWhatInsertingAndThenTransformingDraws)
{
    ASSERT_FALSE(appendTurnedDefinition(symbol).isNull());
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_FITTINGS", 7);
    const AcDbObjectId continuous = db->continuousLinetype();
    const AcDbObjectId notALinetype = appendAcDbEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), db->modelSpaceId());
    const AcGePoint3d at(1234.5, -678.25, 0.0);
    const AcGeMatrix3d zero = AcGeMatrix3d::scaling(0.0, at);
    struct Case {
        const char* name;
        AcGeMatrix3d xform;
        double scale;
        const AcDbObjectId* linetype;
        AcDb::LineWeight weight;
        bool withWeight;
    } cases[] = {
        {"turned in the plane", AcGeMatrix3d::rotation(M_PI / 4, AcGeVector3d::kZAxis, at), 20.0, &continuous,
         AcDb::kLnWt025, true},
        {"stood up", AcGeMatrix3d::alignCoordSys(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                 at, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis),
         7.5, nullptr, AcDb::kLnWtByLayer, false},
        {"slanted", AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 1, 1), at), 0.37, &continuous, AcDb::kLnWt211, true},
        {"collapsed, refused", zero, 20.0, &continuous, AcDb::kLnWt050, true},
        {"refused values", AcGeMatrix3d::rotation(2.0, AcGeVector3d::kZAxis, at), 20.0, &notALinetype,
         static_cast<AcDb::LineWeight>(500), true},
    };
    AcDbObjectId firstAligned;
    // One memo for all cases, as the fittings engine keeps one: each case
    // inserted through it twice (the second time from what it kept).
    AttributeSources sources;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId stepwise = TorvekInsert(space, symbol, layer, at, 0.0, AcGeScale3d(c.scale));
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, stepwise, AcDb::kForWrite), Acad::eOk);
        ref->transformBy(c.xform);
        if (c.linetype && !c.linetype->isNull()) ref->setLinetype(*c.linetype);
        if (c.withWeight) ref->setLineWeight(c.weight);
        ref->close();
        const AcDbObjectId aligned = TorvekInsertAligned(space, symbol, layer, at, AcGeScale3d(c.scale), c.xform,
                                                         c.linetype, c.withWeight ? &c.weight : nullptr);
        ASSERT_FALSE(aligned.isNull());
        if (firstAligned.isNull()) firstAligned = aligned;
        const std::vector<uint64_t> expected = placementOf(stepwise);
        ASSERT_EQ(expected.size(), 10u + 3u + 2 * (13u + 3u)) << "the reference and its two attributes";
        EXPECT_EQ(placementOf(aligned), expected);
        EXPECT_EQ(attributes(aligned), (std::map<CString, CString>{{"NR", "1"}, {"DN", "DN20"}}));
        for (int time = 0; time < 2; ++time) {
            const AcDbObjectId kept = TorvekInsertAligned(space, symbol, layer, at, AcGeScale3d(c.scale), c.xform,
                                                          c.linetype, c.withWeight ? &c.weight : nullptr, &sources);
            EXPECT_EQ(placementOf(kept), expected) << "through the memo, time " << time;
        }
    }
    space->close();
    // The first case turned the reference and gave it the linetype.
    AcDbBlockReference* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, firstAligned, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(first->rotation(), M_PI / 4, 1e-12);
    EXPECT_EQ(first->linetypeId(), continuous);
    EXPECT_EQ(first->lineWeight(), AcDb::kLnWt025);
    first->close();
    EXPECT_EQ(db->openObjectCount(), 0);
}

} // namespace

namespace {

// Opens the object for write, hands it to change and closes it.
template <typename T, typename F>
void changed(AcDbObjectId id, F change)
{
    T* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    change(obj);
    obj->close();
}

// A change made to the block between two inserts, and the attributes the
// next reference must carry.
struct ChangeStep {
    const char* name;
    std::function<void()> change;
    std::map<CString, CString> expected;
};

// The block's attribute definition of the tag; null when it has none.
AcDbObjectId definitionTagged(AcDbObjectId block, const std::u16string& tag)
{
    AcDbObjectId found;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return found;
    for (AcDbStub* s : record->attributeDefinitionStubs())
        if (AcDbAttributeDefinition::cast(s->object)->tagConst() == tag) found = AcDbObjectId(s);
    record->close();
    return found;
}

} // namespace

// The fittings engine reads a block's definitions once and reuses them
// while the drawing says they are unchanged: every change between two
// inserts (a text, a layer, a definition appended, made constant, erased
// or brought back, one open for write during the insert) shows in the next
// reference as it shows in one inserted without kept definitions; with
// nothing changed, the definitions are not read again.
TEST_F(TorvekInsertTest, KeptDefinitionsFollowEveryChangeOfTheBlock)
{
    const AcDbObjectId nr = definitionTagged(symbol, u"NR");
    ASSERT_FALSE(nr.isNull());
    const AcDbObjectId other = tvkLayerUtil::getLayerId("H_ANDERE", 3);
    AcDbObjectId dn;
    AcDbEntity* heldOpen = nullptr;
    using Def = AcDbAttributeDefinition;
    const ChangeStep steps[] = {
        {"unchanged", [] {}, {{"NR", "1"}}},
        {"text", [&] { changed<Def>(nr, [](Def* d) { d->setTextString(u"2"); }); }, {{"NR", "2"}}},
        {"layer", [&] { changed<Def>(nr, [&](Def* d) { d->setLayer(other); }); }, {{"NR", "2"}}},
        {"height and turn", [&] { changed<Def>(nr, [](Def* d) { d->setHeight(3.5), d->setRotation(0.25); }); },
         {{"NR", "2"}}},
        {"appended",
         [&] { dn = appendAcDbEntity(new Def(AcGePoint3d(0, -12, 0), u"DN15", u"DN", u"Nennweite"), symbol); },
         {{"NR", "2"}, {"DN", "DN15"}}},
        {"made constant", [&] { changed<Def>(dn, [](Def* d) { d->setConstant(true); }); }, {{"NR", "2"}}},
        {"no longer constant", [&] { changed<Def>(dn, [](Def* d) { d->setConstant(false); }); },
         {{"NR", "2"}, {"DN", "DN15"}}},
        {"erased", [&] { changed<Def>(nr, [](Def* d) { d->erase(); }); }, {{"DN", "DN15"}}},
        {"brought back", [&] { changed<Def>(nr, [](Def* d) { d->erase(false); }); }, {{"NR", "2"}, {"DN", "DN15"}}},
        {"open for write", [&] { ASSERT_EQ(acdbOpenObject(heldOpen, dn, AcDb::kForWrite), Acad::eOk); },
         {{"NR", "2"}}},
        {"closed again", [&] { heldOpen->close(); }, {{"NR", "2"}, {"DN", "DN15"}}},
        {"unchanged at the end", [] {}, {{"NR", "2"}, {"DN", "DN15"}}},
    };
    AttributeSources sources;
    const AcGePoint3d at(50.0, -20.0, 0.0);
    const AcGeMatrix3d xform = AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, at);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_FALSE(TorvekInsertAligned(space, symbol, AcDbObjectId::kNull, at, AcGeScale3d(2.0), xform, nullptr,
                                     nullptr, &sources)
                     .isNull());
    for (const ChangeStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const AcDbObjectId kept =
            TorvekInsertAligned(space, symbol, AcDbObjectId::kNull, at, AcGeScale3d(2.0), xform, nullptr, nullptr,
                                &sources);
        const AcDbObjectId fresh =
            TorvekInsertAligned(space, symbol, AcDbObjectId::kNull, at, AcGeScale3d(2.0), xform);
        EXPECT_EQ(attributes(kept), step.expected);
        EXPECT_EQ(attributes(fresh), step.expected);
        EXPECT_EQ(placementOf(kept), placementOf(fresh));
    }
    // A change the drawing does not see (made in place, as only a reader
    // of a file may) does not reach the kept definitions: they are not
    // read again while unchanged.
    AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(nr.stub()->object);
    def->setBuilding(true);
    def->setTextString(u"unbemerkt");
    def->setBuilding(false);
    const AcDbObjectId kept =
        TorvekInsertAligned(space, symbol, AcDbObjectId::kNull, at, AcGeScale3d(2.0), xform, nullptr, nullptr, &sources);
    const AcDbObjectId fresh = TorvekInsertAligned(space, symbol, AcDbObjectId::kNull, at, AcGeScale3d(2.0), xform);
    EXPECT_EQ(attributes(kept), (std::map<CString, CString>{{"NR", "2"}, {"DN", "DN15"}}));
    EXPECT_EQ(attributes(fresh), (std::map<CString, CString>{{"NR", "unbemerkt"}, {"DN", "DN15"}}));
    space->close();
    EXPECT_EQ(db->openObjectCount(), 0);
}

// A symbol inserted with kept definitions is the one inserted without
// them, bit for bit: placed, turned, mirrored, stood on another normal,
// with the chain's texts (a tag in other case, a constant one named) and
// without, by the block's id and by its name; each case twice through the
// same sources, the second time from what they kept.
TEST_F(TorvekInsertTest, ASymbolInsertedWithKeptDefinitionsIsTheOneInsertedWithout)
{
    ASSERT_FALSE(appendTurnedDefinition(symbol).isNull());
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_SYMBOLE", 7);
    RESBUFCLASS texts;
    texts.Add(2, "nr");
    texts.Add(1, "42");
    texts.Add(2, "TYP");
    texts.Add(1, "anders");
    struct Case {
        const char* name;
        AcGePoint3d at;
        double rotation;
        AcGeScale3d scale;
        AcGeVector3d normal;
        const resbuf* chain;
        bool byName;
        std::map<CString, CString> expected;
    } cases[] = {
        {"plain", AcGePoint3d(), 0.0, AcGeScale3d(1.0), AcGeVector3d::kZAxis, nullptr, false,
         {{"NR", "1"}, {"DN", "DN20"}}},
        {"turned and scaled", AcGePoint3d(100.25, -50.5, 0), 1.1, AcGeScale3d(2.5), AcGeVector3d::kZAxis, texts, false,
         {{"NR", "42"}, {"DN", "DN20"}}},
        {"mirrored", AcGePoint3d(7, 8, 0), M_PI / 2, AcGeScale3d(-0.7, 0.7, 0.7), AcGeVector3d::kZAxis, nullptr, false,
         {{"NR", "1"}, {"DN", "DN20"}}},
        {"another normal", AcGePoint3d(1, 2, 3), 0.4, AcGeScale3d(3.0), AcGeVector3d(1, 1, 1), texts, false,
         {{"NR", "42"}, {"DN", "DN20"}}},
        {"by name", AcGePoint3d(-5, 5, 0), 2.0, AcGeScale3d(1.5), AcGeVector3d::kZAxis, texts, true,
         {{"NR", "42"}, {"DN", "DN20"}}},
    };
    AttributeSources sources;
    auto insert = [&](const Case& c, AttributeSources* with) {
        return c.byName ? TorvekInsert(CString("H_701"), layer, c.at, c.rotation, c.scale, c.normal, ModelSpaceName(),
                                       c.chain, with)
                        : TorvekInsert(symbol, layer, c.at, c.rotation, c.scale, c.normal, ModelSpaceName(), c.chain,
                                       with);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId plain = insert(c, nullptr);
        ASSERT_FALSE(plain.isNull());
        const std::vector<uint64_t> expected = placementOf(plain);
        ASSERT_EQ(expected.size(), 10u + 3u + 2 * (13u + 3u)) << "the reference and its two attributes";
        EXPECT_EQ(attributes(plain), c.expected);
        for (int time = 0; time < 2; ++time) {
            const AcDbObjectId kept = insert(c, &sources);
            EXPECT_EQ(placementOf(kept), expected) << "time " << time;
            EXPECT_EQ(attributes(kept), c.expected) << "time " << time;
        }
    }
    EXPECT_EQ(db->openObjectCount(), 0);
}

// Within one run of kept definitions, a definition changed, appended or
// erased between two symbol inserts shows in the next reference, with the
// chain's text still set over the default.
TEST_F(TorvekInsertTest, ASymbolDefinitionChangedBetweenTwoInsertsShowsInTheNext)
{
    const AcDbObjectId nr = definitionTagged(symbol, u"NR");
    ASSERT_FALSE(nr.isNull());
    RESBUFCLASS texts;
    texts.Add(2, "DN");
    texts.Add(1, "DN25");
    AcDbObjectId dn;
    using Def = AcDbAttributeDefinition;
    const ChangeStep steps[] = {
        {"unchanged", [] {}, {{"NR", "1"}}},
        {"text", [&] { changed<Def>(nr, [](Def* d) { d->setTextString(u"7"); }); }, {{"NR", "7"}}},
        {"appended",
         [&] { dn = appendAcDbEntity(new Def(AcGePoint3d(0, -12, 0), u"DN15", u"DN", u"Nennweite"), symbol); },
         {{"NR", "7"}, {"DN", "DN25"}}},
        {"tag changed", [&] { changed<Def>(dn, [](Def* d) { d->setTag(u"WEITE"); }); },
         {{"NR", "7"}, {"WEITE", "DN15"}}},
        {"erased", [&] { changed<Def>(nr, [](Def* d) { d->erase(); }); }, {{"WEITE", "DN15"}}},
    };
    AttributeSources sources;
    const AcGePoint3d at(10.0, 20.0, 0.0);
    ASSERT_FALSE(TorvekInsert(symbol, AcDbObjectId::kNull, at, 0.5, AcGeScale3d(2.0), AcGeVector3d::kZAxis,
                              ModelSpaceName(), texts, &sources)
                     .isNull());
    for (const ChangeStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const AcDbObjectId kept = TorvekInsert(symbol, AcDbObjectId::kNull, at, 0.5, AcGeScale3d(2.0),
                                               AcGeVector3d::kZAxis, ModelSpaceName(), texts, &sources);
        const AcDbObjectId fresh = TorvekInsert(symbol, AcDbObjectId::kNull, at, 0.5, AcGeScale3d(2.0),
                                                AcGeVector3d::kZAxis, ModelSpaceName(), texts);
        EXPECT_EQ(attributes(kept), step.expected);
        EXPECT_EQ(attributes(fresh), step.expected);
        EXPECT_EQ(placementOf(kept), placementOf(fresh));
    }
    EXPECT_EQ(db->openObjectCount(), 0);
}
