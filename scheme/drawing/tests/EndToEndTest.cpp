// The smallest scheme of each net drawn into a fresh drawing with the real
// symbol library and catalogue properties, written as DXF, audited by the
// independent reader, read back, and checked by the numbers of the drawn
// geometry.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"
#include "scheme/drawing/tests/RealisticSchemeFixture.h"
#include "scheme/drawing/tests/DrawnPipes.h"
#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/PointIndexRecord.h"
#include "scheme/model/module/DataFolders.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/RadiatorDefaults.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/AcDbText.h"
#include "platform/arx/ArxText.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/BlockDefs.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/LayerLookText.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/tvkFrameworkManager.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace drawn;

// The width a block draws at the symbol factor: the geometry of its
// definition, without its attribute definitions (connection points are
// drawn nowhere), worked out here apart from the reference's extents.
// A radiator's block is built from its record in drawing units and drawn
// at unit scale; every other symbol at the symbol factor scale.
double DrawnWidth(const char16_t* block)
{
    const double scale = CString(block).Left(5) == u"V_HK_" ? 1.0 : 25.0;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, getBlockDefId(CString(block)), AcDb::kForRead) != Acad::eOk) return -1;
    AcDbExtents box;
    AcDbBlockTableRecordIterator* raw = nullptr;
    record->newIterator(raw);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e) != Acad::eOk) continue;
        AcDbExtents own;
        if (!AcDbAttributeDefinition::cast(e) && e->getGeomExtents(own) == Acad::eOk) box.addExt(own);
        e->close();
    }
    record->close();
    return box.isEmpty() ? -1 : (box.maxPoint().x - box.minPoint().x) * scale;
}

// The look of a layer of the drawing by name; empty when it has none.
std::string LookOf(const CString& name) { return LayerLookText(tvkLayerUtil::getLayerId(name, 257)); }

// The layers the net's pipes are drawn on ("<trade>_ZEICHNEN_<medium>").
bool IsPipeLayer(const CString& layer) { return layer.ToQString().contains(QStringLiteral("_ZEICHNEN_"), Qt::CaseInsensitive); }

} // namespace

class EndToEnd : public RealisticScheme {
protected:
    // The storeys stand 2750 apart from 1500 up; the layout ends on the
    // topmost storey's slab, where the next storey's base would be.
    static double BaseLevel(size_t storey) { return 1500.0 + 2750.0 * static_cast<double>(storey); }
    double LayoutTop() const { return BaseLevel(doc.zeq.Storeys.size()); }

    // What a net's case expects beyond the shared numbers.
    struct tNet {
        const char* file;
        const char16_t* pipeRecord; // the net's pipe label record
        UINT media;                 // the media its pipes carry
        double secondLineDx;        // the second riser line's distance
        // Layers whose lines are no pipes of those media (the roof vent).
        std::vector<CString> otherLayers = {};
        // The net's layers in the drawing read back, with their look.
        std::vector<std::pair<CString, std::string>> looks = {};
    };

    // Draws the scheme and runs every check of the drawn numbers that all
    // nets share; the file is kept for the audit.
    void DrawAndCheck(const tNet& net)
    {
        const char* fileName = net.file;
        doc.zeq.Strangs[0].Name = CString(u"Strang Nord");
        // Pipe lengths, so that the pipes carry their records (a length of
        // 0 writes none).
        for (SG::tStorey& storey : doc.zeq.Storeys) {
            storey.Strangs[0].Section.Length = 2.75;
            for (SG::tStrangSide& side : storey.Strangs[0].Sides)
                for (SG::tSymbol& s : side.Symbols) s.Section0.Length = s.Section1.Length = 1.0;
        }
        ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
        const CSgDrawing::tState& st = State();
        // Storey levels: 2750 apart from 1500 up, the floor 150 above the
        // base, the top 200 below the next base.
        for (size_t k = 0; k < doc.zeq.Storeys.size(); ++k) {
            const SG::tStorey& storey = doc.zeq.Storeys[k];
            EXPECT_DOUBLE_EQ(storey.RunTime.BaseLevel, BaseLevel(k)) << k;
            EXPECT_DOUBLE_EQ(storey.RunTime.FloorLevel, BaseLevel(k) + 150) << k;
            EXPECT_DOUBLE_EQ(storey.RunTime.TopLevel, BaseLevel(k) + 2550) << k;
        }
        EXPECT_DOUBLE_EQ(st.LayoutExtents.minPoint().x, 2000);
        EXPECT_DOUBLE_EQ(st.LayoutExtents.minPoint().y, 1500);
        EXPECT_DOUBLE_EQ(st.LayoutExtents.maxPoint().y, LayoutTop());
        EXPECT_LE(st.SchemeExtents.Extents.Min.Y, 1400.0 + 1e-9);

        // Riser x from the widest left side.
        double widest = 0;
        for (const SG::tStorey& storey : doc.zeq.Storeys) {
            double sum = 0;
            for (const SG::tSymbol& s : storey.Strangs[0].Sides[0].Symbols)
                if (const auto w = LayoutWidth(s)) sum += 600 + (w->second - w->first);
            widest = std::max(widest, sum);
        }
        const double riserX = Drawing().GetStrangLineX(0, 0);
        EXPECT_NEAR(riserX, 2312.5 + 500 + 300 + widest, 1e-6);
        // A block measured by inserting it takes its drawn width, or the
        // 500 a narrower consumer of the net is padded to.
        for (const auto& [block, extents] : st.BlockExtents) {
            const double measured = extents.maxPoint().x - extents.minPoint().x;
            const double drawn = DrawnWidth(block.GetString());
            EXPECT_TRUE(std::abs(measured - drawn) < 1e-6 || (drawn < 500 && std::abs(measured - 500) < 1e-6))
                << block.ToUtf8() << ": measured " << measured << ", drawn " << drawn;
        }

        EXPECT_NEAR(Drawing().GetStrangLineX(0, 1), riserX + net.secondLineDx, 1e-6) << "the riser's second line";

        ExpectSymbolsPlaced();

        // What is checked on the file: each scheme symbol's drawn block and
        // the lines its composite drew, by handle.
        struct tDrawn {
            CString block;
            int storey;
            bool source;
            AcDbHandle handle;
        };
        std::vector<tDrawn> drawn;
        for (const SG::tStorey& storey : doc.zeq.Storeys)
            for (const SG::tStrangSide& side : storey.Strangs[0].Sides)
                for (const SG::tSymbol& s : side.Symbols)
                    drawn.push_back({s.BlockName, s.RunTime.Pos.Storey, IsSource(s), SgDraw::DrawnEntity(s).handle()});
        std::vector<AcDbHandle> ownLines;
        for (const AcDbObjectId& id : SymbolOwnEntities()) ownLines.push_back(id.handle());
        const double layoutMinX = st.LayoutExtents.minPoint().x, layoutMaxX = st.LayoutExtents.maxPoint().x;
        const double labelMiddle = (Drawing().GetStrangLineX(0, 0) + Drawing().GetStrangLineX(0, 1)) / 2;

        // The file: audited by the independent reader, read back whole.
        const int entities = ModelSpaceCount();
        const CString file = auditPath(fileName);
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
        EXPECT_EQ(ezdxf(file, "doc = ezdxf.readfile(path)\nprint(len(doc.audit().errors))\n"), QStringLiteral("0"));
        saveAndReload(fileName);
        EXPECT_EQ(ModelSpaceCount(), entities);
        auto idOf = [&](const AcDbHandle& h) {
            AcDbObjectId id;
            EXPECT_EQ(db->getAcDbObjectId(id, false, h), Acad::eOk);
            return id;
        };

        // Every pipe end meets a connection point or another pipe; every
        // pipe of the net's media carries the pipe record, but for the lines
        // a composite symbol draws between its own parts.
        const std::vector<Piece> pipes = Pipes();
        const std::vector<AcGePoint3d> points = ConnectionPointsOfAllBlocks();
        int netPipes = 0;
        for (size_t i = 0; i < pipes.size(); ++i) {
            const bool other = std::any_of(net.otherLayers.begin(), net.otherLayers.end(), [&](const CString& l) {
                return pipes[i].layer.CompareNoCase(l) == 0;
            });
            if (IsPipeLayer(pipes[i].layer) && !other &&
                std::find(ownLines.begin(), ownLines.end(), pipes[i].id.handle()) == ownLines.end()) {
                ++netPipes;
                EXPECT_TRUE(HasXDataOf(pipes[i].id, CString(net.pipeRecord)))
                    << fileName << ": no " << CString(net.pipeRecord).ToUtf8() << " on the pipe " << pipes[i].a.x
                    << ", " << pipes[i].a.y << " - " << pipes[i].b.x << ", " << pipes[i].b.y;
            }
            for (const AcGePoint3d& end : {pipes[i].a, pipes[i].b}) {
                bool met = std::any_of(points.begin(), points.end(),
                                       [&](const AcGePoint3d& p) { return p.distanceTo(end) <= 0.1; });
                for (size_t j = 0; !met && j < pipes.size(); ++j)
                    met = j != i && pipes[j].id != pipes[i].id && OnSegment(end, pipes[j], 0.1);
                EXPECT_TRUE(met) << fileName << ": open end at " << end.x << ", " << end.y << " on "
                                 << pipes[i].layer.ToUtf8();
            }
        }
        EXPECT_GT(netPipes, 0) << fileName << ": no pipes drawn";
        EXPECT_EQ(CountOnLayer(u"Report"), 0) << "no error markers";

        // Every symbol is joined: a pipe ends on each of its connection points
        // of the net's media, but for the outer one of the symbol that feeds
        // the net, which stays open for the supply from outside.
        for (const tDrawn& s : drawn) {
            CArrayEx<ConnTypes::tAttrData> own;
            CPipeConnector::GetInstance()->GetConnectionPoints(idOf(s.handle), net.media, FALSE, own);
            int joined = 0;
            for (const ConnTypes::tAttrData& p : own)
                if (std::any_of(pipes.begin(), pipes.end(), [&](const Piece& pipe) {
                        return pipe.a.distanceTo(p.Position) <= 0.1 || pipe.b.distanceTo(p.Position) <= 0.1;
                    }))
                    ++joined;
            EXPECT_GT(own.GetSize(), 0) << s.block.ToUtf8() << " has no connection point";
            EXPECT_EQ(joined, own.GetSize() - (s.source ? 1 : 0))
                << fileName << ": " << s.block.ToUtf8() << " in storey " << s.storey;
        }

        ExpectRiserLabel(labelMiddle);
        ExpectBuildingSection(layoutMinX, layoutMaxX);
        for (const auto& [layer, look] : net.looks) EXPECT_EQ(LookOf(layer), look) << layer.ToUtf8();
    }

    // The x range a symbol took in the layout: the block extents measured
    // for it, else its own; none for a symbol that was not measured. A
    // symbol the net draws itself may replace its own extents afterwards
    // by the drawn ones (the sewer's house connection widens them), which
    // the layout never saw.
    std::optional<std::pair<double, double>> LayoutWidth(const SG::tSymbol& s)
    {
        if (s.RunTime.Extents.IsEmpty()) return std::nullopt;
        const auto measured = State().BlockExtents.find(s.BlockName);
        if (measured != State().BlockExtents.end())
            return std::make_pair(measured->second.minPoint().x, measured->second.maxPoint().x);
        return std::make_pair(s.RunTime.Extents.Min.X, s.RunTime.Extents.Max.X);
    }

    // The entities the scheme's symbols drew as their own parts.
    std::vector<AcDbObjectId> SymbolOwnEntities()
    {
        std::vector<AcDbObjectId> out;
        for (const SG::tStorey& storey : doc.zeq.Storeys)
            for (const SG::tStrangSide& side : storey.Strangs[0].Sides)
                for (const SG::tSymbol& s : side.Symbols)
                    if (const SG::tSymbolDrawData* data = s.GetDrawData())
                        for (const SG::tObjectId id : data->Entities) out.push_back(FromRecordId(id));
        return out;
    }

    // The symbol that feeds the net from outside.
    static bool IsSource(const SG::tSymbol& s)
    {
        return s.IsAnyOf({SG::eSymGasMainShutOff, SG::eSymHouseConnection});
    }

    // Each side's symbols from the riser outwards: spacing 600 and the
    // measured width; y the floor plus the catalogue height. The sewer's
    // house connection is the net's own and is checked by its case.
    void ExpectSymbolsPlaced()
    {
        for (const SG::tStorey& storey : doc.zeq.Storeys)
            for (int sideIndex : {0, 1}) {
                const double dir = sideIndex == 0 ? -1.0 : 1.0;
                double x = Drawing().GetStrangLineX(0, sideIndex);
                for (const SG::tSymbol& s : storey.Strangs[0].Sides[sideIndex].Symbols) {
                    const auto w = LayoutWidth(s);
                    ASSERT_TRUE(w) << s.BlockName.ToUtf8() << " was not measured";
                    x += dir * (600 + (sideIndex == 0 ? w->second : -w->first));
                    const double insertX = x;
                    x += sideIndex == 0 ? w->first : w->second;
                    if (s.Is(SG::eSymS98)) continue;
                    const SG::tSymbolProps& props = Drawing().GetSymbolProps(s);
                    EXPECT_NEAR(s.RunTime.InsertPoint.X, insertX, 1e-6) << s.BlockName.ToUtf8();
                    // A radiator stands the floor distance ("HK_BODENABSTAND", 100 u) higher.
                    const double raised = s.Is(SG::eSymRadiator) ? 100.0 : 0.0;
                    EXPECT_NEAR(s.RunTime.InsertPoint.Y, storey.RunTime.FloorLevel + props.Height + raised, 1e-6)
                        << s.BlockName.ToUtf8();
                    const AcGePoint3d at(s.RunTime.InsertPoint.X, s.RunTime.InsertPoint.Y, 0);
                    if (s.Is(SG::eSymHouseConnection)) {
                        // A row of fittings that leaves the insertion point by a pipe.
                        // (A fitting there trims the pipe to its leg.)
                        const std::vector<Piece> pipes = Pipes();
                        bool fitting = false;
                        ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
                            if (auto* ref = AcDbBlockReference::cast(e))
                                fitting = fitting || (getBlockname(ref).Left(4) == u"FIT_" &&
                                                      ref->position().distanceTo(at) <= 0.1);
                        });
                        EXPECT_TRUE(fitting || std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
                            return p.a.distanceTo(at) <= 0.1 || p.b.distanceTo(at) <= 0.1;
                        })) << "the house connection starts at its insertion point";
                        continue;
                    }
                    // The drawn block stands where the symbol was placed.
                    AcDbBlockReference* ref = nullptr;
                    ASSERT_EQ(acdbOpenObject(ref, SgDraw::DrawnEntity(s), AcDb::kForRead), Acad::eOk)
                        << s.BlockName.ToUtf8() << " not drawn";
                    EXPECT_LE(ref->position().distanceTo(at), 0.1) << s.BlockName.ToUtf8();
                    ref->close();
                }
            }
    }

    // The label block of the riser, centred over it above the scheme, with
    // its number and name.
    void ExpectRiserLabel(double middle)
    {
        int labels = 0;
        ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
            auto* ref = AcDbBlockReference::cast(e);
            if (!ref) return;
            std::map<CString, CString> attributes;
            std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
            for (; it && !it->done(); it->step()) {
                AcDbAttribute* att = nullptr;
                if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
                attributes[CString(att->tagConst())] = CString(att->textStringConst());
                att->close();
            }
            if (!attributes.count(CString(u"NR"))) return;
            ++labels;
            EXPECT_EQ(attributes[CString(u"NR")], CString(u"1"));
            EXPECT_EQ(attributes[CString(u"NAME")], CString(u"Strang Nord"));
            AcDbExtents ext;
            ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
            EXPECT_NEAR((ext.minPoint().x + ext.maxPoint().x) / 2, middle, 0.1) << "riser label centred";
            EXPECT_GT(ext.minPoint().y, LayoutTop()) << "riser label above the scheme";
        });
        EXPECT_EQ(labels, 1) << "riser label";
    }

    // The building section along the layout: full-width lines at the base,
    // each storey's top and slab; inset lines at the floors; the clear
    // heights centred in each storey.
    void ExpectBuildingSection(double minX, double maxX)
    {
        const double inset = 125 * 2.5; // text height × 2.5
        std::vector<double> full, insetLines;
        std::vector<std::pair<double, double>> heights; // text y, text height
        ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
            if (LayerOf(e).CompareNoCase(CString(u"A_GSCHNITT")) != 0) return;
            if (auto* line = AcDbLine::cast(e)) {
                const AcGePoint3d a = line->startPoint(), b = line->endPoint();
                if (std::abs(a.y - b.y) > 1e-6) return;
                const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
                if (std::abs(lo - minX) < 1e-6 && std::abs(hi - maxX) < 1e-6) full.push_back(a.y);
                else if (std::abs(lo - (minX + inset)) < 1e-6 && std::abs(hi - (maxX - inset)) < 1e-6)
                    insetLines.push_back(a.y);
            } else if (auto* text = AcDbText::cast(e)) {
                if (CString(text->textStringConst()) == CString(u"2.55 m"))
                    heights.emplace_back(text->alignmentPoint().y, text->height());
            }
        });
        std::sort(full.begin(), full.end());
        std::sort(insetLines.begin(), insetLines.end());
        std::sort(heights.begin(), heights.end());
        std::vector<double> wantFull{BaseLevel(0)}, wantInset;
        std::vector<std::pair<double, double>> wantHeights;
        for (size_t k = 0; k < doc.zeq.Storeys.size(); ++k) {
            wantFull.insert(wantFull.end(), {BaseLevel(k) + 2550, BaseLevel(k + 1)});
            wantInset.push_back(BaseLevel(k) + 150);
            wantHeights.emplace_back(BaseLevel(k) + 1275, 125);
        }
        EXPECT_EQ(full, wantFull);
        EXPECT_EQ(insetLines, wantInset);
        EXPECT_EQ(heights, wantHeights);
    }
};

TEST_F(EndToEnd, WasteWater)
{
    Scheme(SG::eNetWasteWater, 2, 1);
    Put(0, 0, 0, 0, u"S_98");
    Put(0, 0, 1, 0, u"S_WT");
    Put(1, 0, 1, 0, u"S_WT");
    DrawAndCheck({"endtoend_wastewater.dxf", u"TVK_AW_BT", 128, 0, {CString(u"S_ZEICHNEN_SWL")},
                  {{CString(u"S_ZEICHNEN_SW"), "35/35/Continuous"},
                   {CString(u"S_ZEICHNEN_SWL"), "35/25/SWL"},
                   {CString(u"S_SYMBOLE"), "7/25/Continuous"}}});
    // The house connection lies left of the layout, below the lowest storey.
    const SG::tSymbol& hc = At(0, 0, 0, 0);
    EXPECT_NEAR(hc.RunTime.InsertPoint.X, State().LayoutExtents.minPoint().x - 200, 1e-6);
    EXPECT_NEAR(hc.RunTime.InsertPoint.Y, doc.zeq.Storeys[0].RunTime.BaseLevel - 600, 1e-6);
}

TEST_F(EndToEnd, Gas)
{
    Scheme(SG::eNetGas, 2, 1);
    Put(0, 0, 0, 0, u"G_HAE");
    // The gas consumer of the palette: a gas heater, which the net draws itself.
    Put(0, 0, 1, 0, u"X_UWH_V");
    Put(1, 0, 1, 0, u"X_UWH_V");
    // The pipe records carry the lengths; only the section records stay
    // away from sections of the default material without dimension or bends.
    DrawAndCheck({"endtoend_gas.dxf", u"TVK_GAS_BT", 8192, 2 * 70, {}, // 70 per storey
                  {{CString(u"G_ZEICHNEN_GAS"), "52/35/Continuous"},
                   {CString(u"G_SYMBOLE"), "7/25/Continuous"}}});
    // The main shut-off valve alone on the left: the riser stands at the
    // layout's start, its margins, the spacing and the valve's drawn width.
    const double valve = DrawnWidth(u"G_HAE");
    EXPECT_NEAR(valve, 6.25 * 25, 1e-6) << "the valve between its two connection points";
    EXPECT_NEAR(Drawing().GetStrangLineX(0, 0), 2312.5 + 500 + 300 + 600 + valve, 1e-6);
    int sectionRecords = 0, riserValves = 0;
    const double riserX = Drawing().GetStrangLineX(0, 0);
    ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
        if (HasXDataOf(id, CString(u"TVK_GAS_TS"))) ++sectionRecords;
        if (auto* ref = AcDbBlockReference::cast(e))
            if (std::abs(ref->position().x - riserX) < 0.1 && getBlockname(ref).Left(4) != u"FIT_") ++riserValves;
    });
    EXPECT_EQ(sectionRecords, 0);
    EXPECT_EQ(riserValves, 0) << "no riser valve with the cut-off valve type 0";
}

TEST_F(EndToEnd, Heating)
{
    Scheme(SG::eNetHeating, 2, 1);
    Put(0, 0, 0, 0, u"X_KESSELKomponente_V");
    Put(0, 0, 1, 0, u"H_VERBRAUCHER");
    Put(1, 0, 1, 0, u"H_VERBRAUCHER");
    DrawAndCheck({"endtoend_heating.dxf", u"TVK_HZ_BT", 1 | 2, 40, {}, // the run spacing HorTraceDist
                  {{CString(u"H_ZEICHNEN_VL"), "10/35/VL"},
                   {CString(u"H_ZEICHNEN_RL"), "172/35/RL"},
                   {CString(u"H_SYMBOLE"), "7/25/Continuous"}}});
    // No short medium layers beside the framework's.
    EXPECT_EQ(LookOf(CString(u"VL")), "") << "layer VL";
    EXPECT_EQ(LookOf(CString(u"RL")), "") << "layer RL";
}

TEST_F(EndToEnd, HeatingWithRadiatorsJoiningTheRiserInOnePoint)
{
    // Connection mode 2: the radiators' pipes join the riser without stubs,
    // both sides of storey 1 in one point (a cross tee), storeys 2 and 3
    // from one side (a tee, then the bends at the riser's top).
    Scheme(SG::eNetHeating, 4, 1);
    doc.filer.Settings.StrangConnMode = 2;
    Put(0, 0, 0, 0, u"X_KESSELKomponente_V");
    for (const auto& [storey, side] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 1}}) {
        CString connectionSet;
        ReadRadiatorDefaults(Put(storey, 0, side, 0, u"Radiator1").GetRadiatorData(), connectionSet);
    }
    DrawAndCheck({"endtoend_heating_radiators.dxf", u"TVK_HZ_BT", 1 | 2, 40, {},
                  {{CString(u"H_ZEICHNEN_VL"), "10/35/VL"}, {CString(u"H_ZEICHNEN_RL"), "172/35/RL"}}});
}

TEST_F(EndToEnd, HeatingManifold)
{
    LayHeatingManifold();
    ASSERT_TRUE(DrawSaveAndReload("endtoend_heating_manifold.dxf"));
    ExpectHeatingManifold();
}

TEST_F(EndToEnd, DrinkingWater)
{
    Scheme(SG::eNetDrinkingWater, 2, 1);
    doc.zeq.Strangs[0].TW.MaxPipeType = 8;
    Put(0, 0, 0, 0, u"HouseConnection");
    Put(0, 0, 1, 0, u"S_461");
    Put(1, 0, 1, 0, u"S_461");
    DrawAndCheck({"endtoend_drinkingwater.dxf", u"TVK_TW_BT", 8, 0, {}, // cold water only
                  {{CString(u"S_ZEICHNEN_TWK"), "90/35/Continuous"}}});
    // The riser's pipe records, read back: the riser valve beside the tee
    // leaves a short piece (under 200 u) that is merged across the valve into
    // the piece above it. Storey 0 thus holds two pieces, each with half of
    // its 2.75 m; the merged piece reaches into storey 1 and adds its 2.75 m;
    // the short piece is a short line of 0.1 u.
    const double riserX = Drawing().GetStrangLineX(0, 0);
    std::vector<std::pair<double, double>> records; // piece length, recorded length
    for (const Piece& p : Pipes()) {
        if (std::abs(p.a.x - riserX) > 1e-6 || std::abs(p.b.x - riserX) > 1e-6) continue;
        resbuf* rb = nullptr;
        AcDbObject* o = nullptr;
        if (acdbOpenObject(o, p.id, AcDb::kForRead) == Acad::eOk) {
            rb = o->xData(u"TVK_TW_BT");
            o->close();
        }
        double length = -1;
        for (resbuf* r = rb; r; r = r->rbnext)
            if (r->restype == 1040) {
                length = r->resval.rreal;
                break;
            }
        acutRelRb(rb);
        records.emplace_back(p.a.distanceTo(p.b), length);
    }
    std::sort(records.begin(), records.end());
    const double metresPerUnit = State().MetresPerUnit;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_LT(records[0].first, 200.0);
    EXPECT_NEAR(records[0].second, 0.1 * metresPerUnit, 1e-12) << "the short piece";
    EXPECT_NEAR(records[1].second, 2.75 / 2 + 2.75, 1e-9) << "the merged piece above the valve";
    EXPECT_NEAR(records[2].second, 2.75 / 2, 1e-9) << "the piece below the tee";
}

TEST_F(EndToEnd, DrinkingWaterMainManifold)
{
    LayDrinkingWaterMainManifold();
    ASSERT_TRUE(DrawSaveAndReload("endtoend_drinkingwater_main_manifold.dxf"));
    ExpectDrinkingWaterMainManifold();
}

TEST_F(EndToEnd, DrinkingWaterMeterBoard)
{
    LayDrinkingWaterMeterBoard();
    ASSERT_TRUE(DrawSaveAndReload("endtoend_drinkingwater_board.dxf"));
    ExpectDrinkingWaterMeterBoard();
}

TEST_F(EndToEnd, GasWithASingleMeterBehindTheMainShutOff)
{
    Scheme(SG::eNetGas, 2, 1);
    // From the riser outwards: the meter, then the main shut-off the gas
    // enters by.
    SG::tSymbol& meter = Put(0, 0, 0, 0, u"GasMeter");
    meter.Type = SG::eSymGasMeter;
    meter.GetGasMeterData() = {1, 1, 1, 1, 1, 0};   // two-pipe, TAE, straight, outlet valve, regulator
    Put(0, 0, 0, 1, u"G_HAE");
    Put(0, 0, 1, 0, u"X_UWH_V");
    Put(1, 0, 1, 0, u"X_UWH_V");
    for (SG::tStorey& storey : doc.zeq.Storeys) {
        storey.Strangs[0].Section.Length = 2.75;
        for (SG::tStrangSide& side : storey.Strangs[0].Sides)
            for (SG::tSymbol& s : side.Symbols) s.Section0.Length = s.Section1.Length = 1.0;
    }
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    const CString file = auditPath("endtoend_gas_meter.dxf");
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
    EXPECT_EQ(ezdxf(file, "doc = ezdxf.readfile(path)\nprint(len(doc.audit().errors))\n"), QStringLiteral("0"));

    const SG::tSymbol& m = At(0, 0, 0, 0);
    const SG::tSymbol& hae = At(0, 0, 0, 1);
    auto tagged = [](const AcDbObjectId& block, const char16_t* tag) {
        ConnTypes::tAttrData d;
        EXPECT_TRUE(CPipeConnector::GetInstance()->FindConnectionPointByTag(block, tag, d)) << CString(tag).ToUtf8();
        return d.Position;
    };
    auto at = [](const AcDbObjectId& id) {
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(1e300, 1e300, 0);
        const AcGePoint3d p = ref->position();
        ref->close();
        return p;
    };

    // The row stands from the meter's insertion point: its valve there, the
    // meter block its entity.
    std::vector<AcDbObjectId> parts;
    for (SG::tObjectId id : const_cast<SG::tSymbol&>(m).GetGasMeter()->Entities) parts.push_back(FromRecordId(id));
    ASSERT_EQ(parts.size(), 4u);
    std::vector<CString> names;
    for (const AcDbObjectId& id : parts) names.push_back(getBlockname(id));
    EXPECT_EQ(names, (std::vector<CString>{CString(u"G_AH_TAE"), CString(u"G_DRG"), CString(u"G_GZZ"),
                                           CString(u"G_AH")}));
    EXPECT_EQ(SgDraw::DrawnEntity(m), parts[2]);
    EXPECT_TRUE(at(parts[0]).isEqualTo(SgDraw::InsertPoint(m)));
    // Beside the supply it is drawn for the right side: the meter runs from
    // "P1" to "P2" towards the riser.
    const AcGePoint3d meterIn = tagged(parts[2], u"P1"), meterOut = tagged(parts[2], u"P2");
    const double riserX = Drawing().GetStrangLineX(0, 0);
    EXPECT_GT(meterOut.x, meterIn.x);
    EXPECT_LT(meterOut.x, riserX);
    // The main shut-off takes the height of the valve's inlet, and a pipe
    // joins the two.
    const AcGePoint3d inlet = tagged(parts[0], u"P1");
    EXPECT_NEAR(SgDraw::InsertPoint(hae).y, inlet.y, 1e-6);
    const std::vector<Piece> pipes = Pipes();
    auto joins = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        return std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
            return (p.a.distanceTo(a) <= 0.1 && p.b.distanceTo(b) <= 0.1) ||
                   (p.a.distanceTo(b) <= 0.1 && p.b.distanceTo(a) <= 0.1);
        });
    };
    const AcDbObjectId shutOff = SgDraw::DrawnEntity(hae);
    const AcGePoint3d h1 = tagged(shutOff, u"P1"), h2 = tagged(shutOff, u"P2");
    EXPECT_TRUE(joins(h1.distanceTo(inlet) < h2.distanceTo(inlet) ? h1 : h2, inlet)) << "main shut-off to the valve";
    // The outlet valve stands on the meter's outlet; the chain leaves the
    // row at the valve's "P1", level, towards the riser.
    const AcGePoint3d o1 = tagged(parts[3], u"P1"), o2 = tagged(parts[3], u"P2");
    EXPECT_LT(std::min(o1.distanceTo(meterOut), o2.distanceTo(meterOut)), 1e-6);
    EXPECT_TRUE(std::any_of(pipes.begin(), pipes.end(), [&](const Piece& p) {
        return (p.a.distanceTo(o1) <= 0.1 || p.b.distanceTo(o1) <= 0.1) && std::abs(p.a.y - p.b.y) < 1e-6 &&
               std::max(p.a.x, p.b.x) > o1.x;
    })) << "the pipe from the outlet valve";

    // Every gas pipe end meets a connection point or another pipe; no markers.
    const std::vector<AcGePoint3d> points = ConnectionPointsOfAllBlocks();
    for (size_t i = 0; i < pipes.size(); ++i) {
        if (pipes[i].layer.CompareNoCase(CString(u"G_ZEICHNEN_GAS")) != 0) continue;
        for (const AcGePoint3d& end : {pipes[i].a, pipes[i].b}) {
            bool met = std::any_of(points.begin(), points.end(),
                                   [&](const AcGePoint3d& p) { return p.distanceTo(end) <= 0.1; });
            for (size_t j = 0; !met && j < pipes.size(); ++j)
                met = j != i && OnSegment(end, pipes[j], 0.1);
            EXPECT_TRUE(met) << "open end at " << end.x << ", " << end.y;
        }
    }
    EXPECT_EQ(CountOnLayer(u"Report"), 0) << "no error markers";
}

// The point indexes of the pipe connector are kept between the passes of a
// run while the drawing has not changed what they were read from. A scheme
// whose riser changes dimension from storey to storey gets transitions that
// split riser lines between the passes; drawn with every index read anew
// and drawn with the kept ones, each net's DXF text must be the same.
TEST_F(EndToEnd, KeptPointIndexesDrawWhatFreshOnesDraw)
{
    struct tCase {
        int net;
        std::vector<const char16_t*> blocks; // source on the left of storey 0, consumers on the right of each storey
    };
    const std::vector<tCase> cases = {
        {SG::eNetHeating, {u"X_KESSELKomponente_V", u"H_VERBRAUCHER"}},
        {SG::eNetDrinkingWater, {u"HouseConnection", u"S_461"}},
        {SG::eNetGas, {u"G_HAE", u"X_UWH_V"}},
        {SG::eNetWasteWater, {u"S_98", u"S_WT"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    long reads = 0; // model-space reads of the point index in the last drawing
    auto drawText = [&](const tCase& c, bool keep, const char* fileName) {
        PointIndexRecord::SetReuse(keep);
        const long readsBefore = PointIndexRecord::ModelSpaceReads();
        doc.filer.SetNetType(SG::eNetNone);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        CSgDrawing::InitLayerFramework(); // as SetUp did for the first drawing
        SchemeUiVars::RegisterApplicationNames();
        Scheme(c.net, 3, 2);
        if (c.net == SG::eNetDrinkingWater)
            for (SG::tStrangData& r : doc.zeq.Strangs) r.TW.MaxPipeType = 8;
        Put(0, 0, 0, 0, c.blocks[0]);
        for (int storey = 0; storey < 3; ++storey)
            for (int strang = 0; strang < 2; ++strang) {
                Put(storey, strang, 1, 0, c.blocks[1]);
                Put(storey, strang, 1, 1, c.blocks[1]);
                SG::tSection& riser = doc.zeq.Storeys[static_cast<size_t>(storey)].Strangs[strang].Section;
                riser.Length = 2.75;
                for (int& dim : riser.Dim) dim = 3 + storey; // a transition at every storey
            }
        for (SG::tStorey& storey : doc.zeq.Storeys)
            for (int strang = 0; strang < 2; ++strang)
                for (SG::tStrangSide& side : storey.Strangs[strang].Sides)
                    for (SG::tSymbol& s : side.Symbols) s.Section0.Length = s.Section1.Length = 1.0;
        const bool drawn = Drawing().Draw(SG::tSchemeDrawParams(1));
        reads = PointIndexRecord::ModelSpaceReads() - readsBefore;
        PointIndexRecord::SetReuse(true);
        EXPECT_TRUE(drawn);
        const CString file(dir.filePath(QString::number(c.net) + QString::fromUtf8(fileName)));
        EXPECT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
        QFile f(file.ToQString());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    long freshReads = 0, keptReads = 0;
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.net);
        const QByteArray fresh = drawText(c, false, "fresh_indexes.dxf");
        freshReads += reads;
        const QByteArray kept = drawText(c, true, "kept_indexes.dxf");
        keptReads += reads;
        EXPECT_GT(fresh.size(), 10000);
        EXPECT_TRUE(fresh == kept) << "the drawings differ (" << fresh.size() << " and " << kept.size() << " bytes)";
    }
    // Where a pass changed nothing the index was read from, it was kept.
    EXPECT_LT(keptReads, freshReads);
}
