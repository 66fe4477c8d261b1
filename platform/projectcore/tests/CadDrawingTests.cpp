// The project's exchange with a connected drawing against a scripted CAD
// program: the drawing's building taken in and merged, its answers checked
// node by node, and the requests of the update and the labels.
#include "platform/drawlink/CUseAdsFunktion.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CCadBuddy.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CadDrawing.h"
#include "platform/projectcore/KivAcad.h"
#include "platform/projectcore/ProElementClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// An element node of a drawing's answer.
CProNodeBase* drawn(CProNodeBase* parent, const char* handle, int type, const char* name)
{
    // The node's own name carries the CAD handle; type and name are attributes. An empty name
    // leaves the attribute out, which is how the tests make an element without a name.
    CProNodeBase* node = parent->AddChild(CString(handle));
    node->AddAttr("Typ", type);
    if (*name) node->AddAttr("Name", CString(name));
    return node;
}

// The same head serves all replies: RetCode tells success ("eOk") or the error, and RetVal, left
// out when empty, carries a drawing path or a label's handle.
std::unique_ptr<CProNodeBase> answer(const char* retCode, const char* retVal = "")
{
    auto node = std::make_unique<CProNodeBase>(CString("Antwort"));
    node->AddAttr("RetCode", CString(retCode));
    if (*retVal) node->AddAttr("RetVal", CString(retVal));
    return node;
}

// Gives each test a project with one building "Haus" and no CAD program. A test fills replies,
// calls connect and afterwards reads in requests what the project asked.
class CadDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The handles and the answerer are reached through static calls and not through prj, so
        // whatever an earlier test left there has to go first.
        CCadBuddy::Clear();
        CUseAdsFunktion::SetAnswerer(nullptr);
        building = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
        building->SetName("Haus");
        prj.setCurGebaeude(building);
        // Adding and naming the building are not the test's own changes; resetting the flag lets
        // IsModified speak for the test's action alone.
        prj.SetModified(FALSE);
    }
    void TearDown() override
    {
        // The answerer holds this fixture's address, so it must be taken out before the fixture is
        // destroyed.
        CUseAdsFunktion::SetAnswerer(nullptr);
        CCadBuddy::Clear();
    }
    // A CAD program offering `offered` that answers with a copy of `replies[name]`
    // (null when there is none) and keeps every request.
    void connect(std::vector<CString> offered)
    {
        // The first function answers a command, the second tells whether the command is offered at
        // all. The second captures the list by value because the parameter is gone when it is
        // asked.
        CUseAdsFunktion::SetAnswerer(
            [this](const CString& name, const CProNodeBase* request, int) -> CProNodeBase* {
                // A deep copy is kept because the tests look at the request after the call that
                // made it has returned. A null request is recorded as null.
                requests.emplace_back(name, request ? std::make_shared<CProNodeBase>(*request) : nullptr);
                const auto it = replies.find(name);
                // Each request gets a fresh copy, so the entry in replies remains whole for a
                // second call with the same command. A missing or null entry plays a program that
                // does not answer.
                return it == replies.end() || !it->second ? nullptr : new CProNodeBase(*it->second);
            },
            [offered](const CString& name) { return std::find(offered.begin(), offered.end(), name) != offered.end(); });
    }
    // The drawing "Haus.dwg" with building 1A: section 2A with storey 3A (2.75 m) holding room 5A.
    std::shared_ptr<CProNodeBase> houseDrawing()
    {
        // The reply names the drawing with its full path, while the project is expected to keep
        // and compare the file name only.
        std::shared_ptr<CProNodeBase> a = answer("eOk", "C:\\Projekte\\Haus.dwg");
        CProNodeBase* b = drawn(a.get(), "1A", PRO_GEBAEUDE, "Haus Nord");
        // The inner call makes section 2A and hands it on as the parent of storey 3A, so the
        // nesting of the calls is the nesting of the drawing.
        CProNodeBase* storey = drawn(drawn(b, "2A", PRO_BAUABSCHNITT, "BA 1"), "3A", PRO_GESCHOSS, "EG");
        storey->AddAttr("Hoehe", 2.75);
        drawn(storey, "5A", PRO_RAUM, "Bad");
        return a;
    }
    CProElement* byHandle(const char* handle) { return CCadBuddy::getProEl(CString(handle), 0, 1); }

    CProjekt prj;
    CProElement* building = nullptr;
    std::map<CString, std::shared_ptr<CProNodeBase>> replies;
    std::vector<std::pair<CString, std::shared_ptr<CProNodeBase>>> requests;
};

// Takes a drawing into a project that knows neither a drawing name nor handles yet. The building
// at hand takes over the drawn one's name and handle instead of a second building being made, and
// the levels below are created.
TEST_F(CadDrawingTest, TheDrawingsBuildingIsTakenIntoTheNewProjectWithItsHandlesAndName)
{
    replies["VexoGetGebaeude"] = houseDrawing();
    connect({"VexoGetGebaeude"});
    // The text put in beforehand must be gone afterwards: success clears the message, so a caller
    // never shows an old one.
    CString message = "alt";
    ASSERT_TRUE(prj.getProNodeFromZeichnung(&message));
    EXPECT_TRUE(message.IsEmpty()) << message;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].second->GetIntValue("Pin"), building->GetPin()) << "the building is named in the request";

    EXPECT_EQ(building->GetName(), CString("Haus Nord"));
    EXPECT_EQ(CCadBuddy::getId(building, ""), CString("1A"));
    CProElement* section = building->FindChildOfType(PRO_BAUABSCHNITT);
    ASSERT_NE(section, nullptr);
    // Found through the handle and through the tree, the section must be the same object; the
    // handle table and the project must not drift apart.
    EXPECT_EQ(byHandle("2A"), section);
    auto* storey = dynamic_cast<Geschoss*>(section->FindChildOfType(PRO_GESCHOSS));
    ASSERT_NE(storey, nullptr);
    EXPECT_EQ(storey->GetName(), CString("EG"));
    EXPECT_DOUBLE_EQ(storey->getGeHoehe(), 2.75);
    // Apartments are not used: the room goes into a hidden one.
    CProElement* apartment = storey->FindChildOfType(PRO_WOHNUNG);
    // The drawing puts room 5A directly below the storey, so the apartment between them is made by
    // the merge and has to be marked hidden.
    ASSERT_NE(apartment, nullptr);
    EXPECT_TRUE(apartment->HasFlag(PRO_FLAG_HIDDEN));
    EXPECT_EQ(byHandle("5A"), apartment->FindChildOfType(PRO_RAUM));
    EXPECT_EQ(prj.getAllgProdaten()->getZeichnung(), CString("Haus.dwg"));
    EXPECT_TRUE(prj.IsModified());
}

// Merges into a project that already has a structure. Elements are matched by handle, not by name,
// and what the drawing does not mention is left alone.
TEST_F(CadDrawingTest, AnUpdateRenamesAndAddsByHandleAndLosesNothingOfTheProject)
{
    prj.getAllgProdaten()->setZeichnung("Haus.dwg");
    // With sections in use, a section made by the merge must be visible; the check of 2B's hidden
    // flag below depends on this setting.
    prj.getAllgProdaten()->setUseBauabschnitte(true);
    CProElement* section = building->AddChild(prj.CreateProElement(PRO_BAUABSCHNITT));
    section->SetName("BA 1");
    CProElement* storey = section->AddChild(prj.CreateProElement(PRO_GESCHOSS));
    storey->SetName("Erdgeschoss");
    CProElement* own = section->AddChild(prj.CreateProElement(PRO_GESCHOSS)); // not in the drawing
    own->SetName("Keller");
    // These handles tie the existing section and storey to 2A and 3A. Without them the merge could
    // not know that "Erdgeschoss" and the drawn "EG" are the same storey.
    CCadBuddy::setId(section, "", "2A");
    CCadBuddy::setId(storey, "", "3A");

    std::shared_ptr<CProNodeBase> a = houseDrawing();
    CProNodeBase* b = a->GetChild(0);
    drawn(b, "2B", PRO_BAUABSCHNITT, "");           // new, without a name
    drawn(b->GetChild(0), "3B", PRO_GESCHOSS, "OG"); // new storey in the known section
    replies["VexoGetGebaeude"] = a;
    connect({"VexoGetGebaeude"});

    // The result adds changed and new elements. Two are changed: the building, and the storey,
    // which counts once although both name and height differ. Four are new: the hidden apartment,
    // its room, section 2B and storey 3B.
    CString message;
    // Building renamed, storey renamed and its height; room (with its hidden apartment), section 2B, storey 3B made.
    EXPECT_EQ(CProjekt::updateFromZeichnung(&prj, nullptr, 0, &message), 2 + 4);
    EXPECT_TRUE(message.IsEmpty()) << message;
    EXPECT_EQ(storey->GetName(), CString("EG"));
    EXPECT_EQ(own->GetParent(), section) << "the project's own storey stays";
    EXPECT_EQ(byHandle("3B")->GetParent(), section);
    CProElement* newSection = byHandle("2B");
    ASSERT_NE(newSection, nullptr);
    EXPECT_FALSE(newSection->HasFlag(PRO_FLAG_HIDDEN)) << "sections are used";
    EXPECT_EQ(building->CountChildrenOfType(PRO_BAUABSCHNITT), 2);

    // The same drawing again changes nothing.
    prj.SetModified(FALSE);
    // The first run stored the handles of the new elements, so now each node finds its partner
    // with equal values. The result is 0 and the project stays unmodified.
    EXPECT_EQ(CProjekt::updateFromZeichnung(&prj, nullptr, 0, &message), 0);
    EXPECT_FALSE(prj.IsModified());
}

// Each row puts one unfitting node below the building and expects the merge as a whole to succeed,
// with that node refused and nothing added or moved.
TEST_F(CadDrawingTest, NodesThatDoNotFitAreLeftOutWithTheirBranchAndCounted)
{
    CProElement* room = building->AddChild(prj.CreateProElement(PRO_RAUM));
    // Handle 77 belongs to a room of this building. A drawn storey with the same handle must
    // neither turn the room into a storey nor take its handle away.
    CCadBuddy::setId(room, "", "77");
    CProElement* otherBuilding = prj.getGebaeudeRootItem()->AddChild(prj.CreateProElement(PRO_GEBAEUDE));
    CProElement* otherStorey = otherBuilding->AddChild(prj.CreateProElement(PRO_BAUABSCHNITT))
                                   ->AddChild(prj.CreateProElement(PRO_GESCHOSS));
    otherStorey->SetName("Nachbar");
    // Handle 78 belongs to a storey of the neighbouring building, which a merge into this building
    // must not rename or move.
    CCadBuddy::setId(otherStorey, "", "78");
    // Two values have a special meaning in the rows: a null name asks for one that is too long,
    // and a height of 0 leaves the attribute out. The -1 is really sent, as a height that must be
    // refused.
    const struct {
        const char* what;
        const char* handle;
        int type;
        const char* name;
        double height; // 0: none given
    } rows[] = {
        {"not a handle", "zz", PRO_GESCHOSS, "EG", 0},
        {"an empty handle", "", PRO_GESCHOSS, "EG", 0},
        {"seventeen digits", "12345678901234567", PRO_GESCHOSS, "EG", 0},
        {"a name too long", "40", PRO_GESCHOSS, nullptr, 0},
        {"a height of a room", "41", PRO_RAUM, "Bad", 2.5},
        {"no height", "42", PRO_GESCHOSS, "EG", -1},
        {"a height beyond a storey", "43", PRO_GESCHOSS, "EG", 250},
        {"a type outside the structure", "44", PRO_KESSEL, "Kessel", 0},
        {"an apartment in the building", "45", PRO_WOHNUNG, "W 1", 0},
        {"the handle of a room as a storey", "77", PRO_GESCHOSS, "EG", 0},
        {"a storey of another building", "78", PRO_GESCHOSS, "EG", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<CProNodeBase> a = answer("eOk");
        CProNodeBase* b = drawn(a.get(), "1A", PRO_GEBAEUDE, "");
        CProNodeBase* node = drawn(b, row.handle, row.type, row.name ? row.name : "");
        // A name of 256 characters is already too long and leads to refusal of the node; it is not
        // cut to fit.
        if (!row.name) node->AddAttr("Name", CString(QString(256, u'x')));
        if (row.height != 0) node->AddAttr("Hoehe", row.height);
        drawn(node, "99", PRO_WOHNUNG, "darunter"); // goes with it
        const int before = static_cast<int>(building->GetChildCount());
        // The merge is called directly here because its result tells refused and added elements
        // apart, which the single number of updateFromZeichnung cannot do.
        const CadDrawing::Result r = CadDrawing::MergeBuilding(prj, *building, *a, CString());
        EXPECT_EQ(r.outcome, CadDrawing::Outcome::Ok);
        // Two nodes are left out, the unfitting one and 99 below it, yet the count is 1: a refused
        // branch counts once, by its top node.
        EXPECT_EQ(r.refused, 1);
        EXPECT_EQ(r.added, 0);
        EXPECT_EQ(building->GetChildCount(), before);
        EXPECT_EQ(byHandle("99"), nullptr);
        EXPECT_EQ(r.message, CString("Ein Element der Zeichnung passt nicht in den Gebäudeaufbau und wurde nicht übernommen."));
    }
    // After all rows the owners of handles 77 and 78 must be as they were, the room still in its
    // place and the neighbour's storey still with its name.
    EXPECT_EQ(room->GetParent(), building);
    EXPECT_EQ(otherStorey->GetName(), CString("Nachbar"));
}

// Goes through the answers that are refused as a whole. Each must give -1 and a German message
// made of the headline and the reason, before anything in the project is touched.
TEST_F(CadDrawingTest, AnAnswerThatCannotBeTakenLeavesTheProjectAsItWas)
{
    // The project must know its drawing here, since only then is there a name for the open drawing
    // to differ from.
    prj.getAllgProdaten()->setZeichnung("Haus.dwg");
    std::shared_ptr<CProNodeBase> wrongDrawing = houseDrawing();
    wrongDrawing->findAttr("RetVal")->SetValue(CString("C:\\Projekte\\Schule.dwg"));
    std::shared_ptr<CProNodeBase> noBuilding = answer("eOk", "Haus.dwg");
    drawn(noBuilding.get(), "3A", PRO_GESCHOSS, "EG");
    // The drawing is spelled "HAUS.DWG" and yet the row expects the complaint about the size, so
    // the comparison of drawing names ignores case.
    std::shared_ptr<CProNodeBase> huge = answer("eOk", "HAUS.DWG");
    CProNodeBase* hugeBuilding = drawn(huge.get(), "1A", PRO_GEBAEUDE, "Haus");
    // The "<=" makes one section more than MaxElements, so the bound is exceeded even without
    // counting the building.
    for (int i = 0; i <= CadDrawing::MaxElements; ++i) drawn(hugeBuilding, "2A", PRO_BAUABSCHNITT, "");
    const char* headline = "Die Gebäudedaten konnten nicht aus der Zeichnung übernommen werden.\n";
    const struct {
        const char* what;
        std::shared_ptr<CProNodeBase> reply;
        CString message;
    } rows[] = {
        {"another drawing", wrongDrawing,
         CString(headline) + "Im CAD-Programm ist die Zeichnung Schule.dwg geöffnet, nicht Haus.dwg."},
        {"no building", noBuilding, CString(headline) + "Die Zeichnung enthält kein Gebäude."},
        {"too many elements", huge, CString(headline) + "Die Zeichnung enthält mehr als 20000 Elemente."},
        {"no answer", nullptr, CString(headline) + "Das CAD-Programm hat nicht geantwortet."},
        {"refused", answer("eNotOpen"), CString(headline) + "Das CAD-Programm meldet: eNotOpen"},
        {"no code", answer(""), CString(headline) + "Das CAD-Programm meldet: ohne Angabe"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Connecting again in each round replaces the answerer; the null reply of the "no answer"
        // row makes it return null.
        replies["VexoGetGebaeude"] = row.reply;
        connect({"VexoGetGebaeude"});
        CString message;
        // A failed update gives -1, to be told apart from 0, which means that there was nothing to
        // change.
        EXPECT_EQ(CProjekt::updateFromZeichnung(&prj, nullptr, 0, &message), -1);
        EXPECT_EQ(message, row.message);
        EXPECT_EQ(building->GetChildCount(), 0);
        EXPECT_EQ(building->GetName(), CString("Haus"));
        // A refused answer must not mark the project as modified, or the user would be asked to
        // save a change that never happened.
        EXPECT_FALSE(prj.IsModified());
    }
}

// Having no CAD program is a normal state and not an error: each entry point gives its "nothing
// done" value and an empty message, and no request goes out.
TEST_F(CadDrawingTest, WithoutTheCommandOrACadProgramNothingIsAskedAndThereIsNothingToSay)
{
    // The order matters: the first round relies on SetUp having left no answerer, and the one
    // connected in the second round stays until TearDown.
    for (bool cad : {false, true}) {
        SCOPED_TRACE(cad ? "CAD program without the commands" : "no CAD program");
        if (cad) connect({});
        CString message = "alt";
        EXPECT_EQ(CProjekt::updateFromZeichnung(&prj, nullptr, 0, &message), 0);
        EXPECT_TRUE(message.IsEmpty());
        // The message is still empty from the call before, so from here on the check is that no
        // call puts a text into it.
        EXPECT_FALSE(prj.getProNodeFromZeichnung(&message));
        EXPECT_FALSE(kivUpdateACAD(building, &message));
        EXPECT_FALSE(static_cast<Geschoss*>(building->AddChild(prj.CreateProElement(PRO_GESCHOSS)))->Beschriften(&message));
        EXPECT_TRUE(message.IsEmpty());
        EXPECT_TRUE(requests.empty());
    }
}

// Sends a storey with its room to the drawing. The storey is already known there and the room is
// not, so the answer has to bring the room's handle.
TEST_F(CadDrawingTest, TheUpdateHandsTheBranchToTheDrawingAndTakesItsNewHandles)
{
    CProElement* storey = building->AddChild(prj.CreateProElement(PRO_GESCHOSS));
    storey->SetName("EG");
    static_cast<Geschoss*>(storey)->setGeHoehe(3);
    CProElement* room = storey->AddChild(prj.CreateProElement(PRO_RAUM));
    CCadBuddy::setId(storey, "", "3A");
    std::shared_ptr<CProNodeBase> map = answer("eOk");
    // The answer is a table from pin to handle: each child is named after an element's pin and
    // carries the handle that the drawing gave it.
    map->AddChild(CString::Formatted("%d", room->GetPin()))->AddAttr("Handle", CString("5C"));
    replies["VexoUpdateElements"] = map;
    connect({"VexoUpdateElements"});
    // The message pointer may be left out; the refused update below passes one to see the text.
    EXPECT_TRUE(kivUpdateACAD(storey));
    ASSERT_EQ(requests.size(), 1u);
    const CProNodeBase& request = *requests[0].second;
    // An element is sent under its handle. An element without one is sent with an empty node name
    // and can be recognised only by its "Pin".
    EXPECT_EQ(request.GetName(), CString("3A"));
    EXPECT_EQ(request.GetIntValue("Typ"), PRO_GESCHOSS);
    EXPECT_EQ(request.GetStrValue("Name"), CString("EG"));
    EXPECT_EQ(request.GetDblValue("Hoehe"), 3.0);
    ASSERT_EQ(request.GetChildCount(), 1);
    EXPECT_EQ(request.GetChild(0)->GetName(), CString()) << "the room has no handle yet";
    EXPECT_EQ(request.GetChild(0)->GetIntValue("Pin"), room->GetPin());
    // The new handle must be stored with the room, so that the next update can address the drawn
    // element.
    EXPECT_EQ(CCadBuddy::getId(room, ""), CString("5C"));

    replies["VexoUpdateElements"] = answer("eLocked");
    CString message;
    // The program's code is passed on behind a fixed headline, so the user sees both what failed
    // and what the program reported.
    EXPECT_FALSE(kivUpdateACAD(storey, &message));
    EXPECT_EQ(message, CString("Die Zeichnung konnte nicht aktualisiert werden.\nDas CAD-Programm meldet: eLocked"));
}

// Labels a section, a storey and two apartments and compares the lines of text sent. It then
// labels the storey again to see that the earlier label's handle goes along.
TEST_F(CadDrawingTest, EachKindLabelsItselfAndTheLabelIsReplacedNotDoubled)
{
    auto* section = static_cast<CBauabschnitt*>(building->AddChild(prj.CreateProElement(PRO_BAUABSCHNITT)));
    section->SetName("BA 1");
    auto* storey = static_cast<Geschoss*>(section->AddChild(prj.CreateProElement(PRO_GESCHOSS)));
    storey->SetName("EG");
    storey->setGeHoehe(2.8);
    auto* apartment = static_cast<CWohnung*>(storey->AddChild(prj.CreateProElement(PRO_WOHNUNG)));
    apartment->SetName("W 1");
    // Three rooms here and a single one in the other apartment cover both the plural "Räume" and
    // the singular "Raum" in the second line.
    for (int i = 0; i < 3; ++i) apartment->AddChild(prj.CreateProElement(PRO_RAUM));
    auto* single = static_cast<CWohnung*>(storey->AddChild(prj.CreateProElement(PRO_WOHNUNG)));
    single->SetName("W 2");
    single->AddChild(prj.CreateProElement(PRO_RAUM));
    // The storey alone gets a drawing handle; the later request is expected to carry it as its
    // node name.
    CCadBuddy::setId(storey, "", "3A");
    replies["VexoLabelElement"] = answer("eOk", "1F1");
    connect({"VexoLabelElement"});
    // A request holds one "Text" attribute per line. Handing the last leaf back to findAttr
    // continues the search behind it until null comes, so the lines keep their order.
    const auto texts = [](const CProNodeBase& request) {
        std::vector<CString> lines;
        for (const CLeaf* leaf = request.findAttr("Text"); leaf; leaf = request.findAttr("Text", leaf))
            lines.push_back(leaf->GetValue());
        return lines;
    };
    // Each row calls Beschriften through the element's own class. The storey's height of 2.8 is
    // expected as "H = 2.80 m", with two decimals and a point.
    const struct {
        const char* what;
        std::function<BOOL()> label;
        CProElement* element;
        std::vector<CString> lines;
    } rows[] = {
        {"section", [&] { return section->Beschriften(); }, section, {"BA 1"}},
        {"storey", [&] { return storey->Beschriften(); }, storey, {"EG", "H = 2.80 m"}},
        {"apartment", [&] { return apartment->Beschriften(); }, apartment, {"W 1", "3 Räume"}},
        {"apartment of one room", [&] { return single->Beschriften(); }, single, {"W 2", "1 Raum"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Emptied for each row, so that the size check and requests[0] refer to this row's
        // request.
        requests.clear();
        EXPECT_TRUE(row.label());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].first, CString("VexoLabelElement"));
        EXPECT_EQ(texts(*requests[0].second), row.lines);
        EXPECT_EQ(requests[0].second->GetIntValue("Pin"), row.element->GetPin());
        // Nothing has been labelled before, so the request must not name a label to replace.
        EXPECT_EQ(requests[0].second->findAttr("Label"), nullptr);
        // The label's handle is kept under the key "LABEL", beside the element's own handle under
        // the empty key; one must not overwrite the other.
        EXPECT_EQ(CCadBuddy::getId(row.element, "LABEL"), CString("1F1"));
    }
    // Labelled again: the CAD side is told which label to replace.
    requests.clear();
    replies["VexoLabelElement"] = answer("eOk", "1F2");
    EXPECT_TRUE(storey->Beschriften());
    // The node name says which element is meant and "Label" which text to replace: 3A and 1F1. The
    // answer's 1F2 then takes the place of 1F1.
    EXPECT_EQ(requests[0].second->GetName(), CString("3A"));
    EXPECT_EQ(requests[0].second->GetStrValue("Label"), CString("1F1"));
    EXPECT_EQ(CCadBuddy::getId(storey, "LABEL"), CString("1F2"));
    // An answer without a label's handle keeps the old one.
    replies["VexoLabelElement"] = answer("eOk", "kein Handle");
    CString message;
    // The code is "eOk", but RetVal is no handle, so the call fails all the same. Storing that
    // text would lose the way to the label that is in the drawing.
    EXPECT_FALSE(storey->Beschriften(&message));
    EXPECT_EQ(message, CString("Das Element konnte in der Zeichnung nicht beschriftet werden.\n"
                               "Das CAD-Programm hat keine Beschriftung angegeben."));
    EXPECT_EQ(CCadBuddy::getId(storey, "LABEL"), CString("1F2"));
}

} // namespace
