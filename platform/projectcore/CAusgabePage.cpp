/*
 * Collects check results as a bounded list of lines and mirrors them to a view. All state sits in
 * one static PageState, so the static methods work on the same page. The Print methods build a
 * line with makeLine and pass it to addLine, which stores it, trims the oldest lines and sends it
 * on. BeginPruefung resets the counters and opens a section; EndPruefung reports withheld errors
 * and adds the summary. Without a view the lines are still stored.
 */
#include "platform/projectcore/CAusgabePage.h"

#include "platform/projectcore/CProElement.h"

namespace {
struct PageState {
    CAusgabePageView* view = nullptr;
    std::deque<CAusgabePageHelper> lines;
    CStringList reportList;
    bool checkOpen = false;
    int errors = 0;
    int warnings = 0;
    int infos = 0;
    // Grows only while a section is open; BeginPruefung, EndPruefung and DeleteContents set it
    // back to 0.
    int withheld = 0; // errors of the section not shown
    bool allErrors = false;
};

// The state is built on the first call, so the page can be used before other statics are set up.
PageState& page()
{
    static PageState state;
    return state;
}

// Counts line breaks plus one: "a\nb" gives 2, and an empty text still takes 1 row.
int rowCount(const CString& text)
{
    int rows = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == u'\n') ++rows;
    return rows;
}

LRESULT send(UINT message, WPARAM wParam, LPARAM lParam)
{
    CAusgabePageView* view = page().view;
    return view ? view->SendOutputMessage(message, wParam, lParam) : 0;
}

// Takes ownership of info through the line's shared pointer, so info must not already belong to
// another line. Without an element the pin is 0.
CAusgabePageHelper makeLine(CProElement* element, UINT moduleId, const CString& text, int kind, CAusPageInfo* info)
{
    CAusgabePageHelper line(moduleId, element ? element->GetPin() : 0);
    line.m_nKind = kind;
    line.m_strText = text;
    line.m_pInfo.reset(info);
    return line;
}
} // namespace

// The page keeps a bare pointer and does not replay stored lines. A view set later has to read the
// earlier ones through GetLine, and it must be unset before it is destroyed.
void CAusgabePage::SetViewPtr(CAusgabePageView* view) { page().view = view; }

CAusgabePageView* CAusgabePage::GetViewPtr() { return page().view; }

void CAusgabePage::addLine(CAusgabePageHelper line, bool asEntry)
{
    PageState& s = page();
    line.m_nRowCount = rowCount(line.m_strText);
    s.lines.push_back(line);
    while (static_cast<int>(s.lines.size()) > MaxLines) s.lines.pop_front();
    if (!s.view) return;
    if (asEntry) {
        // The entry is a heap copy that the view frees. It is made only after the view check
        // above, since nobody would free it otherwise. Both copies share the same info.
        send(WM_KIV_OUTPUT_ADD_ENTRY, 0, reinterpret_cast<LPARAM>(new CAusgabePageHelper(line)));
    } else {
        // The view copies the text while the message is handled.
        const CString text = line.m_strText;
        send(WM_KIV_OUTPUT_ADD_TEXT, static_cast<WPARAM>(line.m_nKind), reinterpret_cast<LPARAM>(text.GetString()));
    }
}

void CAusgabePage::BeginPruefung(LPCTSTR text)
{
    PageState& s = page();
    // The default text goes into the stored line only; the view receives 0 for a null text and has
    // to choose its own wording.
    const CString shown = text ? CString(text) : CString("Projekt wird geprüft...");
    s.checkOpen = true;
    s.errors = 0;
    s.warnings = 0;
    s.infos = 0;
    s.withheld = 0;
    CAusgabePageHelper line;
    line.m_strText = shown;
    line.m_nRowCount = rowCount(shown);
    // Stored directly instead of through addLine, because the view learns of the section from the
    // command below and would otherwise get the line twice.
    s.lines.push_back(line);
    while (static_cast<int>(s.lines.size()) > MaxLines) s.lines.pop_front();
    send(WM_KIV_OUTPUT_COMMAND, KIV_OUTPUT_BEGIN_CHECK, text ? reinterpret_cast<LPARAM>(text) : 0);
}

void CAusgabePage::EndPruefung(LPCTSTR text)
{
    PageState& s = page();
    // Printed before the summary so that the note stands above the section's closing line.
    // PrintComment raises no counter, so the totals stay as the check left them.
    if (s.withheld > 0) {
        const int withheld = s.withheld;
        s.withheld = 0;
        PrintComment(CString::Formatted("%d weitere Fehler wurden nicht angezeigt (\"Alle Meldungen\" zeigt alle).",
                                        withheld));
    }
    CAusgabePageHelper line;
    line.m_nKind = CAusgabePageHelper::KIND_SUMMARY;
    line.m_strText = text ? CString(text) : CString("Prüfung beendet");
    line.m_nRowCount = rowCount(line.m_strText);
    s.lines.push_back(line);
    while (static_cast<int>(s.lines.size()) > MaxLines) s.lines.pop_front();
    // The counters are kept, so the totals of the finished section can still be read until the
    // next one begins.
    s.checkOpen = false;
    send(WM_KIV_OUTPUT_COMMAND, KIV_OUTPUT_END_CHECK, text ? reinterpret_cast<LPARAM>(text) : 0);
}

void CAusgabePage::PrintError(CProElement* element, int, UINT moduleId, const CString& text, int, CAusPageInfo* info,
                              int, int, void*)
{
    PageState& s = page();
    ++s.errors;
    // The counter is raised first, so errors 1 to 100 are shown and the 101st is the first
    // withheld. With 130 errors, 30 are withheld while GetErrorCount gives 130. Outside a section
    // nothing is withheld.
    if (s.checkOpen && !s.allErrors && s.errors > MaxErrorsShown) {
        ++s.withheld;
        delete info; // the page owns it, and shows no line for it
        return;
    }
    addLine(makeLine(element, moduleId, text, CAusgabePageHelper::KIND_ERROR, info), true);
}

void CAusgabePage::PrintInfo(CProElement* element, int, UINT moduleId, const CString& text, int, CAusPageInfo* info,
                             int, int, void*)
{
    ++page().infos;
    addLine(makeLine(element, moduleId, text, CAusgabePageHelper::KIND_HINT, info), true);
}

void CAusgabePage::PrintWarning(CProElement* element, int, UINT moduleId, const CString& text, int, CAusPageInfo* info,
                                int, int, void*)
{
    ++page().warnings;
    addLine(makeLine(element, moduleId, text, CAusgabePageHelper::KIND_WARNING, info), true);
}

void CAusgabePage::PrintComment(const CString& text)
{
    addLine(makeLine(nullptr, 0, text, CAusgabePageHelper::KIND_HINT, nullptr), false);
}

void CAusgabePage::SelectTab(int index)
{
    send(WM_KIV_OUTPUT_COMMAND, KIV_OUTPUT_SELECT_TAB, static_cast<LPARAM>(index));
}

void CAusgabePage::SetReportStringList(const CStringList* list)
{
    PageState& s = page();
    // Passing the page's own list back, as returned by GetReportStringList, must not clear it
    // before it is copied.
    if (list != &s.reportList) {
        s.reportList.RemoveAll();
        if (list) s.reportList.AddTail(list);
    }
    // The view gets the address of the page's copy, so the caller may free its own list
    // afterwards.
    send(WM_KIV_OUTPUT_COMMAND, KIV_OUTPUT_SHOW_STRINGLIST, reinterpret_cast<LPARAM>(&s.reportList));
}

const CStringList& CAusgabePage::GetReportStringList() { return page().reportList; }

// Leaves the view, the report list and the choice to show all errors as they are.
void CAusgabePage::DeleteContents()
{
    PageState& s = page();
    s.lines.clear();
    s.checkOpen = false;
    s.errors = 0;
    s.warnings = 0;
    s.infos = 0;
    s.withheld = 0;
    send(WM_KIV_OUTPUT_COMMAND, KIV_OUTPUT_CLEAR, 0);
}

int CAusgabePage::GetLineCount() { return static_cast<int>(page().lines.size()); }

// Index 0 is the oldest line kept, so indexes shift once trimming starts. The pointer holds only
// until its line is trimmed or the page is emptied.
const CAusgabePageHelper* CAusgabePage::GetLine(int index)
{
    const auto& lines = page().lines;
    if (index < 0 || index >= static_cast<int>(lines.size())) return nullptr;
    return &lines[static_cast<size_t>(index)];
}

bool CAusgabePage::IsCheckOpen() { return page().checkOpen; }

int CAusgabePage::GetErrorCount() { return page().errors; }

int CAusgabePage::GetWarningCount() { return page().warnings; }

int CAusgabePage::GetInfoCount() { return page().infos; }

void CAusgabePage::AllErrorsPrintEnable(bool enable) { page().allErrors = enable; }

bool CAusgabePage::IsAllErrorsPrintEnabled() { return page().allErrors; }
