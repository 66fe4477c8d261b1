/*
 * Plays a text script against the running program and reports what a user would have seen.
 * FromText sorts the lines: answers for dialogs go to the shared CUiScript, the rest become steps
 * in m_steps. Start schedules RunSteps, which does one step per timer call and then schedules
 * itself again, so the session must outlive its pending timer. Steps act through window messages
 * and the workbench's own calls, and one that cannot be done is noted while the script goes on.
 * Finish prints the report, using the end state a close step saved or else taking it then.
 */
#include "app/ScriptedSession.h"

#include "app/CMainFrame.h"
#include "platform/basekit/CRegUtil.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WinMessages.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/CView.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "workbench/CModuleTabWnd.h"
#include "workbench/CProtokollView.h"
#include "workbench/CWorkBenchBar.h"

#include <QFile>
#include <QStringList>
#include <QTimer>

namespace {

// Only the exact lower-case words match; on false the answer is left untouched.
bool parseAnswer(const QString& word, int& answer)
{
    static const struct {
        const char* word;
        int answer;
    } answers[] = {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}, {"ok", IDOK}};
    for (const auto& a : answers)
        if (word == QLatin1String(a.word)) {
            answer = a.answer;
            return true;
        }
    return false;
}

// Decimal numbers only, each within its bounds.
bool parseNumbers(const QString& rest, std::vector<unsigned>& numbers, size_t count)
{
    const QStringList words = rest.split(u' ', Qt::SkipEmptyParts);
    // The number of words must match exactly, so "select 5" with its pin left out is refused.
    if (static_cast<size_t>(words.size()) != count) return false;
    numbers.clear();
    for (const QString& word : words) {
        bool ok = false;
        const unsigned n = word.toUInt(&ok, 10);
        // "+5" is refused here even where toUInt would take it; "-1" already fails the conversion.
        if (!ok || word.startsWith(u'+')) return false;
        numbers.push_back(n);
    }
    return true;
}

// Sets the kind before the arguments are checked, so after false the step may be half filled and
// the caller must drop it.
bool parseStep(const QString& word, const QString& rest, ScriptedSession::Step& step)
{
    using Kind = ScriptedSession::Step::Kind;
    std::vector<unsigned> n;
    if (word == u"command") {
        step.kind = Kind::Command;
        // A menu command's id travels in the low word of WM_COMMAND's wParam; 65536 would spill
        // into the high word, which holds the notification code.
        if (!parseNumbers(rest, n, 1) || n[0] == 0 || n[0] > 0xFFFF) return false;
        step.id = n[0];
    } else if (word == u"close") {
        step.kind = Kind::Close;
        if (!rest.isEmpty()) return false;
    } else if (word == u"select") {
        step.kind = Kind::Select;
        // Pin 0 is allowed and means the module's root, while module 0 is not. The upper bound
        // keeps the cast of the pin to int from overflowing.
        if (!parseNumbers(rest, n, 2) || n[0] == 0 || n[0] > ScriptedSession::MaxModuleId || n[1] > 0x7FFFFFFF)
            return false;
        step.module = n[0];
        step.pin = static_cast<int>(n[1]);
    } else if (word == u"wait") {
        step.kind = Kind::Wait;
        if (!parseNumbers(rest, n, 1) || n[0] > ScriptedSession::MaxWaitMs) return false;
        step.id = n[0];
    } else if (word == u"click-log") {
        step.kind = Kind::ClickLog;
        if (!parseNumbers(rest, n, 1) || n[0] == 0 || n[0] > static_cast<unsigned>(CAusgabePage::MaxLines)) return false;
        step.id = n[0];
    } else if (word == u"tree") {
        step.kind = Kind::Tree;
        // An empty part, as in "/A", "A//B" or "A/", makes the whole path invalid.
        if (rest.isEmpty() || rest.split(u'/').contains(QString())) return false;
        step.text = CString(rest);
    } else if (word == u"tab") {
        step.kind = Kind::Tab;
        if (!parseNumbers(rest, n, 1) || n[0] == 0 || n[0] > ScriptedSession::MaxModuleId) return false;
        step.module = n[0];
    } else if (word == u"type") {
        step.kind = Kind::Type;
        const qsizetype blank = rest.indexOf(u' ');
        // Only the part before the first blank must be a number: "1001 two words" gives id 1001
        // and the text "two words". With "1001" alone the text is empty, which clears the control.
        if (!parseNumbers(blank < 0 ? rest : rest.left(blank), n, 1) || n[0] == 0 || n[0] > 0xFFFF) return false;
        step.id = n[0];
        step.text = CString(blank < 0 ? QString() : rest.mid(blank + 1));
    } else if (word == u"click") {
        step.kind = Kind::Click;
        if (!parseNumbers(rest, n, 1) || n[0] == 0 || n[0] > 0xFFFF) return false;
        step.id = n[0];
    } else if (word == u"screenshot") {
        step.kind = Kind::Screenshot;
        if (rest.isEmpty()) return false;
        step.text = CString(rest);
    } else {
        return false;
    }
    return true;
}

// Gives null for a null window as well as for one of another class, so callers need a single
// check.
CMainFrame* frameOf(CWnd* mainWindow) { return dynamic_cast<CMainFrame*>(mainWindow); }

// The workbench tab of the building structure.
constexpr int BuildingTabId = 4;

// The building tree as its tab shows it; null when the tab is not shown.
CWBTreeCtrl* showBuildingTree(CMainFrame& frame)
{
    // The tab is activated first because GetActiveTree answers for the active tab. The tree counts
    // only when it has a window and its root is the building root of the current project.
    CWorkBenchBar& bar = frame.WorkBench();
    const int index = bar.FindTab(BuildingTabId);
    if (index < 0 || !bar.IsTabVisible(BuildingTabId)) return nullptr;
    bar.SetActiveTab(index);
    CProjekt* prj = kivPrj();
    CWBTreeCtrl* tree = bar.GetActiveTree();
    return prj && tree && tree->m_hWnd && tree->GetRootElement() == prj->getGebaeudeRootItem() ? tree : nullptr;
}

// A click on the item the path of item texts names below the tree's root item.
bool clickTreeItem(CWnd* mainWindow, const CString& path)
{
    // Goes down one level per part of the path: "A/B" looks for A among the root's children, then
    // for B among those of A. The first sibling with the equal text wins. Once a part is not
    // found, item stays null for the remaining parts and the step fails.
    CMainFrame* frame = frameOf(mainWindow);
    CWBTreeCtrl* tree = frame ? showBuildingTree(*frame) : nullptr;
    HTREEITEM item = tree ? tree->GetRootItem() : nullptr;
    for (const QString& text : path.ToQString().split(u'/')) {
        HTREEITEM child = item ? tree->GetChildItem(item) : nullptr;
        while (child && tree->GetItemText(child).ToQString() != text) child = tree->GetNextSiblingItem(child);
        item = child;
    }
    if (!item) return false;
    tree->SetFocus();
    tree->SelectItem(item);
    return true;
}

// A click in the middle of the module's tab.
bool clickModuleTab(CWnd* mainWindow, unsigned moduleId)
{
    CMainFrame* frame = frameOf(mainWindow);
    if (!frame) return false;
    CModuleTabWnd& tabs = frame->ModuleTabs();
    if (tabs.GetModuleTabCount() < 2) return false; // the band shows no tabs
    // Looks for the first visible tab of the module; a hidden one is passed over, since a user
    // could not click it. True means that the click was sent, not that the module changed.
    for (int i = 0; i < tabs.GetModuleTabCount(); ++i) {
        const CModuleTabButton* tab = tabs.GetModuleTab(i);
        if (!tab || tab->GetModulId() != moduleId || tab->IsHidden()) continue;
        const CPoint centre = tab->Rect().CenterPoint();
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        return true;
    }
    return false;
}

// The control of the shown view, or of a window the view hosts.
CWnd* viewControl(CWnd* mainWindow, unsigned id)
{
    // A hidden or disabled control gives null, so typing and clicking fail where a user could not
    // act either.
    CMainFrame* frame = frameOf(mainWindow);
    CView* view = frame ? frame->ModuleTabs().GetCurrentView() : nullptr;
    CWnd* control = view && view->m_hWnd ? view->GetDescendantWindow(static_cast<int>(id)) : nullptr;
    return control && control->IsWindowVisible() && control->IsWindowEnabled() ? control : nullptr;
}

bool typeInto(CWnd* mainWindow, unsigned id, const CString& text)
{
    CWnd* control = viewControl(mainWindow, id);
    if (!control) return false;
    // The focus is set before the text, as when a user enters the field.
    control->SetFocus();
    control->SetWindowText(text);
    return true;
}

bool clickButton(CWnd* mainWindow, unsigned id)
{
    CWnd* control = viewControl(mainWindow, id);
    if (!control) return false;
    control->SendMessage(BM_CLICK);
    return true;
}

// The items below and with the item, depth first: "Baum: <depth> <text>".
void treeLines(const CWBTreeCtrl& tree, HTREEITEM item, int depth, std::vector<CString>& lines)
{
    // Walks the siblings in this loop and the children by recursion, so each item comes directly
    // before its own subtree. A root R with the child A gives "Baum: 0 R" and "Baum: 1 A"; a null
    // item adds nothing.
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(CString::Formatted("Baum: %i %s", depth, tree.GetItemText(item)));
        treeLines(tree, tree.GetChildItem(item), depth + 1, lines);
    }
}

// The module switched on (as its button in the module overview does) and
// the element a tree click would select for it: by pin, pin 0 the module's root.
bool selectElement(CWnd* mainWindow, unsigned moduleId, int pin)
{
    CProjekt* prj = kivPrj();
    CKivModuleItem* module = prj ? prj->FindKivModule(moduleId) : nullptr;
    if (!module) return false;
    // Pin 0 is replaced by the root element here, and the selection below then uses that element's
    // own pin.
    CProElement* element = pin ? prj->GetPinel(pin) : module->m_pRootElement;
    if (!element) return false;
    // The module is switched on before the selection, and only when it is off. Without a main
    // frame this is skipped and the selection is still tried.
    if (!prj->isModuleActive(moduleId))
        if (auto* frame = dynamic_cast<CMainFrame*>(mainWindow)) frame->WorkBench().SetModuleActive(moduleId, true);
    return kivSelectProElement(CAusgabePageHelper(moduleId, element->GetPin())) != FALSE;
}

// A left click in the middle of the check log's line `number` (from 1,
// counting the lines the log shows), as the mouse gives it.
bool clickCheckLogLine(CWnd* mainWindow, unsigned number)
{
    auto* frame = dynamic_cast<CMainFrame*>(mainWindow);
    CProtokollView* log = frame ? frame->OutputPane().GetCheckLog() : nullptr;
    if (!log || !log->GetSafeHwnd()) return false;
    log->SendMessage(WM_PAINT); // the rows are measured when painted
    const CheckLogLines& lines = log->Lines();
    int rowsBefore = 0;
    unsigned shown = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const CAusgabePageHelper& line = lines.Line(i);
        if (!lines.IsShown(line)) continue;
        // Only shown lines raise the counter, so filtered ones neither take a number nor add to
        // the rows above.
        if (++shown == number) {
            const int height = log->GetRowHeight();
            // A line can take several rows, so the position is counted in rows. With 5 rows before
            // it, a scroll position of 2 and a height of 16, y is 3 * 16 + 8 = 56, the middle of
            // the line's first row.
            const int y = (rowsBefore - log->GetVerticalPosition()) * height + height / 2;
            CRect client;
            log->GetClientRect(&client);
            // Nothing is scrolled into view: a line outside the client area makes the step fail.
            if (y <= client.top || y >= client.bottom) return false;
            log->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.left + 30, y));
            log->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.left + 30, y));
            return true;
        }
        rowsBefore += line.m_nRowCount;
    }
    return false;
}

} // namespace

// The result and the session have to be read together: true with a null session means a normal
// run, false means a script was named but is unusable.
bool ScriptedSession::FromEnvironment(std::unique_ptr<ScriptedSession>& session, CString& error)
{
    session.reset();
    const QString path = qEnvironmentVariable(EnvironmentVariable);
    if (path.isEmpty()) return true;
    QFile file(path);
    // A script above 65536 bytes is refused whole rather than cut off in the middle of a step.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxScriptBytes) {
        error = CString::Formatted("Der Testablauf %s kann nicht gelesen werden.", CString(path));
        return false;
    }
    return FromText(CString(QString::fromUtf8(file.read(MaxScriptBytes))), session, error);
}

bool ScriptedSession::FromText(const CString& text, std::unique_ptr<ScriptedSession>& session, CString& error)
{
    // An earlier session goes first, so its script scope ends before that of the new session
    // begins.
    session.reset();
    // Creating the session makes its m_scope active, which happens before the first answer is
    // handed to CUiScript.
    std::unique_ptr<ScriptedSession> result(new ScriptedSession);
    CUiScript& script = CUiScript::Instance();
    const QStringList lines = text.ToQString().split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return of files with Windows line ends, and any
        // blanks at the end of a typed text.
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype blank = line.indexOf(u' ');
        const QString word = blank < 0 ? line : line.left(blank);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        bool understood = false;
        if (word == u"file") {
            // Answers are queued while parsing, apart from the steps: their order counts among
            // themselves, not their place between the step lines. An empty rest is kept as the
            // answer that cancels the dialog.
            script.ChooseFile(CString(rest));
            understood = true;
        } else if (word == u"answer") {
            int answer = 0;
            understood = parseAnswer(rest, answer);
            if (understood) script.AnswerMessageBox(answer);
        } else {
            Step step;
            step.line = CString(line);
            understood = parseStep(word, rest, step);
            // Only a fully understood step is added, with its trimmed line kept for the report.
            if (understood) result->m_steps.push_back(step);
        }
        if (!understood) {
            error = CString::Formatted("Zeile %d des Testablaufs ist nicht verständlich: %s", static_cast<int>(n + 1),
                                       CString(line));
            return false; // the script ends with `result`; nothing is run
        }
    }
    // The caller gets the session only after the last line was understood.
    session = std::move(result);
    return true;
}

void ScriptedSession::Start(CWnd* mainWindow)
{
    // Taken before the window check, so the report has the start-up count even when no step can
    // run.
    m_registryReplacementsAtStart = CRegUtil::getFileReplacements();
    if (!mainWindow || !mainWindow->m_hWnd) return;
    m_hMainWindow = mainWindow->m_hWnd;
    m_nextStep = 0;
    // The zero delay lets Start return first; the first step runs once the event loop does.
    QTimer::singleShot(0, [this] { RunSteps(); });
}

void ScriptedSession::RunSteps()
{
    if (m_nextStep >= m_steps.size()) return;
    // The window may be gone (a command ended the program): the rest cannot be done.
    CWnd* mainWindow = CWnd::FromHandle(m_hMainWindow);
    // All steps left are reported as failed, which makes Finish answer false.
    if (!mainWindow) {
        for (; m_nextStep < m_steps.size(); ++m_nextStep) m_failedSteps.push_back(m_steps[m_nextStep].line);
        return;
    }
    const Step& step = m_steps[m_nextStep++];
    // A failed step does not stop the script; the next one is still scheduled.
    if (!Run(*mainWindow, step)) m_failedSteps.push_back(step.line);
    // The event loop runs between the steps, as between a user's actions.
    const int delay = step.kind == Step::Kind::Wait ? static_cast<int>(step.id) : 0;
    // The waiting is done by the timer: "wait 500" succeeds at once and puts the next step 500 ms
    // later. After a close step nothing more is scheduled, so it is the last one run.
    if (step.kind != Step::Kind::Close) QTimer::singleShot(delay, [this] { RunSteps(); });
}

bool ScriptedSession::Run(CWnd& mainWindow, const Step& step)
{
    // SendMessage returns only when the window has handled the message, so a command is finished
    // before the next step is scheduled. Close posts its message instead and lets Run return
    // before the window goes.
    switch (step.kind) {
    case Step::Kind::Command: mainWindow.SendMessage(WM_COMMAND, step.id, 0); return true;
    case Step::Kind::Close:
        // The windows describe themselves while they are still there.
        m_endState = EndState();
        return mainWindow.PostMessage(WM_CLOSE) != FALSE;
    case Step::Kind::Select: return selectElement(&mainWindow, step.module, step.pin);
    case Step::Kind::Wait: return true;
    case Step::Kind::ClickLog: return clickCheckLogLine(&mainWindow, step.id);
    case Step::Kind::Tree: return clickTreeItem(&mainWindow, step.text);
    case Step::Kind::Tab: return clickModuleTab(&mainWindow, step.module);
    case Step::Kind::Type: return typeInto(&mainWindow, step.id, step.text);
    case Step::Kind::Click: return clickButton(&mainWindow, step.id);
    case Step::Kind::Screenshot: return AfxSaveWindowPng(&mainWindow, step.text) != FALSE;
    }
    return false;
}

std::vector<CString> ScriptedSession::EndState() const
{
    std::vector<CString> lines;
    CProjekt* prj = kivPrj();
    // Without a project or a tree of its building root, only the windows' own reports make up the
    // state.
    if (const CWBTreeCtrl* tree = prj ? CWBTreeCtrl::FindTreeOfRoot(prj->getGebaeudeRootItem()) : nullptr)
        if (tree->m_hWnd) treeLines(*tree, tree->GetRootItem(), 0, lines);
    for (const CString& report : CUiScript::Instance().CollectReports()) lines.push_back(report);
    return lines;
}

// Writes in a fixed order: message boxes, file dialogs, output page, end state, failed steps,
// registry counts. It can also be called when no close step ran, and then asks the windows that
// are still there.
bool ScriptedSession::Finish(std::FILE* out) const
{
    const CUiScript& script = CUiScript::Instance();
    for (const CUiScript::ShownBox& box : script.Boxes())
        std::fprintf(out, "Meldung%s: %s\n", box.scripted ? "" : " (ohne Antwort)", box.text.ToUtf8().c_str());
    for (const CUiScript::ShownFileDialog& dialog : script.FileDialogs())
        std::fprintf(out, "Dateiauswahl%s: %s\n", dialog.scripted ? "" : " (ohne Antwort)",
                     dialog.answer.ToUtf8().c_str());
    for (int i = 0; i < CAusgabePage::GetLineCount(); ++i) {
        const CAusgabePageHelper* line = CAusgabePage::GetLine(i);
        QString text = line->m_strText.ToQString();
        // The pair goes first, so "a\r\nb" becomes "a b" with one blank and no carriage return
        // left over.
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(out, "Protokoll: %d %s\n", line->m_nKind, text.trimmed().toUtf8().constData());
    }
    // The conditional yields a vector of its own, a copy or a new one, which the loop keeps alive
    // to its end.
    for (const CString& report : m_endState ? *m_endState : EndState())
        std::fprintf(out, "%s\n", report.ToUtf8().c_str());
    for (const CString& step : m_failedSteps) std::fprintf(out, "Schritt nicht ausführbar: %s\n", step.ToUtf8().c_str());
    std::fprintf(out, "Registrierungsdatei ersetzt: beim Start %d, insgesamt %d\n", m_registryReplacementsAtStart,
                 CRegUtil::getFileReplacements());
    // Both conditions are needed: a box that found no answer fails the run even when each step was
    // done.
    return script.UnscriptedCount() == 0 && m_failedSteps.empty();
}
