// The building elements' forms, driven through their controls: what a
// typed text stores, what is refused with which message (and then nothing
// is written), and when the project counts as modified.

#include "platform/projectcore/win/ElementForms.h"

#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "platform/projectcore/proEleViewParam.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using V = CElementFormView;

// A project with one element of each kind, nested building, section, storey, apartment and room,
// stands behind a shown host window. The tests open an element's form through the project's view
// registry, type into its controls and call UpdateData(TRUE) to hand the texts to the element.
// They then read the element, the scripted message boxes and the project's change state. One
// project serves all rows of a table, so resetElements has to run before each row, and every form
// is destroyed before the next one opens.
class ElementFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before any window is made, so this comes first.
        AfxEnsureQtApplication();
        prj.ResetData();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP, CRect(0, 0, 900, 600), nullptr, 0));
        // Shown and active, so that a refused field can take the focus.
        host.ShowWindow(SW_SHOW);
        host.SetActiveWindow();
        // Activation may arrive only through the event loop, so the setup waits for it; the focus
        // checks on refused fields depend on an active host.
        ASSERT_TRUE(PumpUntil([&] { return CWnd::GetActiveWindow() == &host; }));
        building = prj.getCurGebaeude();
        ASSERT_NE(building, nullptr);
        section = building->AddChild(prj.CreateProElement(PRO_BAUABSCHNITT));
        // The cast relies on PRO_GESCHOSS creating a Geschoss; the tests need that type for the
        // height and slab accessors.
        storey = static_cast<Geschoss*>(section->AddChild(prj.CreateProElement(PRO_GESCHOSS)));
        apartment = storey->AddChild(prj.CreateProElement(PRO_WOHNUNG));
        room = apartment->AddChild(prj.CreateProElement(PRO_RAUM));
        // Runs after the tree is complete, because it writes to all four added elements and then
        // clears the modified mark that building the tree may have left.
        resetElements();
    }
    void TearDown() override { host.DestroyWindow(); }

    // The building is not reset: the one table row that types into it is refused, so its name
    // stays as ResetData left it.
    void resetElements()
    {
        section->SetName(CString("Bauabschnitt 1"));
        storey->SetName(CString("Erdgeschoss"));
        storey->setNummer(0);
        storey->setGeHoehe(2.60);
        storey->setDeDicke(0.20);
        apartment->SetName(CString("Wohnung 1"));
        apartment->setNummer(1);
        room->SetName(CString("Raum 1"));
        room->setNummer(1);
        // Must stay last, so that IsModified afterwards reports only what a form wrote and not the
        // setters above.
        prj.SetModified(FALSE);
    }

    // The form of the element's kind, made as the module area makes it and filled for it.
    CElementFormView* show(CProElement* element)
    {
        const CRuntimeClass* formClass = nullptr;
        // Runs on every call, so registering the forms again for the same project has to be
        // harmless.
        RegisterElementForms(prj);
        // A kind without a registered form leaves formClass null, and show returns null for the
        // caller's ASSERT_NE to catch.
        if (proEleViewParam* reg = prj.FindViewParam(V::MasterDataModuleId, element->GetType()))
            formClass = reg->m_pViewClass;
        if (!formClass) return nullptr;
        // Gives null when the registered class is not an element form.
        auto* form = dynamic_cast<CElementFormView*>(AfxCreateObject(formClass));
        if (!form) return nullptr;
        if (!form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 500), &host, form->GetDialogId())) {
            // Without a window the form is deleted by hand; once Create has succeeded, the tests
            // end it with DestroyWindow instead.
            delete form;
            return nullptr;
        }
        // The form is not handed its element; it learns it from the project's current pin. The pin
        // must therefore be set before UpdateData(FALSE) fills the controls.
        prj.SetCurrentPinel(element->GetPin());
        form->UpdateData(FALSE);
        return form;
    }
    static CString text(CWnd* form, int id)
    {
        CString t;
        form->GetDlgItemText(id, t);
        return t;
    }

    CProjekt prj;
    CWnd host;
    // These pointers are borrowed from the project's tree; no test deletes them.
    CProElement* building = nullptr;
    CProElement* section = nullptr;
    Geschoss* storey = nullptr;
    CProElement* apartment = nullptr;
    CProElement* room = nullptr;
};

TEST_F(ElementFormsTest, EachKindHasItsFormWithItsTitleAndFields)
{
    // Needed before the loop, which asks FindViewParam itself before show gets to register
    // anything.
    RegisterElementForms(prj);
    const struct {
        int type;
        const char* title;
        bool number, heights;
    } kinds[] = {{PRO_GEBAEUDE, "Gebäude", false, false},
                 {PRO_BAUABSCHNITT, "Bauabschnitt", false, false},
                 {PRO_GESCHOSS, "Geschoss", true, true},
                 {PRO_WOHNUNG, "Wohnung", true, false},
                 {PRO_RAUM, "Raum", true, false}};
    // Same order as kinds, since index i pairs the two: index 2 is PRO_GESCHOSS with storey, the
    // one kind with height and slab fields.
    CProElement* elements[] = {building, section, storey, apartment, room};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i].title);
        proEleViewParam* reg = prj.FindViewParam(V::MasterDataModuleId, kinds[i].type);
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->m_strTitle, CString(kinds[i].title));
        CElementFormView* form = show(elements[i]);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetElement(), elements[i]);
        EXPECT_EQ(text(form, V::IDC_NAME), elements[i]->GetName());
        // A field that a kind lacks is not created at all, so GetDlgItem gives null for it.
        EXPECT_EQ(form->GetDlgItem(V::IDC_NUMMER) != nullptr, kinds[i].number);
        EXPECT_EQ(form->GetDlgItem(V::IDC_HOEHE) != nullptr, kinds[i].heights);
        EXPECT_EQ(form->GetDlgItem(V::IDC_DECKE) != nullptr, kinds[i].heights);
        form->DestroyWindow();
    }
    // The storey's numbers as the window layer shows them.
    CElementFormView* form = show(storey);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text(form, V::IDC_NUMMER), CString("0"));
    // The stored 2.60 loses its trailing zero and is written with a point, not a German comma.
    EXPECT_EQ(text(form, V::IDC_HOEHE), CString("2.6"));
    EXPECT_EQ(text(form, V::IDC_DECKE), CString("0.2"));
    form->DestroyWindow();
}

// One typed text and its outcome. A refused row ends at its message and leaves the defaults below
// unused; an accepted row states the name and number the element must hold afterwards, including
// the one that was not typed. The stored heights count only for the storey.
struct TypedRow {
    const char* what;
    int kind; // PRO_GESCHOSS, PRO_WOHNUNG, PRO_RAUM, PRO_GEBAEUDE
    int field;
    const char16_t* typed;
    // What the storey's height and slab thickness are typed as before (null: unchanged).
    const char16_t* height;
    const char* message; // null: accepted
    // Accepted: the stored name or number, height, slab.
    const char* name = nullptr;
    int number = 0;
    double storedHeight = 0, storedSlab = 0;
};

TEST_F(ElementFormsTest, TypedValuesAreStoredOrRefusedWithTheirMessage)
{
    // The slab rows fix the order of the checks. 3.00 with height 2.75 breaks both rules and gets
    // the height message, so that comparison comes before the range; 2.5 below 3 passes it and
    // fails the limit of 2. A slab of 0.2 is taken with height -2.80 and with height 0, so the
    // comparison is no plain signed one. 1e999 overflows a double and counts as no number, like
    // abc.
    const TypedRow rows[] = {
        {"a name", PRO_GESCHOSS, V::IDC_NAME, u"  Staffelgeschoss ", nullptr, nullptr, "Staffelgeschoss", 0, 2.60, 0.20},
        {"an empty name", PRO_GESCHOSS, V::IDC_NAME, u"", nullptr, "Geben Sie einen Namen ein."},
        {"only blanks", PRO_RAUM, V::IDC_NAME, u"   ", nullptr, "Geben Sie einen Namen ein."},
        {"a line break", PRO_WOHNUNG, V::IDC_NAME, u"Wohnung\n2", nullptr, "Der Name darf keinen Zeilenumbruch enthalten."},
        {"101 characters", PRO_GEBAEUDE, V::IDC_NAME,
         u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", nullptr,
         "Geben Sie nicht mehr als 100 Zeichen ein."},
        {"2.75", PRO_GESCHOSS, V::IDC_HOEHE, u"2.75", nullptr, nullptr, "Erdgeschoss", 0, 2.75, 0.20},
        {"2,75", PRO_GESCHOSS, V::IDC_HOEHE, u"2,75", nullptr, nullptr, "Erdgeschoss", 0, 2.75, 0.20},
        {"-2,80", PRO_GESCHOSS, V::IDC_HOEHE, u"-2,80", nullptr, nullptr, "Erdgeschoss", 0, -2.80, 0.20},
        {"height 0 with a slab", PRO_GESCHOSS, V::IDC_HOEHE, u"0", nullptr, nullptr, "Erdgeschoss", 0, 0.0, 0.20},
        {"slab 0,2 below -2.80", PRO_GESCHOSS, V::IDC_DECKE, u"0,2", u"-2.80", nullptr, "Erdgeschoss", 0, -2.80, 0.20},
        {"abc as a height", PRO_GESCHOSS, V::IDC_HOEHE, u"abc", nullptr, "Geben Sie eine Zahl ein."},
        {"1e999 as a height", PRO_GESCHOSS, V::IDC_HOEHE, u"1e999", nullptr, "Geben Sie eine Zahl ein."},
        {"25 as a height", PRO_GESCHOSS, V::IDC_HOEHE, u"25", nullptr, "Geben Sie eine Zahl zwischen -20 und 20 ein."},
        {"-1 as a slab", PRO_GESCHOSS, V::IDC_DECKE, u"-1", nullptr, "Geben Sie eine Zahl zwischen 0 und 2 ein."},
        {"slab 3.00 with height 2.75", PRO_GESCHOSS, V::IDC_DECKE, u"3.00", u"2.75",
         "Die Deckendicke darf nicht größer als die Geschosshöhe sein."},
        {"slab 2.5 below 3", PRO_GESCHOSS, V::IDC_DECKE, u"2.5", u"3", "Geben Sie eine Zahl zwischen 0 und 2 ein."},
        {"slab 2 above 1.5", PRO_GESCHOSS, V::IDC_DECKE, u"2", u"1.5",
         "Die Deckendicke darf nicht größer als die Geschosshöhe sein."},
        {"storey number -100", PRO_GESCHOSS, V::IDC_NUMMER, u"-100", nullptr,
         "Geben Sie eine ganze Zahl zwischen -99 und 999 ein."},
        {"storey number -1", PRO_GESCHOSS, V::IDC_NUMMER, u"-1", nullptr, nullptr, "Erdgeschoss", -1, 2.60, 0.20},
        {"apartment number 10000", PRO_WOHNUNG, V::IDC_NUMMER, u"10000", nullptr,
         "Geben Sie eine ganze Zahl zwischen 0 und 9999 ein."},
        {"room number 12", PRO_RAUM, V::IDC_NUMMER, u"12", nullptr, nullptr, "Raum 1", 12, 0, 0},
    };
    for (const TypedRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this the first row's "Staffelgeschoss" would still stand where later rows expect
        // "Erdgeschoss".
        resetElements();
        // PRO_GEBAEUDE has no branch of its own; whatever is not storey, apartment or room falls
        // through to the building.
        CProElement* element = row.kind == PRO_GESCHOSS ? storey
                               : row.kind == PRO_WOHNUNG ? static_cast<CProElement*>(apartment)
                               : row.kind == PRO_RAUM    ? room
                                                         : building;
        // Read from the element and not from the row, because a refused row names no expected
        // values.
        const CString nameBefore = element->GetName();
        const int numberBefore = element->getNummer();
        CElementFormView* form = show(element);
        ASSERT_NE(form, nullptr);
        // Typed into the same form before the one UpdateData(TRUE), so the slab is judged against
        // this height and not against the stored 2.60.
        if (row.height) form->SetDlgItemText(V::IDC_HOEHE, row.height);
        form->SetDlgItemText(row.field, row.typed);
        CUiScriptScope script;
        // The answer is queued before UpdateData, which opens the box and returns only after it is
        // answered. In accepted rows it stays unused.
        script->AnswerMessageBox(IDOK);
        const BOOL taken = form->UpdateData(TRUE);
        if (row.message) {
            EXPECT_FALSE(taken);
            // Asserted, because the next line reads the first box.
            ASSERT_EQ(script->Boxes().size(), 1u);
            EXPECT_EQ(script->Boxes()[0].text, CString(row.message));
            EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(row.field)) << "the refused field has the focus";
            EXPECT_EQ(element->GetName(), nameBefore);
            EXPECT_EQ(element->getNummer(), numberBefore);
            // Holds also where a valid height was typed first: with 2.75 typed and slab 3.00
            // refused the storey keeps 2.60, so no field is written until all have passed.
            EXPECT_DOUBLE_EQ(storey->getGeHoehe(), 2.60);
            EXPECT_DOUBLE_EQ(storey->getDeDicke(), 0.20);
            EXPECT_FALSE(prj.IsModified());
        } else {
            EXPECT_TRUE(taken);
            EXPECT_TRUE(script->Boxes().empty());
            EXPECT_EQ(element->GetName(), CString(row.name));
            EXPECT_EQ(element->getNummer(), row.number);
            // The other kinds have no heights; their rows carry 0 there, as "room number 12" does.
            if (element == storey) {
                EXPECT_DOUBLE_EQ(storey->getGeHoehe(), row.storedHeight);
                EXPECT_DOUBLE_EQ(storey->getDeDicke(), row.storedSlab);
            }
            // Every accepted row changes something. In "slab 0,2 below -2.80" the slab stays 0.20
            // and only the height, from 2.60 to -2.80, makes the change.
            EXPECT_TRUE(prj.IsModified());
        }
        form->DestroyWindow();
    }
}

TEST_F(ElementFormsTest, OnlyAChangeMarksTheProjectOnceAndRenamesTheTreeItem)
{
    CWBTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &host, 113));
    // The root is set before its branch is inserted; the storey needs an item here so that the
    // form's renaming can be seen on it.
    tree.SetRootElement(prj.getGebaeudeRootItem());
    tree.InsertBranch(prj.getGebaeudeRootItem(), nullptr);
    ASSERT_EQ(tree.GetItemText(tree.FindItem(storey)), CString("0 - Erdgeschoss"));

    CElementFormView* form = show(storey);
    ASSERT_NE(form, nullptr);
    // Taken after show, so that filling the form is not counted.
    const quint64 before = prj.GetChangeCount();
    // The shown "2.6" is read back and must compare equal to the stored 2.60, or merely leaving a
    // form would mark the project.
    ASSERT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(prj.GetChangeCount(), before) << "an unchanged form marks nothing";
    EXPECT_FALSE(prj.IsModified());

    form->SetDlgItemText(V::IDC_NAME, u"Staffelgeschoss");
    form->SetDlgItemText(V::IDC_NUMMER, u"2");
    form->SetDlgItemText(V::IDC_HOEHE, u"2,5");
    ASSERT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(prj.GetChangeCount(), before + 1) << "three changes, one mark";
    // The test never refreshes the tree; storing the form has to bring the new number and name to
    // the item.
    EXPECT_EQ(tree.GetItemText(tree.FindItem(storey)), CString("2 - Staffelgeschoss"));
    EXPECT_EQ(text(form, V::IDC_HOEHE), CString("2.5")) << "the comma is shown as the point";
    // Stores the refilled texts once more: "2.5" equals the stored height, so the count stays.
    ASSERT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(prj.GetChangeCount(), before + 1);
    form->DestroyWindow();
}

// A height the file held that no form accepts (not finite, or far out of
// range) is shown and refused until a valid one is typed.
TEST_F(ElementFormsTest, AStoredHeightOutOfRangeIsShownAndRefusedUntilReplaced)
{
    for (const double stored : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(stored);
        resetElements();
        // Set directly on the element, past the form's checks, as a loaded value would be.
        storey->setGeHoehe(stored);
        CElementFormView* form = show(storey);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(text(form, V::IDC_HOEHE).IsEmpty());
        {
            CUiScriptScope script;
            script->AnswerMessageBox(IDOK);
            // Nothing was typed, yet the store is refused: the form checks untouched fields too.
            EXPECT_FALSE(form->UpdateData(TRUE));
            // The script lives only in this block, so the count covers the refusal alone.
            EXPECT_EQ(script->Boxes().size(), 1u);
        }
        form->SetDlgItemText(V::IDC_HOEHE, u"2.80");
        EXPECT_TRUE(form->UpdateData(TRUE));
        EXPECT_DOUBLE_EQ(storey->getGeHoehe(), 2.80);
        form->DestroyWindow();
    }
}

} // namespace
