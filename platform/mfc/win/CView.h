#pragma once
// CView: a window that shows a document. Commands go to the view first and
// then to its document. Views live on the heap and delete themselves when
// their window is destroyed. A view that prints maps ID_FILE_PRINT to
// OnFilePrint in its own message map (a view that does not leaves the print
// command disabled); printing runs OnPreparePrinting, OnBeginPrinting, per
// page OnPrepareDC and OnPrint (which draws with OnDraw), and OnEndPrinting.

#include "platform/mfc/win/CCreateContext.h"
#include "platform/mfc/win/CPrintInfo.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/DynamicCreation.h"

#include <memory>

class CDocument;
class QPrinter;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CDocument* m_pDocument = nullptr;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    virtual void OnDraw(CDC* pDC);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Shows the print dialog on a copy of the application's printer; FALSE
    // when cancelled. The run prints to the device the dialog ends with (a
    // PDF file when the user picked its PDF target).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Prints the whole run at once (the framework's print command).
    void OnFilePrint();

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<QPrinter> m_printer;
    CString m_pdfTarget;
};
