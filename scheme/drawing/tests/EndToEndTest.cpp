// The smallest scheme of each net drawn into a fresh drawing with the real
// symbol library and catalogue properties, written as DXF, audited by the
// independent reader, read back, and checked by the numbers of the drawn
// geometry.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/EntityUtils.h"

#include <QString>

#include <algorithm>
#include <vector>

// The editor layer's loader of catalogue properties (scheme/editor), which
// a drawing run of the module has registered.
void RegisterSchemeEditor();
void UnregisterSchemeEditor();

namespace {

struct Piece {
    AcGePoint3d a, b;
    CString layer;
    AcDbObjectId id;
};

// Each model-space entity opened for read.
template <typename F>
void ForEachEntity(F&& f)
{
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        f(id, e);
        e->close();
    }
}

// Lines and polyline segments of model space.
std::vector<Piece> Pipes()
{
    std::vector<Piece> out;
    ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        const CString layer(e->layer());
        if (auto* line = AcDbLine::cast(e)) {
            out.push_back({line->startPoint(), line->endPoint(), layer, id});
        } else if (auto* pl = AcDbPolyline::cast(e)) {
            for (unsigned i = 0; i + 1 < pl->numVerts(); ++i) {
                AcGePoint3d p, q;
                pl->getPointAt(i, p);
                pl->getPointAt(i + 1, q);
                out.push_back({p, q, layer, id});
            }
        }
    });
    return out;
}

bool OnSegment(const AcGePoint3d& p, const Piece& s, double tol)
{
    const AcGeVector3d d = s.b - s.a;
    const double len2 = d.lengthSqrd();
    if (len2 < 1e-12) return p.distanceTo(s.a) <= tol;
    const double t = std::clamp((p - s.a).dotProduct(d) / len2, 0.0, 1.0);
    return p.distanceTo(s.a + d * t) <= tol;
}

std::vector<AcGePoint3d> ConnectionPointsOfAllBlocks()
{
    std::vector<AcGePoint3d> out;
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    for (const AcDbObjectId& id : ids) {
        CArrayEx<ConnTypes::tAttrData> points;
        if (CPipeConnector::GetInstance()->GetConnectionPoints(id, 0xFFFFFFFF, TRUE, points) <= 0) continue;
        for (const ConnTypes::tAttrData& p : points) out.push_back(p.Position);
    }
    return out;
}

int CountOnLayer(const char16_t* layer)
{
    int n = 0;
    ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
        if (CString(e->layer()).CompareNoCase(CString(layer)) == 0) ++n;
    });
    return n;
}

bool HasXDataOf(const AcDbObjectId& id, const CString& app)
{
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return false;
    resbuf* rb = o->xData(app.GetString());
    o->close();
    const bool has = rb != nullptr;
    acutRelRb(rb);
    return has;
}

// Attribute texts ("tag=text") and single-line texts of model space.
std::vector<CString> Texts()
{
    std::vector<CString> out;
    ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
        if (auto* t = AcDbText::cast(e)) out.emplace_back(t->textStringConst());
        auto* ref = AcDbBlockReference::cast(e);
        if (!ref) return;
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        for (; it && !it->done(); it->step()) {
            AcDbAttribute* att = nullptr;
            if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            out.push_back(CString(att->tagConst()) + u'=' + CString(att->textStringConst()));
            att->close();
        }
    });
    return out;
}

} // namespace

class EndToEnd : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        RegisterSchemeEditor();
        CSgDrawing::InitLayerFramework();
        SchemeUiVars::RegisterApplicationNames(); // as the module does for every drawing
    }
    void TearDown() override
    {
        UnregisterSchemeEditor();
        DrawingFixture::TearDown();
    }

    // Draws the scheme and runs every check of the numbers that all
    // nets share; the file is kept for the audit.
    void DrawAndCheck(const char* fileName, const char16_t* pipeRecord)
    {
        // Pipe lengths, so that the pipes carry their records (a length of
        // 0 writes none).
        for (SG::tStorey& storey : doc.zeq.Storeys) {
            storey.Strangs[0].Section.Length = 2.75;
            for (SG::tStrangSide& side : storey.Strangs[0].Sides)
                for (SG::tSymbol& s : side.Symbols) s.Section0.Length = s.Section1.Length = 1.0;
        }
        ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
        const CSgDrawing::tState& st = State();
        // Storey levels.
        const SG::tStorey& s0 = doc.zeq.Storeys[0];
        const SG::tStorey& s1 = doc.zeq.Storeys[1];
        EXPECT_DOUBLE_EQ(s0.RunTime.BaseLevel, 1500);
        EXPECT_DOUBLE_EQ(s0.RunTime.FloorLevel, 1650);
        EXPECT_DOUBLE_EQ(s0.RunTime.TopLevel, 4050);
        EXPECT_DOUBLE_EQ(s1.RunTime.BaseLevel, 4250);
        EXPECT_DOUBLE_EQ(s1.RunTime.FloorLevel, 4400);
        EXPECT_DOUBLE_EQ(s1.RunTime.TopLevel, 6800);
        EXPECT_DOUBLE_EQ(st.LayoutExtents.minPoint().x, 2000);
        EXPECT_DOUBLE_EQ(st.LayoutExtents.minPoint().y, 1500);
        EXPECT_DOUBLE_EQ(st.LayoutExtents.maxPoint().y, 7000);
        EXPECT_LE(st.SchemeExtents.Extents.Min.Y, 1400.0 + 1e-9);

        // Riser x from the widest left side, and the first left symbol. The
        // widths are the ones measured for the layout: a symbol the net
        // draws itself (the sewer's house connection) replaces its extents
        // afterwards by the drawn, widened ones.
        double widest = 0;
        for (const SG::tStorey* storey : {&s0, &s1}) {
            double sum = 0;
            for (const SG::tSymbol& s : storey->Strangs[0].Sides[0].Symbols) {
                if (s.RunTime.Extents.IsEmpty()) continue;
                const auto measured = st.BlockExtents.find(s.BlockName);
                sum += 600 + (measured != st.BlockExtents.end()
                                  ? measured->second.maxPoint().x - measured->second.minPoint().x
                                  : s.RunTime.Extents.Max.X - s.RunTime.Extents.Min.X);
            }
            widest = std::max(widest, sum);
        }
        const double riserX = Drawing().GetStrangLineX(0, 0);
        EXPECT_NEAR(riserX, 2312.5 + 500 + 300 + widest, 1e-6);

        // Every pipe end meets a connection point, a riser line or another pipe.
        const std::vector<Piece> pipes = Pipes();
        const std::vector<AcGePoint3d> points = ConnectionPointsOfAllBlocks();
        int pipeRecords = 0;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipeRecord && HasXDataOf(pipes[i].id, CString(pipeRecord))) ++pipeRecords;
            for (const AcGePoint3d& end : {pipes[i].a, pipes[i].b}) {
                bool met = std::any_of(points.begin(), points.end(),
                                       [&](const AcGePoint3d& p) { return p.distanceTo(end) <= 0.1; });
                for (size_t j = 0; !met && j < pipes.size(); ++j)
                    met = j != i && pipes[j].id != pipes[i].id && OnSegment(end, pipes[j], 0.1);
                EXPECT_TRUE(met) << fileName << ": open end at " << end.x << ", " << end.y << " on "
                                 << pipes[i].layer.ToUtf8();
            }
        }
        if (pipeRecord) {
            EXPECT_GT(pipeRecords, 0) << "pipe records " << CString(pipeRecord).ToUtf8();
        }
        EXPECT_EQ(CountOnLayer(u"Report"), 0) << "no error markers";

        // The riser label: its block's number and name, or the centred text.
        const std::vector<CString> texts = Texts();
        const bool labelled = std::any_of(texts.begin(), texts.end(), [](const CString& t) {
            return t == CString(u"NR=1") || t == CString(u"1. Strang") || t.Find(CString(u"Strang")) >= 0;
        });
        EXPECT_TRUE(labelled) << "riser label";

        // The file: audited by the independent reader, read back whole.
        const int entities = ModelSpaceCount();
        const CString file = auditPath(fileName);
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
        EXPECT_EQ(ezdxf(file, "doc = ezdxf.readfile(path)\nprint(len(doc.audit().errors))\n"), QStringLiteral("0"));
        saveAndReload(fileName);
        EXPECT_EQ(ModelSpaceCount(), entities);
    }

    // The first left symbol stands off the riser by the spacing and its max x.
    void ExpectFirstLeftSymbolPlaced(int storey)
    {
        const SG::tSymbol& s = At(storey, 0, 0, 0);
        const SG::tSymbolProps& props = Drawing().GetSymbolProps(s);
        EXPECT_NEAR(s.RunTime.InsertPoint.X, Drawing().GetStrangLineX(0, 0) - (600 + s.RunTime.Extents.Max.X), 1e-6);
        EXPECT_NEAR(s.RunTime.InsertPoint.Y, doc.zeq.Storeys[storey].RunTime.FloorLevel + props.Height, 1e-6);
    }
};

TEST_F(EndToEnd, WasteWater)
{
    Scheme(SG::eNetWasteWater, 2, 1);
    Put(0, 0, 0, 0, u"S_98");
    Put(0, 0, 1, 0, u"S_WT");
    Put(1, 0, 1, 0, u"S_WT");
    DrawAndCheck("endtoend_wastewater.dxf", u"TVK_AW_BT");
    // The house connection lies left of the layout, below the lowest storey.
    const SG::tSymbol& hc = At(0, 0, 0, 0);
    EXPECT_NEAR(hc.RunTime.InsertPoint.X, State().LayoutExtents.minPoint().x - 200, 1e-6);
    EXPECT_NEAR(hc.RunTime.InsertPoint.Y, doc.zeq.Storeys[0].RunTime.BaseLevel - 600, 1e-6);
}

TEST_F(EndToEnd, Gas)
{
    Scheme(SG::eNetGas, 2, 1);
    Put(0, 0, 0, 0, u"G_HAE");
    Put(0, 0, 1, 0, u"G_GS");
    Put(1, 0, 1, 0, u"G_GS");
    // Gas pipes of the default material without dimension or bends carry no record.
    DrawAndCheck("endtoend_gas.dxf", nullptr);
    ExpectFirstLeftSymbolPlaced(0);
}

TEST_F(EndToEnd, Heating)
{
    Scheme(SG::eNetHeating, 2, 1);
    Put(0, 0, 0, 0, u"X_KESSELKomponente_V");
    Put(0, 0, 1, 0, u"H_VERBRAUCHER");
    Put(1, 0, 1, 0, u"H_VERBRAUCHER");
    DrawAndCheck("endtoend_heating.dxf", u"TVK_HZ_BT");
}

TEST_F(EndToEnd, DrinkingWater)
{
    Scheme(SG::eNetDrinkingWater, 2, 1);
    doc.zeq.Strangs[0].TW.MaxPipeType = 8;
    Put(0, 0, 0, 0, u"HouseConnection");
    Put(0, 0, 1, 0, u"S_461");
    Put(1, 0, 1, 0, u"S_461");
    DrawAndCheck("endtoend_drinkingwater.dxf", u"TVK_TW_BT");
}
