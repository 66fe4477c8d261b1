// The remarks: which remark a binding edits, storing at the next bind, and
// nothing taken or marked while nothing is bound.
#include "workbench/tests/OutputTestSupport.h"

#include "workbench/CBemerkungView.h"

#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"

namespace {

// Stands in for a module's extension of an element. The number 48 is also the module SetUp adds
// and the one AnExtensionsRemarkWins looks up and binds with, so these places have to change
// together.
class CTestElex : public CProElex {
public:
    CTestElex() : CProElex(CString("Modul"), 48) {}
    bool QueryTrueDefault() override { return true; }
};

class RemarksViewTest : public OutputPaneFixture {
protected:
    // The module with the remarks flag is added before the pane is made, and the view is then
    // fetched from that pane. The handler is installed last, so adding the room is not counted in
    // marks.
    void SetUp() override
    {
        OutputPaneFixture::SetUp();
        addModule(48, CKivExtensionModule::FLAG_REMARKS);
        ASSERT_TRUE(makePane());
        view = pane->GetRemarks();
        ASSERT_NE(view, nullptr);
        room = project->getGebaeudeRootItem()->AddChild(project->CreateProElement(PRO_RAUM));
        project->SetModifiedHandler([this] { ++marks; });
    }
    // Order matters: in Win32, setting an edit control's text clears its modify flag, so the flag
    // is raised afterwards. Without it the view would take the text as untouched and store nothing
    // at the next bind.
    void type(const char* text)
    {
        view->Edit().SetWindowText(CString(text));
        view->Edit().SetModify(TRUE); // what typing leaves
    }
    CBemerkungView* view = nullptr;
    CProElement* room = nullptr;
    // Calls of the project's modified handler since the end of SetUp.
    int marks = 0;
};

TEST_F(RemarksViewTest, BindingsEditTheRightRemark)
{
    project->getAllgProdaten()->m_strBemerkungen = CString("Projekt-Bemerkung");
    room->SetBemerkung(CString("Raum-Bemerkung"));
    CProElement* data = project->getProjdatenRootItem();
    ASSERT_NE(data, nullptr);
    struct Case {
        const char* name;
        CProElement* element;
        UINT module;
        const char* shown;
        bool project;
    };
    const Case cases[] = {
        {"a room edits its own", room, 0, "Raum-Bemerkung", false},
        {"the project data edit the project's", data, 0, "Projekt-Bemerkung", true},
        {"null is the project", nullptr, 0, "Projekt-Bemerkung", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->BindElement(c.element, c.module);
        CString text;
        view->Edit().GetWindowText(text);
        EXPECT_EQ(text, CString(c.shown));
        EXPECT_EQ(view->EditsProjectRemark(), c.project);
        EXPECT_TRUE(view->Edit().GetStyle() & WS_VISIBLE);
    }
    // The three binds above also left one holder for the next, but nothing was typed, so none of
    // them may mark the project.
    EXPECT_EQ(marks, 0);
    for (int type : {0, 4501, 4502, 4504, 4506, 4509, 4516, 4518, 6000}) EXPECT_TRUE(CBemerkungView::IsProjectRemarkType(type)) << type;
    EXPECT_FALSE(CBemerkungView::IsProjectRemarkType(PRO_RAUM));
}

TEST_F(RemarksViewTest, AnExtensionsRemarkWins)
{
    project->DefProElementElex(PRO_RAUM, [] { return new CTestElex; });
    // The room already existed when the factory was registered, so this also shows that such an
    // element gets its extension.
    CProElex* elex = room->FindElex(48u);
    ASSERT_NE(elex, nullptr);
    room->SetBemerkung(CString("Raum"));
    elex->SetBemerkung(CString("Modul"));
    view->BindElement(room, 48);
    CString text;
    view->Edit().GetWindowText(text);
    EXPECT_EQ(text, CString("Modul"));
    type("Neu im Modul");
    // Binding something else is what stores the text. It must land in the extension that was
    // bound, leave the room's own remark alone and mark the project once.
    view->BindElement(nullptr, 0);
    EXPECT_EQ(elex->GetBemerkung(), CString("Neu im Modul"));
    EXPECT_EQ(room->GetBemerkung(), CString("Raum"));
    EXPECT_EQ(marks, 1);
}

TEST_F(RemarksViewTest, ASwitchAfterTypingStoresAndMarksAndOneWithoutTypingMarksNothing)
{
    view->BindElement(room, 0);
    EXPECT_FALSE(view->Edit().GetStyle() & WS_VISIBLE); // no remark yet: the grey prompt
    type("Fenster undicht");
    view->BindElement(nullptr, 0);
    EXPECT_EQ(room->GetBemerkung(), CString("Fenster undicht"));
    EXPECT_EQ(marks, 1);
    // Second round: the room now has a remark and the editor shows it, but nobody types, so the
    // count stays at 1.
    view->BindElement(room, 0);
    view->BindElement(nullptr, 0);
    EXPECT_EQ(marks, 1);
}

TEST_F(RemarksViewTest, AResetStoresTheTypedTextAndBindsNothing)
{
    view->BindElement(room, 0);
    type("vor dem Zurücksetzen");
    // The typed text has to be written while the room is still bound; dropping the binding first
    // would lose it.
    pane->UnbindRemarks();
    EXPECT_EQ(room->GetBemerkung(), CString("vor dem Zurücksetzen"));
    EXPECT_EQ(marks, 1);
    EXPECT_FALSE(view->IsBound());
    EXPECT_FALSE(view->Edit().GetStyle() & WS_VISIBLE);
    // The click goes to the view, as the editor is hidden. With nothing bound it must not bring
    // the editor up.
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(view->Edit().GetStyle() & WS_VISIBLE); // nothing to type into
}

TEST_F(RemarksViewTest, WithoutAProjectNothingIsBoundAndTheEditorStaysHidden)
{
    // release() takes the project out of the fixture's pointer, so that the fixture does not
    // delete it a second time.
    CProjekt* open = project.release();
    delete open; // no open project any more
    ASSERT_EQ(kivPrj(), nullptr);
    // With a project open, null means the project's remark; without one the same call must bind
    // nothing.
    view->BindElement(nullptr, 0);
    EXPECT_FALSE(view->IsBound());
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(view->Edit().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(view->GetHolder(), nullptr);
    EXPECT_EQ(view->GetExtension(), nullptr);
}

} // namespace
