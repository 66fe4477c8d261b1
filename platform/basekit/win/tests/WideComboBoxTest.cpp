// The wide drop-down list: its open list is as wide as its widest entry,
// however the entries come and go, and never narrower than the box.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/basekit/win/CWideComboBox.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/WndDispatch.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

namespace {

// Puts texts into a small dialog's drop-down list and checks the width of the opened list after
// each change. The dialog template fixes the width of the box, the data exchange binds the list
// object to that control, and the test then adds, deletes and clears entries through the base
// class. Expected widths come from the box's window rectangle and from the text as measured in the
// font of the Qt list view.
constexpr int kList = 2701;

CDialogTemplate narrowListTemplate()
{
    // The box runs from 7 to 57, so it is 50 units wide in a dialog of 160: room for "ohne", but
    // not for the long text.
    CDialogTemplate t("Armaturen wählen", CRect(0, 0, 160, 60), WS_POPUP | WS_CAPTION | DS_SETFONT);
    t.Add(CtlKind::ComboBox, kList, CRect(7, 7, 57, 80), CString(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    return t;
}

class NarrowListDialog : public CModelessDialog {
public:
    NarrowListDialog() : CModelessDialog(narrowListTemplate(), nullptr) {}
    CWideComboBox list;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CModelessDialog::DoDataExchange(pDX);
        // Until this binding has run, `list` has no window, so the test asserts its handle before
        // it measures anything.
        DDX_Control(pDX, kList, list);
    }
};

int textWidth(CWideComboBox& box, const char* text)
{
    // Measured in the font of the view, which draws the open list, not in the font of the closed
    // box.
    return QFontMetrics(qobject_cast<QComboBox*>(box.GetQWidget())->view()->font())
        .horizontalAdvance(QString::fromUtf8(text));
}

TEST(WideComboBox, TheOpenListFollowsTheWidestEntryAndNeverGetsNarrowerThanTheBox)
{
    AfxEnsureQtApplication();
    NarrowListDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless());
    CWideComboBox& list = dlg.list;
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    CRect box;
    list.GetWindowRect(&box);
    EXPECT_EQ(list.GetDroppedWidth(), box.Width()) << "empty: as wide as the box";

    // Filled through the plain combo box, as shared fill functions do.
    const char* const longText = "Statisches Regulierventil mit Messanschlüssen und Entleerung";
    // Through this reference a non-virtual function that CWideComboBox merely redeclared would not
    // be reached, so the width has to follow changes made by base class calls as well.
    CComboBox& plain = list;
    plain.AddString(u"ohne");
    EXPECT_EQ(list.GetDroppedWidth(), box.Width()) << "a short entry fits the box";
    plain.AddString(CString(longText));
    EXPECT_GT(list.GetDroppedWidth(), textWidth(list, longText));
    EXPECT_GT(list.GetDroppedWidth(), box.Width());

    list.ShowDropDown(TRUE);
    QComboBox* qbox = qobject_cast<QComboBox*>(list.GetQWidget());
    EXPECT_GE(qbox->view()->width(), textWidth(list, longText)) << "the list as shown";
    list.ShowDropDown(FALSE);

    // The style has no CBS_SORT, so entries keep the order they were added in: "ohne" is 0 and the
    // long text is 1.
    plain.DeleteString(1);
    EXPECT_EQ(list.GetDroppedWidth(), box.Width()) << "the long entry gone";
    plain.AddString(CString(longText));
    plain.ResetContent();
    EXPECT_EQ(list.GetDroppedWidth(), box.Width()) << "emptied";

    // A second exchange binds nothing twice and keeps following.
    dlg.UpdateData(FALSE);
    plain.InsertString(0, CString(longText));
    EXPECT_GT(list.GetDroppedWidth(), textWidth(list, longText));
    dlg.DestroyWindow();
    // Without a window there is no width left to report, and the call answers 0.
    EXPECT_EQ(list.GetDroppedWidth(), 0);
}

} // namespace
