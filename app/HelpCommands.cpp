/*
 * Finds the help topic for a screen point, a topic id or a fixed help command and has CHelpManager
 * show it. Context help looks for a window with a help id, turns that id into a topic through
 * HelpTopics, and tries the most specific topic first. The functions that open topics call
 * RegisterHelp before they ask the manager, so that it searches the folder for the current kind of
 * help. The index and the tutorials work from GetHelpFolder instead.
 */
#include "app/HelpCommands.h"

#include "app/CHvacdeskApp.h"
#include "app/HelpTopics.h"
#include "platform/basekit/BetaCode.h"
#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/win/CHelpManager.h"
#include "platform/basekit/win/tvkDokumentenAnzeige.h"
#include "platform/mfc/win/CButton.h"
#include "platform/mfc/win/CDialog.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WndRecord.h"
#include "platform/projectcore/KivPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QWhatsThis>
#include <QWidget>

namespace HelpCommands {

namespace {
CWnd* wndOf(const QWidget* w)
{
    WndRecord* rec = w ? WndRecord::fromWidget(w) : nullptr;
    return rec ? rec->wnd : nullptr;
}

// The nearest window with a help id from the widget at the point up to the
// main window.
CWnd* windowWithHelpId(const QPoint& point, CWnd* mainWindow)
{
    // The walk goes from the innermost widget outwards, so a control's own help id wins over that
    // of the dialog around it.
    for (QWidget* w = QApplication::widgetAt(point); w; w = w->parentWidget()) {
        CWnd* wnd = wndOf(w);
        if (wnd && wnd->GetWindowContextHelpId()) return wnd;
        // The main window's own id was tested one line earlier; the walk ends here so that nothing
        // above the main window is considered.
        if (wnd && wnd == mainWindow) break;
    }
    // A dialog shown over the frame.
    QWidget* popup = QApplication::activeModalWidget();
    if (!popup) popup = QApplication::activePopupWidget();
    CWnd* wnd = wndOf(popup);
    // A disabled window or one without a help id gives null, which ShowContextHelp turns into the
    // main topic.
    return wnd && wnd->IsWindowEnabled() && wnd->GetWindowContextHelpId() ? wnd : nullptr;
}

// A visible group box with an id under the point, among the window's controls.
CWnd* groupBoxAt(CWnd* window, const CPoint& point)
{
    if (!window) return nullptr;
    for (CWnd* c = window->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        // The low four style bits hold the button type, so they are compared as a value and not
        // tested as a flag. Boxes with id 0 or -1 are passed over.
        if (!dynamic_cast<CButton*>(c) || (c->GetStyle() & 0xF) != BS_GROUPBOX || !c->IsWindowVisible() || c->GetDlgCtrlID() <= 0) continue;
        CRect r;
        c->GetWindowRect(&r);
        if (r.PtInRect(point)) return c;
    }
    return nullptr;
}
} // namespace

void ShowContextHelp(CHvacdeskApp& app, CWnd* mainWindow, const CPoint& screenPoint)
{
    CWnd* window = windowWithHelpId(QPoint(screenPoint.x, screenPoint.y), mainWindow);
    const DWORD windowTopic = window ? HelpTopics::WindowTopic(window->GetWindowContextHelpId()) : 0;
    const DWORD dialogTopic = HelpTopics::DialogTopic(windowTopic);
    // The group box lies among the dialog's controls: the dialog is the window itself or its parent.
    CWnd* dialog = window && !dynamic_cast<CDialog*>(window) ? window->GetParent() : window;
    CWnd* group = groupBoxAt(dialog, screenPoint);
    const DWORD groupTopic = group ? group->GetWindowContextHelpId() : 0;
    if (BetaCode::Check("DEVELOPER_TOOLS")) {
        // The number goes to the clipboard before the question, so it stays there even when the
        // developer answers No or Cancel.
        if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(QString::number(dialogTopic));
        const CString text = HelpTopics::DeveloperText(dialogTopic, dialog ? dialog->GetDlgCtrlID() : 0, groupTopic,
                                                       group ? group->GetDlgCtrlID() : 0);
        if (AfxShowMessageBox(mainWindow, text, CString("Hilfe (Dev-Modus)"), MB_YESNOCANCEL | MB_DEFBUTTON2) != IDYES)
            return;
    }
    app.RegisterHelp();
    CHelpManager* help = CHelpManager::instance();
    // The group box's id is used as it is, without WindowTopic or DialogTopic. A topic that does
    // not open falls through to the next, wider one.
    if (groupTopic && help->OpenHelpTopic(groupTopic)) return;
    if (dialogTopic && help->OpenHelpTopic(dialogTopic)) return;
    help->OpenMainHelpTopic();
}

bool ShowHelpIndex(CHvacdeskApp& app)
{
    const CString folder = app.GetHelpFolder();
    if (folder.IsEmpty()) return false;
    const CString chm = CLocalizer::GetLocalizedFileEx(folder + "1_Basics.chm", 0, 1, 0, 1, nullptr);
    const CString page = HelpTopics::PageOfCompiledHelp(chm, CString("::html\\start.htm"));
    // OpenHelpFile gets the page relative to the folder. Cutting by length works because
    // PageOfCompiledHelp swaps separators one for one; it needs the localized file to lie under
    // this same folder.
    return CHelpManager::instance()->OpenHelpFile(folder, page.Mid(folder.GetLength())) != FALSE;
}

void EnterContextHelpMode() { QWhatsThis::enterWhatsThisMode(); }

bool ShowMainHelp(CHvacdeskApp& app)
{
    app.RegisterHelp();
    return CHelpManager::instance()->OpenMainHelpTopic() != FALSE;
}

bool ShowTopic(CHvacdeskApp& app, DWORD topic)
{
    app.RegisterHelp();
    CHelpManager* help = CHelpManager::instance();
    return help->OpenHelpTopic(topic) || help->OpenMainHelpTopic();
}

bool ShowTutorials(CHvacdeskApp& app)
{
    const CString folder = app.GetHelpFolder();
    // Without a help folder an empty path is passed, not a bare "Schulungsvideos/" that would be
    // relative to the working directory.
    return tvkDokumentenAnzeige::showTutorials(folder.IsEmpty() ? CString() : folder + "Schulungsvideos/") != FALSE;
}

} // namespace HelpCommands
