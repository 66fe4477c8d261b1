// What the drinking-water drawing takes from its net object at the start of
// a run and hands it at the end, and the extended data a placed symbol gets.
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/tests/DrawingFixture.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcCmColor.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/ResBuf.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/cadkit/XData.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/netobjects/CJozNetDrinkwater.h"

#include <memory>

namespace {

// Stands in for the net object: the test sets the heater mode before Init, and the usage units the
// drawing hands over are kept for comparison.
class FakeDrinkwater : public CJozNetDrinkwater {
public:
    int heaterMode = 0;
    int GetWaterHeaterMode() override { return heaterMode; }
    // A value other than 0, so that a variant read from the net can be told from the 0 seen when
    // no net object is set.
    int GetRegionalVariant() override { return 6; }
    // The calls as they come (the product checks the handles against the
    // drawing, which needs the CAD interface).
    std::vector<std::pair<CString, std::vector<CString>>> units;
    int starts = 0, ends = 0;
    void AddUsageUnit(const CString& name, const CStringArray& handles, BOOL startNew) override
    {
        // The opening call carries no unit: its name and handles are ignored, and what an earlier
        // pass left is dropped. After a pass, units therefore holds that pass alone, while starts
        // and ends keep counting across passes.
        if (startNew) {
            ++starts;
            units.clear();
            return;
        }
        units.push_back({name, std::vector<CString>(handles.begin(), handles.end())});
    }
    void EndUsageUnits() override { ++ends; }
};

// Carries the fake net into the UI module through the base's module pointer. The remaining
// overrides do nothing or return the caller's string unchanged.
class Exports : public CZeqRnModuleExports {
public:
    explicit Exports(CJozRnModuleExports* net) { m_pJozModule = net; }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out; }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
};

// Returns -1 when the layer cannot be opened. No test expects that value, so a missing layer shows
// up as a failed comparison.
int LayerColour(AcDbObjectId id)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return -1;
    const int colour = layer->color().colorIndex();
    layer->close();
    return colour;
}

// Finds the medium by its short code in the medium manager. An unknown code and a record that
// cannot be opened both give -1.
int MediumColour(const char16_t* code)
{
    tvkMediumRecord record;
    const AcDbObjectId id = tvkMedienManager::instance()->getAtDictkuerzel(CString(code));
    if (id.isNull() || record.open(id, AcDb::kForRead) != Acad::eOk) return -1;
    const int colour = record.getColorIndex();
    record.close();
    return colour;
}

} // namespace

class NetStart : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        // Set before a test calls Scheme and Init, so that Init already finds the net object when
        // it reads the heater mode and the variant.
        CJozUiModule::GetImplPtr()->SetZeqModule(&exports, SG::eNetDrinkingWater);
        CSgDrawing::InitLayerFramework();
    }
    void TearDown() override
    {
        // The module is reached through a static call and does not belong to the fixture, so its
        // pointer to exports has to be withdrawn before that member is destroyed.
        CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetDrinkingWater);
        DrawingFixture::TearDown();
    }
    // Declared before exports, which keeps its address: members are destroyed in reverse order, so
    // the net outlives the object pointing to it.
    FakeDrinkwater net;
    Exports exports{&net};
};

TEST_F(NetStart, CirculationColourFollowsTheWaterHeaterMode)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    const AcDbObjectId twz = FrameworkHelpers::GetLayerId(u"S", u"ZEICHNEN", u"TWZ", TRUE);
    // Mode 1 comes first on purpose: 40 is also the colour seen without a net object, so only a
    // change from 190 back to 40 proves that Init sets the colour again for mode 0.
    for (auto [mode, colour] : {std::pair{1, 190}, std::pair{0, 40}}) {
        net.heaterMode = mode;
        ASSERT_TRUE(Drawing().Init());
        EXPECT_EQ(LayerColour(twz), colour) << mode;
        EXPECT_EQ(MediumColour(u"TWZ"), colour) << mode;
    }
    EXPECT_EQ(State().RegionalVariant, 6);
}

TEST_F(NetStart, WithoutTheNetObjectTheColoursStay)
{
    // Undoes the registration made in SetUp, so Init runs with no net object to ask.
    CJozUiModule::GetImplPtr()->SetZeqModule(nullptr, SG::eNetDrinkingWater);
    Scheme(SG::eNetDrinkingWater, 1, 1);
    ASSERT_TRUE(Drawing().Init());
    EXPECT_EQ(MediumColour(u"TWZ"), 40);
    EXPECT_EQ(State().RegionalVariant, 0);
}

TEST_F(NetStart, UsageUnitsReachTheNetWithTheHandlesOfTheirEntities)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    const int unit = doc.filer.AddUsageUnit(CString(u"Wohnung 1"));
    Put(0, 0, 1, 0, u"S_461");
    Put(0, 0, 1, 1, u"S_461");
    ASSERT_TRUE(Drawing().Init());
    const AcDbObjectId a = Line();
    // The id returned by AddUsageUnit ties the symbol to its unit. Nothing has been drawn here, so
    // the drawn entity is entered by hand as well; its handle is what the net should receive.
    At(0, 0, 1, 0).ConsumUnitId = unit;
    At(0, 0, 1, 0).RunTime.DrawnId = ToIdValue(a);
    At(0, 0, 1, 1).RunTime.DrawnId = ToIdValue(Line()); // in no unit
    Drawing().PassUsageUnits();
    EXPECT_EQ(net.starts, 1);
    ASSERT_EQ(net.units.size(), 1u);
    EXPECT_EQ(net.units[0].first, CString(u"Wohnung 1"));
    EXPECT_EQ(net.units[0].second, std::vector<CString>{ToHandle(a)});
    EXPECT_EQ(net.ends, 1);
    // Other nets hand over nothing.
    Scheme(SG::eNetHeating, 1, 1);
    Drawing().PassUsageUnits();
    // The counter was 1 after the drinking-water pass; a heating pass that reached the net would
    // have made it 2.
    EXPECT_EQ(net.starts, 1);
}

TEST_F(NetStart, PlacedSymbolGetsItsExtendedData)
{
    Scheme(SG::eNetDrinkingWater, 1, 1);
    Put(0, 0, 1, 0, u"S_461");
    ASSERT_TRUE(Drawing().Init());
    SG::tSymbol& s = At(0, 0, 1, 0);
    const AcDbObjectId source = Line(), target = Line();
    // The application name has to be registered before extended data can be attached under it;
    // 5100 is RTNORM, the success code.
    ASSERT_EQ(DbRegApp(CString(u"TVK_TW_BT")), 5100);
    // Group 1001 names the application, 1070 carries a 16-bit integer, and the closing 0 ends the
    // argument list.
    resbuf* chain = acutBuildList(1001, u"TVK_TW_BT", 1070, 4, 0);
    ASSERT_TRUE(XData::SetXData(source, chain));
    // The list from acutBuildList belongs to the caller and is released here, once it has been
    // written to the source line.
    acutRelRb(chain);
    // The symbol keeps its data as a node tree, so the list takes a detour: it is written to one
    // line and read back from there as a tree, which the shared pointer then owns.
    s.xData = std::shared_ptr<const CNode>(XData::SaveToNode(source));
    ASSERT_TRUE(s.xData);
    // Names the entity that WriteSymbolXData writes to. The target starts without this data, so
    // finding the node on it proves the copy.
    s.RunTime.DrawnId = ToIdValue(target);
    Drawing().WriteSymbolXData(s);
    std::unique_ptr<CNode> written(XData::SaveToNode(target));
    ASSERT_TRUE(written);
    EXPECT_NE(written->FindChild(CString(u"TVK_TW_BT")), nullptr);
}
