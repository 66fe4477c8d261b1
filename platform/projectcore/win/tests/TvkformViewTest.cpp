// The element-view base: made from a template found by id, and its docked
// control following the form's edges.

#include "platform/projectcore/win/CTvkformView.h"

#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A small template with two edit controls is registered under a fixed id, and views made from it
// are resized to see which edges of the docked control move. Expected places are worked out from
// the template's dialog units converted to pixels, so they hold for whatever font the units depend
// on. The template has to be registered before a view is created, since the view looks it up by
// id.
constexpr UINT IDD_FORM = 4990;
constexpr int IDC_NOTES = 1078;

class CNotesView : public CTvkformView {
public:
    CNotesView() : CTvkformView(IDD_FORM) {}
};

class TvkformViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        CDialogTemplate t("", CRect(0, 0, 200, 100), WS_CHILD);
        t.Add(CtlKind::Edit, 1073, CRect(10, 5, 100, 17)).Add(CtlKind::Edit, IDC_NOTES, CRect(10, 20, 150, 60), CString(), ES_MULTILINE);
        AfxRegisterDialogTemplate(nullptr, IDD_FORM, t);
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"Host", WS_POPUP, CRect(0, 0, 900, 700), nullptr, 0));
    }
    void TearDown() override { host.DestroyWindow(); }

    // The control's place in the view's client pixels, converted by way of the screen. A missing
    // control gives an empty rectangle, which fails the comparison.
    CRect controlRect(CWnd* view, int id)
    {
        CRect r;
        CWnd* control = view->GetDlgItem(id);
        if (!control) return r;
        control->GetWindowRect(&r);
        view->ScreenToClient(&r);
        return r;
    }
    CWnd host;
};

TEST_F(TvkformViewTest, DockedEdgesFollowTheFormAndKeepTheTemplateMargins)
{
    const CRect form = AfxDialogUnitsToPixels(CRect(0, 0, 200, 100));
    const CRect notes = AfxDialogUnitsToPixels(CRect(10, 20, 150, 60));
    // The gap a docked edge must keep. In dialog units it is 200 - 150 = 50 at the right and 100 -
    // 60 = 40 at the bottom.
    const int rightMargin = form.right - notes.right;
    const int bottomMargin = form.bottom - notes.bottom;
    const struct {
        int mode;
        int cx, cy;
        CRect expected;
    } cases[] = {
        {CTvkformView::DockBottom, 800, 600, CRect(notes.left, notes.top, notes.right, 600 - bottomMargin)},
        {CTvkformView::DockRight, 800, 600, CRect(notes.left, notes.top, 800 - rightMargin, notes.bottom)},
        {CTvkformView::DockRight | CTvkformView::DockBottom, 700, 500,
         CRect(notes.left, notes.top, 700 - rightMargin, 500 - bottomMargin)},
        // Smaller than the template: the control keeps its template size.
        {CTvkformView::DockRight | CTvkformView::DockBottom, 100, 50, notes},
        {0, 800, 600, notes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.cx << "x" << c.cy);
        auto* view = new CNotesView;
        view->setDockedCtrlId(IDC_NOTES, c.mode); // before the window: applied at creation
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, IDD_FORM));
        // The window was created at 300 x 200, so this is a real size change in every case.
        view->MoveWindow(0, 0, c.cx, c.cy);
        EXPECT_EQ(controlRect(view, IDC_NOTES), c.expected);
        // The other control stays where the template puts it.
        EXPECT_EQ(controlRect(view, 1073), AfxDialogUnitsToPixels(CRect(10, 5, 100, 17)));
        // Ends the view as well: it deletes itself with its window, so no delete follows.
        view->DestroyWindow();
    }
}

TEST_F(TvkformViewTest, DockingAnExistingFormAppliesAtOnce)
{
    auto* view = new CNotesView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, IDD_FORM));
    EXPECT_EQ(view->GetDialogId(), IDD_FORM);
    const CRect notes = AfxDialogUnitsToPixels(CRect(10, 20, 150, 60));
    EXPECT_EQ(controlRect(view, IDC_NOTES), notes);
    view->setDockedCtrlId(IDC_NOTES, CTvkformView::DockBottom);
    EXPECT_EQ(view->getDockedCtrlId(), static_cast<UINT>(IDC_NOTES));
    // Checked without a resize in between, so setDockedCtrlId itself has to lay the control out,
    // here for the 600 pixels of height given at creation.
    EXPECT_EQ(controlRect(view, IDC_NOTES).bottom, 600 - (AfxDialogUnitsToPixels(CRect(0, 0, 200, 100)).bottom - notes.bottom));
    view->DestroyWindow();
}

TEST_F(TvkformViewTest, AMissingTemplateMakesNoWindow)
{
    class CLostView : public CTvkformView {
    public:
        // SetUp registers only IDD_FORM, so no template exists under this id.
        CLostView() : CTvkformView(4991) {}
    };
    auto* view = new CLostView;
    EXPECT_FALSE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), &host, 4991));
    EXPECT_EQ(view->GetSafeHwnd(), nullptr);
    delete view; // no window: it cannot delete itself
}

} // namespace
