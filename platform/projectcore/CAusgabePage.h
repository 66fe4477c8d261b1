#pragma once
// CAusgabePage: the project core's output page. Modules open a check
// section, print error, information and comment lines linked to elements,
// close the section, pick a tab and hand over the report list. The page keeps
// every line itself (the newest MaxLines) and, when a view is set, sends the
// output pane's messages to it (WM_KIV_OUTPUT_*): the pane draws, the page
// knows. This library has no windows; the pane implements CAusgabePageView.

#include "platform/mfc/CStringList.h"
#include "platform/projectcore/CAusgabePageHelper.h"

#include <deque>

class CProElement;

constexpr UINT WM_KIV_OUTPUT_COMMAND = 0x4C8;
constexpr UINT WM_KIV_OUTPUT_ADD_TEXT = 0x4C9;
constexpr UINT WM_KIV_OUTPUT_SET_MODE = 0x4CA;
constexpr UINT WM_KIV_OUTPUT_ADD_ENTRY = 0x4CB;

// Codes of WM_KIV_OUTPUT_COMMAND that the page sends.
enum : WPARAM {
    KIV_OUTPUT_CLEAR = 0,
    KIV_OUTPUT_SHOW_STRINGLIST = 2,
    KIV_OUTPUT_SELECT_TAB = 3,
    KIV_OUTPUT_BEGIN_CHECK = 4,
    KIV_OUTPUT_END_CHECK = 5,
};

// The window that shows the page. WM_KIV_OUTPUT_ADD_ENTRY hands over a
// CAusgabePageHelper made with new: the view owns it from then on.
class CAusgabePageView {
public:
    virtual ~CAusgabePageView() = default;
    virtual LRESULT SendOutputMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

class CAusgabePage {
public:
    static constexpr int MaxLines = 10000;
    // Errors a check section shows while not all are asked for; the rest
    // are counted, and the section's end says how many were left out.
    static constexpr int MaxErrorsShown = 100;

    static void SetViewPtr(CAusgabePageView* view);
    static CAusgabePageView* GetViewPtr();

    // Opens a check section; null: "Projekt wird geprüft...".
    static void BeginPruefung(LPCTSTR text = nullptr);
    static void BeginPruefung(const CString& text) { BeginPruefung(text.GetString()); }
    // Closes it; null: "...Prüfung beendet".
    static void EndPruefung(LPCTSTR text = nullptr);
    static void EndPruefung(const CString& text) { EndPruefung(text.GetString()); }
    // Lines linked to `element` (may be null) for the module; the page owns
    // `info` from here on. The integer arguments the modules pass (0) are
    // not read.
    static void PrintError(CProElement* element, int reserved1, UINT moduleId, const CString& text, int reserved2,
                           CAusPageInfo* info = nullptr, int reserved3 = 0, int reserved4 = 0, void* reserved5 = nullptr);
    static void PrintInfo(CProElement* element, int reserved1, UINT moduleId, const CString& text, int reserved2,
                          CAusPageInfo* info = nullptr, int reserved3 = 0, int reserved4 = 0, void* reserved5 = nullptr);
    // A warning line: the check log counts it among its warnings.
    static void PrintWarning(CProElement* element, int reserved1, UINT moduleId, const CString& text, int reserved2,
                             CAusPageInfo* info = nullptr, int reserved3 = 0, int reserved4 = 0, void* reserved5 = nullptr);
    // A plain text line (a hint that counts nowhere).
    static void PrintComment(const CString& text);
    static void SelectTab(int index);
    // The results page's text list; the page keeps a copy. Null clears it.
    static void SetReportStringList(const CStringList* list);
    static const CStringList& GetReportStringList();
    // Empties the page and the view's check log.
    static void DeleteContents();

    static int GetLineCount();
    static const CAusgabePageHelper* GetLine(int index);
    static bool IsCheckOpen();
    // Errors, warnings and information lines of the open (or last) check section.
    static int GetErrorCount();
    static int GetWarningCount();
    static int GetInfoCount();
    // Every error of a check section shown ("Alle Meldungen"), else the
    // first MaxErrorsShown. Off by default.
    static void AllErrorsPrintEnable(bool enable);
    static bool IsAllErrorsPrintEnabled();

private:
    static void addLine(CAusgabePageHelper line, bool asEntry);
};
