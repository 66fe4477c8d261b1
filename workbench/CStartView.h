#pragma once
// CStartView: the start page, a browser view on the welcome page of the
// support folder. It is the project overview's content and keeps the pages
// it has shown (most recent first, at most 10) for its Back command.
//
// Links whose address holds a '#' are never followed: on the program's own
// pages (from the support folder) "ID_FILE_NEW" and
// "ID_NEU_PROJEKTAUSDERZEICHNUNG" become main-window commands; otherwise the
// text after the '#' opens on the desktop when it is an http, https or
// mailto address, and nothing else (files, programs, other schemes) is
// opened.

#include "platform/mfc/win/CHtmlView.h"

#include <memory>
#include <vector>

class CCmdUI;

class CStartView : public CHtmlView {
    DECLARE_DYNCREATE(CStartView)
public:
    // The browser commands of the module tab window.
    enum : UINT {
        ID_BROWSER_BACK = 412,
        ID_BROWSER_FORWARD = 413,
        ID_BROWSER_STOP = 414,
        ID_BROWSER_REFRESH = 415,
        ID_BROWSER_HOME = 416,
        ID_BROWSER_CLOSE = 417,
    };
    static constexpr UINT ID_NEU_PROJEKTAUSDERZEICHNUNG = 32791;
    static constexpr UINT ID_FILE_NEW = 57600;
    static constexpr int MaxHistory = 10;

    class CHistoryObj {
    public:
        CHistoryObj(const CString& name, const CString& url, int number) : m_strName(name), m_strUrl(url), m_nNumber(number) {}
        virtual ~CHistoryObj() = default;
        CString m_strName;
        CString m_strUrl;
        int m_nNumber; // 4096 plus the entries the history held when this one came
    };

    CStartView();
    ~CStartView() override;

    // Creates the browser and shows the welcome page.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The localised welcome page of the support folder (the path, the form
    // in which the browser reports the pages it shows).
    static CString WelcomePagePath();

    // An entry of the same name and address is answered as it is; else a
    // new first entry (the oldest goes when 10 are held).
    CHistoryObj* AddHistory(const CString& name, const CString& url);
    int GetHistoryCount() const { return static_cast<int>(m_history.size()); }
    const CHistoryObj* GetHistoryEntry(int index) const;
    int GetHistoryPosition() const { return m_nPosition; }

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, const void* baPostedData,
                           LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    void OnDocumentComplete(LPCTSTR lpszURL) override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnBack();
    void OnForward();
    void OnStop();
    void OnRefresh();
    void OnHome();
    void OnCloseBrowser();
    void OnUpdateBack(CCmdUI* pCmdUI);
    void OnUpdateForward(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool showsProgramPage() const;

    std::vector<std::unique_ptr<CHistoryObj>> m_history;
    int m_nPosition = 0;
};
