#pragma once
// CHtmlView: a view that shows HTML pages (the program's own help and start
// pages) in a Qt text browser: local files and file: URLs. Pages run no
// scripts. OnBeforeNavigate2 may cancel a navigation; OnDocumentComplete
// follows every page shown. An address the browser cannot show (a web
// address) shows a German note instead. It prints its page (ID_FILE_PRINT)
// at its size on the screen: a pixel of the page is 1/96 inch on paper.

#include "platform/mfc/win/CFormView.h"

class QTextBrowser;

class CHtmlView : public CView {
    DECLARE_DYNAMIC(CHtmlView)
public:
    CHtmlView();
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr, LPCTSTR lpszHeaders = nullptr,
                   LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void GoBack();
    void GoForward();
    void Stop() {}
    void Refresh();
    CString GetLocationURL() const { return m_url; }
    CString GetLocationName() const;
    // The page text as the browser holds it (for tests and searches).
    CString GetPageText() const;

    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, const void* baPostedData,
                                   LPCTSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnDocumentComplete(LPCTSTR lpszURL);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The run goes on while OnPrint finds more of the page below.
    void OnPrepareDC(CDC*, CPrintInfo*) override {}
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void show(const CString& url, bool fromHistory);
    QTextBrowser* m_browser = nullptr;
    CString m_url;
};
