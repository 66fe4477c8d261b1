// What each net hands to its net object before it calculates.

#include "HeadlessRoad.h"
#include "ScriptedBoxes.h"

#include "netmodules/CElexGeschoss.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/ProElementClasses.h"

#include <optional>

using namespace NetModules;
using namespace RoadTest;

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
