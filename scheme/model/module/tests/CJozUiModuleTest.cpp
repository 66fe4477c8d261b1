// The module service object: registration of plug-ins and their net objects,
// editor windows through their hooks, forwarding to the drawing, symbol
// searches and the meter order.
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqRnModuleExports.h"
#include "scheme/model/module/JozUiHooks.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/module/tests/SchemeMemory.h"
#include "scheme/model/module/tests/TestNetObjects.h"

#include <gtest/gtest.h>

namespace {

// A plug-in's export object as the plug-ins derive it.
class FakeExports : public CZeqRnModuleExports {
public:
    // A null net object is allowed and stands for a plug-in that registered its exports but has no
    // net object.
    explicit FakeExports(CJozRnModuleExports* net) { m_pJozModule = net; }
    void RefreshBuildingTree() override {}
    void SelectProjectElement(int) override {}
    CString& GetProjectTitle(CString& out) override { return out = CString("Projekt"); }
    CString& GetPrintLayoutFolder(CString& out) override { return out; }
};

// Gives each test the one module object with no hooks registered and an empty call list. The
// module outlives the tests, so whatever a test registers has to be taken back afterwards.
class ModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        module = CJozUiModule::GetImplPtr();
        JozUiHooks() = tJozUiHooks();
        NotingDrawing::Calls.clear();
    }
    void TearDown() override
    {
        // The export objects are locals of the test bodies; no pointer to them may stay in the
        // module for the next test. 0 to 3 are the net types it accepts.
        for (int net = 0; net < 4; ++net) module->SetZeqModule(nullptr, net);
        JozUiHooks() = tJozUiHooks();
        // The factory is static as well and would otherwise hand a NotingDrawing to later tests.
        CSgDrawing::SetFactory(nullptr);
    }
    CJozUiModule* module = nullptr;
};

// Repeated calls of GetImplPtr must give the same object, so ids set through one pointer are read
// through another. The three ids have the indexes 0 to 2; index 3 answers 0.
TEST_F(ModuleTest, SingletonKeepsItsState)
{
    EXPECT_EQ(CJozUiModule::GetImplPtr(), module);
    module->SetGlobalOptions(0xC001, 0xC002, 0xC003);
    EXPECT_EQ(CJozUiModule::GetImplPtr()->GetMessageId(0), 0xC001u);
    EXPECT_EQ(CJozUiModule::GetImplPtr()->GetMessageId(2), 0xC003u);
    EXPECT_EQ(module->GetMessageId(3), 0u);
    EXPECT_FALSE(module->Reserved6());
}

// Registers a plug-in with a net object and one without, then checks what the module answers for
// both, for an empty net type and for types outside the range.
TEST_F(ModuleTest, PluginRegistersAndWithdrawsPerNetType)
{
    RecordingHeatingNet heatingNet;
    heatingNet.activateAnswer = 42;
    FakeExports heating(&heatingNet);
    FakeExports gas(nullptr);
    module->SetZeqModule(&heating, SG::eNetHeating);
    module->SetZeqModule(&gas, SG::eNetGas);
    // Types -1 and 4 lie just outside the range on either side. Both registrations must be
    // ignored, which the null answers for -1 and 4 below confirm.
    module->SetZeqModule(&heating, -1);
    module->SetZeqModule(&heating, 4);

    EXPECT_EQ(module->GetZeqModule(SG::eNetHeating), &heating);
    EXPECT_EQ(module->GetZeqModule(SG::eNetGas), &gas);
    EXPECT_EQ(module->GetZeqModule(SG::eNetDrinkingWater), nullptr);
    EXPECT_EQ(module->GetZeqModule(-1), nullptr);
    EXPECT_EQ(module->GetZeqModule(4), nullptr);
    EXPECT_EQ(module->GetJozModule(SG::eNetHeating), &heatingNet);
    EXPECT_EQ(module->GetJozModule(SG::eNetGas), nullptr) << "export object without net object";

    // The net object of the net answers its activation; without one nothing
    // is called.
    EXPECT_EQ(module->NotifyJozModule(SG::eNetHeating, 1), 42);
    EXPECT_EQ(module->NotifyJozModule(SG::eNetGas, 1), 0);
    EXPECT_EQ(module->NotifyJozModule(9, 1), 0);
    // Of the three notifications only the heating one reached a net object, and it carried the
    // value 1 along.
    EXPECT_EQ(heatingNet.activations, std::vector<int>{1});

    module->SetZeqModule(nullptr, SG::eNetHeating);
    EXPECT_EQ(module->GetZeqModule(SG::eNetHeating), nullptr);
    EXPECT_EQ(module->GetJozModule(SG::eNetHeating), nullptr);
    EXPECT_EQ(module->NotifyJozModule(SG::eNetHeating, 1), 0);
    // Still one activation: after the withdrawal the module no longer calls the net object,
    // although the object itself still exists.
    EXPECT_EQ(heatingNet.activations.size(), 1u);
}

// Each window needs its hook, and the generator also needs a net object. The hooks note the
// template id they are given, so the list at the end shows which calls got through and in what
// order.
TEST_F(ModuleTest, EditorWindowsComeFromTheEditorHooks)
{
    ZeqMemory zeq;
    CSgFiler filer;
    InitScheme(filer, zeq, SG::eNetHeating, 1, 1);

    // Until the editor registers, no window is made.
    EXPECT_EQ(module->CreateSchemeGenerator(&filer, nullptr), nullptr);
    EXPECT_EQ(module->CreateSchemeOptions(&filer, nullptr), nullptr);
    EXPECT_EQ(module->CreateStoreyOptions(&filer, nullptr), nullptr);

    std::vector<int> templates;
    // An invented address that is only compared with null and never dereferenced; no real window
    // is needed.
    auto* window = reinterpret_cast<CWnd*>(0x40);
    JozUiHooks().CreateSchemeGenerator = [&](CSgFiler*, CWnd*, int id) {
        templates.push_back(id);
        return reinterpret_cast<CDlgSchemeGenerator*>(window);
    };
    JozUiHooks().CreateSchemeOptions = [&](CSgFiler*, CWnd*, int id) { return templates.push_back(id), window; };
    JozUiHooks().CreateStoreyOptions = [&](CSgFiler*, CWnd*, int id) { return templates.push_back(id), window; };

    // The hook is registered by now, so the null answer comes from the missing net object. The
    // template list stays empty.
    EXPECT_EQ(module->CreateSchemeGenerator(&filer, nullptr), nullptr) << "no net object for the net";
    CJozNetHeating2 heatingNet;
    FakeExports heating(&heatingNet);
    module->SetZeqModule(&heating, SG::eNetHeating);
    EXPECT_NE(module->CreateSchemeGenerator(&filer, nullptr), nullptr);
    // Creating the generator also leaves the filer's net type behind in the module, readable
    // without a filer.
    EXPECT_EQ(CJozUiModule::GetGeneratorNetType(), SG::eNetHeating);
    EXPECT_NE(module->CreateStoreyOptions(&filer, nullptr), nullptr);

    // The settings template depends on the net type; the ids are not consecutive, so each pair is
    // tried.
    const std::pair<int, int> options[] = {{SG::eNetDrinkingWater, 4014}, {SG::eNetHeating, 4015},
                                           {SG::eNetGas, 4016}, {SG::eNetWasteWater, 4028}};
    for (const auto& [net, id] : options) {
        filer.SetNetType(net);
        EXPECT_NE(module->CreateSchemeOptions(&filer, nullptr), nullptr);
    }
    filer.SetNetType(SG::eNetDrinkingWater);
    // With this edition name drinking water gets template 4029 instead of 4014.
    filer.EditionName = CString("MorvanaSmart");
    EXPECT_NE(module->CreateSchemeOptions(&filer, nullptr), nullptr);
    filer.SetNetType(SG::eNetNone);
    EXPECT_EQ(module->CreateSchemeOptions(&filer, nullptr), nullptr);
    // 4024 is the generator, 4017 the storey options, and then come the settings in the order
    // asked. The refused calls left no id, so their hooks were not reached.
    EXPECT_EQ(templates, (std::vector<int>{4024, 4017, 4014, 4015, 4016, 4028, 4029}));
}

// NotingDrawing writes down each call it receives, so the test can tell that the module passes its
// arguments on and returns the drawing's answers.
TEST_F(ModuleTest, DrawingOperationsGoToTheDocumentsDrawing)
{
    ZeqMemory zeq;
    CSgFiler filer;
    InitScheme(filer, zeq, SG::eNetGas, 1, 1);
    SG::tSchemeDrawParams params(0);
    // The model's null drawing draws nothing.
    EXPECT_FALSE(module->DrawScheme(&filer, params));
    EXPECT_FALSE(module->DrawScheme(nullptr, params));

    CSgDrawing::SetFactory([](CSgFiler* f) -> CSgDrawing* { return new NotingDrawing(f); });
    filer.SetNetType(SG::eNetGas); // drops the cached drawing
    EXPECT_TRUE(module->DrawScheme(&filer, params));
    EXPECT_TRUE(module->EraseScheme(&filer));
    // The 7 is the drawing's own answer, passed back unchanged; the TRUE shows up as the 1 in the
    // noted call.
    EXPECT_EQ(module->EraseStrangLines(&filer, TRUE), 7);
    module->SetDrawingText(&filer, CString("PROJEKT"), CString("Neubau"));
    EXPECT_EQ(NotingDrawing::Calls, (std::vector<CString>{CString("Draw"), CString("EraseScheme"),
                                                           CString("EraseStrangLines 1"), CString("PROJEKT=Neubau")}));

    // Layers are set up by the drawing once it registers.
    module->SetupLayers();
    int layerSetups = 0;
    JozUiHooks().InitLayerFramework = [&] { ++layerSetups; };
    // The first call ran without a hook and had to do nothing; only this second one is counted.
    module->SetupLayers();
    EXPECT_EQ(layerSetups, 1);
}

// PutSymbol takes storey, riser, side and position. On riser 0 the meter at 5 follows the
// connection type at 4, so the two change places. On riser 1 position 5 is empty between them, and
// 4 and 6 stay as they are.
TEST_F(ModuleTest, MeterDirectlyBehindTheConnectionTypeGoesFirst)
{
    ZeqMemory zeq;
    CSgFiler filer;
    InitScheme(filer, zeq, SG::eNetDrinkingWater, 1, 2);
    PutSymbol(zeq, 0, 0, 0, 4, SG::eSymConnType);
    PutSymbol(zeq, 0, 0, 0, 5, SG::eSymWaterMeter);
    PutSymbol(zeq, 0, 1, 1, 4, SG::eSymConnType);
    PutSymbol(zeq, 0, 1, 1, 6, SG::eSymHeatMeter);
    module->FixMeterOrder(&filer);

    const SG::tStrangSide& swapped = zeq.Storeys[0].Strangs[0].Sides[0];
    EXPECT_TRUE(swapped.GetSymbol(4).Is(SG::eSymWaterMeter));
    EXPECT_TRUE(swapped.GetSymbol(5).Is(SG::eSymConnType));
    const SG::tStrangSide& kept = zeq.Storeys[0].Strangs[1].Sides[1];
    EXPECT_TRUE(kept.GetSymbol(4).Is(SG::eSymConnType));
    EXPECT_TRUE(kept.GetSymbol(6).Is(SG::eSymHeatMeter));
}

// Covers the searches by pin and by entity and the two collections. The symbols are spread over
// storeys, risers and sides and are not put in reading order, so a result in the order of creation
// would fail.
TEST_F(ModuleTest, SymbolSearches)
{
    CSgDrawing::SetFactory([](CSgFiler* f) -> CSgDrawing* { return new NotingDrawing(f); });
    ZeqMemory zeq;
    CSgFiler filer;
    InitScheme(filer, zeq, SG::eNetHeating, 2, 2);
    SG::tSymbol& r1 = PutSymbol(zeq, 0, 0, 1, 0, SG::eSymRadiator);
    SG::tSymbol& valve = PutSymbol(zeq, 0, 0, 0, 0, SG::eSymShutOffValve);
    SG::tSymbol& r2 = PutSymbol(zeq, 1, 1, 0, 0, SG::eSymRadiator);
    SG::tSymbol& r3 = PutSymbol(zeq, 1, 0, 0, 1, SG::eSymRadiator);
    r2.Pin = 12;
    // r1 has a drawn id and r3 an entity in its draw data, while r2 has neither; the radiator
    // search below tells them apart by this.
    r1.RunTime.DrawnId = 0x500;
    r3.RunTime.DrawData = std::make_unique<SG::tSymbolDrawData>();
    r3.RunTime.DrawData->Entities.Add(0x700);

    EXPECT_EQ(module->FindSymbolByPin(&filer, 12), &r2);
    // Pin 0 finds nothing, although r2 is the only symbol here that was given a pin.
    EXPECT_EQ(module->FindSymbolByPin(&filer, 0), nullptr);
    EXPECT_EQ(module->FindSymbolByPin(&filer, 13), nullptr);

    // The search is the drawing's: the module hands the id over and gives
    // back its answer.
    NotingDrawing::Found = &r3;
    NotingDrawing::FoundId = 0x700;
    NotingDrawing::Calls.clear();
    EXPECT_EQ(module->FindSymbolByEntity(&filer, FromRecordId(0x700)), &r3);
    EXPECT_EQ(module->FindSymbolByEntity(&filer, FromRecordId(0x800)), nullptr);
    EXPECT_EQ(NotingDrawing::Calls, (std::vector<CString>{CString("FindSymbolByEntity"), CString("FindSymbolByEntity")}));
    EXPECT_EQ(module->FindSymbolByEntity(nullptr, FromRecordId(0x700)), nullptr);
    // `Found` is static and would otherwise point at a symbol that is gone when the test ends.
    NotingDrawing::Found = nullptr;

    CArrayEx<SG::tSymbol*> radiators;
    // With 0 only the drawn radiators r1 and r3 are found, in different storeys. With -1 r2 comes
    // too, and the 3 are added to the 2 already there.
    module->CollectRadiatorSymbols(&filer, radiators, 0);
    ASSERT_EQ(radiators.GetSize(), 2);
    EXPECT_EQ(radiators[0], &r1);
    EXPECT_EQ(radiators[1], &r3);
    module->CollectRadiatorSymbols(&filer, radiators, -1);
    EXPECT_EQ(radiators.GetSize(), 5) << "appended";

    // Riser by riser, side 0 before side 1.
    const CArrayEx<SG::tSymbol*>& all = module->CollectAllSymbols(zeq.Storeys[0]);
    ASSERT_EQ(all.GetSize(), 2);
    // The valve was put in after r1 but lies on side 0, so it comes first.
    EXPECT_EQ(all[0], &valve);
    EXPECT_EQ(all[1], &r1);
    // Storey 1 holds r2 and r3; had the two symbols of storey 0 stayed in the array, the size
    // would be 4.
    EXPECT_EQ(module->CollectAllSymbols(zeq.Storeys[1]).GetSize(), 2) << "emptied first";
}

TEST_F(ModuleTest, UsageUnitsCollectTheirDrawnSymbols)
{
    CSgDrawing::SetFactory([](CSgFiler* f) -> CSgDrawing* { return new NotingDrawing(f); });
    ZeqMemory zeq;
    CSgFiler filer;
    InitScheme(filer, zeq, SG::eNetDrinkingWater, 1, 1);
    const int unit = filer.AddUsageUnit(CString("Whg 1"));
    // An entity left from an earlier collection; it must be gone afterwards, so the list is
    // rebuilt and not extended.
    filer.UsageUnits[0].Entities.Add(0x999);
    SG::tSymbol& drawn = PutSymbol(zeq, 0, 0, 0, 0, SG::eSymPotableConsumer);
    drawn.ConsumUnitId = unit;
    drawn.RunTime.DrawnId = 0x10;
    SG::tSymbol& undrawn = PutSymbol(zeq, 0, 0, 0, 1, SG::eSymPotableConsumer);
    undrawn.ConsumUnitId = unit;
    SG::tSymbol& stray = PutSymbol(zeq, 0, 0, 1, 0, SG::eSymPotableConsumer);
    // Drawn, but its unit id matches no unit of the filer, so its entity must not turn up in unit
    // 0.
    stray.ConsumUnitId = unit + 5;
    stray.RunTime.DrawnId = 0x20;

    module->CollectUsageUnitEntities(&filer);
    // One entity is left of three symbols: `undrawn` has the right unit but no drawn id, and
    // `stray` the reverse.
    ASSERT_EQ(filer.UsageUnits[0].Entities.GetSize(), 1);
    EXPECT_EQ(filer.UsageUnits[0].Entities[0], 0x10u);
}

} // namespace
