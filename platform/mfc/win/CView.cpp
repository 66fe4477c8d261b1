/*
 * Ties a view to its document and frame, paints it and prints it. OnCreate joins the document
 * named in the create context and the destructor leaves it. Screen and printer share the drawing
 * path: OnPrepareDC sets up the device context, then OnDraw draws, by way of OnPrint on paper.
 * OnFilePrint drives a print run and relies on OnPreparePrinting to have filled m_printer.
 */
#include "platform/mfc/win/CView.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CPrintDialogEx.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/PdfTarget.h"
#include "platform/mfc/win/PrinterCopy.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/mfc/win/WaitCursor.h"

#include <QFileInfo>
#include <QPrinter>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    // Otherwise the document would keep a pointer to a deleted view.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, CCreateContext* pContext)
{
    return CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

void CView::PostNcDestroy()
{
    // A view deletes itself once its window is gone, so it must come from new and must not be
    // touched after that.
    delete this;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    auto* context = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must not go on holding a view whose window is being destroyed.
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
    Default();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd*, UINT, UINT)
{
    if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
    return MA_ACTIVATE;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnDraw(CDC*) {}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

// An override that finds the end of its data by itself must set m_bContinuePrinting after calling
// this, which may overwrite it.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    // A run whose length is not known prints one page.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // Drops what an earlier run left, so that a cancelled dialog leaves m_printer null.
    m_printer.reset();
    m_pdfTarget.Empty();
    AfxEnsureQtApplication();
    // The run works on a printer of its own, starting from the application's setup.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (CWinApp* app = AfxGetApp()) AfxCopyPrinterSetup(app->AppPrinter(), *printer);
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (title.IsEmpty()) title = CString("Ausdruck");
    // The dialog proposes "<title>.pdf" for its PDF target.
    printer->setDocName(QFileInfo(title.ToQString()).completeBaseName());
    // A run goes over all its pages; the dialog offers the device, its PDF target and the copies.
    CPrintDialogEx dialog(pInfo->m_pPD->m_pd.Flags | PD_NOSELECTION | PD_NOPAGENUMS | PD_NOCURRENTPAGE, this);
    dialog.SetPrinter(printer.get());
    if (dialog.DoModal() != IDOK) return FALSE;
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        AfxMessageBox(CString("Für den Ausdruck als PDF wurde keine Datei angegeben."), MB_ICONERROR);
        return FALSE;
    }
    m_pdfTarget = AfxBeginPdfTarget(*printer);
    pInfo->m_strOutputFile = m_pdfTarget;
    // Set only on success; until then the local pointer frees the printer on each early return.
    m_printer = std::move(printer);
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    // An override may return TRUE without calling DoPreparePrinting, so the printer is tested too.
    if (!OnPreparePrinting(&info) || !m_printer) return;
    CWaitCursor wait;
    CDC dc;
    dc.AttachDevice(m_printer.get(), true);
    OnBeginPrinting(&dc, &info);
    bool ok = dc.StartDoc(m_pDocument ? m_pDocument->GetTitle().GetString() : u"") > 0;
    // Read after OnBeginPrinting, where a view can still set its page count. A maximum of 3 with a
    // "to" page of 0xFFFF ends at 3.
    const UINT from = std::max(info.GetMinPage(), info.GetFromPage());
    const UINT to = std::min(info.GetMaxPage(), info.GetToPage());
    for (UINT page = from; ok && page <= to; ++page) {
        info.m_nCurPage = page;
        OnPrepareDC(&dc, &info);
        // OnPrepareDC decides whether this page exists; leaving before StartPage avoids a blank
        // sheet.
        if (!info.m_bContinuePrinting) break;
        if (dc.StartPage() < 0) {
            ok = false;
            break;
        }
        // Set afresh for each page, since OnPrint may change it.
        info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, &info);
        dc.EndPage();
    }
    // EndDoc stands first so that it runs even after a failure, while ok keeps the earlier result.
    ok = dc.EndDoc() > 0 && ok;
    OnEndPrinting(&dc, &info);
    m_printer.reset(); // closes the output
    // Empty when the run did not go to a PDF file, so there is nothing to finish.
    if (m_pdfTarget.IsEmpty()) return;
    AfxFinishPdfTarget(m_pdfTarget, ok);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers come first; the document gets only what they leave.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
