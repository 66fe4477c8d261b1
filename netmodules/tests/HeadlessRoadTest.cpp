// The road of each net, its failure paths and the links of its lines.

#include "HeadlessRoad.h"
#include "ScriptedBoxes.h"

#include "netmodules/CZeqRnReportExt.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbCurve.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/tests/LayerLookText.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/TvkReportDict.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace NetModules;
using namespace RoadTest;

namespace {

// Where the drawings the road leaves go: the audit test's folder, else the
// build folder's.
CString DxfOutPath(const std::string& fileName)
{
    const char* dir = std::getenv("ARX_TEST_DXF_DIR");
    const QString folder = QString::fromUtf8(dir && *dir ? dir : NETMODULES_DXF_DIR);
    QDir().mkpath(folder);
    return CString(folder + u'/' + QString::fromStdString(fileName));
}

class HeadlessRoadOfEachNet : public HeadlessRoad, public ::testing::WithParamInterface<NetScheme> {};

// The pipe layers of each net's drawing with their media's look.
const std::map<int, std::vector<std::pair<const char*, const char*>>> kPipeLayers = {
    {SG::eNetHeating, {{"H_ZEICHNEN_VL", "10/35/VL"}, {"H_ZEICHNEN_RL", "172/35/RL"}}},
    {SG::eNetDrinkingWater, {{"S_ZEICHNEN_TWK", "90/35/Continuous"}}},
    {SG::eNetGas, {{"G_ZEICHNEN_GAS", "52/35/Continuous"}}},
    {SG::eNetWasteWater, {{"S_ZEICHNEN_SW", "35/35/Continuous"}}},
};

} // namespace

TEST_P(HeadlessRoadOfEachNet, CalculatesIntoTheModulesDrawingAndReportsInOrder)
{
    const NetScheme& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenProject(s.net));
    ScriptedBoxes boxes;
    ASSERT_TRUE(Calculate()) << (boxes.Texts().empty() ? std::string() : boxes.Texts().front().ToUtf8());
    EXPECT_TRUE(boxes.Texts().empty());

    CJozRnModuleExports* net = NetObject();
    ASSERT_NE(net, nullptr);
    ASSERT_GT(net->Messages.GetSize(), 0) << "the net object reports at least its summary";
    EXPECT_EQ(PageLines(), Section(NetLines(*net)));
    EXPECT_FALSE(CAusgabePage::IsCheckOpen());
    EXPECT_EQ(controller->Drawn(), 1);
    EXPECT_EQ(controller->Outdated(), 0);

    // The scheme is drawn into the module's own drawing, the current one.
    AcDbDatabase* db = HostbridgeInterface::getDb(ModuleKey());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    const SG::tSymbol* drawn = DrawnSymbol();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(FromRecordId(drawn->RunTime.DrawnId).database(), db);
    for (const tNetConstants& other : NetConstantsTable()) {
        if (other.netType != s.net) {
            EXPECT_EQ(HostbridgeInterface::getDb(other.moduleKey), nullptr) << other.moduleKey;
        }
    }
    // Each medium in its colour and linetype, no short medium layers beside.
    for (const auto& [layer, look] : kPipeLayers.at(s.net)) EXPECT_EQ(LayerLookText(tvkLayerUtil::getLayerId(CString(layer), 257, db)), look) << layer;
    for (const char* shortLayer : {"VL", "RL", "TWK", "GAS", "SW"}) EXPECT_TRUE(tvkLayerUtil::getLayerId(CString(shortLayer), 257, db).isNull()) << shortLayer;

    // The title block carries the project's and the net's names.
    EXPECT_EQ(AttributeText("PROJEKT"), CString(kProjectName));
    EXPECT_EQ(AttributeText("GEWERK"), CString(CurrentNet().netName));

    // A second run without change: heating draws again, the others keep
    // their drawing; the same lines follow in a second section.
    const SG::tSymbolPos drawnAt = drawn->RunTime.Pos;
    const SG::tObjectId firstDrawn = drawn->RunTime.DrawnId;
    const int before = CAusgabePage::GetLineCount();
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(SchemeDocument().GetSymbol(drawnAt).RunTime.DrawnId != firstDrawn, s.net == SG::eNetHeating);
    EXPECT_EQ(PageLines(before), Section(NetLines(*net)));
    EXPECT_EQ(controller->Drawn(), 1);
    EXPECT_EQ(controller->Outdated(), 0);

    // The drawing the road leaves is saved as the program saves it; the
    // audit test reads the file with an independent DXF library.
    const CString dwg = DxfOutPath(std::string("road_") + s.name + ".dwg");
    ASSERT_TRUE(HostbridgeInterface::saveDbToDwg(ModuleKey(), dwg));
    const CString dxf = DxfOutPath(std::string("road_") + s.name + ".dxf");
    const QFileInfo written(QString::fromStdString(dxf.ToUtf8()));
    EXPECT_TRUE(written.isFile() && written.size() > 0) << dxf.ToUtf8();
}

INSTANTIATE_TEST_SUITE_P(Nets, HeadlessRoadOfEachNet, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows of the failure paths, each asserting the page's lines exactly.
TEST_F(HeadlessRoad, FailurePathsEndAsTheUserIsTold)
{
    struct Row {
        const char* what;
        int net;
        bool withSource, storeys;
        void (*before)(HeadlessRoad&); // between opening and the road
        bool closed;
        std::vector<CString> boxes;
        int drawn;
    };
    const Row rows[] = {
        {"the scheme fails the drawing's check", SG::eNetWasteWater, false, true, nullptr, false,
         {CString("Es fehlt ein Kanalanschluss.")}, 0},
        {"a building without storeys draws nothing", SG::eNetHeating, true, false, nullptr, false, {}, 0},
        {"the net object refuses the symbol's record", SG::eNetGas, true, true,
         [](HeadlessRoad& t) {
             // Calculated once; then the main shut-off's block goes from the
             // drawing and its record from the scheme, so the next run has to
             // write a record to an entity that is no more.
             ASSERT_TRUE(t.Calculate());
             SG::tSymbol* shutOff = SchemeDocument().GetSymbolOfType(SG::eSymGasMainShutOff);
             ASSERT_NE(shutOff, nullptr);
             SG::tSymbol* sub = shutOff->GetMainSubElem();
             ASSERT_NE(sub, nullptr);
             AcDbObject* block = nullptr;
             ASSERT_EQ(acdbOpenObject(block, FromRecordId(sub->RunTime.DrawnId), AcDb::kForWrite), Acad::eOk);
             EXPECT_EQ(block->erase(), Acad::eOk);
             block->close();
             sub->xData.reset();
             CAusgabePage::DeleteContents();
         },
         true, {}, 1},
        {"no net object: drawn, nothing reported", SG::eNetDrinkingWater, true, true,
         [](HeadlessRoad&) { ExportObject()->m_pJozModule = nullptr; }, true, {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(OpenProject(row.net, row.withSource, row.storeys));
        ScriptedBoxes boxes;
        if (row.before) {
            ASSERT_NO_FATAL_FAILURE(row.before(*this));
        }
        EXPECT_EQ(Calculate(), row.closed);
        // A drawing that failed closes the section with why nothing was calculated.
        EXPECT_EQ(PageLines(), row.closed ? Section({})
                                          : NotCarriedOut(row.boxes.empty() ? CString("Das Schema konnte nicht gezeichnet werden.")
                                                                            : row.boxes[0]));
        EXPECT_FALSE(CAusgabePage::IsCheckOpen());
        EXPECT_EQ(boxes.Texts(), row.boxes);
        EXPECT_EQ(controller->Drawn(), row.drawn);
        if (CJozRnModuleExports* net = NetObject()) {
            EXPECT_EQ(net->Messages.GetSize(), 0) << "no calculation ran";
        }
    }
}

// Each message line carries the symbol its handle names in the module's
// drawing and that symbol's project element.
TEST_F(HeadlessRoad, MessagesAreLinkedToTheSymbolsTheirHandlesName)
{
    ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetWasteWater));
    ScriptedBoxes boxes;
    ASSERT_TRUE(Calculate());
    CJozRnModuleExports* net = NetObject();
    ASSERT_NE(net, nullptr);
    const SG::tSymbol& consumer = SchemeDocument().GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0));
    const SG::tSymbol& source = SchemeDocument().GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0));
    ASSERT_NE(consumer.RunTime.DrawnId, 0);
    ASSERT_NE(source.RunTime.DrawnId, 0);
    ASSERT_EQ(consumer.Pin, roomPin);
    CProElement* room = project->prj->GetPinel(roomPin);
    ASSERT_NE(room, nullptr);
    const CString unknown("FFFFF0"); // names no object of the drawing

    struct Row {
        const char* what;
        int kind;
        CString handle;
        std::vector<CString> handles;
        const SG::tSymbol* symbol; // null: invalid position
        CProElement* element;
    };
    const std::vector<Row> rows = {
        {"handle of a symbol with an element", JozRnModule::kError, DrawnHandle(consumer), {}, &consumer, room},
        {"no handle: the first further handle the drawing knows", JozRnModule::kInformation, CString(),
         {unknown, DrawnHandle(source), DrawnHandle(consumer)}, &source, nullptr},
        {"a handle that names no object", JozRnModule::kError, unknown, {}, nullptr, nullptr},
        {"the further handles count only without a handle", JozRnModule::kInformation, unknown,
         {DrawnHandle(source)}, nullptr, nullptr},
        {"kind 3 makes no line", 3, DrawnHandle(consumer), {}, nullptr, nullptr},
    };
    net->Messages.RemoveAll();
    for (const Row& row : rows) {
        JozRnModule::tMessage m;
        m.Kind = row.kind;
        m.Text = row.what;
        m.Handle = row.handle;
        for (const CString& h : row.handles) m.Handles.Add(h);
        net->Messages.Add(m);
    }
    CAusgabePage::DeleteContents();
    EXPECT_EQ(controller->ReportAllMessages(), static_cast<int>(rows.size()));
    ASSERT_EQ(CAusgabePage::GetLineCount(), static_cast<int>(rows.size()) - 1);
    for (int i = 0; i + 1 < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        SCOPED_TRACE(row.what);
        const CAusgabePageHelper* line = CAusgabePage::GetLine(i);
        EXPECT_EQ(line->m_strText, CString(row.what));
        EXPECT_EQ(line->m_nPin, row.element ? row.element->GetPin() : 0);
        const auto* info = dynamic_cast<const CZeqRnReportExt*>(line->GetInfo());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Index, i);
        EXPECT_EQ(info->Element, row.element);
        EXPECT_EQ(info->Position.IsValid(), row.symbol != nullptr);
        if (row.symbol) {
            EXPECT_EQ(info->Position, row.symbol->RunTime.Pos);
        }
    }
}

// The drawing is derived data: a new drawing erases the old one first, so
// a refused scheme leaves nothing counted as drawn, and the change that
// made it outdated still stands.
TEST_F(HeadlessRoad, AFailedDrawingLeavesNothingCountedAsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetWasteWater));
    EXPECT_TRUE(controller->NeedsDrawing()) << "a fresh controller has drawn nothing";
    EXPECT_TRUE(controller->NeedsCalculation()) << "the net object has no results";
    ScriptedBoxes boxes;
    ASSERT_TRUE(Calculate());
    const SG::tSymbolPos connectionAt(0, 0, SG::eSideLeft, 0);
    const AcDbObjectId before = FromRecordId(SchemeDocument().GetSymbol(connectionAt).RunTime.DrawnId);
    ASSERT_FALSE(before.isNull());
    EXPECT_FALSE(controller->NeedsDrawing());

    // The house connection goes, as the scheme callbacks report it.
    SG::tSymbol& connection = SchemeDocument().GetSymbol(connectionAt);
    connection.BlockName.Empty();
    connection.Type = SG::eSymOutletOrTee;
    SetCalculationOutdated();
    EXPECT_TRUE(controller->NeedsDrawing());
    EXPECT_TRUE(controller->NeedsCalculation());
    CAusgabePage::DeleteContents();
    EXPECT_FALSE(Calculate());
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{CString("Es fehlt ein Kanalanschluss.")});
    EXPECT_TRUE(before.isErased()) << "the old drawing went first";
    EXPECT_EQ(controller->Drawn(), 0);
    EXPECT_EQ(controller->Outdated(), 1);
    EXPECT_EQ(PageLines(), NotCarriedOut("Es fehlt ein Kanalanschluss."));
}

namespace {

// Draws the net's smallest scheme, erases every pipe with an end at the
// storey-1 consumer's block, then calculates: exactly one line of the net
// object says the consumer's block is not connected, and it carries the
// consumer's position and project element.
class UnconnectedConsumer : public HeadlessRoad {
protected:
    void ExpectLinked(int netType);
};

void UnconnectedConsumer::ExpectLinked(int netType)
{
    ASSERT_NO_FATAL_FAILURE(OpenProject(netType));
    ScriptedBoxes boxes;
    BeginCalculationSection();
    ASSERT_TRUE(controller->Draw(false));
    const SG::tSymbolPos consumerAt(1, 0, SG::eSideRight, 0);
    SG::tSymbol& consumer = SchemeDocument().GetSymbol(consumerAt);
    ASSERT_NE(consumer.RunTime.DrawnId, 0);
    // Every pipe with an end at the consumer's block goes.
    AcDbExtents block;
    AcGePoint3d insertion;
    {
        AcDbEntity* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, FromRecordId(consumer.RunTime.DrawnId), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(ref->getGeomExtents(block), Acad::eOk);
        if (auto* placed = AcDbBlockReference::cast(ref)) insertion = placed->position();
        ref->close();
    }
    const double near = 1.0;
    const auto atBlock = [&](const AcGePoint3d& p) {
        return p.x >= block.minPoint().x - near && p.x <= block.maxPoint().x + near &&
               p.y >= block.minPoint().y - near && p.y <= block.maxPoint().y + near;
    };
    AcDbObjectIdArray ids;
    CollectObjectsByFilter(ids, nullptr);
    int erased = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        if (auto* curve = dynamic_cast<AcDbCurve*>(entity)) {
            AcGePoint3d start, end;
            if (curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk &&
                (atBlock(start) || atBlock(end)) && curve->erase() == Acad::eOk)
                ++erased;
        }
        entity->close();
    }
    ASSERT_GT(erased, 0) << "the consumer has drawn pipes";
    controller->Calculate();
    controller->ReportMessages();

    CProElement* element = consumer.Pin ? project->prj->GetPinel(consumer.Pin) : nullptr;
    int found = 0;
    for (int i = 0; i < CAusgabePage::GetLineCount(); ++i) {
        const CAusgabePageHelper* line = CAusgabePage::GetLine(i);
        if (line->m_strText.Find(CString("ist nicht angeschlossen.")) < 0) continue;
        const auto* info = dynamic_cast<const CZeqRnReportExt*>(line->GetInfo());
        ASSERT_NE(info, nullptr);
        if (!(info->Position == consumerAt)) continue;
        // A valve the consumer's chain draws on its stub is cut off with it
        // and linked to the same position; the consumer's own line is the one
        // naming its block, after its German name from the symbol files.
        const CString& text = line->m_strText;
        if (text.Find(CString("(") + consumer.BlockName + CString(")' ist")) < 0 &&
            text.Find(CString("Symbol '") + consumer.BlockName + CString("'")) != 0)
            continue;
        EXPECT_EQ(text.Find(CString("Symbol '")), 0) << text;
        ++found;
        EXPECT_EQ(line->m_nKind, CAusgabePageHelper::KIND_ERROR);
        EXPECT_EQ(info->Element, element);
    }
    EXPECT_EQ(found, 1) << "one line about the unconnected consumer, linked to it";

    // The finding stays in the drawing as a report at the consumer's insertion point.
    TvkReportDict* dict = TvkReportDict::getInstance(nullptr, false);
    ASSERT_NE(dict, nullptr);
    int reported = 0;
    for (const TvkReportDict::Report& r : dict->getReports())
        if (r.first.Find(CString("Symbol '")) == 0 && r.position == insertion &&
            (r.first.Find(CString("(") + consumer.BlockName + CString(")' ist")) > 0 ||
             r.first.Find(CString("Symbol '") + consumer.BlockName + CString("'")) == 0))
            ++reported;
    dict->close();
    EXPECT_EQ(reported, 1) << "the consumer's report at its insertion point";
}

} // namespace

// Gas: the net object sees the drawn consumer, whose line names its main
// block part, and the line is linked to the consumer's symbol.
TEST_F(UnconnectedConsumer, GasLineIsLinkedToIt)
{
    ExpectLinked(SG::eNetGas);
}

TEST_F(UnconnectedConsumer, DrinkingWaterLineIsLinkedToIt)
{
    ExpectLinked(SG::eNetDrinkingWater);
}

TEST_F(UnconnectedConsumer, WasteWaterLineIsLinkedToIt)
{
    ExpectLinked(SG::eNetWasteWater);
}

// Heating: the consumer is a catalogue block on the net's symbol layers.
TEST_F(UnconnectedConsumer, HeatingLineIsLinkedToIt)
{
    ExpectLinked(SG::eNetHeating);
}
