#pragma once
// CHelpManager: the program's own help, a folder of HTML pages shown in a
// help window of ours. The folder may hold "HelpTopics.txt", one topic a
// line: the topic id (decimal or 0x hex), blanks, and the page's path
// relative to the folder. The main topic is "index.htm" (or "index.html").
// Pages outside the registered folder are never opened.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <map>

class QTextBrowser;

class CHelpManager {
public:
    static CHelpManager* instance();

    // FALSE (the old folder kept) when the folder does not exist.
    BOOL RegisterHtmlHelp(const CString& folder);
    CString GetHelpFolder() const { return m_folder; }
    // FALSE when the topic has no page or the page is missing.
    BOOL OpenHelpTopic(UINT topicId);
    BOOL OpenMainHelpTopic();
    BOOL OpenHelpPage(const CString& relativePath);
    // A page of another help folder (the program's own help), by the same
    // rule: only pages inside that folder. The registered folder stays.
    BOOL OpenHelpFile(const CString& folder, const CString& relativePath);
    // The page's file for a topic; empty when there is none.
    CString PageOfTopic(UINT topicId) const;
    // The page the help window shows now (for tests); empty before any.
    CString GetShownPage() const { return m_shown; }
    QTextBrowser* HelpWindow() const;
    void CloseHelpWindow();

private:
    CHelpManager() = default;
    void readTopics();
    BOOL openPage(const QString& folder, const CString& relativePath);
    CString m_folder;
    std::map<UINT, CString> m_topics;
    CString m_shown;
};
