#pragma once
// Printing data of a view's print run: the page range, the current page and
// its drawing rectangle. A view's run prints to the device its print dialog
// ends with (CView::DoPreparePrinting).

#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"

constexpr DWORD PD_ALLPAGES = 0x0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4;
constexpr DWORD PD_NOPAGENUMS = 0x8, PD_RETURNDC = 0x100, PD_RETURNDEFAULT = 0x400;

struct PRINTDLG {
    DWORD Flags = PD_ALLPAGES | PD_NOSELECTION;
    WORD nFromPage = 1;
    WORD nToPage = 0xFFFF;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
};

class CPrintDialog {
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly = FALSE, DWORD dwFlags = PD_ALLPAGES | PD_NOSELECTION) : m_bSetup(bPrintSetupOnly)
    {
        m_pd.Flags = dwFlags;
    }
    PRINTDLG m_pd;
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    BOOL m_bSetup;
};

class CPrintInfo {
public:
    CPrintInfo() : m_pPD(&m_dialog) {}
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD;
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;
    // Where the output went (the PDF file when printing to PDF).
    CString m_strOutputFile;

    void SetMinPage(UINT n) { m_pPD->m_pd.nMinPage = static_cast<WORD>(n); }
    void SetMaxPage(UINT n) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(n); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

private:
    CPrintDialog m_dialog;
};
