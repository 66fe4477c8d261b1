// What the drawing shows of a scheme agrees with what its grid shows: a
// scheme the grid paints as connected is drawn connected, with no finding of
// an open end or an unconnected symbol.

#include "HeadlessRoad.h"
#include "ScriptedBoxes.h"

#include "platform/arx/AcDbLine.h"
#include "platform/arx/ArxText.h"
#include "platform/projectcore/ProElementClasses.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace NetModules;
using namespace RoadTest;

namespace {

class DrawingMatchesGrid : public HeadlessRoad, public ::testing::WithParamInterface<NetScheme> {};

// The errors the net object found in the drawing, one per line.
std::string Errors(const CJozRnModuleExports& net)
{
    std::string errors;
    for (INT_PTR i = 0; i < net.Messages.GetSize(); ++i)
        if (net.Messages[i].Kind == JozRnModule::kError) errors += net.Messages[i].Text.ToUtf8() + "\n";
    return errors;
}

// The highest end of a vertical pipe line (on a net's drawing layer, "…_ZEICHNEN_…"):
// how far up a riser runs.
double HighestVerticalLineEnd()
{
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    double top = -std::numeric_limits<double>::max();
    for (const AcDbObjectId& id : ids) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        ACHAR* layer = line->layer();
        const bool pipe = layer && CString(layer).Find(u"_ZEICHNEN_") >= 0;
        acutDelString(layer);
        line->close();
        if (!pipe) continue;
        if (std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) > 1e-6) top = std::max({top, a.y, b.y});
    }
    return top;
}

// The x range of the building's section lines (layer "…GSCHNITT…").
bool SectionRange(double& from, double& to)
{
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    from = std::numeric_limits<double>::max();
    to = -from;
    for (const AcDbObjectId& id : ids) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        ACHAR* layer = line->layer();
        const bool section = layer && CString(layer).Find(u"GSCHNITT") >= 0;
        acutDelString(layer);
        const double a = line->startPoint().x, b = line->endPoint().x;
        line->close();
        if (!section) continue;
        from = std::min({from, a, b});
        to = std::max({to, a, b});
    }
    return from < to;
}

// The insertion point of the symbol's drawn block reference.
bool DrawnAt(const SG::tSymbol& symbol, AcGePoint3d& at)
{
    AcDbBlockReference* ref = nullptr;
    if (symbol.RunTime.DrawnId == 0 || acdbOpenObject(ref, FromRecordId(symbol.RunTime.DrawnId), AcDb::kForRead) != Acad::eOk)
        return false;
    at = ref->position();
    ref->close();
    return true;
}

} // namespace

// The source and the only consumer in different storeys, the source below
// (sewer connection, boiler, house connection in the ground storey) or above
// it (a boiler under the roof): the grid paints the riser between them, so
// the drawing joins the source to the riser in its own storey and the riser
// runs through both storeys.
TEST_P(DrawingMatchesGrid, ASourceInAStoreyWithoutConsumerIsJoinedToTheRiser)
{
    const NetScheme& s = GetParam();
    struct Arrangement {
        const char* name;
        int sourceStorey;
        int consumerStorey;
    };
    for (const Arrangement& a : {Arrangement{"source below", 0, 1}, Arrangement{"source above", 1, 0}}) {
        SCOPED_TRACE(a.name);
        // The scheme check keeps the sewer connection in the ground storey.
        if (s.net == SG::eNetWasteWater && a.sourceStorey != 0) continue;
        ASSERT_NO_FATAL_FAILURE(OpenProject(s.net, true, true, [&](NetTestProject& writer) {
            for (int storey = 0; storey < 2; ++storey)
                for (SG::tStrangSide& side : writer.Zeq().GetStorey(storey).Strangs[0].Sides) side.Symbols.SetSize(0);
            SchemeDocument().GetSymbol(SG::tSymbolPos(a.sourceStorey, 0, SG::eSideLeft, 0)).BlockName = s.source;
            SchemeDocument().GetSymbol(SG::tSymbolPos(a.consumerStorey, 0, SG::eSideRight, 0)).BlockName = s.consumer;
        }));
        ScriptedBoxes boxes;
        ASSERT_TRUE(Calculate()) << (boxes.Texts().empty() ? std::string() : boxes.Texts().front().ToUtf8());
        const CJozRnModuleExports* net = NetObject();
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(Errors(*net), "");
        const SG::tSymbol& source = SchemeDocument().GetSymbol(SG::tSymbolPos(a.sourceStorey, 0, SG::eSideLeft, 0));
        EXPECT_EQ(source.BlockName, CString(s.source));
        EXPECT_NE(source.RunTime.DrawnId, 0);
        EXPECT_GT(HighestVerticalLineEnd(), SchemeDocument().GetStorey(0).RunTime.TopLevel)
            << "the riser runs up into the upper storey";
    }
}

INSTANTIATE_TEST_SUITE_P(Nets, DrawingMatchesGrid, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

// A storey added to the building as Datei > Neu > Geschoss adds it (number
// and heights from the storey below, appended to the section): its row is
// drawn in its own band, above the storey below, and the riser runs up to it.
TEST_P(DrawingMatchesGrid, AnAddedStoreyIsDrawnAndTheRiserRunsUpToIt)
{
    const NetScheme& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenProject(s.net));
    {
        // Drawn once before, so the drawing holds the records of two storeys.
        ScriptedBoxes first;
        ASSERT_TRUE(Calculate());
    }
    CProElement* section = GetCurrentSection();
    ASSERT_NE(section, nullptr);
    auto* added = static_cast<Geschoss*>(project->prj->CreateProElement(PRO_GESCHOSS));
    ASSERT_NE(added, nullptr);
    added->setNummer(2);
    added->SetName("Obergeschoss");
    added->setGeHoehe(2.75);
    added->setDeDicke(0.2);
    ASSERT_TRUE(section->AddChild(added));
    CSgFiler& scheme = SchemeDocument();
    ASSERT_EQ(scheme.GetStoreyCount(), 3);
    scheme.GetSymbol(SG::tSymbolPos(2, 0, SG::eSideRight, 0)).BlockName = s.consumer;

    ScriptedBoxes boxes;
    ASSERT_TRUE(Calculate()) << (boxes.Texts().empty() ? std::string() : boxes.Texts().front().ToUtf8());
    EXPECT_EQ(Errors(*NetObject()), "");
    const SG::tStorey& below = scheme.GetStorey(1);
    const SG::tStorey& top = scheme.GetStorey(2);
    EXPECT_EQ(top.Height, 2750);
    EXPECT_GT(top.RunTime.BaseLevel, below.RunTime.BaseLevel);
    // Every symbol of the grid is drawn as a block reference in its storey's
    // band, within the building's section lines. (Composite symbols and
    // radiators are not in this scheme.)
    double left = 0.0, right = 0.0;
    ASSERT_TRUE(SectionRange(left, right)) << "the building's section is drawn";
    int checked = 0;
    for (int storey = 0; storey < scheme.GetStoreyCount(); ++storey) {
        const SG::tStorey& record = scheme.GetStorey(storey);
        for (const SG::tStrang& strang : record.Strangs)
            for (const SG::tStrangSide& side : strang.Sides)
                for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i) {
                    const SG::tSymbol& symbol = side.Symbols[i];
                    if (symbol.BlockName.IsEmpty()) continue;
                    SCOPED_TRACE(symbol.BlockName.ToUtf8() + " in storey " + std::to_string(storey));
                    AcGePoint3d at;
                    ASSERT_TRUE(DrawnAt(symbol, at)) << "drawn as a block reference";
                    const double y = at.y;
                    ++checked;
                    // The sewer connection and the outside-building symbol are
                    // placed outside the building on purpose.
                    if (symbol.Is(SG::eSymS98) || symbol.Is(SG::eSymOutsideBuilding)) continue;
                    EXPECT_GE(y, record.RunTime.BaseLevel);
                    EXPECT_LE(y, record.RunTime.TopLevel);
                    EXPECT_GE(at.x, left);
                    EXPECT_LE(at.x, right);
                }
    }
    EXPECT_EQ(checked, 4) << "the source and a consumer in each of the three storeys";
    // Heating and gas branches leave the riser below the floor of their
    // storey; every net's riser runs past the ceiling of the storey below.
    EXPECT_GT(HighestVerticalLineEnd(), below.RunTime.TopLevel) << "the riser reaches the added storey";
}


