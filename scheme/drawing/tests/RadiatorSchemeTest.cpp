// A heating scheme with radiators drawn headless: the radiators as blocks
// built from their records, the fittings the pass inserts where the pipes
// meet, and the markers over the tees.
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/DrawingFixture.h"

#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/EntityLinks.h"
#include "scheme/cadtools/RadiatorDrawing.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/tests/TestNetObjects.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netobjects/tests/TestDrawingCad.h"
#include "scheme/model/module/RadiatorDefaults.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCircle.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"

#include "platform/arx/base/AcGeLineSeg3d.h"

#include <cmath>
#include <map>

// The editor's start and stop, declared as the drawing's end-to-end test
// does (the drawing's tests include nothing of the editor).
void RegisterSchemeEditor();
void UnregisterSchemeEditor();

namespace {

class RadiatorScheme : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        RegisterSchemeEditor();
        CSgDrawing::InitLayerFramework();
        SchemeUiVars::RegisterApplicationNames();
    }
    void TearDown() override
    {
        UnregisterSchemeEditor();
        DrawingFixture::TearDown();
    }
    SG::tSymbol& Radiator(int storey, int side)
    {
        SG::tSymbol& s = Put(storey, 0, side, 0, u"Radiator1");
        CString connectionSet;
        ReadRadiatorDefaults(s.GetRadiatorData(), connectionSet);
        return s;
    }
};

struct Fitting {
    CString Name;
    AcGePoint3d At;
    AcDbObjectId Id;
};

std::vector<Fitting> Fittings()
{
    std::vector<Fitting> out;
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbBlockReference::desc());
    for (int i = 0; i < ids.length(); ++i) {
        AcDbBlockReference* r = nullptr;
        if (acdbOpenObject(r, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString name = getBlockname(r);
        if (name.Left(4) == u"FIT_") out.push_back({name, r->position(), ids[i]});
        r->close();
    }
    return out;
}

std::map<CString, AcGePoint3d> AttributePositions(const AcDbObjectId& ref)
{
    std::map<CString, AcGePoint3d> out;
    AcDbBlockReference* r = nullptr;
    if (acdbOpenObject(r, ref, AcDb::kForRead) != Acad::eOk) return out;
    std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
    for (; !it->done(); it->step()) {
        AcDbAttribute* a = nullptr;
        if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        out[CString(a->tagConst())] = a->position();
        a->close();
    }
    r->close();
    return out;
}

TEST_F(RadiatorScheme, RadiatorsAndFittingsOfADrawnScheme)
{
    // Storey 1 joins the riser from both sides, storey 2 from one side with
    // the riser running on to storey 3 (with storey 2 the topmost, its
    // radiator's pipes would turn off the riser's top end in bends and the
    // scheme would have no tee).
    Scheme(SG::eNetHeating, 4, 1);
    doc.filer.Settings.StrangConnMode = 2;
    Put(0, 0, 0, 0, u"X_KESSELKomponente_V");
    Radiator(1, 0);
    Radiator(1, 1);
    Radiator(2, 1);
    Radiator(3, 1);
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));

    const CString heizkp = FrameworkHelpers::GetLayerNameFor(u"H", u"HEIZKP", u"$OHNE$", FALSE);
    int radiators = 0;
    for (const auto& [storey, side] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 1}}) {
        SG::tSymbol& s = At(storey, 0, side, 0);
        const AcDbObjectId drawn = SgDraw::DrawnEntity(s);
        ASSERT_FALSE(drawn.isNull()) << storey << " " << side;
        ++radiators;
        EXPECT_EQ(getBlockname(drawn), u"V_HK_0500_1000_100_HGU");
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, drawn, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d at = r->position();
        EXPECT_EQ(tvkLayerUtil::getLayername(r->layerId()).Find(u"HEIZKP") >= 0, true) << heizkp.ToUtf8();
        r->close();
        EXPECT_DOUBLE_EQ(at.y, doc.zeq.Storeys[static_cast<size_t>(storey)].RunTime.FloorLevel + 100.0)
            << "raised by the floor distance";
        const auto attributes = AttributePositions(drawn);
        ASSERT_EQ(attributes.count(CString(u"VL_____K")), 1u);
        EXPECT_TRUE(attributes.at(CString(u"VL_____K")).isEqualTo(at + AcGeVector3d(600, 460, 0)));
        EXPECT_TRUE(attributes.at(CString(u"RL_____K")).isEqualTo(at + AcGeVector3d(570, 40, 0)));
    }
    EXPECT_EQ(radiators, 4);

    // The validation marks every open pipe end on "Report": none here.
    AcDbObjectIdArray all;
    CollectObjectsByFilter(all, nullptr);
    int reported = 0;
    for (int i = 0; i < all.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, all[i], AcDb::kForRead) != Acad::eOk) continue;
        reported += tvkLayerUtil::getLayername(e->layerId()).CompareNoCase(CString(u"Report")) == 0 ? 1 : 0;
        e->close();
    }
    EXPECT_EQ(reported, 0) << "no error markers";

    // Every fitting's legs end on line ends; no two line ends of a layer
    // meet unaligned without a fitting.
    const std::vector<Fitting> fittings = Fittings();
    std::map<CString, int> kinds;
    for (const Fitting& f : fittings) ++kinds[f.Name.Left(5)];
    AcDbObjectIdArray lineIds;
    CollectObjectsOfClass(lineIds, AcDbLine::desc());
    struct End {
        AcGePoint3d P, Far;
        AcDbObjectId Layer;
    };
    std::vector<End> ends;
    for (int i = 0; i < lineIds.length(); ++i) {
        AcDbLine* l = nullptr;
        if (acdbOpenObject(l, lineIds[i], AcDb::kForRead) != Acad::eOk) continue;
        const bool pipe = tvkLayerUtil::getLayername(l->layerId()).Find(u"_ZEICHNEN_") >= 0;
        if (!pipe) {
            l->close();
            continue;
        }
        ends.push_back({l->startPoint(), l->endPoint(), l->layerId()});
        ends.push_back({l->endPoint(), l->startPoint(), l->layerId()});
        l->close();
    }
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j) {
            if (ends[i].Layer != ends[j].Layer || ends[i].P.distanceTo(ends[j].P) > 0.1) continue;
            const AcGeVector3d a = ends[i].Far - ends[i].P, b = ends[j].Far - ends[j].P;
            const bool straight = a.isParallelTo(b);
            EXPECT_TRUE(straight) << "two line ends meet without a fitting at " << ends[i].P.x << ", " << ends[i].P.y;
        }
    // No line end lies on another line's interior of its layer (a tee the
    // engine missed).
    for (const End& e : ends)
        for (const End& other : ends) {
            if (other.Layer != e.Layer || &other == &e) continue;
            const AcGeLineSeg3d seg(other.P, other.Far);
            const bool inside = e.P.distanceTo(other.P) > 0.1 && e.P.distanceTo(other.Far) > 0.1 &&
                                seg.isOn(e.P, AcGeTol(0.1, 1e-9));
            EXPECT_FALSE(inside) << "a line ends on another's middle at " << e.P.x << ", " << e.P.y;
        }
    // Every fitting has its legs on trimmed line ends, one per leg, and no
    // line end stays at its centre (a pipe the fitting left uncut).
    auto legsOf = [](const CString& name) { return name == u"FIT_KT" ? 4 : name.Left(5) == u"FIT_T" ? 3 : 2; };
    for (const Fitting& f : fittings) {
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, f.Id, AcDb::kForRead), Acad::eOk);
        const double leg = std::abs(r->scaleFactors().sx);
        const AcDbObjectId layer = r->layerId();
        r->close();
        int onLegs = 0, atCentre = 0;
        for (const End& e : ends) {
            if (e.Layer != layer) continue;
            onLegs += std::abs(e.P.distanceTo(f.At) - leg) <= 0.1 && e.Far.distanceTo(f.At) > leg ? 1 : 0;
            atCentre += e.P.distanceTo(f.At) < leg - 0.1 ? 1 : 0;
        }
        EXPECT_EQ(onLegs, legsOf(f.Name)) << f.Name.ToUtf8() << " at " << f.At.x << ", " << f.At.y;
        EXPECT_EQ(atCentre, 0) << f.Name.ToUtf8() << " at " << f.At.x << ", " << f.At.y;
    }
    // Connection mode 2 draws no branch stubs: the two radiators of storey 1
    // join the riser in one point, per medium. The riser runs on below (the
    // heat generator in storey 0 is joined to it) and above, so four pipes
    // meet there: a cross tee. Storey 2 joins from one side: a tee.
    auto joinsIn = [&](int storey, const CString& name) {
        const SG::tStorey& level = doc.zeq.Storeys[static_cast<size_t>(storey)];
        int joins = 0;
        for (const Fitting& f : fittings) {
            if (f.At.y < level.RunTime.BaseLevel || f.At.y > level.RunTime.TopLevel) continue;
            AcDbBlockReference* r = nullptr;
            if (acdbOpenObject(r, f.Id, AcDb::kForRead) != Acad::eOk) continue;
            const double leg = std::abs(r->scaleFactors().sx);
            const AcDbObjectId layer = r->layerId();
            r->close();
            bool left = false, right = false, below = false, above = false;
            for (const End& e : ends) {
                if (e.Layer != layer) continue;
                const AcGeTol tol(0.1, 1e-9);
                left = left || (e.P.isEqualTo(f.At - AcGeVector3d(leg, 0, 0), tol) && e.Far.x < e.P.x);
                right = right || (e.P.isEqualTo(f.At + AcGeVector3d(leg, 0, 0), tol) && e.Far.x > e.P.x);
                below = below || (e.P.isEqualTo(f.At - AcGeVector3d(0, leg, 0), tol) && e.Far.y < e.P.y);
                above = above || (e.P.isEqualTo(f.At + AcGeVector3d(0, leg, 0), tol) && e.Far.y > e.P.y);
            }
            if (!right || !below || !above) continue;
            EXPECT_EQ(f.Name, name) << storey << " at " << f.At.x << ", " << f.At.y;
            EXPECT_EQ(left, name == u"FIT_KT") << storey << " at " << f.At.x << ", " << f.At.y;
            ++joins;
        }
        return joins;
    };
    EXPECT_EQ(joinsIn(1, CString(u"FIT_KT")), 2) << "one point of supply and one of return";
    EXPECT_EQ(joinsIn(2, CString(u"FIT_T")), 2) << "one point of supply and one of return";
    EXPECT_EQ(kinds[CString(u"FIT_K")], 2) << "cross tees at the two-sided junctions only";
    EXPECT_GT(kinds[CString(u"FIT_T")], 0) << "tees where one side's pipe leaves the riser";
    EXPECT_GT(kinds[CString(u"FIT_R")], 0) << "bends";

    // Markers over the tees only.
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        engine.RefreshFittingMarkers(TRUE, TRUE);
    }
    AcDbObjectIdArray markers;
    CollectObjectsOfClass(markers, AcDbCircle::desc());
    int tees = 0;
    for (const Fitting& f : fittings) tees += f.Name.Left(5) == u"FIT_T" ? 1 : 0;
    EXPECT_EQ(markers.length(), tees);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
    const CString file = auditPath("radiator_scheme.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    EXPECT_EQ(ezdxf(file, "print(len(ezdxf.readfile(path).audit().errors))\n"), QStringLiteral("0"));
}

AcGePoint3d PositionOf(const AcDbObjectId& id)
{
    AcGePoint3d at;
    AcDbBlockReference* r = nullptr;
    if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return at;
    at = r->position();
    r->close();
    return at;
}

TEST_F(RadiatorScheme, ARadiatorDrawnBeforeMovesWithItsLabel)
{
    // The heating net object keeps the link between radiator and label.
    TestDrawingCad cad;
    CadInterface::Set(&cad);
    RecordingHeatingNet net;
    TestNetExports exports(&net);
    CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetHeating);
    Scheme(SG::eNetHeating, 2, 1);
    ASSERT_TRUE(Drawing().Init());
    auto& heating = static_cast<CSgDrawingHeating&>(Drawing());

    // Drawn before: the radiator and its label, linked.
    SG::tSymbol& first = Radiator(1, 0);
    first.Pin = 42;
    SgDraw::SetInsertPoint(first, AcGePoint3d(1000, 2000, 0));
    ASSERT_TRUE(heating.DrawRadiatorSymbol(first));
    const AcDbObjectId radiator = SgDraw::DrawnEntity(first);
    TORVEKVARS vars;
    int pin = 0;
    EXPECT_TRUE(vars.get(CString(u"VEXO_EH2D_PIN"), pin, kVarSaveObject, radiator));
    EXPECT_EQ(pin, 42);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, radiator, AcDb::kForRead), Acad::eOk);
    EXPECT_GE(tvkLayerUtil::getLayername(e->layerId()).Find(u"HEIZKP"), 0);
    e->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcDbObjectId label = InsertEntity(line);
    ASSERT_TRUE(LinkEntities(radiator, label));

    // Placed again: the same entities move to the new point (raised again).
    SG::tSymbol& again = Radiator(1, 1);
    again.Hdl2d = ToHandle(radiator);
    SgDraw::SetInsertPoint(again, AcGePoint3d(3000, 2000, 0));
    ASSERT_TRUE(heating.DrawRadiatorSymbol(again));
    EXPECT_EQ(SgDraw::DrawnEntity(again), radiator) << "reused";
    const AcGePoint3d moved = PositionOf(radiator);
    EXPECT_TRUE(moved.isEqualTo(AcGePoint3d(3000, 2100, 0)));
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, label, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(2000, 0, 0))) << "the label moved by the same 2000";
    l->close();

    // A handle whose entity is erased draws a new radiator; the handle stays.
    EraseObject(radiator);
    SG::tSymbol& third = Radiator(0, 0);
    const CString stale = ToHandle(radiator);
    third.Hdl2d = stale;
    SgDraw::SetInsertPoint(third, AcGePoint3d(5000, 1000, 0));
    ASSERT_TRUE(heating.DrawRadiatorSymbol(third));
    EXPECT_NE(SgDraw::DrawnEntity(third), radiator);
    EXPECT_EQ(third.Hdl2d, stale);
    EXPECT_TRUE(PositionOf(SgDraw::DrawnEntity(third)).isEqualTo(AcGePoint3d(5000, 1100, 0)));

    SG::tSymbol bare;
    bare.SetBlockName(u"Radiator1");
    EXPECT_FALSE(heating.DrawRadiatorSymbol(bare)) << "no record";
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetHeating);
    CadInterface::Set(nullptr);
    EXPECT_EQ(acdbOpenObjectCount(), 0);
}

} // namespace
