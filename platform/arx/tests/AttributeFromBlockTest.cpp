// An attribute made from its block's definition: what it takes over, and
// how it takes a text or tag that a file gave a NUL character ("^@").
#include "ArxTestSupport.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"
#include "platform/arx/base/AcGeMatrix3d.h"
#include "platform/arx/base/AcGePlane.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class AttributeFromBlock : public ArxDbTest {};

// The first attribute definition of model space.
const AcDbAttributeDefinition* firstDefinition(AcDbDatabase& db)
{
    for (AcDbStub* e : static_cast<AcDbBlockTableRecord*>(db.modelSpaceId().stub()->object)->entities())
        if (e->object && !e->erased)
            if (auto* def = AcDbAttributeDefinition::cast(e->object)) return def;
    return nullptr;
}

// A drawing whose model space holds one attribute definition of that text
// and tag, as a file gives them.
std::string definitionDxf(const std::string& text, const std::string& tag)
{
    return "  0\nSECTION\n  2\nENTITIES\n  0\nATTDEF\n  5\n40\n100\nAcDbEntity\n  8\n0\n"
           "100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n0.25\n  1\n" +
           text + "\n100\nAcDbAttributeDefinition\n  3\n\n  2\n" + tag + "\n 70\n0\n  0\nENDSEC\n  0\nEOF\n";
}

} // namespace

TEST_F(AttributeFromBlock, TakesTheDefinitionsTextTagSwitchesAndProperties)
{
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 2, 0), u"DN20 Vorlauf", u"NENNWEITE", u"Nennweite");
    def->setHeight(2.5);
    def->setWidthFactor(0.8);
    def->setOblique(0.1);
    def->setThickness(1.5);
    def->setHorizontalMode(AcDb::kTextCenter);
    def->setVerticalMode(AcDb::kTextTop);
    def->setAlignmentPoint(AcGePoint3d(3, 2, 0));
    def->setInvisible(true);
    def->setPreset(true);
    def->setFieldLength(12);
    // On a layer, so that its own properties are kept when it is added.
    def->setLayer(db->layerZero());
    def->setColorIndex(3);
    def->setLinetypeScale(2.0);
    def->setLineWeight(AcDb::kLnWt035);
    const AcDbObjectId defId = append(def);
    AcDbAttributeDefinition* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, defId, AcDb::kForRead), Acad::eOk);
    AcDbAttribute attribute;
    ASSERT_EQ(attribute.setAttributeFromBlock(open, AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    EXPECT_EQ(std::u16string(attribute.textStringConst()), u"DN20 Vorlauf");
    EXPECT_EQ(std::u16string(attribute.tagConst()), u"NENNWEITE");
    EXPECT_TRUE(attribute.isInvisible());
    EXPECT_TRUE(attribute.isPreset());
    EXPECT_FALSE(attribute.isConstant());
    EXPECT_FALSE(attribute.isVerifiable());
    EXPECT_EQ(attribute.fieldLength(), 12);
    EXPECT_EQ(attribute.position(), AcGePoint3d(11, 2, 0));
    EXPECT_EQ(attribute.alignmentPoint(), AcGePoint3d(13, 2, 0));
    EXPECT_EQ(attribute.height(), 2.5);
    EXPECT_EQ(attribute.widthFactor(), 0.8);
    EXPECT_EQ(attribute.oblique(), 0.1);
    EXPECT_EQ(attribute.thickness(), 1.5);
    EXPECT_EQ(attribute.horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(attribute.verticalMode(), AcDb::kTextTop);
    EXPECT_EQ(attribute.layerId(), open->layerId());
    EXPECT_EQ(attribute.colorIndex(), 3);
    EXPECT_EQ(attribute.linetypeScale(), 2.0);
    EXPECT_EQ(attribute.lineWeight(), AcDb::kLnWt035);
    open->close();
}

// A text or tag read with a NUL character is taken as far as it reads as
// a string, as it always was: the attribute written out holds no more.
TEST_F(AttributeFromBlock, ATextOrTagWithANulIsTakenUpToIt)
{
    struct Case {
        const char* text;
        const char* tag;
        std::u16string attributeText, attributeTag;
        const char* written; // the attribute's text and tag groups in the file
    } cases[] = {
        {"ab^@cd", "NR", u"ab", u"NR", "  1\nab\n"},
        {"^@", "NR", u"", u"NR", "  1\n\n"},
        {"Vorlauf", "T^@X", u"Vorlauf", u"T", "  2\nT\n"},
        {"lang genug fuer eigenen Speicher^@Rest", "NR", u"lang genug fuer eigenen Speicher", u"NR",
         "  1\nlang genug fuer eigenen Speicher\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string dxf = definitionDxf(c.text, c.tag);
        AcDbDatabase read;
        DxfReadReport report;
        ASSERT_EQ(dxfReadFromString(read, dxf, report), Acad::eOk) << report.error;
        const AcDbAttributeDefinition* def = firstDefinition(read);
        ASSERT_NE(def, nullptr);
        const AcDbObjectId refId = appendClosed(read, new AcDbBlockReference(AcGePoint3d(), read.modelSpaceId()));
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
        auto* attribute = new AcDbAttribute;
        ASSERT_EQ(attribute->setAttributeFromBlock(def, AcGeMatrix3d::kIdentity), Acad::eOk);
        EXPECT_EQ(std::u16string(attribute->textStringConst()), c.attributeText);
        EXPECT_EQ(std::u16string(attribute->tagConst()), c.attributeTag);
        ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
        attribute->close();
        ref->close();
        const std::string written = dxfWriteToString(read);
        const size_t at = written.find("\nATTRIB\n");
        ASSERT_NE(at, std::string::npos);
        const std::string attrib = written.substr(at, written.find("\n  0\n", at) - at);
        EXPECT_NE(attrib.find(c.written), std::string::npos) << attrib;
        EXPECT_EQ(attrib.find("^@"), std::string::npos) << attrib;
    }
}

namespace {

// Every field an attribute takes from its definition and its placement,
// numbers as bits (a zero's sign counts), strings and ids as they are.
struct TakenFields {
    std::vector<uint64_t> numbers;
    std::u16string text, tag;
    AcDbObjectId style, layer, linetype;
    AcCmColor color;

    bool operator==(const TakenFields&) const = default;
};

TakenFields takenFields(const AcDbAttribute& a)
{
    TakenFields f;
    auto add = [&](double v) { f.numbers.push_back(std::bit_cast<uint64_t>(v)); };
    for (const AcGePoint3d& p : {a.position(), a.alignmentPoint()}) add(p.x), add(p.y), add(p.z);
    add(a.normal().x), add(a.normal().y), add(a.normal().z);
    add(a.height()), add(a.widthFactor()), add(a.rotation()), add(a.oblique()), add(a.thickness());
    add(a.linetypeScale());
    for (const int v : {int(a.horizontalMode()), int(a.verticalMode()), int(a.isInvisible()), int(a.isConstant()),
                        int(a.isVerifiable()), int(a.isPreset()), int(a.fieldLength()), int(a.lineWeight()),
                        int(a.visibility()), int(a.isMirroredInX()), int(a.isMirroredInY())})
        f.numbers.push_back(static_cast<uint64_t>(v));
    f.text = a.textStringConst();
    f.tag = a.tagConst();
    f.style = a.textStyle();
    f.layer = a.layerId();
    f.linetype = a.linetypeId();
    f.color = a.color();
    return f;
}

} // namespace

// A fittings pass prepares an attribute from each definition once and
// copies it for every reference: the copy, placed, has the bits of the
// attribute made from the definition itself, for definitions of every
// kind (switches, properties, a text or tag cut at a NUL, a turned plane)
// and placements that turn, mirror or are refused.
TEST_F(AttributeFromBlock, APreparedAttributeGivesWhatTheDefinitionItselfGives)
{
    std::vector<AcDbAttributeDefinition*> defs;
    auto* full = new AcDbAttributeDefinition(AcGePoint3d(1, 2, -0.0), u"DN20 Vorlauf lang genug", u"NENNWEITE",
                                             u"Nennweite");
    full->setHeight(2.5);
    full->setWidthFactor(0.8);
    full->setRotation(0.3);
    full->setOblique(0.1);
    full->setThickness(1.5);
    full->setHorizontalMode(AcDb::kTextCenter);
    full->setVerticalMode(AcDb::kTextTop);
    full->setAlignmentPoint(AcGePoint3d(3, 2, 0));
    full->setInvisible(true);
    full->setVerifiable(true);
    full->setPreset(true);
    full->setFieldLength(12);
    full->setLayer(db->layerZero());
    full->setColorIndex(3);
    full->setLinetypeScale(2.0);
    full->setLineWeight(AcDb::kLnWt035);
    full->setVisibility(AcDb::kInvisible);
    defs.push_back(full);
    auto* turned = new AcDbAttributeDefinition(AcGePoint3d(-4, 0.5, 3), u"", u"T", u"");
    turned->setNormal(AcGeVector3d(0.0, -1.0, 0.0));
    turned->setRotation(-2.0);
    turned->mirroredInX(true);
    defs.push_back(turned);
    std::vector<AcDbObjectId> ids;
    for (AcDbAttributeDefinition* def : defs) ids.push_back(append(def));
    // A text and a tag cut at a NUL, as a file can give them.
    {
        const std::string dxf = definitionDxf("ab^@cd lang genug", "NR^@X");
        AcDbDatabase read;
        DxfReadReport report;
        ASSERT_EQ(dxfReadFromString(read, dxf, report), Acad::eOk) << report.error;
        const AcDbAttributeDefinition* cut = firstDefinition(read);
        ASSERT_NE(cut, nullptr);
        AcDbAttribute fromDef, prepared;
        ArxTextFrames frames;
        ASSERT_EQ(fromDef.setAttributeFromBlock(cut, AcGeMatrix3d::kIdentity, frames.under(AcGeMatrix3d::kIdentity)),
                  Acad::eOk);
        ASSERT_EQ(prepared.takeFromDefinition(cut), Acad::eOk);
        AcDbAttribute fromPrepared(AcDbAttribute::FromPrepared{prepared});
        ASSERT_EQ(fromPrepared.transformBy(AcGeMatrix3d::kIdentity, frames.under(AcGeMatrix3d::kIdentity)),
                  Acad::eOk);
        EXPECT_EQ(std::u16string(fromPrepared.textStringConst()), u"ab");
        EXPECT_EQ(std::u16string(fromPrepared.tagConst()), u"NR");
        EXPECT_TRUE(takenFields(fromPrepared) == takenFields(fromDef)) << "a text cut at a NUL";
    }
    const AcGePoint3d at(1234.5, -678.25, 0.0);
    const AcGeMatrix3d placements[] = {
        AcGeMatrix3d::kIdentity,
        AcGeMatrix3d::rotation(M_PI / 4, AcGeVector3d::kZAxis, at) * AcGeMatrix3d::scaling(20.0, at),
        AcGeMatrix3d().setToMirroring(AcGePlane(at, AcGeVector3d::kXAxis)),
        AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 1, 1), at),
        AcGeMatrix3d::scaling(0.0, at), // refused: the attribute stays where the definition put it
    };
    ArxTextFrames frames, preparedFrames;
    for (const AcDbObjectId id : ids) {
        AcDbAttributeDefinition* def = nullptr;
        ASSERT_EQ(acdbOpenObject(def, id, AcDb::kForRead), Acad::eOk);
        AcDbAttribute prepared;
        ASSERT_EQ(prepared.takeFromDefinition(def), Acad::eOk);
        for (int p = 0; p < int(std::size(placements)); ++p) {
            SCOPED_TRACE(testing::Message() << "definition " << id.handle().value() << " under placement " << p);
            AcDbAttribute fromDef;
            const Acad::ErrorStatus expected =
                fromDef.setAttributeFromBlock(def, placements[p], frames.under(placements[p]));
            AcDbAttribute fromPrepared(AcDbAttribute::FromPrepared{prepared});
            EXPECT_EQ(fromPrepared.transformBy(placements[p], preparedFrames.under(placements[p])), expected);
            EXPECT_TRUE(takenFields(fromPrepared) == takenFields(fromDef));
            EXPECT_EQ(takenFields(fromPrepared).numbers.size(), 6u + 3u + 6u + 11u);
        }
        def->close();
    }
}
