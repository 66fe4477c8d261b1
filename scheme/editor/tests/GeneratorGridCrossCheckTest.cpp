// What the drawing shows of a scheme agrees with what the generator's grid
// shows, for a scheme made the way a user makes it: every symbol dropped
// from the generator's own palette onto its cell, a storey added as the
// building gains one (numbered and sized after the storey below, the grid
// reloaded), drawn through the generator. The drawing is then measured by
// its geometry alone: each symbol of the grid is a block reference inside
// its storey's band and the building's section lines, the riser reaches the
// highest storey that has a symbol, and no pipe has an open end.

#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/arx/AcDbPolyline.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetWastewater.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/editor/CDlgSgSymbols.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/model/module/SgMessages.h"
#include "scheme/model/module/ObjectHandles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace SgMessages;
using Pos = SG::tSymbolPos;
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

struct NetCase {
    int net;
    const char* name;
    const char* source;   // dropped left of the riser in the ground storey
    const char* consumer; // dropped right of the riser in every storey
};

// Named in the test list by its net, not by its bytes.
void PrintTo(const NetCase& c, std::ostream* out) { *out << c.name; }

const NetCase kNets[] = {
    {SG::eNetHeating, "heating", "X_KESSELKomponente_V", "H_VERBRAUCHER"},
    {SG::eNetDrinkingWater, "drinkwater", "HouseConnection", "S_461"},
    {SG::eNetGas, "gas", "G_HAE", "X_UWH_V"},
    {SG::eNetWasteWater, "wastewater", "S_98", "S_WT"},
};

struct Segment {
    AcGePoint3d a, b;
    CString handle;
};

double DistanceToSegment(const AcGePoint3d& p, const Segment& s)
{
    const AcGeVector3d d = s.b - s.a;
    const double length2 = d.dotProduct(d);
    double t = length2 > 0.0 ? (p - s.a).dotProduct(d) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p.distanceTo(s.a + d * t);
}

// The drawing as the check sees it: the pipes (lines and polylines on the
// net's drawing layers, "…_ZEICHNEN_…", as their straight pieces) and the
// connection points of the block references (their attributes' positions).
struct DrawnNet {
    std::vector<std::vector<Segment>> pipes; // one list of pieces per pipe
    std::vector<AcGePoint3d> ports;
    std::vector<Segment> sectionLines; // the building's section ("…GSCHNITT…")
    std::vector<CString> layers;       // every layer met

    void Read()
    {
        AcDbObjectIdArray ids;
        CollectObjectsByFilter(ids, nullptr);
        for (const AcDbObjectId& id : ids) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR* layerName = entity->layer();
            const CString layer(layerName ? layerName : u"");
            acutDelString(layerName);
            if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
            const bool pipe = layer.Find(u"_ZEICHNEN_") >= 0;
            const bool section = layer.Find(u"GSCHNITT") >= 0;
            std::vector<Segment> pieces;
            if (const auto* line = AcDbLine::cast(entity)) {
                pieces.push_back({line->startPoint(), line->endPoint(), ToHandle(id)});
            } else if (const auto* pl = AcDbPolyline::cast(entity)) {
                for (unsigned int v = 1; v < pl->numVerts(); ++v) {
                    AcGePoint3d a, b;
                    if (pl->getPointAt(v - 1, a) == Acad::eOk && pl->getPointAt(v, b) == Acad::eOk)
                        pieces.push_back({a, b, ToHandle(id)});
                }
            } else if (const auto* ref = AcDbBlockReference::cast(entity)) {
                std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
                for (; it && !it->done(); it->step()) {
                    AcDbAttribute* att = nullptr;
                    if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
                    ports.push_back(att->position());
                    att->close();
                }
            }
            entity->close();
            if (pipe && !pieces.empty()) pipes.push_back(pieces);
            if (section) sectionLines.insert(sectionLines.end(), pieces.begin(), pieces.end());
        }
    }

    std::string Layers() const
    {
        std::string out;
        for (const CString& l : layers) out += l.ToUtf8() + " ";
        return out;
    }

    // The pipe ends that touch neither another pipe (anywhere along it)
    // nor a connection point, within the tolerance.
    std::vector<AcGePoint3d> OpenEnds(double tolerance) const
    {
        std::vector<AcGePoint3d> open;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            const AcGePoint3d first = pipes[i].front().a, last = pipes[i].back().b;
            if (first.distanceTo(last) <= tolerance && pipes[i].size() > 1) continue; // runs back to its start
            for (const AcGePoint3d& end : {first, last}) {
                bool touched = std::any_of(ports.begin(), ports.end(),
                                           [&](const AcGePoint3d& p) { return p.distanceTo(end) <= tolerance; });
                for (std::size_t k = 0; k < pipes.size() && !touched; ++k) {
                    if (k == i) continue;
                    for (const Segment& s : pipes[k])
                        if (DistanceToSegment(end, s) <= tolerance) touched = true;
                }
                if (!touched) open.push_back(end);
            }
        }
        return open;
    }

    // The highest end of a vertical pipe piece: how far up a riser runs.
    double HighestVerticalEnd() const
    {
        double top = -std::numeric_limits<double>::max();
        for (const auto& pipe : pipes)
            for (const Segment& s : pipe)
                if (std::abs(s.a.x - s.b.x) < 1e-6 && std::abs(s.a.y - s.b.y) > 1e-6) top = std::max({top, s.a.y, s.b.y});
        return top;
    }

    bool SectionRange(double& from, double& to) const
    {
        from = std::numeric_limits<double>::max();
        to = -from;
        for (const Segment& s : sectionLines) {
            from = std::min({from, s.a.x, s.b.x});
            to = std::max({to, s.a.x, s.b.x});
        }
        return from < to;
    }
};

std::string Points(const std::vector<AcGePoint3d>& points)
{
    std::ostringstream out;
    for (const AcGePoint3d& p : points) out << "(" << p.x << ", " << p.y << ") ";
    return out.str();
}

// The export object of a net other than heating, with its net object,
// registered while it lives: the generator opens on a net that has one.
class NetExports : public CZeqRnModuleExports {
public:
    explicit NetExports(int net) : m_net(net)
    {
        switch (net) {
        case SG::eNetDrinkingWater: m_object = std::make_unique<CJozNetDrinkwater>(); break;
        case SG::eNetGas: m_object = std::make_unique<CJozNetGas>(); break;
        case SG::eNetWasteWater: m_object = std::make_unique<CJozNetWastewater>(); break;
        default: return;
        }
        m_pJozModule = m_object.get();
        CJozUiModule::GetImplPtr()->SetZeqModule(this, net);
    }
    ~NetExports() override
    {
        if (m_object) CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, m_net);
    }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }

private:
    int m_net;
    std::unique_ptr<CJozRnModuleExports> m_object;
};

class GeneratorGridCrossCheck : public ::testing::TestWithParam<NetCase> {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        RegisterSchemeDrawing();
        heating.m_pJozModule = &heatingNet;
        db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        ui->SetupLayers(); // as the module's start sets up the net layers
        for (int s = 0; s < scheme.filer.GetStoreyCount(); ++s) SizeStorey(s, 2750);
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP, CRect(0, 0, 1280, 960), nullptr, 0));
    }
    void TearDown() override
    {
        if (generator && IsWindow(generator->GetSafeHwnd())) generator->DestroyWindow();
        view.DestroyWindow();
        scheme.filer.SetNetType(SG::eNetNone); // the drawing goes while its database lives
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
        UnregisterSchemeDrawing();
        UnregisterSchemeEditor();
    }

    void SizeStorey(int index, int height)
    {
        SG::tStorey& storey = scheme.filer.GetStorey(index);
        storey.Height = height;
        storey.Bodenaufbau = 150;
        storey.Deckendicke = 200;
        storey.NumberText.Format("%i", index);
    }

    // Drops the palette's button of that block onto the cell, as the
    // palette's drag ends on it.
    LRESULT Drop(const char* block, const Pos& pos)
    {
        CDlgSgSymbols* palette = generator->GetPalette();
        if (!palette) return 0;
        int source = 0;
        for (int i = 0; i < palette->GetButtonCount() && !source; ++i) {
            CSgSymbolButton* button = palette->GetSymbolButton(i);
            const CNode* node = button ? palette->GetSymbolNode(button->GetDlgCtrlID()) : nullptr;
            if (node && node->GetStrValue(CString("BlockName")) == CString(block)) source = button->GetDlgCtrlID();
        }
        EXPECT_NE(source, 0) << block << " is on the palette";
        CSgSymbolButton* cell = generator->GetButtonOfPos(pos);
        EXPECT_NE(cell, nullptr) << block;
        if (!source || !cell) return 0;
        return generator->SendMessage(WM_SG_DROP_SYMBOL,
                                      DropIds(static_cast<unsigned>(cell->GetDlgCtrlID()), static_cast<unsigned>(source)), 0);
    }

    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    CJozNetHeating2 heatingNet;
    RecordingHeatingExports heating;
    NetExports other{GetParam().net};
    EditorScheme scheme{GetParam().net, 2, 1};
    std::unique_ptr<AcDbDatabase> db;
    CWnd view;
    CDlgSchemeGenerator* generator = nullptr;
};

TEST_P(GeneratorGridCrossCheck, ASchemeBuiltByDropsIsDrawnAsTheGridShowsIt)
{
    const NetCase& c = GetParam();
    generator = ui->CreateSchemeGenerator(&scheme.filer, &view);
    ASSERT_NE(generator, nullptr);
    generator->MoveWindow(0, 0, 1280, 960, TRUE);
    ASSERT_NE(generator->GetPalette(), nullptr);

    ASSERT_EQ(Drop(c.source, Pos(0, 0, L, 0)), 1);
    for (int storey = 0; storey < 2; ++storey) ASSERT_EQ(Drop(c.consumer, Pos(storey, 0, R, 0)), 1);
    // A second consumer beside the first: the drop puts a T-piece before them.
    ASSERT_EQ(Drop(c.consumer, Pos(1, 0, R, 1)), 1);
    ASSERT_TRUE(generator->DrawScheme());

    // A storey added to the building: numbered and sized after the one
    // below, the grid reloaded as the plug-in reloads it.
    SizeStorey(2, scheme.filer.GetStorey(1).Height);
    ASSERT_EQ(scheme.filer.GetStoreyCount(), 3);
    EXPECT_EQ(generator->SendMessage(WM_SG_RELOAD), 0);
    ASSERT_EQ(Drop(c.consumer, Pos(2, 0, R, 0)), 1);
    ASSERT_TRUE(generator->DrawScheme());

    DrawnNet drawn;
    drawn.Read();
    ASSERT_FALSE(drawn.pipes.empty()) << "pipes are drawn on the layers " << drawn.Layers();
    double left = 0.0, right = 0.0;
    ASSERT_TRUE(drawn.SectionRange(left, right)) << "the building's section is drawn";

    int checked = 0;
    int highest = -1;
    for (int storey = 0; storey < scheme.filer.GetStoreyCount(); ++storey) {
        const SG::tStorey& record = scheme.filer.GetStorey(storey);
        for (const SG::tStrang& strang : record.Strangs)
            for (const SG::tStrangSide& side : strang.Sides)
                for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i) {
                    const SG::tSymbol& symbol = side.Symbols[i];
                    if (symbol.BlockName.IsEmpty()) continue;
                    SCOPED_TRACE(symbol.BlockName.ToUtf8() + " in storey " + std::to_string(storey));
                    ++checked;
                    highest = std::max(highest, storey);
                    AcDbBlockReference* ref = nullptr;
                    ASSERT_NE(symbol.RunTime.DrawnId, 0) << "drawn";
                    ASSERT_EQ(acdbOpenObject(ref, FromRecordId(symbol.RunTime.DrawnId), AcDb::kForRead), Acad::eOk)
                        << "drawn as a block reference";
                    const AcGePoint3d at = ref->position();
                    ref->close();
                    // The sewer connection and the outside-building symbols
                    // stand outside the building on purpose.
                    if (symbol.Is(SG::eSymS98) || symbol.Is(SG::eSymOutsideBuilding)) continue;
                    EXPECT_GE(at.y, record.RunTime.BaseLevel);
                    EXPECT_LE(at.y, record.RunTime.TopLevel);
                    EXPECT_GE(at.x, left);
                    EXPECT_LE(at.x, right);
                }
    }
    EXPECT_GE(checked, 5) << "the source, a consumer in each of the three storeys and the second one";
    ASSERT_EQ(highest, 2);
    EXPECT_GT(drawn.HighestVerticalEnd(), scheme.filer.GetStorey(highest - 1).RunTime.TopLevel)
        << "the riser runs up into the highest storey with a symbol";
    // The grid shows no open pipe: the drawing has none.
    const std::vector<AcGePoint3d> open = drawn.OpenEnds(1.0);
    EXPECT_TRUE(open.empty()) << "open pipe ends at " << Points(open);
}

INSTANTIATE_TEST_SUITE_P(Nets, GeneratorGridCrossCheck, ::testing::ValuesIn(kNets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
