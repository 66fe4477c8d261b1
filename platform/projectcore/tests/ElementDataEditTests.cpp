// The editing dialogs' work on project data: find and replace below an
// element, rooms copied to another storey, components given to surfaces.
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ElementDataEdit.h"

#include <gtest/gtest.h>

namespace {

// A building with the two storeys "EG" and "OG" is the common ground, so that each test can tell
// the storey it works on from the one to be left alone.
class ElementDataEditTest : public ::testing::Test {
protected:
    CProjekt prj;
    CProElement* building = nullptr;
    CProElement* ground = nullptr;
    CProElement* upper = nullptr;

    void SetUp() override
    {
        building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE, "Haus");
        ground = add(building, PRO_GESCHOSS, "EG");
        upper = add(building, PRO_GESCHOSS, "OG");
        // Building the tree is not part of the test; the flag is cleared so that it shows what the
        // tested function did.
        prj.SetModified(FALSE);
    }
    CProElement* add(CProElement* parent, int type, const char* name)
    {
        CProElement* e = parent->AddChild(prj.CreateProElement(type));
        e->SetName(name);
        return e;
    }
};

TEST_F(ElementDataEditTest, ReplacingChangesNamesSecondTextsAndTextPropertiesBelowTheElementOnly)
{
    CProElement* bath = add(ground, PRO_RAUM, "Bad EG");
    bath->SetText("Bad mit Wanne", 1);
    bath->SetStrProp(KivPropId("BEM1"), "Bad fliesen");
    CProElement* kitchen = add(ground, PRO_RAUM, "Küche");
    CProElement* upstairs = add(upper, PRO_RAUM, "Bad OG");
    // The result counts elements, not places: the name, second text and property of the one bath
    // all change and give 1.
    EXPECT_EQ(kivReplaceElementTexts(ground, "Bad", "Dusche"), 1);
    EXPECT_EQ(bath->GetName(), CString("Dusche EG"));
    EXPECT_EQ(bath->GetText(1), CString("Dusche mit Wanne"));
    EXPECT_EQ(bath->GetStrProp(KivPropId("BEM1")), CString("Dusche fliesen"));
    EXPECT_EQ(kitchen->GetName(), CString("Küche"));
    EXPECT_EQ(upstairs->GetName(), CString("Bad OG")) << "outside the element";
    EXPECT_TRUE(prj.IsModified());

    prj.SetModified(FALSE);
    // A search that finds nothing, an empty search text and a missing element all give 0 and leave
    // the project unmodified.
    EXPECT_EQ(kivReplaceElementTexts(ground, "bad", "x"), 0) << "the case as typed";
    EXPECT_EQ(kivReplaceElementTexts(ground, "", "x"), 0);
    EXPECT_EQ(kivReplaceElementTexts(nullptr, "Bad", "x"), 0);
    EXPECT_FALSE(prj.IsModified());
}

TEST_F(ElementDataEditTest, RoomsAreCopiedToTheChosenStorey)
{
    add(ground, PRO_RAUM, "Bad");
    CProElement* kitchen = add(ground, PRO_RAUM, "Küche");
    // The radiator lies one level below the kitchen and shows that a room is copied with its
    // branch.
    add(kitchen, PRO_HEIZKOERPER, "HK 1");
    // Two rooms were copied; the radiator that came along is not counted.
    EXPECT_EQ(kivCopyRooms(ground, upper), 2);
    ASSERT_EQ(upper->CountChildrenOfType(PRO_RAUM), 2);
    CProElement* copy = upper->GetChild(1);
    EXPECT_EQ(copy->GetName(), CString("Küche"));
    // A copy needs a pin of its own, because elements are told apart by their pins.
    EXPECT_NE(copy->GetPin(), kitchen->GetPin());
    EXPECT_EQ(copy->CountChildrenOfType(PRO_HEIZKOERPER), 1) << "with everything below";
    EXPECT_EQ(ground->CountChildrenOfType(PRO_RAUM), 2);

    // An apartment's rooms go into the storey's first apartment, made hidden when missing.
    CProElement* flat = add(ground, PRO_WOHNUNG, "Whg 1");
    add(flat, PRO_RAUM, "Wohnen");
    CProElement* attic = add(building, PRO_GESCHOSS, "DG");
    EXPECT_EQ(kivCopyRooms(flat, attic), 1);
    CProElement* made = attic->FindChildOfType(PRO_WOHNUNG);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->HasFlag(PRO_FLAG_HIDDEN));
    EXPECT_EQ(made->CountChildrenOfType(PRO_RAUM), 1);

    // The source's own storey is refused as the target, directly or from an apartment in it, and
    // so is a building as the source.
    EXPECT_EQ(kivCopyRooms(ground, ground), 0);
    EXPECT_EQ(kivCopyRooms(flat, ground), 0) << "onto its own storey";
    EXPECT_EQ(kivCopyRooms(building, upper), 0);
    EXPECT_EQ(kivListStoreys(), (std::vector<CProElement*>{ground, upper, attic}));
}

TEST_F(ElementDataEditTest, SurfacesTakeTheComponent)
{
    CProElement* component = add(prj.getBauteilRootItem(), 4600, "Platte 22");
    CProElement* a = add(ground, 6, "");
    CProElement* b = add(ground, 6, "");
    // This surface already has the component, so the assignment below counts only the other one
    // and gives 1.
    b->LinkTo(component);
    prj.SetModified(FALSE);
    EXPECT_EQ(kivAssignComponent({a, b}, component), 1);
    EXPECT_EQ(a->GetRefElement(), component);
    EXPECT_TRUE(prj.IsModified());
    // A null component gives 0; it does not serve to remove the link.
    EXPECT_EQ(kivAssignComponent({a}, nullptr), 0);
    EXPECT_EQ(kivListComponents(), std::vector<CProElement*>{component});
}

} // namespace
