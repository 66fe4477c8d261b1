// Popup menus, message boxes and file dialogs answered by a test script;
// the clipboard with named formats; mouse capture.

#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/Clipboard.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

namespace {

// Drives popup menus, message boxes, file dialogs, the clipboard and mouse capture through the
// window layer and checks what comes back. Scripted tests queue their answers in a CUiScriptScope
// first, then make the call that would open the menu or box, then read what the script recorded.
// The fixture supplies an owner window and a four-entry menu; the owner logs commands and mouse
// messages into vectors that the tests compare. A command posted by a menu reaches the owner once
// messages are pumped. The clipboard, the filter conversion and the script's reporters are tested
// without the fixture.
enum : UINT { ID_COPY = 32775, ID_PASTE = 32776, ID_DELETE = 12144 };

class COwnerWnd : public CWnd {
public:
    std::vector<UINT> commands;
    // Read each time a popup opens, so a test has to set it before TrackPopupMenu. The default
    // leaves Paste disabled.
    bool pasteEnabled = false;
    int initPopups = 0;
    std::vector<UINT> mouse;
    // In this window's own client coordinates, even when the mouse was over another window during
    // capture. Each mouse message overwrites it.
    CPoint lastPoint;

protected:
    void OnCopy() { commands.push_back(ID_COPY); }
    void OnPaste() { commands.push_back(ID_PASTE); }
    void OnUpdatePaste(CCmdUI* ui) { ui->Enable(pasteEnabled); }
    void OnInitMenuPopup(CMenu* menu, UINT, BOOL)
    {
        ++initPopups;
        // The menu's items get their state through the update handlers.
        for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
            // A fresh CCmdUI per item keeps the state of one entry from carrying over to the next.
            CCmdUI ui;
            ui.m_pMenu = menu;
            ui.m_nIndex = i;
            ui.m_nID = menu->GetMenuItemID(static_cast<int>(i));
            // FALSE means an item is not disabled merely for lacking a handler. Delete stays grey
            // because it was appended that way, and Paste follows pasteEnabled.
            ui.DoUpdate(this, FALSE);
        }
    }
    void OnMouseMove(UINT, CPoint p)
    {
        mouse.push_back(WM_MOUSEMOVE);
        lastPoint = p;
    }
    void OnLButtonUp(UINT, CPoint p)
    {
        mouse.push_back(WM_LBUTTONUP);
        lastPoint = p;
        // Gives the capture up after logging, so the capture test can expect GetCapture() to be
        // null once the button is up.
        ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

// Copy and Paste have command handlers, but Paste alone has an update handler. That is why its
// availability can be switched from a test while Copy stays enabled.
BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_COMMAND(ID_COPY, OnCopy)
    ON_COMMAND(ID_PASTE, OnPaste)
    ON_UPDATE_COMMAND_UI(ID_PASTE, OnUpdatePaste)
    ON_WM_INITMENUPOPUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class MenuBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so this must run before the window is created.
        AfxEnsureQtApplication();
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can rely on a
        // created owner.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Besitzer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_COPY, u"&Kopieren");
        menu.AppendMenu(MF_STRING, ID_PASTE, u"&Einfügen");
        // Takes up position 2 and is reported with an empty text and id 0, so the recorded lists
        // have four entries, not three.
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_GRAYED, ID_DELETE, u"Löschen");
    }
    COwnerWnd owner;
    CMenu menu;
};

TEST_F(MenuBoxTest, ScriptedPopupChoiceIsReturnedAndRecorded)
{
    CUiScriptScope script;
    script->ChooseMenuItem(ID_COPY);
    // With TPM_RETURNCMD the BOOL result carries the chosen command id, here 32775, and not just
    // success or failure.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 10, &owner), static_cast<BOOL>(ID_COPY));
    ASSERT_EQ(script->Menus().size(), 1u);
    const auto& shown = script->Menus()[0];
    EXPECT_EQ(shown.texts, (std::vector<CString>{"&Kopieren", "&Einfügen", "", "Löschen"}));
    // Runs parallel to texts: the same index names the same entry, and the 0 at index 2 belongs to
    // the separator.
    EXPECT_EQ(shown.ids, (std::vector<UINT>{ID_COPY, ID_PASTE, 0, ID_DELETE}));
    EXPECT_EQ(owner.initPopups, 1);
    EXPECT_TRUE(owner.commands.empty()); // TPM_RETURNCMD only answers
}

// Four queued answers serve the four calls in order and give Paste, 0, 0 and Copy. Greyed and
// missing entries still use up their answer, so the unscripted count ends at 0.
TEST_F(MenuBoxTest, AChoiceByTextPicksThatEntryAndMayMoveTheCursorOntoIt)
{
    CUiScriptScope script;
    // The second argument asks for the cursor to be moved onto the entry. The later choice of
    // Kopieren leaves it out, and there the cursor stays where it was.
    script->ChooseMenuItemByText(CString(u"&Einfügen"), true);
    script->ChooseMenuItemByText(CString("Löschen"));      // greyed: nothing
    script->ChooseMenuItemByText(CString("Ausschneiden")); // no such entry: dismissed
    script->ChooseMenuItemByText(CString(u"&Kopieren"));
    // Without this the update handler would grey Paste as the popup opens, and the first choice
    // would give 0.
    owner.pasteEnabled = true;
    SetCursorPos(40, 50);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 50, &owner), static_cast<BOOL>(ID_PASTE));
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // The cursor started at x 40, so the choice has carried it 100 pixels to the right, into the
    // entry.
    EXPECT_EQ(cursor.x, 140);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 50, &owner), 0);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 50, &owner), 0);
    // Put back because the first choice moved the cursor; otherwise the check for x 40 below would
    // start from 140.
    SetCursorPos(40, 50);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 40, 50, &owner), static_cast<BOOL>(ID_COPY));
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 40); // the check-mark column
    EXPECT_EQ(script->UnscriptedCount(), 0);
}

TEST_F(MenuBoxTest, ChoicesOfDisabledItemsAndDismissalGiveZero)
{
    CUiScriptScope script;
    script->ChooseMenuItem(ID_PASTE);  // disabled by its update handler
    script->ChooseMenuItem(ID_DELETE); // greyed in the menu
    script->ChooseMenuItem(0);         // dismissed
    // Each pass uses up one answer, so after the loop the script is empty and the next call counts
    // as unscripted.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // The grey state set while the popup opened remains in the menu after it closes, so it can be
    // read here.
    EXPECT_EQ(menu.GetMenuState(ID_PASTE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // Without a script answer left, the menu is dismissed and counted.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    EXPECT_EQ(script->UnscriptedCount(), 1);
}

TEST_F(MenuBoxTest, WithoutReturnCmdTheChoiceIsPostedAsCommand)
{
    owner.pasteEnabled = true;
    CUiScriptScope script;
    script->ChooseMenuItem(ID_PASTE);
    // Without TPM_RETURNCMD the result says that the call succeeded and does not name the choice.
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
    // The command is posted, not sent, so the handler has not run yet. It runs while PumpUntil
    // processes messages.
    EXPECT_TRUE(owner.commands.empty());
    ASSERT_TRUE(PumpUntil([&] { return !owner.commands.empty(); }));
    EXPECT_EQ(owner.commands, std::vector<UINT>{ID_PASTE});
}

TEST_F(MenuBoxTest, MenuResourcesAndItemEditing)
{
    CMenuTemplate popup;
    // Positions run from 0 to 3 with the separator at 2. "Alles" has both id 3 and position 3,
    // while id 2 is "Geschoss" at position 1, so the MF_BYCOMMAND and MF_BYPOSITION flags matter
    // below.
    popup.Command("&Strang", 1).Command("&Geschoss", 2).Separator().Command("&Alles", 3, MF_CHECKED);
    CMenuTemplate bar;
    bar.Popup("AVMenu", popup);
    AfxRegisterMenuTemplate(nullptr, 122, bar);
    CMenu loaded;
    ASSERT_TRUE(loaded.LoadMenu(122));
    EXPECT_EQ(loaded.GetMenuItemCount(), 1u);
    EXPECT_EQ(loaded.GetMenuItemID(0), static_cast<UINT>(-1)); // a submenu
    CMenu* sub = loaded.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuItemCount(), 4u);
    EXPECT_EQ(sub->GetMenuItemID(2), 0u);
    EXPECT_EQ(sub->GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // CheckMenuItem answers with the state before the change, so unchecking a checked item gives
    // MF_CHECKED.
    EXPECT_EQ(sub->CheckMenuItem(3, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(loaded.EnableMenuItem(2, MF_GRAYED), MF_ENABLED); // found inside the submenu
    CString s;
    sub->GetMenuString(1, s, MF_BYCOMMAND);
    EXPECT_EQ(s, CString("&Strang"));
    // By position, 2 is the separator. By command it would have been "Geschoss".
    EXPECT_TRUE(sub->DeleteMenu(2, MF_BYPOSITION));
    EXPECT_EQ(sub->GetMenuItemCount(), 3u);
    EXPECT_EQ(sub->CheckMenuItem(99, MF_CHECKED), static_cast<UINT>(-1));
    // Kept aside because the menu object cannot be relied on to hold its handle after DestroyMenu.
    const HMENU h = loaded.m_hMenu;
    loaded.DestroyMenu();
    EXPECT_FALSE(IsMenu(h));
    EXPECT_FALSE(CMenu().LoadMenu(999));
}

TEST_F(MenuBoxTest, MessageBoxesTakeScriptedAnswersAndRecordTheirLook)
{
    CUiScriptScope script;
    // One answer for several boxes: the first takes it, and the later ones show what happens when
    // the script has run out.
    script->AnswerMessageBox(IDNO);
    EXPECT_EQ(AfxMessageBox(u"Das aktuelle Schema verwerfen?", MB_YESNO), IDNO);
    EXPECT_EQ(owner.MessageBox(u"Ein Fehler ist aufgetreten!", u"Fehler", MB_ICONERROR), IDOK);
    ASSERT_EQ(script->Boxes().size(), 2u);
    EXPECT_EQ(script->Boxes()[0].text, CString("Das aktuelle Schema verwerfen?"));
    // AfxMessageBox takes no caption, so the application name stands in for it.
    EXPECT_EQ(script->Boxes()[0].caption, AfxGetAppName());
    EXPECT_EQ(script->Boxes()[0].type, MB_YESNO);
    EXPECT_TRUE(script->Boxes()[0].scripted);
    EXPECT_EQ(script->Boxes()[1].caption, CString("Fehler"));
    EXPECT_FALSE(script->Boxes()[1].scripted); // ran out: the only button
    // Unanswered boxes give what closing them gives.
    EXPECT_EQ(AfxMessageBox(u"?", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(u"?", MB_YESNO), IDNO);
    // The error box and the two "?" boxes had no answer; the first box did.
    EXPECT_EQ(script->UnscriptedCount(), 3);
}

TEST_F(MenuBoxTest, RealMessageBoxHasGermanButtons)
{
    QStringList texts;
    QString title;
    // Must be set up before AfxMessageBox, which blocks until the box closes. The timer fires
    // inside the box's own event loop and clicks there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&Nein")) b->click();
    });
    EXPECT_EQ(AfxMessageBox(u"Änderungen speichern?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    // Button order depends on the platform style, so the texts are compared sorted. "&" sorts
    // before letters, which puts "Abbrechen" last.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(title, AfxGetAppName().ToQString());
}

TEST_F(MenuBoxTest, FileDialogTakesTheScriptedPathWithItsRules)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("Schema_HZ.dwg"));
    {
        // The surrounding block closes the file, so it exists on disk before the dialogs look for
        // it.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    CUiScriptScope script;
    // Save: the default extension is added; an existing file is replaced only after Yes.
    {
        CFileDialog save(FALSE, u"dwg", u"Schema", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING,
                         u"Zeichnungsdateien|*.dwg;*.dwt|");
        save.m_ofn.lpstrTitle = u"Zeichnung speichern";
        // A single DoModal uses all three answers: Schema_HZ becomes Schema_HZ.dwg, which exists,
        // so the overwrite question appears. No brings the file dialog back, and it then takes
        // Neu. Hence one box but two dialog records.
        script->ChooseFile(CString(dir.filePath(QStringLiteral("Schema_HZ"))));
        script->AnswerMessageBox(IDNO);
        script->ChooseFile(CString(dir.filePath(QStringLiteral("Neu"))));
        ASSERT_EQ(save.DoModal(), IDOK);
        EXPECT_EQ(save.GetPathName(), CString(dir.filePath(QStringLiteral("Neu.dwg"))));
        EXPECT_EQ(save.GetFileName(), CString("Neu.dwg"));
        EXPECT_EQ(save.GetFileTitle(), CString("Neu"));
        EXPECT_EQ(save.GetFileExt(), CString("dwg"));
        ASSERT_EQ(script->Boxes().size(), 1u);
        EXPECT_EQ(script->Boxes()[0].text, CString("Schema_HZ.dwg ist bereits vorhanden.\nMöchten Sie sie ersetzen?"));
        ASSERT_EQ(script->FileDialogs().size(), 2u);
        EXPECT_EQ(script->FileDialogs()[0].title, CString("Zeichnung speichern"));
        EXPECT_FALSE(script->FileDialogs()[0].open);
    }
    // Open: a missing file is refused; running out of answers cancels.
    {
        CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        script->ChooseFile(CString(dir.filePath(QStringLiteral("fehlt.dwg"))));
        // The missing file is refused and the dialog asks again. With no answer left it is
        // cancelled, and the path stays empty.
        EXPECT_EQ(open.DoModal(), IDCANCEL);
        EXPECT_TRUE(open.GetPathName().IsEmpty());
        script->ChooseFile(CString(existing));
        EXPECT_EQ(open.DoModal(), IDOK);
        EXPECT_EQ(open.GetPathName(), CString(existing));
    }
    // An empty scripted path is the user cancelling.
    CFileDialog cancelled(TRUE);
    script->ChooseFile(CString());
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(FileDialogFilterTest, ProgramFiltersBecomeQtFilters)
{
    EXPECT_EQ(CFileDialog::QtFilters(CString("Label-Dateien (*.dwg)|*.dwg|")),
              QStringList{QStringLiteral("Label-Dateien (*.dwg)")});
    // A description without a pattern gets one appended in Qt's space-separated form; one that
    // already ends in its pattern is not given it twice. Both a single and a double closing bar
    // are accepted.
    EXPECT_EQ(CFileDialog::QtFilters(CString("Zeichnungsdateien|*.dwg;*.dwt|Alle Dateien (*.*)|*.*||")),
              (QStringList{QStringLiteral("Zeichnungsdateien (*.dwg *.dwt)"), QStringLiteral("Alle Dateien (*.*)")}));
    EXPECT_TRUE(CFileDialog::QtFilters(CString()).isEmpty());
}

TEST(ClipboardTest, NamedFormatsRoundTrip)
{
    AfxEnsureQtApplication();
    const UINT node = RegisterClipboardFormat(u"PRONODE_CGebaeude");
    // Registered formats start at 0xC000 in Win32, clear of the predefined ones such as
    // CF_UNICODETEXT. The name is matched without regard to case.
    EXPECT_GE(node, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(u"pronode_cgebaeude"), node);
    EXPECT_NE(RegisterClipboardFormat(u"PRONODE_CRaum"), node);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)); // already open
    ASSERT_TRUE(EmptyClipboard());
    // Both formats are stored in one open session and live side by side, so each can be read back
    // with its own text.
    ASSERT_TRUE(AfxSetClipboardText(node, CString("Gebäude:1\nRaum:2")));
    ASSERT_TRUE(AfxSetClipboardText(CF_UNICODETEXT, CString("Gebäude")));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(node));
    // Registering a name yields an id but puts no data on the clipboard.
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat(u"PRONODE_CRaum")));
    CString text;
    ASSERT_TRUE(AfxGetClipboardText(node, text));
    EXPECT_EQ(text, CString("Gebäude:1\nRaum:2"));
    ASSERT_TRUE(AfxGetClipboardText(CF_UNICODETEXT, text));
    EXPECT_EQ(text, CString("Gebäude"));
    EXPECT_FALSE(AfxSetClipboardText(node, CString("closed"))); // only while open
    EXPECT_FALSE(AfxGetClipboardText(0x9999, text));
}

TEST_F(MenuBoxTest, CaptureSendsMouseInputToTheCapturingWindow)
{
    CWnd other;
    // Lies to the right of the owner, which ends at x 300, so a point inside this window is
    // outside the capturing one.
    ASSERT_TRUE(other.CreateEx(0, nullptr, u"Anderes", WS_POPUP | WS_VISIBLE, CRect(400, 0, 500, 100), nullptr, 0));
    owner.MoveWindow(0, 0, 300, 200);
    owner.ShowWindow(SW_SHOW);
    owner.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &owner);
    const QPoint global = other.GetQWidget()->mapToGlobal(QPoint(10, 20));
    // The event goes to the other window's widget on purpose: the capture has to redirect it. A
    // move names no changed button but reports the left one as held; the release below is the
    // reverse.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other.GetQWidget(), &move);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 20), QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(other.GetQWidget(), &up);
    EXPECT_EQ(owner.mouse, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    // In the capturing window's own coordinates.
    const QPoint local = owner.GetQWidget()->mapFromGlobal(global);
    EXPECT_EQ(owner.lastPoint, CPoint(local.x(), local.y()));
    EXPECT_EQ(CWnd::GetCapture(), nullptr); // released in the handler
    CPoint screen(global.x(), global.y());
    EXPECT_EQ(CWnd::WindowFromPoint(screen), &other);
}

} // namespace

TEST(UiScriptReporters, LinesComeInTheOrderReportersWereAddedAndLeaveWithThem)
{
    // The script is one shared instance, so reporters left registered would add their lines to
    // later tests. Both are removed before the end.
    CUiScript& script = CUiScript::Instance();
    // The returned id is the handle for taking this reporter out again without touching the other.
    const int first = script.AddReporter([](std::vector<CString>& lines) { lines.push_back("Auswahl: 1"); });
    const int second = script.AddReporter([](std::vector<CString>& lines) {
        lines.push_back("Auswahl: 2");
        lines.push_back("Auswahl: 3");
    });
    EXPECT_EQ(script.CollectReports(), (std::vector<CString>{"Auswahl: 1", "Auswahl: 2", "Auswahl: 3"}));
    script.RemoveReporter(first);
    EXPECT_EQ(script.CollectReports(), (std::vector<CString>{"Auswahl: 2", "Auswahl: 3"}));
    script.RemoveReporter(second);
    EXPECT_TRUE(script.CollectReports().empty());
}
