/*
 * Checks the library's small parts one by one: a record's start values, the layer-part texts, the
 * grouping of export positions, the fake adapter, the interface pointer and the module entry
 * point. The tests build their own objects and don't depend on each other's results. The interface
 * pointer outlives its test, which therefore sets it back to null at the end.
 */
#include "platform/arx/AcRx.h"
#include "platform/netkit/CASCIIExport.h"
#include "platform/netkit/CADWrapperFake.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netkit/LayerPartDefines.h"
#include "platform/netkit/tvkNetAnschluss.h"

#include <gtest/gtest.h>

TEST(tvkNetAnschluss, StartValues)
{
    const tvkNetAnschluss r;
    EXPECT_EQ(r.shape, 0);
    EXPECT_FALSE(r.dimensionsKnown);
    EXPECT_EQ(r.firstDim, 0.0);
    EXPECT_FALSE(r.firstDimFixed);
    EXPECT_FALSE(r.secondDimFixed);
    EXPECT_TRUE(r.flag1);
    EXPECT_FALSE(r.flag2);
    // The bitwise OR is 0 only when all three words are 0.
    EXPECT_EQ(r.words[0] | r.words[1] | r.word, 0);
    EXPECT_EQ(r.code1, -1);
    EXPECT_EQ(r.code2, -1);
    EXPECT_EQ(r.airUse, -1);
    EXPECT_EQ(r.medium, -1);
    EXPECT_TRUE(r.text.IsEmpty());
    EXPECT_EQ(r.position, tvkBasePoint3d());
    EXPECT_EQ(r.normal, tvkBasePoint3d());
}

TEST(LayerPartDefines, DisplayNamesAndShortCodes)
{
    // The expected texts are what follows the last "@" in the German source texts, so the test
    // presumes that no other language is active. The last three keys have no table entry: one is
    // unknown, one differs in case and one is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"KOMPONENTE_TEXTE", "Texte"},       {"KOMPONENTE_TEXTE_LKRZ", "TEXTE"},
        {"KOMPONENTE_ZEICHNEN", "Zeichnen"}, {"KOMPONENTE_ZEICHNEN_LKRZ", "ZEICHNEN"},
        {"KOMPONENTE_FORMATE", "Formate"},   {"KOMPONENTE_FORMATE_LKRZ", "FORMAT"},
        {"KOMPONENTE_SYMBOLE", ""},          {"komponente_texte", ""},
        {"", ""},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(LayerPartDefines::GetDisplayString(key), CString(text)) << key;
}

TEST(CASCIIExport, PositionsGroupUnderTheirPackageTradeAndTitle)
{
    CASCIIExport e;
    EXPECT_TRUE(e.IsEmpty());
    // The third call returns to "Rohre" after "Armaturen" was added, so the title must be found
    // again by name, not just compared with the latest one.
    e.AddPosition("LV 1", "Heizung", "Rohre", {12.5, "Stahlrohr", "KAT", "DN 20", "m"});
    e.AddPosition("LV 1", "Heizung", "Armaturen", {2, "Ventil", "", "DN 15", "Stk"});
    e.AddPosition("LV 1", "Heizung", "Rohre", {3, "Stahlrohr", "", "DN 25", "m"});
    e.AddPosition("LV 2", "Sanitär", "Rohre", {1, "Kupfer", "", "", ""});
    const auto& packages = e.WorkPackages();
    ASSERT_EQ(packages.size(), 2u);
    // Three calls named "Heizung" under "LV 1", yet they share one trade.
    ASSERT_EQ(packages[0].trades.size(), 1u);
    const auto& titles = packages[0].trades[0].titles;
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].name, CString("Rohre"));
    ASSERT_EQ(titles[0].positions.size(), 2u);
    // The position from the third call stands second under "Rohre", so the order of adding is kept
    // within a title.
    EXPECT_EQ(titles[0].positions[1].text3, CString("DN 25"));
    EXPECT_EQ(titles[1].name, CString("Armaturen"));
    EXPECT_EQ(packages[1].trades[0].name, CString("Sanitär"));
    e.Clear();
    EXPECT_TRUE(e.IsEmpty());
}

namespace {

// Counts the reserved call that the forwarding slot makes.
class ForwardProbe : public CADWrapperFake {
public:
    // Answers non-zero, so that a forwarding slot which passed the answer on would be noticed.
    int ReservedOne() override { return ++calls; }
    int calls = 0;
};

} // namespace

TEST(CADWrapperFake, AnswersNothingThereAndForwardsLikeTheAdapter)
{
    ForwardProbe fake;
    // Calls go through the base reference, as library code makes them, and so test the virtual
    // dispatch.
    CADWrapper& w = fake;
    ResultBufferList items;
    CStringArray handles;
    CStringList layers;
    layers.AddTail("0");
    CArray<tvkBasePoint3d> points;
    tvkBasePlane3d plane;
    EXPECT_FALSE(w.IsValidHandle("1F"));
    EXPECT_FALSE(w.GetXData("1F", items, u"APP"));
    EXPECT_FALSE(w.GetModelSpaceEntities(layers, handles));
    EXPECT_EQ(w.GetVertices("1F", points), 0);
    EXPECT_TRUE(w.GetLayerName("1F").IsEmpty());
    // An insertion that creates nothing answers the handle text "0", not an empty text.
    EXPECT_EQ(w.InsertBlock(0, "", "B", "0", plane, 0, 1.0), CString("0"));
    EXPECT_EQ(w.InsertBlockOnPlane("B", "0", plane, nullptr), CString("0"));
    // 1.0 and not 0, so lengths scaled by the unit stay as they are.
    EXPECT_EQ(w.GetDrawingUnit(true), 1.0);
    EXPECT_EQ(w.GetMainWindow(), nullptr);
    // False although ReservedOne answered 1: the call is forwarded, its answer is not. The count
    // below proves that the call was made.
    EXPECT_FALSE(w.ReservedForward());
    EXPECT_EQ(fake.calls, 1);
}

TEST(CadInterface, KeepsThePointerUntilSetToNull)
{
    CADWrapperFake a;
    CADWrapperFake b;
    // Holds only as long as nothing earlier in the process has set a pointer.
    EXPECT_EQ(CadInterface::Get(), nullptr);
    CadInterface::Set(&a);
    EXPECT_EQ(CadInterface::Get(), &a);
    CadInterface::Set(&b);
    EXPECT_EQ(CadInterface::Get(), &b);
    // Both fakes live on the stack, so the pointer has to be cleared before they go.
    CadInterface::Set(nullptr);
    EXPECT_EQ(CadInterface::Get(), nullptr);
}

TEST(NetkitEntryPoint, AcceptsEveryMessage)
{
    EXPECT_EQ(acrxGetApiVersion(), kAcrxApiVersion);
    // The entry point doesn't read its second argument, so null will do for every message.
    for (AcRx::AppMsgCode msg : {AcRx::kInitAppMsg, AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kUnloadAppMsg,
                                 AcRx::kNullMsg, AcRx::kSuspendMsg})
        EXPECT_EQ(acrxEntryPoint(msg, nullptr), AcRx::kRetOK) << msg;
}
