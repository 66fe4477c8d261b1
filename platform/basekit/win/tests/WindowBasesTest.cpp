// Context menus, message boxes with own buttons, the help manager, splash
// and about windows, and the print engine.

#include "platform/basekit/Translation.h"
#include "platform/basekit/win/AdvMessageBox.h"
#include "platform/basekit/win/CDynAboutBox.h"
#include "platform/basekit/win/CDynContextMenu.h"
#include "platform/mfc/win/Resources.h"
#include "platform/basekit/win/CDynSplashWnd.h"
#include "platform/basekit/win/CHelpManager.h"
#include "platform/basekit/win/CPrintEngine.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/tests/FullFilesystem.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>

namespace {

// Exercises the window helpers without a user. For menus and most message boxes a script holds the
// answers in advance and records what was offered; boxes that really run modally are worked by a
// zero-delay timer set before the blocking call. The fixture gives its tests a fresh owner window,
// while the print tests need only the Qt application. Templates, help pages and pictures are
// written to temporary folders that vanish with the test.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Runs the event loop in slices of up to 10 ms until `done` holds, because timers and deferred
// hiding need events to be processed; a plain sleep would hold them up. The condition is tested
// before the time limit, so one that already holds succeeds without any waiting.
bool pumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class WindowBasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
        // owner window being there.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Generator", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    }
    CWnd owner;
};

TEST_F(WindowBasesTest, ContextMenuAnswersTheKeyOfTheScriptedEntry)
{
    // With true the menu answers the key of the picked entry; the test with text entries shows
    // what false does.
    CDynContextMenu menu(true);
    menu.AddMenuItem(CString("Strang"), CString("auf alle Geschosse im aktuellen Strang"), 0, 1, nullptr);
    menu.AddMenuItem(CString("Storey"), CString("auf alle Stränge in diesem Geschoss"), 0, 1, nullptr);
    menu.AddSeparator(1);
    menu.AddMenuItem(CString("Scheme"), CString("auf alle Stränge und Geschosse"), 0, 1, nullptr);
    ASSERT_TRUE(menu.InitMenu(&owner, FALSE));
    EXPECT_TRUE(menu.setMenuItemState(CString("Storey"), MF_CHECKED, 0));
    // The 3 in the last argument disables the entry, which the second scripted pick below depends
    // on.
    EXPECT_TRUE(menu.setMenuItemState(CString("Scheme"), 0, 3));
    EXPECT_FALSE(menu.setMenuItemState(CString("fehlt"), MF_CHECKED, 0));
    // The separator has no key and leaves no gap in the list; each key is followed by a semicolon,
    // the last one too.
    EXPECT_EQ(menu.GetKeyList(), CString("Strang;Storey;Scheme;"));
    CUiScriptScope script;
    // The picks are used up in order, one for each menu opened: "Storey" for the first call, the
    // disabled "Scheme" for the second, and 0, a dismissal, for the third. The last two both
    // answer an empty key.
    script->ChooseMenuItem(menu.CommandIdOf(CString("Storey")));
    script->ChooseMenuItem(menu.CommandIdOf(CString("Scheme"))); // disabled: not choosable
    script->ChooseMenuItem(0);
    // The start value -1 shows whether the call wrote the position at all.
    POINT at{-1, -1};
    EXPECT_EQ(menu.getCommandFromContextMenu(1, &at), CString("Storey"));
    EXPECT_NE(at.x, -1); // filled with where the menu opened
    EXPECT_EQ(menu.getCommandFromContextMenu(1), CString());
    EXPECT_EQ(menu.getCommandFromContextMenu(0), CString());
    // The refused and the dismissed menu are recorded as well, hence three.
    ASSERT_EQ(script->Menus().size(), 3u);
    // Three entries and the separator make four texts.
    EXPECT_EQ(script->Menus()[0].texts.size(), 4u);
}

TEST_F(WindowBasesTest, ContextMenuShowsThePicturesThatAreRegistered)
{
    constexpr UINT kPicture = 61001;
    QImage picture(12, 13, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Only the address of this variable matters: it serves as a module handle that no other object
    // shares. Being static, it keeps that address for the rest of the run, as the registration may
    // outlast the test.
    static char module;
    AfxRegisterBitmap(reinterpret_cast<HINSTANCE>(&module), kPicture, picture);
    CDynContextMenu menu(true);
    menu.AddMenuItem(CString("Remove"), CString("Entfernen"), kPicture, 1, nullptr);
    menu.AddMenuItem(CString("Copy"), CString("Kopieren"), 61002, 1, nullptr); // none registered
    menu.AddMenuItem(CString("Plain"), CString("Einfach"));
    ASSERT_TRUE(menu.InitMenu(&owner, FALSE));
    menu.setMenuItemState(CString("Copy"), MF_CHECKED, 0); // a rebuild keeps the pictures
    CUiScriptScope script;
    script->ChooseMenuItemByText(CString("Kopieren"));
    EXPECT_EQ(menu.getCommandFromContextMenu(1), CString("Copy"));
    ASSERT_EQ(script->Menus().size(), 1u);
    // An entry whose picture is not registered is recorded with 0, just like one that names no
    // picture, so 61002 must not turn up here.
    EXPECT_EQ(script->Menus()[0].bitmaps, (std::vector<UINT>{kPicture, 0, 0}));
}

TEST_F(WindowBasesTest, ContextMenuFromTextEntries)
{
    CDynContextMenu menu(true);
    // Each entry is written as key, two bars and text in angle brackets. "kaputt" has no bars and
    // is dropped, while the entry with key 2 stays although its text is empty. With the separator
    // that makes four items but only three keys.
    ASSERT_TRUE(menu.init(CString("<0||Katalog A><SEPARATOR><1||Katalog B & C><kaputt><2||>"), false, &owner));
    EXPECT_EQ(menu.GetItemCount(), 4);
    EXPECT_EQ(menu.GetKeyList(), CString("0;1;2;"));
    CUiScriptScope script;
    script->ChooseMenuItem(menu.CommandIdOf(CString("1")));
    EXPECT_EQ(menu.getCommandFromContextMenu(1), CString("1"));
    // Built with false, the menu answers a number as text instead of the key: menu id 2, the
    // second entry, gives "2" and not "y".
    CDynContextMenu byPosition(false);
    byPosition.AddMenuItem(CString("x"), CString("Erstes"));
    byPosition.AddMenuItem(CString("y"), CString("Zweites"));
    byPosition.InitMenu(&owner, FALSE);
    script->ChooseMenuItem(2);
    EXPECT_EQ(byPosition.getCommandFromContextMenu(1), CString("2"));
}

TEST_F(WindowBasesTest, OwnButtonsAndTheCheckBoxComeFromTheScript)
{
    CUiScriptScope script;
    // Own buttons are answered by their place in the semicolon list, counted from 1, so 2 is
    // "Deaktivieren".
    script->AnswerMessageBox(2);
    EXPECT_EQ(advMessageBox(&owner, CString("Modul umschalten?"), CString("Frage"), MB_ICONQUESTION,
                            CString("Aktivieren;Deaktivieren;Abbrechen")),
              2);
    ASSERT_EQ(script->Boxes().size(), 1u);
    EXPECT_EQ(script->Boxes()[0].buttons, (std::vector<CString>{"Aktivieren", "Deaktivieren", "Abbrechen"}));
    EXPECT_EQ(script->Boxes()[0].caption, CString("Frage"));
    // Unanswered: the last button; the check box as the user left it.
    BOOL ticked = FALSE;
    script->TickCheckBox(true);
    // The list of own buttons is empty here, yet the check box is asked for; the box then answers
    // 1.
    EXPECT_EQ(advMessageBox(&owner, CString("Heizkörper wurde verschoben."), CString(), MB_ICONINFORMATION, CString(),
                            CString("Hinweis nicht mehr anzeigen"), &ticked),
              1);
    EXPECT_TRUE(ticked);
    // The script keeps every box of its scope, so this second one has index 1.
    EXPECT_EQ(script->Boxes()[1].checkBox, CString("Hinweis nicht mehr anzeigen"));
    // Without own buttons and check box it is a plain message box.
    script->AnswerMessageBox(IDYES);
    // This answer is a standard id such as IDYES, not a place in a list of buttons.
    EXPECT_EQ(advMessageBox(&owner, CString("?"), CString(), MB_YESNO), IDYES);
}

TEST_F(WindowBasesTest, RealBoxShowsOwnButtonsAndCheckBox)
{
    QStringList texts;
    // The timer has to be set before the call below, which blocks until the box is closed. It
    // fires inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        if (box->checkBox()) box->checkBox()->setChecked(true);
        // The click closes the box, so the texts are collected and the check box is ticked before
        // it.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Deaktivieren")) b->click();
    });
    BOOL ticked = FALSE;
    EXPECT_EQ(advMessageBox(&owner, CString("Modul?"), CString("Frage"), MB_ICONQUESTION, CString("Aktivieren;Deaktivieren;Abbrechen"),
                            CString("Hinweis nicht mehr anzeigen"), &ticked),
              2);
    EXPECT_TRUE(ticked);
    // Sorted, because the order in which Qt returns the buttons is not what is being checked.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Aktivieren"), QStringLiteral("Deaktivieren")}));
}

TEST_F(WindowBasesTest, HelpManagerOpensTopicsInsideItsFolderOnly)
{
    QTemporaryDir root;
    const QString help = root.filePath(QStringLiteral("HtmlHelp"));
    ASSERT_TRUE(QDir().mkpath(help + QStringLiteral("/html")));
    writeFile(help + QStringLiteral("/index.htm"), "<html><body>Startseite der Hilfe</body></html>");
    writeFile(help + QStringLiteral("/html/view_projekt.htm"), "<html><body>Projektdaten bearbeiten</body></html>");
    // This page lies beside the help folder and really exists, so refusing topic 42 cannot be put
    // down to a missing file.
    writeFile(root.filePath(QStringLiteral("geheim.htm")), "<html><body>nicht zeigen</body></html>");
    // A line holds a topic number, hexadecimal or decimal, and a page relative to the help folder.
    // The lines cover a comment, a good topic, a path that leaves the folder, a line without a
    // page and a page that does not exist.
    writeFile(help + QStringLiteral("/HelpTopics.txt"),
              "# topics\n0x0C1B0000 html/view_projekt.htm\n42 ../geheim.htm\nkaputt\n7 fehlt.htm\n");
    CHelpManager* h = CHelpManager::instance();
    // A folder that does not exist is refused at registration, before any topic is asked for.
    EXPECT_FALSE(h->RegisterHtmlHelp(CString(root.filePath(QStringLiteral("gibtsnicht")))));
    ASSERT_TRUE(h->RegisterHtmlHelp(CString(help)));
    EXPECT_EQ(h->PageOfTopic(0x0C1B0000), CString("html/view_projekt.htm"));
    ASSERT_TRUE(h->OpenHelpTopic(0x0C1B0000));
    ASSERT_NE(h->HelpWindow(), nullptr);
    EXPECT_TRUE(h->HelpWindow()->toPlainText().contains(QStringLiteral("Projektdaten bearbeiten")));
    EXPECT_FALSE(h->OpenHelpTopic(42)); // outside the folder
    EXPECT_FALSE(h->OpenHelpTopic(7));  // missing page
    EXPECT_FALSE(h->OpenHelpTopic(99)); // unknown topic
    // The three refused calls must leave the page shown before them in place.
    EXPECT_TRUE(h->HelpWindow()->toPlainText().contains(QStringLiteral("Projektdaten bearbeiten")));
    ASSERT_TRUE(h->OpenMainHelpTopic());
    EXPECT_TRUE(h->HelpWindow()->toPlainText().contains(QStringLiteral("Startseite der Hilfe")));
    // The manager comes from instance() and does not end with this test, so its window is closed
    // here by hand.
    h->CloseHelpWindow();
}

TEST_F(WindowBasesTest, SplashShowsThePictureForAtLeastTheMinimumTime)
{
    QTemporaryDir dir;
    QImage picture(80, 40, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("Splash.png"));
    ASSERT_TRUE(picture.save(path));
    CDynSplashWnd splash;
    // A picture that cannot be read is reported, and a good one can still be set afterwards.
    EXPECT_FALSE(splash.SetImageFile(CString(dir.filePath(QStringLiteral("fehlt.png")))));
    ASSERT_TRUE(splash.SetImageFile(CString(path)));
    splash.SetMinShowTime(150);
    splash.Show(TRUE, nullptr);
    ASSERT_TRUE(splash.IsShown());
    const QImage shot = AfxGrabWindow(&splash);
    // The window takes the size of the picture, 80 by 40, so the pixel at (40, 20) lies in its
    // middle.
    EXPECT_EQ(shot.size(), QSize(80, 40));
    EXPECT_EQ(shot.pixelColor(40, 20), QColor(0, 0, 255));
    QElapsedTimer t;
    t.start();
    // This only asks for the hiding. The window stays until its 150 ms are over and then goes by
    // itself while pumpUntil runs the event loop.
    splash.Show(FALSE, nullptr);
    EXPECT_TRUE(splash.IsShown()); // too early to go
    ASSERT_TRUE(pumpUntil([&] { return !splash.IsShown(); }));
    // The clock was started after the splash appeared and the picture was grabbed, so part of the
    // 150 ms was already spent. The limit of 100 leaves room for that.
    EXPECT_GE(t.elapsed(), 100);
}

TEST_F(WindowBasesTest, AboutBoxShowsItsText)
{
    CDynAboutBox about(&owner);
    about.SetText(CString("Version 1.0\r\nRevision 4711"), 2);
    CString shown;
    // Queued before DoModal, this runs once the dialog's loop is turning. The text must be read
    // first, because IDOK ends the dialog, and its controls are not there to be asked afterwards.
    QTimer::singleShot(0, [&] {
        about.GetDlgItemText(CDynAboutBox::IDC_ABOUT_TEXT, shown);
        about.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(shown, CString("Version 1.0\r\nRevision 4711"));
}

// On a full disk neither the print engine's page file nor a window picture
// reports success, and neither leaves a file behind.
// A box during start-up is seen: the picture steps back while it is open
// and comes back after it, unless start-up put the picture away meanwhile.
TEST_F(WindowBasesTest, TheSplashStepsBackWhileABoxIsOpen)
{
    CDynSplashWnd splash;
    splash.Show(TRUE, nullptr);
    ASSERT_TRUE(splash.IsShown());
    QDialog question;
    // Made modal before it is shown, since the splash looks at this when the window appears.
    // show() does not block as exec() would, so the test can go on checking.
    question.setModal(true);
    question.show();
    // No events are pumped between show() and this check, so the splash has to step back within
    // the call itself.
    EXPECT_FALSE(splash.IsShown());
    question.hide();
    EXPECT_TRUE(splash.IsShown());
    // A window that is not modal leaves the picture where it is.
    QWidget other;
    other.show();
    EXPECT_TRUE(splash.IsShown());
    other.hide();
    // Put away while the box is open: it stays away.
    question.show();
    // The splash is already out of sight here, so this call changes only what happens later:
    // closing the box must not bring it back.
    splash.Show(FALSE, nullptr);
    question.hide();
    EXPECT_FALSE(splash.IsShown());
}

TEST(PrintEngineTest, AFullDiskFailsThePageFileAndThePicture)
{
    AfxEnsureQtApplication();
    QTemporaryDir dir;
    const QString mask = dir.filePath(QStringLiteral("Ergebnis.msk"));
    writeFile(mask, "Norm-Heizlast: {Raum/Heizlast} W\n");
    // The body returns its findings as one string instead of using test macros, so a single
    // comparison afterwards covers both writers and both files.
    const fullfs::Outcome outcome = fullfs::Run([&](const QString& folder) {
        qputenv("TMPDIR", folder.toLocal8Bit()); // the page file goes to the temporary folder
        // Created only after TMPDIR points to the full folder, so the engine finds that folder
        // whenever it picks its path. The template itself lies in the ordinary temporary folder
        // and stays readable.
        auto engine = CPrintEngine::newInstance(nullptr);
        CDataTree data("Daten");
        data.AddChild(CString("Raum"))->AddLeaf(CString("Heizlast"), 1250);
        std::string answer;
        if (!engine->SetMaskFilePath(CString(mask))) return std::string("keine Maske");
        engine->SetDataPtr(&data);
        answer += engine->WriteTempFile(-1) ? "Seiten geschrieben" : "Seiten verweigert";
        answer += QFileInfo::exists(engine->GetTempFilePath().ToQString()) ? ", Datei da" : ", keine Datei";
        // At three colour bytes a pixel this comes to 400 * 300 * 3 = 360,000 bytes before
        // packing.
        QImage picture(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) // noise, so that the picture does not pack small
            for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y) % 256, (x ^ y) % 256));
        const CString png(folder + "/Bild.png");
        answer += AfxSaveImagePng(picture, png) ? "; Bild geschrieben" : "; Bild verweigert";
        answer += QFileInfo::exists(png.ToQString()) ? ", Datei da" : ", keine Datei";
        return answer;
    });
    // Where no full filesystem can be had, the test is skipped rather than counted as failed.
    if (!outcome.ran) GTEST_SKIP() << "no full filesystem here: " << outcome.skipReason;
    EXPECT_EQ(outcome.answer, "Seiten verweigert, keine Datei; Bild verweigert, keine Datei");
}

TEST(PrintEngineTest, FillsTheTemplateFromTheDataTreeAndRendersPages)
{
    AfxEnsureQtApplication();
    QTemporaryDir dir;
    const QString mask = dir.filePath(QStringLiteral("Ergebnis.msk"));
    // Double square brackets mark text to translate, and braces hold the path of a leaf in the
    // data tree. A line starting with "#!" is left out, and "#page" begins a new page.
    writeFile(mask, "# [[Heizlast]] {Raum/Name}\n#! comment\nNorm-Heizlast: {Raum/Heizlast} W\nFehlt: {Raum/Keiner}\n#page\nSeite zwei\n");
    CTranslationModule* module = CTranslationManager::GetInstance()->AddModule(CString("printtest"));
    module->AddTranslation(CString("ENG"), CString("Heizlast"), CString("Heating load"));
    auto engine = CPrintEngine::newInstance(module);
    EXPECT_FALSE(engine->SetMaskFilePath(CString(dir.filePath(QStringLiteral("fehlt.msk")))));
    ASSERT_TRUE(engine->SetMaskFilePath(CString(mask)));
    CDataTree data("Daten");
    CNode* room = data.AddChild(CString("Raum"));
    room->AddLeaf(CString("Name"), CString("Wohnen"));
    room->AddLeaf(CString("Heizlast"), 1250);
    // The reset comes after the template is set and before the data; the template outlives it, as
    // the two pages counted below show.
    engine->ResetEngine();
    engine->SetDataPtr(&data);
    EXPECT_EQ(engine->GetPageCount(), 2);
    // Four lines stand before "#page" and the "#!" line is dropped, which leaves three. "Heizlast"
    // stays German although an ENG text was added, and the unknown leaf "Keiner" becomes an empty
    // text without failing the page.
    EXPECT_EQ(engine->PageLines(0),
              (std::vector<CString>{"# Heizlast Wohnen", "Norm-Heizlast: 1250 W", "Fehlt: "}));
    ASSERT_TRUE(engine->WriteTempFile(-1));
    QFile out(engine->GetTempFilePath().ToQString());
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().contains("Norm-Heizlast: 1250 W"));
    out.close();
    engine->SetOutputSize(420, 420 * 297 / 210);
    // The height covers all pages together: 420 * 297 / 210 is 594, and two pages make 1188, which
    // fits the 1200 of the recording device below.
    EXPECT_EQ(engine->GetPageHeight(), 2 * (420 * 297 / 210));
    CRecordingDC dc(420, 1200);
    engine->SetDC(&dc);
    engine->SetScrollSize(0, 0);
    ASSERT_TRUE(engine->RenderPage(0, 0, 0));
    EXPECT_TRUE(dc.Record().HasText(CString("Heizlast Wohnen")));
    EXPECT_TRUE(dc.Record().HasText(CString("Norm-Heizlast: 1250 W")));
    // Pages count from 0, so with two pages index 5 is out of range and nothing is rendered.
    EXPECT_FALSE(engine->RenderPage(5, 0, 0));
    // The page file goes with its engine.
    const QString pageFile = engine->GetTempFilePath().ToQString();
    ASSERT_TRUE(QFile::exists(pageFile));
    engine.reset();
    EXPECT_FALSE(QFile::exists(pageFile));
}

} // namespace
