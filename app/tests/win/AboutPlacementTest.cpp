// The about box with its picture and text, the window's default size and
// the placement kept from one run to the next, and the working folder.
#include "HvacdeskWindowFixture.h"
#include "platform/mfc/win/tests/ModalWindows.h"

#include "app/CommandIds.h"
#include "app/FrameCommands.h"
#include "platform/basekit/win/CDynAboutBox.h"
#include "platform/mfc/win/WndRecord.h"

#include "../PrintCString.h"

#include <QApplication>

#include <cstdlib>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

class AboutPlacementTest : public HvacdeskWindowTest {
protected:
    CRect normalRect()
    {
        WINDOWPLACEMENT wp;
        app->GetMainFrame()->GetWindowPlacement(&wp);
        return CRect(wp.rcNormalPosition);
    }
    // The standard size fitted into the screen's work area, as 12111 places it.
    CRect standard()
    {
        const QRect r = FrameCommands::StandardRect(QGuiApplication::primaryScreen()->availableGeometry());
        return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
};

TEST_F(AboutPlacementTest, TheAboutBoxShowsThePictureTheTitleAndTheRevisionText)
{
    QImage picture(120, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(root + "data/About.png"));
    CString title, text;
    bool withPicture = false;
    whenModalShown<CDynAboutBox>([&](CDynAboutBox& box) {
        box.GetWindowText(title);
        box.GetDlgItemText(CDynAboutBox::IDC_ABOUT_TEXT, text);
        if (CWnd* p = box.GetDlgItem(CDynAboutBox::IDC_ABOUT_PICTURE))
            if (auto* label = qobject_cast<QLabel*>(p->GetQWidget())) withPicture = !label->pixmap().isNull();
        box.SendMessage(WM_COMMAND, IDOK, 0);
    });
    command(ID_APP_ABOUT);
    EXPECT_EQ(title, CString("Info über HVAC Desk 22"));
    EXPECT_TRUE(text.ToQString().startsWith("HVAC Desk 22\r\nVersion ")) << text;
    EXPECT_TRUE(text.ToQString().contains("Projektdateien: Version 1")) << text;
    EXPECT_TRUE(withPicture);
}

TEST_F(AboutPlacementTest, TheFirstStartHasTheDefaultSizeAndTheNextTheStoredPlace)
{
    // Without a stored placement the frame is placed as "Standard-&Größe" places it.
    const CRect first = normalRect();
    command(ID_VIEW_DEFAULT_SIZE);
    const CRect placed = normalRect();
    // Within the few pixels the window system may move a frame on its first show.
    for (const auto& [a, b] : {std::pair{first.left, placed.left}, std::pair{first.top, placed.top},
                               std::pair{first.right, placed.right}, std::pair{first.bottom, placed.bottom}})
        EXPECT_LE(std::abs(a - b), 4) << a << " vs " << b;
    EXPECT_LE(std::abs(placed.Width() - standard().Width()), 4);
    EXPECT_LE(std::abs(placed.Height() - standard().Height()), 4);
    WINDOWPLACEMENT wp;
    app->GetMainFrame()->GetWindowPlacement(&wp);
    wp.rcNormalPosition = CRect(40, 50, 540, 450);
    wp.showCmd = SW_SHOWNORMAL;
    app->GetMainFrame()->SetWindowPlacement(&wp);
    app->GetMainFrame()->SendMessage(WM_CLOSE);
    app->ExitInstance();
    app.reset();
    AfxDeliverPostedMessages();
    start();
    EXPECT_EQ(normalRect(), CRect(40, 50, 540, 450));
    command(ID_VIEW_DEFAULT_SIZE);
    EXPECT_EQ(normalRect(), placed);
}

TEST_F(AboutPlacementTest, AnOpenedProjectsFolderIsTheCurrentOneWhenItIsSaved)
{
    const QString before = QDir::currentPath();
    EXPECT_FALSE(app->SetWorkingFolder()) << "a new project has no folder yet";
    EXPECT_EQ(QDir::currentPath(), before);
    ASSERT_TRUE(QDir().mkpath(home.path() + "/Projekte"));
    const CString project = CString(home.path() + "/Projekte/Haus.pro");
    ASSERT_TRUE(doc->OnSaveDocument(project));
    ASSERT_TRUE(doc->OnOpenDocument(project));
    EXPECT_EQ(QDir::currentPath(), before);
    ASSERT_TRUE(doc->OnSaveDocument(project));
    EXPECT_EQ(QDir::currentPath(), QDir(home.path() + "/Projekte").canonicalPath());
    // A folder that went away is not made current.
    QDir::setCurrent(before);
    ASSERT_TRUE(QDir(home.path() + "/Projekte").removeRecursively());
    EXPECT_FALSE(app->SetWorkingFolder());
    EXPECT_EQ(QDir::currentPath(), before);
}

} // namespace
