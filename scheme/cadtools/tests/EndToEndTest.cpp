// A small scheme drawn as the drawing draws one: a valve and an outlet of
// the symbol library, a cold-water run from the valve, the outlet attached
// to it with a tee; traced, checked for open ends, saved and read back.
#include "scheme/cadtools/tests/CadtoolsFixture.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/tvkLayerUtil.h"

namespace {

using EndToEnd = CadtoolsFixture;

// Tag, text and position of each attribute of a block reference.
std::vector<std::tuple<CString, CString, AcGePoint3d>> Attributes(AcDbObjectId ref)
{
    // The result serves as a snapshot to compare before saving and after reading back. Order
    // counts, since vectors are compared element by element.
    std::vector<std::tuple<CString, CString, AcGePoint3d>> out;
    AcDbBlockReference* r = nullptr;
    if (acdbOpenObject(r, ref, AcDb::kForRead) != Acad::eOk) return out;
    // The caller owns the iterator that attributeIterator() returns; the unique_ptr deletes it.
    std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
    for (; !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        // An attribute that does not open, such as an erased one, is skipped and leaves no gap in
        // the list.
        if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        // The strings are copied into CString before the close, because the Const functions return
        // pointers into the open attribute.
        out.emplace_back(CString(a->tagConst()), CString(a->textStringConst()), a->position());
        a->close();
    }
    r->close();
    return out;
}

// A section needs nothing but its first curve to be traced; TraceSection collects the rest in
// RunTime.Curves. The ids are converted on the way in and out because sections keep record ids.
std::vector<AcDbObjectId> Trace(CPipeConnector& pc, AcDbObjectId first)
{
    SG::tSection section;
    section.RunTime.FirstCurve = ToRecordId(first);
    // ASSERT_TRUE is not possible here, as it needs a function returning void; after a failure the
    // list is still returned.
    EXPECT_TRUE(pc.TraceSection(section));
    std::vector<AcDbObjectId> out;
    for (INT_PTR i = 0; i < section.RunTime.Curves.GetSize(); ++i)
        out.push_back(FromRecordId(section.RunTime.Curves[i]));
    return out;
}

// The stages depend on each other: symbols first, then the run, the branch with its tee, the
// traces, and last the round trip through DXF, which compares with what the earlier stages drew.
TEST_F(EndToEnd, AttachConnectTraceSaveAndReadBack)
{
    setDrawingType(1);
    // The variables are stored in the drawing before anything is drawn, because the tee takes its
    // size from them.
    TORVEKVARS vars;
    ASSERT_GT(vars.make_set(CString(u"ZEICHNUNGSEINHEIT"), 1.0, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITSCALE"), 20.0, kVarSaveDrawing), 0);
    fittings();
    const double symbolFactor = 25.0;
    const AcDbObjectId valve = insert(libraryBlock(u"S_VALVE"), {0, 0, 0}, symbolFactor);
    const AcDbObjectId outlet = insert(libraryBlock(u"S_461"), {600, 300, 0}, symbolFactor);
    pc.AttachSymbolsToPipes();

    ConnTypes::tAttrData p2;
    ASSERT_TRUE(pc.FindConnectionPointByTag(valve, u"P2", p2));
    // The block is inserted with the factor 25, so P2 at 78.125 lies 3.125 from the block's
    // origin. The run starts at exactly this position and is thereby joined to the valve.
    EXPECT_EQ(p2.Position, AcGePoint3d(78.125, 0, 0));
    const AcDbObjectId coldWater = tvkLayerUtil::getLayerId("S_ZEICHNEN_TWK", 3);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(78.125, 0));
    // The run goes 20 beyond the outlet's x = 600. That is the length of the tee's leg at this
    // scale, so P3 falls on the end of the run and no piece of pipe remains after it.
    pl->addVertexAt(1, AcGePoint2d(620, 0));
    pl->setLayer(coldWater);
    const AcDbObjectId run = InsertEntity(pl);

    CArrayEx<ConnTypes::tAttrData> kw;
    ASSERT_EQ(pc.GetConnectionPoints(outlet, 8, FALSE, kw), 1);
    AcDbObjectId branch;
    pc.ConnectSymbol(branch, kw[0], run, nullptr, &coldWater);
    ASSERT_FALSE(branch.isNull());
    // The tee is not returned by ConnectSymbol but left in a global, which is copied at once so
    // that later connections cannot change it under the test.
    const AcDbObjectId tee = g_LastTee;
    ASSERT_EQ(getBlockname(tee), "FIT_TF");
    AcDbBlockReference* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, tee, AcDb::kForRead), Acad::eOk);
    // The outlet stands at (600, 300) and the run lies on y = 0, so the tee sits at the foot of
    // the perpendicular.
    EXPECT_EQ(t->position(), AcGePoint3d(600, 0, 0));
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    t->blockTransform().getCoordSystem(origin, x, y, z);
    // The axis is normalised because the block transform also contains the scale; only the
    // direction towards the outlet matters.
    EXPECT_TRUE(y.normal().isEqualTo(AcGeVector3d::kYAxis)) << "the tee's own y axis up";
    t->close();
    // The tee gets its marker ("FITSTATE" is not declared: on).
    AcDbObjectIdArray markers;
    CollectObjectsOfClass(markers, AcDbCircle::desc());
    ASSERT_EQ(markers.length(), 1);
    AcDbCircle* marker = nullptr;
    ASSERT_EQ(acdbOpenObject(marker, markers[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(marker->center(), AcGePoint3d(600, 0, 0));
    // The radius equals the FITSCALE of 20 set at the start.
    EXPECT_DOUBLE_EQ(marker->radius(), 20.0);
    marker->close();
    int markerIndex = -1;
    EXPECT_TRUE(vars.get(CString(u"Marker"), markerIndex, kVarSaveObject, markers[0]));
    ConnTypes::tAttrData teeP2;
    ConnTypes::tAttrData teeP3;
    ASSERT_TRUE(pc.FindConnectionPointByTag(tee, u"P2", teeP2));
    ASSERT_TRUE(pc.FindConnectionPointByTag(tee, u"P3", teeP3));
    EXPECT_TRUE(teeP3.Position.isEqualTo(AcGePoint3d(620, 0, 0))) << "P3 on the run's end";
    const auto branchVertices = vertices(branch);
    ASSERT_EQ(branchVertices.size(), 2u);
    EXPECT_EQ(branchVertices.front(), AcGePoint3d(600, 300, 0));
    // The branch stops at the outlet of the tee, short of the run's axis, so that the pipe does
    // not run through the fitting.
    EXPECT_TRUE(branchVertices.back().isEqualTo(teeP2.Position)) << "ends at the tee's P2";

    // The count is taken before the second attempt, so that anything left behind by a refused
    // connection would be noticed, even with a null result.
    const int entities = entityCount(db->modelSpaceId());
    AcDbObjectId again;
    pc.ConnectAlongPipes(again, valve, outlet, 8, -150, &coldWater);
    EXPECT_TRUE(again.isNull()) << "the outlet's point is used";
    EXPECT_EQ(entityCount(db->modelSpaceId()), entities);

    // The index is built after the tee and the branch have been drawn, and again after the reading
    // back, before lines are traced or searched.
    pc.BuildPointIndex();
    EXPECT_EQ(Trace(pc, run), (std::vector<AcDbObjectId>{run})) << "passes the valve, ends at the tee";
    EXPECT_EQ(Trace(pc, branch), (std::vector<AcDbObjectId>{branch}));
    AcDbObjectIdArray layers;
    layers.append(coldWater);
    AcGePoint3dArray open;
    pc.FindOpenLineEnds(layers, open);
    EXPECT_EQ(open.length(), 0) << "the tee's marker adds no open end";

    // Saved where the audit reads it, and back through our reader.
    const auto before = std::vector{Attributes(valve), Attributes(outlet), Attributes(tee)};
    // Object ids belong to one database in memory, while handles are written to the file. They are
    // the only way to find the same five entities again.
    const AcDbHandle handles[] = {valve.handle(), outlet.handle(), tee.handle(), run.handle(), branch.handle()};
    const auto runBefore = vertices(run);
    const auto branchBefore = vertices(branch);
    const CString file = auditPath("cadtools_scheme.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
    // The expected line reads: no audit errors, the three block references by name, two polylines
    // (run and branch), and the one marker with its radius.
    EXPECT_EQ(ezdxf(file, R"(
doc = ezdxf.readfile(path)
msp = doc.modelspace()
print(len(doc.audit().errors), sorted(i.dxf.name for i in msp.query('INSERT')), len(msp.query('LWPOLYLINE')),
      [c.dxf.radius for c in msp.query('CIRCLE')])
)"),
              "0 ['FIT_TF', 'S_461', 'S_VALVE'] 2 [20.0]");
    // dxfIn needs an empty database, hence false for the default drawing; true keeps it free of a
    // document.
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(back->dxfIn(file.GetString()), Acad::eOk) << back->lastDxfError();
    // The working database is switched first, because the assignment below destroys the old one,
    // and no call may find it as the current database after that.
    acdbHostApplicationServices()->setWorkingDatabase(back.get());
    db = std::move(back);
    AcDbObjectId ids[5];
    // The index follows the order of handles: valve, outlet, tee, run, branch. The ids from before
    // the reload must not be used any more.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(db->getAcDbObjectId(ids[i], false, handles[i]), Acad::eOk) << i;
    EXPECT_EQ((std::vector{Attributes(ids[0]), Attributes(ids[1]), Attributes(ids[2])}), before);
    EXPECT_EQ(vertices(ids[3]), runBefore);
    EXPECT_EQ(vertices(ids[4]), branchBefore);
    pc.AttachSymbolsToPipes();
    pc.BuildPointIndex();
    AcDbObjectIdArray layersBack;
    // The layer id is looked up again by name, since coldWater belongs to the destroyed database.
    layersBack.append(tvkLayerUtil::getLayerId("S_ZEICHNEN_TWK", 3));
    open.setLogicalLength(0);
    pc.FindOpenLineEnds(layersBack, open);
    EXPECT_EQ(open.length(), 0) << "nothing open in the drawing read back";
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
