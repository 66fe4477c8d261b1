// The layers of the nets on a drawing whose layer parts are registered:
// the sets of net layers, text layers, the drawing sheet, building parts
// and the medium of an entity's layer.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/HandleUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/netkit/CMediumGroups.h"

#include <vector>

namespace {

// One layer of the layer framework given by its three parts. The trade may be null, as in the
// expected name for text layer number 7, so code using it must not assume a string.
struct Layer {
    const char16_t* trade;
    const char16_t* component;
    const char16_t* medium;
};

// Expected names come from the framework itself, so the tests compare which layers are picked and
// stay independent of the pattern by which a name is composed.
CString Name(const Layer& l) { return FrameworkHelpers::GetLayerNameFor(l.trade, l.component, l.medium, FALSE); }

std::vector<CString> Names(const CStringList& list)
{
    std::vector<CString> out;
    // GetNext returns the string at pos and moves pos on, to null after the tail. That is why the
    // loop has no step of its own, and an empty list, whose head position is null, gives an empty
    // vector.
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

// Builds a drawing in three stages that depend on each other: layer parts are registered, medium
// groups tie medium codes to trades, and then the layers of kLayers are made from the parts. The
// tests ask the adapter for subsets and compare them with names built from the same parts.
class Layers : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        for (const char* t : {"H", "K", "S", "G", "B", "L"})
            FrameworkHelpers::appendGewerk(CString("Gewerk ") + t, CString(t), CString(t), CString());
        // The code serves as both of the first two arguments below. TEXTE_AW is left out on
        // purpose for the text layer test, which needs a component that does not exist yet.
        const struct {
            const char* code;
            const char* shortName;
        } components[] = {{"ZEICHNEN", "Z"}, {"SYMBOLE", "SY"}, {"ROHRE", "R"},    {"GERAET", "GE"},
                          {"GGERAET", "GG"},  {"KANAL", "KA"},  {"TEXTE", "T"},     {"DACH", "D"},
                          {"RAUMKONT", "RK"}, {"HEIZKP", "HK"}, {"TEXTE_TW", "TTW"}};
        for (const auto& c : components)
            FrameworkHelpers::appendKomponente(CString(c.code), CString(c.code), CString(c.shortName), 7, -3);
        // Name, code and short name can all differ: cold water is TWK by code but KW by short
        // name. The layers in kLayers use the code.
        const struct {
            const char* name;
            const char* code;
            const char* shortName;
        } media[] = {{"ohne", "$OHNE$", ""}, {"Vorlauf", "VL", "VL"}, {"Rücklauf", "RL", "RL"},
                     {"Kaltwasser", "TWK", "KW"}, {"Zuluft", "ZUL", "ZUL"}};
        for (const auto& m : media)
            FrameworkHelpers::appendMedium(CString(m.name), CString(m.code), CString(m.shortName), 7, -3, CString());
        CMediumGroups& groups = CMediumGroups::GetInstance();
        groups.AddGroup(CString("MG_HE"), CString("Heizung"), CString("H"));
        // The last argument is a semicolon list of medium codes, so one attribute can cover
        // several media. VLHK has no registered medium here, and the layers with VL are still
        // found.
        groups.AddAttribute(CString("MG_HE"), CString("VL"), CString("Vorlauf"), CString("VL;VLHK"));
        groups.AddAttribute(CString("MG_HE"), CString("RL"), CString("Rücklauf"), CString("RL;RLHK"));
        groups.AddGroup(CString("MG_TW"), CString("Trinkwasser"), CString("S"));
        groups.AddAttribute(CString("MG_TW"), CString("KW"), CString("Kaltwasser"), CString("TWK"));
        groups.AddGroup(CString("MG_KN"), CString("Luftkanal"), CString("L"));
        groups.AddAttribute(CString("MG_KN"), CString("ZUL"), CString("Zuluft"), CString("ZUL"));
        // Needs the trades, components and media from above, since the layer is looked up by their
        // codes. TRUE lets the framework make the layer, as the drawing does not have it yet.
        for (const Layer& l : kLayers) ASSERT_FALSE(FrameworkHelpers::GetLayerId(l.trade, l.component, l.medium, TRUE).isNull());
        // A layer outside the framework. It must stay out of the net, text and building sets, yet
        // count among all layers of the drawing.
        tvkLayerUtil::getLayerId(CString("Fremd"));
    }
    void TearDown() override
    {
        // The groups belong to a process-wide instance and not to the drawing, so they would
        // outlast this test and meet the next SetUp if they were not removed here.
        for (const char* key : {"MG_HE", "MG_TW", "MG_KN"}) CMediumGroups::GetInstance().RemoveGroup(CString(key));
        AdapterTest::TearDown();
    }

    // Fourteen layers, a number the last check of the text layer test relies on through std::size.
    // An added layer may also join one of the expected sets below, which are compared in full.
    static constexpr Layer kLayers[] = {
        {u"H", u"ROHRE", u"VL"},      {u"H", u"ROHRE", u"RL"},   {u"H", u"ZEICHNEN", u"VL"},
        {u"H", u"SYMBOLE", u"$OHNE$"}, {u"H", u"HEIZKP", u"$OHNE$"}, {u"K", u"ZEICHNEN", u"VL"},
        {u"S", u"ROHRE", u"TWK"},     {u"S", u"ZEICHNEN", u"TWK"}, {u"L", u"ZEICHNEN", u"ZUL"},
        {u"L", u"KANAL", u"ZUL"},     {u"S", u"DACH", u"$OHNE$"},  {u"B", u"RAUMKONT", u"$OHNE$"},
        {u"H", u"TEXTE", u"VL"},      {u"S", u"TEXTE_TW", u"TWK"},
    };
};

TEST_F(Layers, NetLayerSets)
{
    // The expected lists are compared with their order and repeats. Set 0 names HEIZKP twice, so
    // the adapter's list is not freed of duplicates, and set 4 puts ZEICHNEN before ROHRE although
    // kLayers has them the other way round.
    const struct {
        int set;
        std::vector<Layer> expected;
    } cases[] = {
        // The symbol layers, then the standard ones, which repeat the symbols.
        {0,
         {{u"H", u"HEIZKP", u"$OHNE$"}, {u"H", u"SYMBOLE", u"$OHNE$"}, {u"H", u"ROHRE", u"VL"}, {u"H", u"ROHRE", u"RL"},
          {u"H", u"HEIZKP", u"$OHNE$"}}},
        {1, {{u"H", u"ZEICHNEN", u"VL"}, {u"H", u"ROHRE", u"VL"}, {u"K", u"ZEICHNEN", u"VL"}}},
        {2, {{u"H", u"ROHRE", u"RL"}}},
        {3, {{u"S", u"ROHRE", u"TWK"}}},
        {4, {{u"S", u"ZEICHNEN", u"TWK"}, {u"S", u"ROHRE", u"TWK"}}},
        {5, {}},
        {12, {}},
        {20, {}},
        {21, {{u"L", u"ZEICHNEN", u"ZUL"}}},
    };
    for (const auto& c : cases) {
        CStringList names;
        // A stale entry that the true flag must clear. It matters most for the empty sets 5, 12
        // and 20, where nothing else would show that the list was reset.
        names.AddTail(CString("alt"));
        EXPECT_TRUE(cad->GetNetLayerNames(c.set, names, true)) << c.set;
        std::vector<CString> expected;
        for (const Layer& l : c.expected) expected.push_back(Name(l));
        EXPECT_EQ(Names(names), expected) << "set " << c.set;
    }
    // Numbers on both sides of the valid range 0 to 23. Unlike an empty set, an unknown one
    // returns false.
    for (int set : {24, -1, 100}) {
        CStringList names;
        names.AddTail(CString("alt"));
        EXPECT_FALSE(cad->GetNetLayerNames(set, names, false)) << set;
        EXPECT_EQ(names.GetCount(), 1) << "left as it was";
        // The same list goes in again, still holding its one entry: clearing happens even when the
        // set number is refused.
        EXPECT_FALSE(cad->GetNetLayerNames(set, names, true)) << set;
        EXPECT_EQ(names.GetCount(), 0) << "emptied when asked";
    }
}

TEST_F(Layers, TheDuctSwitchAddsTheDuctLayers)
{
    CStringList names;
    // NetLayerSets leaves this variable alone and gets just the ZEICHNEN layer for set 21. With
    // the value 1 the KANAL layer follows it.
    ASSERT_EQ(cad->MakeVarInt(0, CString("KANAL_3DKONSLAYER"), 1, kVarSaveDrawing), 2);
    EXPECT_TRUE(cad->GetNetLayerNames(21, names, true));
    EXPECT_EQ(Names(names), (std::vector<CString>{Name({u"L", u"ZEICHNEN", u"ZUL"}), Name({u"L", u"KANAL", u"ZUL"})}));
    // The heating switch works from the other side: set 1 has three layers without the variable,
    // and the value 0 takes ROHRE out and leaves the two ZEICHNEN layers of H and K.
    ASSERT_EQ(cad->MakeVarInt(0, CString("HZ_3DKONSLAYER"), 0, kVarSaveDrawing), 2);
    EXPECT_TRUE(cad->GetNetLayerNames(1, names, true));
    EXPECT_EQ(Names(names), (std::vector<CString>{Name({u"H", u"ZEICHNEN", u"VL"}), Name({u"K", u"ZEICHNEN", u"VL"})}))
        << "no pipe layers with the switch off";
}

TEST_F(Layers, TextSheetBuildingAndMediumLayers)
{
    CStringList names;
    EXPECT_TRUE(cad->GetTextLayerNames(1, names, true));
    EXPECT_EQ(Names(names), (std::vector<CString>{Name({u"H", u"TEXTE", u"VL"})}));
    EXPECT_TRUE(cad->GetTextLayerNames(2, names, true));
    EXPECT_EQ(Names(names), (std::vector<CString>{Name({u"S", u"TEXTE_TW", u"TWK"})}));
    // An unknown text set returns false and still empties the list, which held one name from the
    // call before.
    EXPECT_FALSE(cad->GetTextLayerNames(6, names, true));
    EXPECT_TRUE(names.IsEmpty());

    // This call composes a single name for a number and does not search the drawing: H, TEXTE and
    // $OHNE$ are not combined in kLayers.
    EXPECT_EQ(cad->GetTextLayerName(0), Name({u"H", u"TEXTE", u"$OHNE$"}));
    EXPECT_EQ(cad->GetTextLayerName(7), Name({nullptr, u"TEXTE", u"$OHNE$"})) << "no trade part";
    // Has to come before the next call, which registers TEXTE_AW as a side effect. The check after
    // it would prove nothing without this one.
    EXPECT_TRUE(tvkKomponentenManager::instance()->getAtDictkuerzel(CString("TEXTE_AW")).isNull());
    EXPECT_FALSE(cad->GetTextLayerName(2).IsEmpty());
    EXPECT_FALSE(tvkKomponentenManager::instance()->getAtDictkuerzel(CString("TEXTE_AW")).isNull())
        << "the component is made when missing";

    // With a null component the DACH layer is found but RAUMKONT is not, although its layer
    // exists. It has to be asked for by its code, as in the next call.
    EXPECT_TRUE(cad->GetBuildingLayerNames(names, nullptr));
    EXPECT_EQ(Names(names), (std::vector<CString>{Name({u"S", u"DACH", u"$OHNE$"})}));
    EXPECT_TRUE(cad->GetBuildingLayerNames(names, u"RAUMKONT"));
    EXPECT_EQ(Names(names), (std::vector<CString>{Name({u"B", u"RAUMKONT", u"$OHNE$"})}));
    EXPECT_FALSE(cad->GetBuildingLayerNames(names, u"FOO"));
    EXPECT_TRUE(names.IsEmpty());

    EXPECT_EQ(cad->GetFormatLayerName(), FrameworkHelpers::GetLayerNameFor(nullptr, u"@FORMAT", nullptr, TRUE));
    EXPECT_EQ(cad->IsLayerManagerActive(), FrameworkHelpers::IsLayerMgrActive());

    const AcDbObjectId pipe = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // FALSE is enough here because SetUp has already made this layer.
    ASSERT_TRUE(tvkLayerUtil::setLayerId(pipe, FrameworkHelpers::GetLayerId(u"H", u"ROHRE", u"VL", FALSE)));
    // The answer is the readable name and not the code VL that the layer was made from.
    EXPECT_EQ(cad->GetMediumName(handleStringFromObjId(pipe)), "Vorlauf");
    const AcDbObjectId plain = onLayer(append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), "Fremd");
    EXPECT_TRUE(cad->GetMediumName(handleStringFromObjId(plain)).IsEmpty());
    // A handle without an object gives an empty name, just like an entity on a layer outside the
    // framework.
    EXPECT_TRUE(cad->GetMediumName(CString("FFFFFF")).IsEmpty());

    EXPECT_TRUE(cad->GetLayerNames(names, true));
    // 14 framework layers and two others make 16. The count also shows that the name queries above
    // added no layers to the drawing.
    EXPECT_EQ(names.GetCount(), static_cast<INT_PTR>(std::size(kLayers)) + 2) << "\"0\" and \"Fremd\" too";
}

TEST_F(AdapterTest, ADrawingWithoutLayerPartsHasNoNetLayers)
{
    CStringList names;
    // Runs on the plain adapter fixture, so no parts are registered. All 24 set numbers still
    // return true: the result tells whether the number is known, not whether layers were found.
    for (int set = 0; set <= 23; ++set) {
        EXPECT_TRUE(cad->GetNetLayerNames(set, names, true)) << set;
        EXPECT_TRUE(names.IsEmpty()) << set;
    }
}

} // namespace
