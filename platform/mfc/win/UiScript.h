#pragma once
// Scripted answers for the modal parts of the user interface. While a script
// is active (CUiScriptScope), message boxes, popup menus, file dialogs and
// print dialogs are not shown: each takes the next scripted answer and is
// recorded, so a test can check what the user would have seen. When the script runs out
// the box is cancelled (IDCANCEL, or IDNO/IDOK when it has no Cancel), the
// menu dismissed and the file dialog cancelled, and it counts as unscripted.

#include "platform/mfc/CString.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

class CUiScript {
public:
    struct ShownBox {
        CString text;
        CString caption;
        UINT type = 0;
        int answer = 0;
        bool scripted = false;
        std::vector<CString> buttons; // own button texts, when the box has them
        CString checkBox;             // the check box's text, when it has one
    };
    struct ShownMenu {
        std::vector<CString> texts; // top-level items, separators as empty text
        std::vector<UINT> ids;      // 0 for separators and submenus
        std::vector<UINT> bitmaps;  // the picture's resource id, 0 for none
        UINT answer = 0;
        bool scripted = false;
    };
    struct ShownFileDialog {
        bool open = true;
        CString title;
        CString proposedName;
        CString folder; // the folder the dialog starts in, empty for Qt's choice
        CString filter;
        CString answer;   // empty when cancelled
        bool scripted = false;
    };
    struct ShownPrintDialog {
        CString title;
        std::vector<CString> buttons; // the texts of the dialog's own buttons that show
        bool printButton = true;      // the print button shows
        bool copiesEditable = true;
        bool pageRanges = true, selection = true, currentPage = true;
        bool printToFile = true;      // the PDF target is offered
        // The device the dialog starts from.
        CString printerName;          // empty for a file target
        CString paper;                // Qt's page size key ("A4")
        bool landscape = false;
        unsigned long answer = 0;     // the action it ended with (0 cancel, 1 print, 2 apply)
        bool scripted = false;
    };

    static CUiScript& Instance();
    bool IsActive() const { return m_depth > 0; }

    void AnswerMessageBox(int result) { m_boxAnswers.push_back(result); }
    // 0 dismisses the menu.
    void ChooseMenuItem(UINT id) { m_menuAnswers.push_back({id, CString(), false, false}); }
    // The entry whose text is this one (none of that text: dismissed). A
    // scripted choice leaves the cursor at the menu's point, that is in the
    // check-mark column; onText moves it onto the entry's text.
    void ChooseMenuItemByText(const CString& text, bool onText = false)
    {
        m_menuAnswers.push_back({0, text, true, onText});
    }
    // An empty path cancels the dialog.
    void ChooseFile(const CString& path) { m_fileAnswers.push_back(path); }
    // The action a print dialog ends with (0 cancel, 1 print, 2 apply). With
    // a file the user picked the dialog's PDF target and named that file;
    // otherwise the printer stays as it was.
    void AnswerPrintDialog(unsigned long action, const CString& pdfFile = CString())
    {
        m_printAnswers.push_back({action, pdfFile});
    }
    // The state the user leaves a box's check box in ("do not show again"); unticked when unscripted.
    void TickCheckBox(bool ticked) { m_checkAnswers.push_back(ticked); }

    const std::vector<ShownBox>& Boxes() const { return m_boxes; }
    const std::vector<ShownMenu>& Menus() const { return m_menus; }
    const std::vector<ShownFileDialog>& FileDialogs() const { return m_files; }
    const std::vector<ShownPrintDialog>& PrintDialogs() const { return m_prints; }
    int UnscriptedCount() const;

    // A window whose state a scripted run describes at its end (the scheme
    // generator's selection, for one) adds a reporter while it lives; the
    // run writes the lines all reporters give, in the order they were added.
    using Reporter = std::function<void(std::vector<CString>& lines)>;
    int AddReporter(Reporter reporter);
    void RemoveReporter(int id);
    std::vector<CString> CollectReports() const;

    // Used by the boxes, menus and dialogs themselves.
    bool TakeBoxAnswer(int& answer);
    // The answer for a menu of these entries (ids as in ShownMenu); onText
    // tells whether the choice was made on the entry's text.
    bool TakeMenuAnswer(const ShownMenu& menu, UINT& answer, bool& onText);
    bool TakeFileAnswer(CString& answer);
    bool TakeCheckAnswer(bool& ticked);
    bool TakePrintAnswer(unsigned long& action, CString& pdfFile);
    void Record(const ShownPrintDialog& dialog) { m_prints.push_back(dialog); }
    void Record(const ShownBox& box) { m_boxes.push_back(box); }
    void Record(const ShownMenu& menu) { m_menus.push_back(menu); }
    void Record(const ShownFileDialog& dialog) { m_files.push_back(dialog); }

private:
    friend class CUiScriptScope;
    void begin();
    void end();
    int m_depth = 0;
    std::deque<int> m_boxAnswers;
    struct MenuAnswer {
        UINT id;
        CString text;
        bool byText;
        bool onText;
    };
    std::deque<MenuAnswer> m_menuAnswers;
    std::deque<CString> m_fileAnswers;
    std::deque<bool> m_checkAnswers;
    struct PrintAnswer {
        unsigned long action;
        CString pdfFile;
    };
    std::deque<PrintAnswer> m_printAnswers;
    std::vector<ShownPrintDialog> m_prints;
    std::vector<ShownBox> m_boxes;
    std::vector<ShownMenu> m_menus;
    std::vector<ShownFileDialog> m_files;
    std::map<int, Reporter> m_reporters;
    int m_nextReporter = 1;
};

// Activates a fresh script for its lifetime.
class CUiScriptScope {
public:
    CUiScriptScope() { CUiScript::Instance().begin(); }
    ~CUiScriptScope() { CUiScript::Instance().end(); }
    CUiScriptScope(const CUiScriptScope&) = delete;
    CUiScriptScope& operator=(const CUiScriptScope&) = delete;
    CUiScript* operator->() { return &CUiScript::Instance(); }
};
