// "Rererudu berechnen" of each net without a window: the CAD host with the
// scheme module, the four net modules and the adapter loaded as the program
// loads them; a project opened from its file with the smallest scheme of
// the net; the road from the check section to its end line through the
// real controller, drawing and net object.

#include "NetTestProject.h"
#include "ScriptedBoxes.h"

#include "netmodules/CElexGeschoss.h"
#include "netmodules/CRnCalcController.h"
#include "netmodules/CZeqRnReportExt.h"
#include "netmodules/CalcMessages.h"
#include "netmodules/CalcRoad.h"
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CDruckThema.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElex.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/CZeqRnModuleExports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace NetModules;

namespace {

// The smallest scheme of a net: its source on the left of storey 0, a
// consumer on the right of both storeys.
struct NetScheme {
    int net;
    const char* name;
    const char16_t* source;
    const char16_t* consumer;
};

const NetScheme kSchemes[] = {
    {SG::eNetHeating, "heating", u"X_KESSELKomponente_V", u"H_VERBRAUCHER"},
    {SG::eNetDrinkingWater, "drinkwater", u"HouseConnection", u"S_461"},
    {SG::eNetGas, "gas", u"G_HAE", u"G_GS"},
    {SG::eNetWasteWater, "wastewater", u"S_98", u"S_WT"},
};

const NetScheme& SchemeOf(int net)
{
    for (const NetScheme& s : kSchemes)
        if (s.net == net) return s;
    return kSchemes[0];
}

const char* const kCadModules[] = {"libnetkit.so",    "libschemeui.so",   "libheatnetui.so", "libwaternetui.so",
                                   "libdrainnetui.so", "libgasnetui.so",  "libRererudu.so"};
const char* const kNetObjectNames[] = {"JOZNETHEATING2_PTR", "JOZNETDRINKWATER_PTR", "JOZNETGAS_PTR",
                                       "JOZNETWASTEWATER_PTR"};

constexpr char kProjectName[] = "Wohnhaus Lindenweg";

using Line = std::pair<int, std::string>;

std::vector<Line> PageLines(int from = 0)
{
    std::vector<Line> lines;
    for (int i = from; i < CAusgabePage::GetLineCount(); ++i)
        lines.emplace_back(CAusgabePage::GetLine(i)->m_nKind, CAusgabePage::GetLine(i)->m_strText.ToUtf8());
    return lines;
}

const Line kBegin{CAusgabePageHelper::KIND_HINT, "Rohrnetzberechnung wird ausgeführt...\n"};
const Line kEnd{CAusgabePageHelper::KIND_SUMMARY, "Rohrnetzberechnung ist abgeschlossen"};

// The net object's messages as the page must show them.
std::vector<Line> NetLines(const CJozRnModuleExports& net)
{
    std::vector<Line> lines;
    for (INT_PTR i = 0; i < net.Messages.GetSize(); ++i) {
        const JozRnModule::tMessage& m = net.Messages[i];
        if (m.Kind == JozRnModule::kError || m.Kind == JozRnModule::kInformation)
            lines.emplace_back(m.Kind == JozRnModule::kError ? CAusgabePageHelper::KIND_ERROR
                                                             : CAusgabePageHelper::KIND_HINT,
                               NormaliseMessageText(m.Text).ToUtf8());
    }
    return lines;
}

std::vector<Line> Section(const std::vector<Line>& netLines, bool closed = true)
{
    std::vector<Line> lines{kBegin};
    lines.insert(lines.end(), netLines.begin(), netLines.end());
    if (closed) lines.push_back(kEnd);
    return lines;
}

// The text of the first attribute with the tag on a block reference of the
// working drawing; empty when none has it.
CString AttributeText(const CString& tag)
{
    AcDbObjectIdArray references;
    CollectObjectsByFilter(references, nullptr);
    for (const AcDbObjectId& id : references) {
        AcDbObjectIdArray attributes;
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
        std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
        for (; it && !it->done(); it->step()) attributes.append(it->objectId());
        ref->close();
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, FindAttributeByTag(attributes, tag), AcDb::kForRead) != Acad::eOk) continue;
        const CString text(attribute->textStringConst());
        attribute->close();
        return text;
    }
    return CString();
}

// The first symbol of the smallest scheme that has a drawn block.
const SG::tSymbol* DrawnSymbol()
{
    for (const SG::tSymbolPos& pos : {SG::tSymbolPos(1, 0, SG::eSideRight, 0), SG::tSymbolPos(0, 0, SG::eSideRight, 0),
                                      SG::tSymbolPos(0, 0, SG::eSideLeft, 0)})
        if (SchemeDocument().GetSymbol(pos).RunTime.DrawnId != 0) return &SchemeDocument().GetSymbol(pos);
    return nullptr;
}

CString DrawnHandle(const SG::tSymbol& s) { return ToHandle(FromRecordId(s.RunTime.DrawnId)); }

class HeadlessRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (size_t i = 0; i < std::size(kNetObjectNames); ++i) m_published[i] = NamedObjectLookup(kNetObjectNames[i]);
        ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString(NETMODULES_PLUGIN_DIR)));
        for (const char* file : kCadModules)
            ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(NETMODULES_PLUGIN_DIR) + "/" + file))
                << file << ": " << HostbridgeInterface::lastError().ToUtf8();
    }

    void TearDown() override
    {
        CloseProject();
        HostbridgeInterface::uninitHostbridge();
        // What other tests of this program published stays published.
        for (size_t i = 0; i < std::size(kNetObjectNames); ++i)
            if (m_published[i]) NamedObjectRegister(kNetObjectNames[i], m_published[i]);
    }

    void CloseProject()
    {
        if (m_registeredNet >= 0) CJozUiModule::GetImplPtr()->SetZeqModule(m_previousExports, m_registeredNet);
        m_registeredNet = -1;
        SetCalcController(nullptr);
        project.reset();
        controller.reset();
    }

    // A project file with the net's smallest scheme, written by this
    // program's copy of the code base. `withSource` false leaves out the
    // source (the sewer's house connection); `storeys` false writes a
    // building without storeys and a scheme without symbols. The storey-1
    // consumer links to a room. `extra` adds to the written project.
    QByteArray WriteProject(int net, bool withSource = true, bool storeys = true,
                            const std::function<void(NetTestProject&)>& extra = {})
    {
        CloseProject();
        const NetScheme& s = SchemeOf(net);
        QByteArray data;
        {
            NetTestProject writer(net);
            if (storeys) {
                writer.BuildStandard();
                CProElement* unit = writer.Add(writer.storeys[1], PRO_WOHNUNG, "W1");
                roomPin = writer.Add(unit, PRO_RAUM, "Bad", 7)->GetPin();
            } else {
                writer.AddBuilding();
            }
            writer.prj->getAllgProdaten()->GetAdresse(CAllgProdaten::ADR_PROJEKT)->name = kProjectName;
            CSgFiler& scheme = SchemeDocument();
            if (storeys) {
                if (withSource) scheme.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)).BlockName = s.source;
                for (int storey = 0; storey < 2; ++storey) {
                    scheme.GetSymbol(SG::tSymbolPos(storey, 0, SG::eSideRight, 0)).BlockName = s.consumer;
                    SG::tStorey& record = writer.Zeq().GetStorey(storey);
                    // Pipe lengths, so that the pipes carry the net's records.
                    record.Strangs[0].Section.Length = 2.75;
                    for (SG::tStrangSide& side : record.Strangs[0].Sides)
                        for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i)
                            side.Symbols[i].Section0.Length = side.Symbols[i].Section1.Length = 1.0;
                }
                if (net != SG::eNetHeating) scheme.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).Pin = roomPin;
                if (net == SG::eNetDrinkingWater) scheme.GetStrangData(0).TW.MaxPipeType = 8;
            }
            if (extra) extra(writer);
            EXPECT_TRUE(writer.prj->WriteToData(data));
        }
        return data;
    }

    // Opens the project as the program does: the scheme comes in through
    // the module's extensions.
    void OpenProject(int net, bool withSource = true, bool storeys = true,
                     const std::function<void(NetTestProject&)>& extra = {})
    {
        const QByteArray data = WriteProject(net, withSource, storeys, extra);
        ASSERT_FALSE(data.isEmpty());
        project = std::make_unique<NetTestProject>(net);
        ASSERT_TRUE(project->prj->ReadFromData(data, 0)) << project->prj->GetLastFileError().ToUtf8();
        controller = std::make_unique<CRnCalcController>();
        SetCalcController(controller.get());
        // As the plug-in's start registers its export object with the scheme module.
        CJozUiModule* ui = CJozUiModule::GetImplPtr();
        m_previousExports = ui->GetZeqModule(net);
        m_registeredNet = net;
        ui->SetZeqModule(ExportObject(), net);
        // As the module's start: its drawing current, with the net's layers.
        ASSERT_TRUE(ActivateModuleDrawing());
        ui->SetupLayers();
        CAusgabePage::DeleteContents();
    }

public:
    // One "Rererudu berechnen": the section opens, then the timer's road.
    bool Calculate()
    {
        BeginCalculationSection();
        return RunCalculationRoad();
    }

    std::unique_ptr<NetTestProject> project;
    std::unique_ptr<CRnCalcController> controller;
    int roomPin = 0;

private:
    void* m_published[std::size(kNetObjectNames)] = {};
    CZeqRnModuleExports* m_previousExports = nullptr;
    int m_registeredNet = -1;
};

class HeadlessRoadOfEachNet : public HeadlessRoad, public ::testing::WithParamInterface<NetScheme> {};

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
        EXPECT_EQ(PageLines(), Section({}, row.closed));
        EXPECT_EQ(CAusgabePage::IsCheckOpen(), !row.closed);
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

namespace {

// A heating net object whose question about old valves answers as told.
struct AskingHeatingNet : CJozNetHeating2 {
    int answer = 1;
    int asked = 0;
    int AskOldValves() override
    {
        ++asked;
        return answer;
    }
};

// The radiator design's extension of the building, with its valve names.
class RadiatorDesignElex : public CProElex {
public:
    RadiatorDesignElex() : CProElex("radiatordesign", 96) {}
    bool QueryTrueDefault() override { return true; }
    CProNodeBase* CreateProNode() override
    {
        auto* node = new CProNodeBase("radiatordesign");
        node->AddAttr("hkVentil", CString("Thermostatventil"));
        node->AddAttr("hkRlv", CString());
        return node;
    }
};

constexpr int kPropValve = 2054847163;
constexpr int kPropReturnFitting = 2054847164;

} // namespace

// Heating hands its heat source's temperatures, the project's valve names
// and the radiators' own valves to the net object before it calculates; the
// old-valve question stops the run with 0 and is not asked again after 2.
TEST_F(HeadlessRoad, HeatingPreparationHandsTheProjectsDataToTheNetObject)
{
    struct Row {
        int answer;
        bool calculated;      // the net object ran
        bool askedAgain;      // on a second run
        bool dontShowStored;  // the settings remember the answer 2
    };
    const Row rows[] = {{0, false, true, false}, {1, true, true, false}, {2, true, false, true}};
    int radiatorPin = 0;
    // A radiator on storey 1 with its own valve; its return fitting is the
    // project's default.
    const auto addRadiator = [&](NetTestProject& w) {
        CProElement* room = w.prj->GetPinel(roomPin);
        CProElement* radiator = w.Add(room, PRO_HEIZKOERPER, "HK 1");
        radiator->SetIntProp(kPropValve, 0);
        radiator->SetStrProp(kPropValve, "Ventil A");
        radiator->SetIntProp(kPropReturnFitting, 1);
        radiator->SetStrProp(kPropReturnFitting, "Verschraubung B");
        radiatorPin = radiator->GetPin();
        SG::tSymbol& symbol = SchemeDocument().GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0));
        symbol.BlockName = "Radiator_4";
        symbol.Pin = radiatorPin;
        // The riser's temperatures come into the scheme from the project.
        auto* riser = static_cast<CStrang*>(w.risers[0]);
        riser->setHeizTemperatur(70);
        riser->setRuecklauf(50, 0);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetHeating, true, true, addRadiator));
        AskingHeatingNet net;
        net.answer = row.answer;
        ExportObject()->m_pJozModule = &net;
        ASSERT_TRUE(kivCurGeb()->AddElex(new RadiatorDesignElex));
        ScriptedBoxes boxes;

        ASSERT_TRUE(Calculate());
        EXPECT_EQ(net.asked, 1);
        EXPECT_EQ(net.ValveName(), CString("Thermostatventil"));
        EXPECT_EQ(net.Messages.GetSize() > 0, row.calculated);
        EXPECT_EQ(PageLines(), Section(NetLines(net)));
        EXPECT_EQ(SchemeDocument().Settings.HZ.STRVSettings.Find(CString(":::::DontShowOldValves")) >= 0,
                  row.dontShowStored);

        SG::tSymbolPos source;
        ASSERT_TRUE(SchemeDocument().FindSymbolOfType(SG::eSymHeatGenerator, source));
        const SG::tSymbol* sub = SchemeDocument().GetSymbol(source).GetMainSubElem();
        ASSERT_NE(sub, nullptr);
        const CJozNetHeating2::SupplyTemperatures* temperatures = net.SupplyTemperaturesOf(DrawnHandle(*sub));
        ASSERT_NE(temperatures, nullptr);
        EXPECT_EQ(temperatures->flow, 70.0);
        EXPECT_EQ(temperatures->returnFlow, 50.0);

        // The radiator's record read from its element keeps the link.
        EXPECT_EQ(SchemeDocument().GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 0)).Pin, radiatorPin);

        ASSERT_TRUE(Calculate());
        EXPECT_EQ(net.asked, row.askedAgain ? 2 : 1);
        ExportObject()->m_pJozModule = nullptr;
    }
}

// The radiators' own valves go to the net object by their drawn entity.
// The drawing draws no radiators yet, so a line stands for the block.
TEST_F(HeadlessRoad, HeatingRadiatorsHandTheirOwnValvesByTheirEntity)
{
    ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetHeating, true, true, [this](NetTestProject& w) {
        CProElement* room = w.prj->GetPinel(roomPin);
        for (int i = 0; i < 2; ++i) {
            CProElement* radiator = w.Add(room, PRO_HEIZKOERPER, CString::Formatted("HK %d", i));
            radiator->SetIntProp(kPropValve, i);            // 0: its own valve applies
            radiator->SetStrProp(kPropValve, "Ventil A");
            radiator->SetIntProp(kPropReturnFitting, 0);
            if (i == 0) radiator->SetStrProp(kPropReturnFitting, "Verschraubung B");
            SG::tSymbol& symbol = SchemeDocument().GetSymbol(SG::tSymbolPos(i, 0, SG::eSideRight, 0));
            symbol.BlockName = "Radiator_4";
            symbol.Pin = radiator->GetPin();
        }
    }));
    AskingHeatingNet net;
    ExportObject()->m_pJozModule = &net;
    struct Row {
        int storey;
        std::optional<CString> valve, returnFitting;
        bool handed;
    };
    const Row rows[] = {
        {0, CString("Ventil A"), CString("Verschraubung B"), true},
        // The valve's integer says the project's default applies; no text
        // for the return fitting: nothing to hand over.
        {1, std::nullopt, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.storey);
        const AcDbObjectId stand = InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        ASSERT_FALSE(stand.isNull());
        SchemeDocument().GetSymbol(SG::tSymbolPos(row.storey, 0, SG::eSideRight, 0)).RunTime.DrawnId =
            ToRecordId(stand);
        auto* storey = dynamic_cast<CElexGeschoss*>(FindStoreyElement(row.storey)->FindElex(ModuleKey()));
        ASSERT_NE(storey, nullptr);
        controller->PushConsumerValves(*storey);
        const CJozNetHeating2::ConsumerValves* valves = net.ConsumerValvesOf(ToHandle(stand));
        ASSERT_EQ(valves != nullptr, row.handed);
        if (!valves) continue;
        EXPECT_EQ(valves->valve, row.valve);
        EXPECT_EQ(valves->returnFitting, row.returnFitting);
    }
    ExportObject()->m_pJozModule = nullptr;
}

namespace {

using ModuleExport = CKivExtensionModule* (*)();

// The plug-in library as the program loads it, by file and its one export;
// closed again when done, so a library this test alone opened unloads.
class PluginLibrary {
public:
    explicit PluginLibrary(const char* file)
        : m_handle(dlopen((CString(NETMODULES_PLUGIN_DIR) + "/" + file).ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(m_handle, nullptr) << dlerror();
    }
    ~PluginLibrary()
    {
        if (m_handle) dlclose(m_handle);
    }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    CKivExtensionModule* Module() const
    {
        auto entry = m_handle ? reinterpret_cast<ModuleExport>(dlsym(m_handle, "hvacdeskFunc10")) : nullptr;
        return entry ? entry() : nullptr;
    }

private:
    void* m_handle;
};

const CDruckThema* CalcThemeOf(UINT moduleId)
{
    for (int i = 0; i < CDruckenDlg::GetThemaCount(); ++i) {
        const CDruckThema* root = CDruckenDlg::GetThema(i);
        if (root->m_nModulId == moduleId && root->m_childs.GetSize() > 0) return root->m_childs[0];
    }
    return nullptr;
}

int ModelSpaceCount()
{
    AcDbObjectIdArray ids;
    return CollectObjectsByFilter(ids, nullptr);
}

} // namespace

// The loaded plug-in has its controller: the print theme "Calc" draws the
// scheme into the module's own drawing and lets the net object calculate,
// quietly (no title block) unless the module is the current one; the
// material export takes the same road.
TEST_F(HeadlessRoad, LoadedPluginsCalcThemeDrawsAndCalculates)
{
    struct Row {
        const char* file;
        int net;
        bool current; // the plug-in's module is the one the user works in
    };
    const Row rows[] = {
        {"netwastewater.so", SG::eNetWasteWater, false},
        {"netgas.so", SG::eNetGas, true},
        {"netheating.so", SG::eNetHeating, true},
        {"netdrinkwater.so", SG::eNetDrinkingWater, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QByteArray data = WriteProject(row.net);
        ASSERT_FALSE(data.isEmpty());
        const PluginLibrary library(row.file);
        // The project goes before the library: its extensions are the library's.
        const auto prj = std::make_unique<CProjekt>();
        CKivExtensionModule* module = library.Module();
        ASSERT_NE(module, nullptr);
        module->InitModule();
        ASSERT_TRUE(prj->ReadFromData(data, 0)) << prj->GetLastFileError().ToUtf8();
        module->OnProjectUpdate();
        module->DefinePrintThemes();
        const CDruckThema* calc = CalcThemeOf(module->GetModulId());
        ASSERT_NE(calc, nullptr);
        auto* net = static_cast<CJozRnModuleExports*>(NamedObjectLookup(FindNetByType(row.net)->netObjectName));
        ASSERT_NE(net, nullptr);
        net->ResetResults();
        kivSetCurrentModuleID(row.current ? module->GetModulId() : 0);
        ScriptedBoxes boxes;

        EXPECT_FALSE(calc->Print(0, 0));
        const CString key = FindNetByType(row.net)->moduleKey;
        AcDbDatabase* db = HostbridgeInterface::getDb(key);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
        EXPECT_GT(ModelSpaceCount(), 0) << "the scheme is drawn";
        EXPECT_GT(net->Messages.GetSize(), 0) << "the net object calculated";
        EXPECT_EQ(AttributeText("GEWERK").IsEmpty(), !row.current);
        EXPECT_TRUE(boxes.Texts().empty());

        // The material export calculates again once the results are gone.
        net->ResetResults();
        EXPECT_EQ(module->ExportMaterials(false), net->IsCalculated() != FALSE);
        EXPECT_GT(net->Messages.GetSize(), 0);

        // New scheme settings for the net object reset the controller: the
        // drawing is erased and the results are discarded.
        const int drawn = ModelSpaceCount();
        module->OnProjectUpdate();
        EXPECT_LT(ModelSpaceCount(), drawn);
        EXPECT_EQ(net->Messages.GetSize(), 0);
        kivSetCurrentModuleID(0);
    }
}

// What drinking water and gas hand to their net objects before calculating.
TEST_F(HeadlessRoad, SanitaryAndGasPreparationHandTheirSettings)
{
    // Drinking water: the pending catalogues go once, and the settings forget them.
    ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetDrinkingWater));
    SchemeDocument().Settings.TW.STRV = "Katalog:STRV";
    SchemeDocument().Settings.TW.TSTRV = "Katalog:TSTRV";
    ScriptedBoxes boxes;
    ASSERT_TRUE(Calculate());
    auto* water = dynamic_cast<CJozNetDrinkwater*>(NetObject());
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->PendingStrv(), CString("Katalog:STRV"));
    EXPECT_EQ(water->PendingTstrv(), CString("Katalog:TSTRV"));
    EXPECT_TRUE(SchemeDocument().Settings.TW.STRV.IsEmpty());
    EXPECT_TRUE(SchemeDocument().Settings.TW.TSTRV.IsEmpty());
    // The house connection's record is in the drawing and in the scheme.
    const SG::tSymbol* connection = SchemeDocument().GetSymbolOfType(SG::eSymHouseConnection);
    ASSERT_NE(connection, nullptr);
    EXPECT_NE(connection->xData, nullptr);

    // Gas: the project's altitude.
    ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetGas, true, true, [](NetTestProject& w) {
        w.prj->getAllgProdaten()->setHoeheNN(412);
    }));
    auto* gas = dynamic_cast<CJozNetGas*>(NetObject());
    ASSERT_NE(gas, nullptr);
    gas->SetAltitude(0);
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(gas->GetAltitude(), 412.0);
}

// Gas writes the record of its main shut-off, or of the liquid-gas tank
// when the shut-off is drawn as a flue connection and a tank exists.
TEST_F(HeadlessRoad, GasRecordGoesToTheShutOffOrTheTankItStandsFor)
{
    struct Row {
        const char16_t* shutOff;
        bool withTank;
        bool tankGetsRecord;
    };
    const Row rows[] = {
        {u"X_FLUE_HAE_GS", true, true},
        {u"X_FLUE_HAE_GS", false, false},
        {u"G_HAE", true, false},
    };
    const SG::tSymbolPos shutOffAt(0, 0, SG::eSideLeft, 0);
    const SG::tSymbolPos tankAt(0, 0, SG::eSideLeft, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.shutOff).ToUtf8() + (row.withTank ? " with tank" : ""));
        ASSERT_NO_FATAL_FAILURE(OpenProject(SG::eNetGas, true, true, [&](NetTestProject&) {
            SchemeDocument().GetSymbol(shutOffAt).BlockName = row.shutOff;
            if (row.withTank) SchemeDocument().GetSymbol(tankAt).BlockName = "G_FLUEBEH1_TRF";
        }));
        ScriptedBoxes boxes;
        ASSERT_TRUE(Calculate()) << (boxes.Texts().empty() ? std::string() : boxes.Texts().front().ToUtf8());
        SG::tSymbol* shutOff = SchemeDocument().GetSymbol(shutOffAt).GetMainSubElem();
        ASSERT_NE(shutOff, nullptr);
        EXPECT_EQ(shutOff->xData != nullptr, !row.tankGetsRecord);
        if (row.withTank) {
            SG::tSymbol* tank = SchemeDocument().GetSymbol(tankAt).GetMainSubElem();
            ASSERT_NE(tank, nullptr);
            EXPECT_EQ(tank->xData != nullptr, row.tankGetsRecord);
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
    EXPECT_EQ(PageLines(), Section({}, false));
}
