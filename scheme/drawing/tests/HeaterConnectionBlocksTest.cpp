// Blocks read for their connections once exploded: a heater connection by
// its attribute definitions or, without any, by its vertical lines on the
// net's medium layers; the gas meter's two connections; the main shut-off's.
#include "scheme/drawing/tests/ChainDrawingFixture.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/model3d/FrameworkHelpers.h"

namespace {

// A null Layer means that Define sets no layer on the line, which marks it as a line that is not
// on a medium layer.
struct Part {
    AcGePoint3d A, B;
    AcDbObjectId Layer;
};

class HeaterConnectionBlocks : public ChainDrawingTest {
protected:
    void SetUp() override
    {
        ChainDrawingTest::SetUp();
        // The test bodies ask FrameworkHelpers for the VL and RL layers, so the layer framework is
        // set up here, after the base fixture.
        CSgDrawing::InitLayerFramework();
    }

    // A block of lines, attribute definitions and nested references.
    AcDbObjectId Define(const char16_t* name, const std::vector<Part>& lines, const std::vector<Conn>& defs,
                        const std::vector<std::pair<AcDbObjectId, AcGePoint3d>>& nested = {})
    {
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        // The id returned here is the owner of everything appended below. Parts go in as lines,
        // then definitions, then nested references, and the main shut-off test relies on that
        // order.
        const AcDbObjectId id = InsertBlockDef(block);
        for (const Part& p : lines) {
            auto* line = new AcDbLine(p.A, p.B);
            if (!p.Layer.isNull()) line->setLayer(p.Layer);
            appendAcDbEntity(line, id);
        }
        // The tag serves as the prompt too; the readers tell the connections apart by the tag and
        // the position.
        for (const Conn& c : defs) appendAcDbEntity(new AcDbAttributeDefinition(c.At, u"", c.Tag, c.Tag), id);
        // The pair holds the block first and the position second, while the reference's
        // constructor takes the position first.
        for (const auto& n : nested) appendAcDbEntity(new AcDbBlockReference(n.second, n.first), id);
        return id;
    }
    // Inserted unrotated at unit scale, a block point p lands at origin + p: (0, -100) becomes
    // (1000, 1900).
    AcDbObjectId Insert(const AcDbObjectId& block) { return TorvekInsert(block, AcDbObjectId::kNull, origin, 0.0, AcGeScale3d(1.0)); }

    static bool LineRuns(const AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b)
    {
        AcDbLine* line = nullptr;
        // A null id, or an entity that is no line, does not open as AcDbLine. An empty slot
        // therefore fails the expectation instead of being dereferenced.
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
        // The end points are copied into the segment before the close, as the line must not be
        // used afterwards.
        const tLineSeg seg(line->startPoint(), line->endPoint());
        line->close();
        return Joins(seg, a, b);
    }

    // Away from zero, so that a point left in block coordinates or at the world origin cannot pass
    // for a transformed one.
    const AcGePoint3d origin{1000, 2000, 0};
};

} // namespace

TEST_F(HeaterConnectionBlocks, DefinitionsAloneGiveTheSlotsWhenTheBlockHasThem)
{
    const AcDbObjectId vl = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"VL", TRUE);
    const AcDbObjectId rl = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"RL", TRUE);
    // The only definition, VL, sits on the lower end of the VL line. The RL line at x = 50 has the
    // right layer but no definition, so it shows whether layers are still consulted.
    const AcDbObjectId block = Define(u"HC_DEF",
                                      {{AcGePoint3d(0, 0, 0), AcGePoint3d(0, -100, 0), vl},
                                       {AcGePoint3d(50, 0, 0), AcGePoint3d(50, -100, 0), rl}},
                                      {{u"VL", AcGePoint3d(0, -100, 0)}});
    const AcDbObjectId ref = Insert(block);
    SgDraw::tHeaterConn data;
    AcDbObjectId entity;
    ASSERT_TRUE(drawing.ReadHeaterConnection(ref, data, entity));
    // Lines and Points are indexed by slot, not by medium number: GetSlot(1) is the flow's index
    // and GetSlot(2) the return's.
    const int flow = SgDraw::tHeaterConn::GetSlot(1);
    EXPECT_TRUE(LineRuns(data.Lines[flow], origin, origin + AcGeVector3d(0, -100, 0)));
    EXPECT_TRUE(data.Points[flow].isEqualTo(origin + AcGeVector3d(0, -100, 0)));
    // The return line on its layer is not looked at.
    EXPECT_TRUE(data.Lines[SgDraw::tHeaterConn::GetSlot(2)].isNull());
    // The two lines stay as parts; the definition is gone.
    EXPECT_EQ(data.Entities.GetSize(), 2);
    EXPECT_TRUE(entity.isNull());
}

TEST_F(HeaterConnectionBlocks, WithoutDefinitionsALaterBottomLineReplacesTheFirstOnlyWhereOneLineMeetsItsEnd)
{
    const AcDbObjectId vl = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"VL", TRUE);
    ASSERT_FALSE(vl.isNull());
    const int flow = SgDraw::tHeaterConn::GetSlot(1);
    // In the first round only the later line itself ends at (20, -100), so it replaces the first
    // and x is 20. In the second round a fourth line starts at that point as well, and the first
    // line at x = 0 is kept.
    for (const bool met : {false, true}) {
        // The top at 50 ends neither line; both end at the bottom, -100.
        std::vector<Part> lines = {{AcGePoint3d(-20, 50, 0), AcGePoint3d(40, 50, 0), {}},
                                   {AcGePoint3d(0, 0, 0), AcGePoint3d(0, -100, 0), vl},
                                   {AcGePoint3d(20, 0, 0), AcGePoint3d(20, -100, 0), vl}};
        if (met) lines.push_back({AcGePoint3d(20, -100, 0), AcGePoint3d(40, -100, 0), {}});
        // Both rounds define their block in the same database, so each needs a name of its own.
        const AcDbObjectId ref = Insert(Define(met ? u"HC_MET" : u"HC_FREE", lines, {}));
        SgDraw::tHeaterConn data;
        AcDbObjectId entity;
        ASSERT_TRUE(drawing.ReadHeaterConnection(ref, data, entity));
        const double x = met ? 0.0 : 20.0;
        EXPECT_TRUE(data.Points[flow].isEqualTo(origin + AcGeVector3d(x, -100, 0))) << met << " " << data.Points[flow].x << "," << data.Points[flow].y;
        EXPECT_TRUE(LineRuns(data.Lines[flow], origin + AcGeVector3d(x, 0, 0), origin + AcGeVector3d(x, -100, 0))) << met;
        // Both medium lines lie on the VL layer, so nothing may reach the return's slot.
        EXPECT_TRUE(data.Lines[SgDraw::tHeaterConn::GetSlot(2)].isNull());
    }

    // A block with neither definitions nor medium lines: TRUE, empty slots.
    SgDraw::tHeaterConn empty;
    AcDbObjectId entity;
    // The line is vertical but on no medium layer: direction alone does not make it a connection.
    ASSERT_TRUE(drawing.ReadHeaterConnection(Insert(Define(u"HC_NONE", {{AcGePoint3d(0, 0, 0), AcGePoint3d(0, 9, 0), {}}}, {})),
                                             empty, entity));
    for (const AcDbObjectId& line : empty.Lines) EXPECT_TRUE(line.isNull());
    // Nothing to explode: FALSE.
    EXPECT_FALSE(drawing.ReadHeaterConnection(AcDbObjectId::kNull, empty, entity));
}

TEST_F(HeaterConnectionBlocks, TheGasMetersConnectionsComeFromItsDefinitionsOrStayAtTheOrigin)
{
    const AcDbObjectId gze = ConnBlock(u"G_GZE", {});
    const AcDbObjectId withDefs =
        Define(u"GM_DEF", {}, {{u"P1", AcGePoint3d(-10, 0, 0)}, {u"P3", AcGePoint3d(10, 0, 0)}}, {{gze, AcGePoint3d(0, 0, 0)}});
    SgDraw::tArmature armature;
    AcDbObjectId meter;
    ASSERT_TRUE(drawing.ExplodeGasMeter(Insert(withDefs), armature, meter));
    // The result is dereferenced directly, so this relies on ExplodeGasMeter having entered medium
    // 8192 in the armature.
    SgDraw::tArmature::tMedium& r = *armature.GetMedium(8192, FALSE);
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(r);
    ASSERT_EQ(conns.GetCount(), 2);
    // P1 at (-10, 0) in the block becomes (990, 2000), and P3 becomes (1010, 2000).
    EXPECT_TRUE(conns[0].Position.isEqualTo(origin + AcGeVector3d(-10, 0, 0)));
    EXPECT_TRUE(conns[1].Position.isEqualTo(origin + AcGeVector3d(10, 0, 0)));   // "P3" is the second
    EXPECT_FALSE(meter.isNull());
    // The nested reference survives the explosion as the meter, and the medium's entry must name
    // the same entity.
    EXPECT_EQ(r.Block, meter);
    EXPECT_EQ(getBlockname(meter), CString(u"G_GZE"));

    // No definitions and no valve part: the meter's points alone.
    SgDraw::tArmature bare;
    AcDbObjectId bareMeter;
    ASSERT_TRUE(drawing.ExplodeGasMeter(Insert(Define(u"GM_BARE", {}, {}, {{gze, AcGePoint3d(0, 0, 0)}})), bare, bareMeter));
    SG::AttrConnList& bareConns = SgDraw::ConnectionsOf(*bare.GetMedium(8192, FALSE));
    // The count stays 2 without definitions, but no position is filled in: the first one remains
    // at (0, 0, 0), not at the insertion point (1000, 2000).
    ASSERT_EQ(bareConns.GetCount(), 2);
    EXPECT_TRUE(bareConns[0].Position.isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_FALSE(drawing.ExplodeGasMeter(AcDbObjectId::kNull, bare, bareMeter));
}

TEST_F(HeaterConnectionBlocks, TheMainShutOffGetsAConnectionPerDefinitionAndItsValvePart)
{
    const AcDbObjectId hae = ConnBlock(u"G_HAE", {});
    const AcDbObjectId block =
        Define(u"X_HAE_TEST", {}, {{u"G_1", AcGePoint3d(-20, 0, 0)}, {u"G_2", AcGePoint3d(20, 0, 0)}}, {{hae, AcGePoint3d(0, 0, 0)}});
    SgDraw::tArmature armature;
    AcDbObjectId valve;
    ASSERT_TRUE(drawing.ExplodeMainShutOff(Insert(block), armature, valve));
    SG::AttrConnList& conns = SgDraw::ConnectionsOf(*armature.GetMedium(8192, FALSE));
    // Here the count comes from the block, one connection for each of its two definitions.
    ASSERT_EQ(conns.GetCount(), 2);
    // Read from the last part to the first.
    EXPECT_TRUE(conns[0].Position.isEqualTo(origin + AcGeVector3d(20, 0, 0)));
    // G_1 was appended before G_2, so reading backwards gives G_2 at (1020, 2000) first and G_1 at
    // (980, 2000) second.
    EXPECT_TRUE(conns[1].Position.isEqualTo(origin + AcGeVector3d(-20, 0, 0)));
    EXPECT_EQ(getBlockname(valve), CString(u"G_HAE"));
    // Only the nested valve remains in the list; the two definitions are consumed as connections.
    EXPECT_EQ(armature.Entities.GetSize(), 1);
}
