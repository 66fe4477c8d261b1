/*
 * Runs a modeless dialog around the control that shows the module's drawing. OnInitDialog
 * translates the texts, makes the control and restores the window position; RefreshView then loads
 * the drawing and the paper text. The two paper-fit flags and the printing flag live in the scheme
 * view, so the boxes are exchanged with its fields, and printing and redrawing run through it.
 * RefreshView and OnPrint call ActivateModuleDrawing before they touch the drawing, because the
 * working drawing may belong to another module at that moment.
 */
#include "netmodules/win/CDlgCadView.h"

#include "netmodules/CadViewTexts.h"
#include "netmodules/NetConstants.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/win/CApp.h"
#include "netmodules/win/CSchemeView.h"
#include "netmodules/win/PrinterPageScope.h"
#include "netmodules/win/SchemeToolbar.h"
#include "platform/basekit/CDirPath.h"
#include "platform/basekit/DiskPath.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CWinThread.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivDeviceConfig.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/storeymgr/win/tvkGsCtrl.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>

namespace NetModules {
namespace {

// Gives null while there is no application object, so the constructor can pass the result on
// unchecked.
HINSTANCE ModuleResources()
{
    const CApp* app = TheApp();
    return app ? app->m_hInstance : nullptr;
}

// Hides the last drawing's page-break lines while the drawing prints and
// shows them again on every way out.
class PageBreaksHidden {
public:
    // The module pointer is fetched once and kept, so the destructor shows the lines again through
    // the same object that hid them.
    PageBreaksHidden() : m_ui(CJozUiModule::GetImplPtr())
    {
        if (m_ui) m_ui->EraseStrangLines(&SchemeDocument(), TRUE);
    }
    ~PageBreaksHidden()
    {
        if (m_ui) m_ui->EraseStrangLines(&SchemeDocument(), FALSE);
    }
    // A copy would show the lines again when it is destroyed, perhaps while printing still runs.
    PageBreaksHidden(const PageBreaksHidden&) = delete;
    PageBreaksHidden& operator=(const PageBreaksHidden&) = delete;

private:
    // Not owned. When it is null, both calls are skipped and printing goes on.
    CJozUiModule* m_ui;
};

} // namespace

BEGIN_MESSAGE_MAP(CDlgCadView, CModelessDialog)
    ON_WM_DESTROY()
    ON_COMMAND(IDC_PRINT, OnPrint)
    ON_COMMAND(IDC_PRINTER_SETUP, OnPrinterSetup)
    ON_COMMAND(IDC_SAVE, OnSaveDrawing)
    ON_COMMAND(IDC_FULL_WIDTH, OnPaperFit)
    ON_COMMAND(IDC_FULL_HEIGHT, OnPaperFit)
END_MESSAGE_MAP()

CDlgCadView::CDlgCadView(CSchemeView* view)
    : CModelessDialog(IDD, view, ModuleResources()), m_pSchemeView(view)
{
    EnableResizing(TRUE);
}

// Defined here because the header only forward-declares tvkGsCtrl, and the unique_ptr needs the
// full type to delete it.
CDlgCadView::~CDlgCadView() = default;

// Each rectangle is left, top, right, bottom, so the print button at (4, 4, 58, 18) is 54 units
// wide and 14 high. The German texts are also what OnInitDialog hands to NetTr, so a changed text
// here needs its translation changed too.
CDialogTemplate CDlgCadView::Template()
{
    // One row of commands above the view, the paper text below it.
    CDialogTemplate t("Schema", CRect(0, 0, 440, 262),
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT);
    t.Add(CtlKind::PushButton, IDC_PRINT, CRect(4, 4, 58, 18), "&Drucken...");
    t.Add(CtlKind::PushButton, IDC_PRINTER_SETUP, CRect(62, 4, 146, 18), "Druckereinrichtung...");
    t.Add(CtlKind::PushButton, IDC_SAVE, CRect(150, 4, 204, 18), "Speichern...");
    t.Add(CtlKind::CheckBox, IDC_FULL_WIDTH, CRect(212, 6, 322, 16), "ganze Breite des Papiers nutzen");
    t.Add(CtlKind::CheckBox, IDC_FULL_HEIGHT, CRect(326, 6, 436, 16), "ganze Höhe des Papiers nutzen");
    // An empty static that marks the place of the drawing; OnInitDialog passes its id to
    // tvkGsCtrl::createInstance.
    t.Add(CtlKind::Static, IDC_VIEW, CRect(4, 22, 436, 244), "");
    t.Add(CtlKind::Static, IDC_PAPER_INFO, CRect(4, 248, 436, 258), "");
    return t;
}

BOOL CDlgCadView::OnInitDialog()
{
    CModelessDialog::OnInitDialog();
    // The texts in the module's language.
    CString text;
    GetWindowText(text);
    SetWindowText(NetTr(text));
    // Visits the direct children only. The statics for the view and the paper text are empty in
    // the template and are left out of the translation.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        child->GetWindowText(text);
        if (!text.IsEmpty()) child->SetWindowText(NetTr(text));
    }
    SetAligning(IDC_VIEW, 16);
    SetAligning(IDC_PAPER_INFO, 7);
    // Has to follow the translation and precede the gap check below, which measures the adjusted
    // widths.
    AdjustControlWidths({IDC_FULL_WIDTH, IDC_FULL_HEIGHT});
    // The second box keeps its distance from the first, however wide the texts made them.
    CWnd* first = GetDlgItem(IDC_FULL_WIDTH);
    CWnd* second = GetDlgItem(IDC_FULL_HEIGHT);
    if (first && second) {
        CRect a, b;
        first->GetWindowRect(&a);
        second->GetWindowRect(&b);
        ScreenToClient(&a);
        ScreenToClient(&b);
        const int gap = 12;
        // If the first box ends at 330 and the second, 110 wide, starts at 326, the second moves
        // to 342 and ends at 452. A box that already starts 12 or more to the right stays where it
        // is.
        if (b.left < a.right + gap) second->MoveWindow(CRect(a.right + gap, b.top, a.right + gap + b.Width(), b.bottom));
    }
    if (const CImageList* images = SchemeToolbarImages())
        if (HICON icon = images->ExtractIcon(0)) SetIcon(icon, FALSE);
    // The result may be null. Each later use checks for that, so the dialog opens without a
    // drawing.
    m_pViewCtrl.reset(tvkGsCtrl::createInstance(IDC_VIEW, this));
    const CApp* app = TheApp();
    const CString key = app ? app->RegistryKey() : CString();
    SetRegistryPath(CDirPath::Normalized(key + CString("..\\WindowPlacement")), CString("DlgCadView_WndPos"));
    CRect main;
    if (CWnd* frame = AfxGetMainWnd()) frame->GetWindowRect(&main);
    // A main window of 1200 by 800 gives 1180 by 770; a width or height that is not positive is
    // passed as -1.
    RestorePosition(FALSE, main.Width() > 0 ? main.Width() - 20 : -1, main.Height() > 0 ? main.Height() - 30 : -1);
    if (m_pViewCtrl) {
        m_pViewCtrl->disableViewOptions(-1, 3, false);
        m_pViewCtrl->setViewpoint(-1, 0, false);
        m_pViewCtrl->setViewStyle(-1, 5, false);
    }
    RefreshView();
    return TRUE;
}

// UpdateData(TRUE) writes the boxes straight into the scheme view's fields and UpdateData(FALSE)
// reads them from there; the dialog keeps no copy.
void CDlgCadView::DoDataExchange(CDataExchange* pDX)
{
    CModelessDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PAPER_INFO, m_strPaperInfo);
    if (!m_pSchemeView) return;
    DDX_Check(pDX, IDC_FULL_WIDTH, m_pSchemeView->m_nFullPaperX);
    DDX_Check(pDX, IDC_FULL_HEIGHT, m_pSchemeView->m_nFullPaperY);
}

void CDlgCadView::OnDestroy()
{
    // The controls still exist while WM_DESTROY is handled, so the boxes can be read here for the
    // last time.
    UpdateData(TRUE);
    CModelessDialog::OnDestroy();
}

void CDlgCadView::RefreshView()
{
    // Without the control the paper text is not updated either.
    if (!m_pViewCtrl) return;
    CWaitCursor wait;
    // The control reads the working drawing: make it this module's.
    ActivateModuleDrawing();
    m_pViewCtrl->updateViews();
    m_pViewCtrl->Invalidate();
    UpdatePaperInfo();
}

void CDlgCadView::UpdatePaperInfo()
{
    // The printer pointer and the DC below come from this scope, so it has to outlive both.
    PrinterPageScope scope;
    if (const QPrinter* printer = scope.Printer()) {
        const QPageLayout layout = printer->pageLayout();
        // PDF output passes an empty printer name, and a custom page size below an empty form
        // name.
        const CString name = printer->outputFormat() == QPrinter::PdfFormat ? CString() : CString(printer->printerName());
        const int orientation = layout.orientation() == QPageLayout::Portrait ? 1 : 2;
        const QPageSize size = layout.pageSize();
        const CString form = size.id() == QPageSize::Custom ? CString() : CString(size.key());
        // HORZRES and VERTRES are in pixels, the LOGPIXELS values in pixels per inch: 4800 pixels
        // at 600 per inch are 8 inches.
        CDC& dc = scope.DC();
        m_strPaperInfo = FormatPaperInfo(name, orientation, form, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES),
                                         dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    }
    // This also sets the boxes from the scheme view. A handler must therefore call
    // UpdateData(TRUE) before it leads here, or a fresh click is lost. Without a printer the
    // previous paper text stays.
    UpdateData(FALSE);
}

void CDlgCadView::OnPrint()
{
    UpdateData(TRUE);
    if (!m_pSchemeView) return;
    // The drawing printed is this module's, whichever view showed last.
    ActivateModuleDrawing();
    {
        // The inner block ends this object's life before RefreshView, so the refreshed view has
        // its page breaks back.
        PageBreaksHidden hidden;
        kivReadDeviceConfig(FALSE);
        // While this is 1, the scheme view's print overrides draw the poster; at 0 they pass each
        // call to the base class. It has to span the whole of OnFilePrint.
        m_pSchemeView->m_nPrinting = 1;
        m_pSchemeView->OnFilePrint();
        m_pSchemeView->m_nPrinting = 0;
        kivReadDeviceConfig(TRUE);
    }
    RefreshView();
}

void CDlgCadView::OnPrinterSetup()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !m_pSchemeView) return;
    // The main window runs the setup, and only a non-zero answer leads to a redraw.
    if (main->SendMessage(WM_KIV_PRINTER_SETUP, 0, 0)) m_pSchemeView->RedrawAndShowCadView();
}

void CDlgCadView::OnSaveDrawing()
{
    if (!m_pSchemeView) return;
    // Sent before the file dialog opens, so it goes out even if the user then cancels.
    if (CWnd* generator = m_pSchemeView->GetGenerator()) generator->SendMessage(SgMessages::WM_SG_SAVE_SCHEME, 1, 0);
    const CProjekt* prj = kivPrj();
    const CString proposed = ProposedDrawingName(prj ? prj->getWorkingPath() : CString(),
                                                 prj ? prj->GetTitle() : CString(), CurrentNet().drawingSuffix);
    const CString filter = NetTr("Zeichnungsdateien|*.dwg;*.dwt|");
    const CString caption = NetTr("Zeichnung speichern");
    // The file written is the drawing's DXF file: the question below asks about that one.
    CFileDialog dialog(FALSE, u"dwg", proposed.GetString(), OFN_HIDEREADONLY | OFN_ENABLESIZING, filter.GetString(),
                       this);
    // The dialog structure holds only a pointer, so caption has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = caption.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // The converted path serves only the check and the file name in the question; saveDbToDwg
    // receives the path as chosen.
    const QFileInfo disk(ToDiskPath(path).ToQString());
    if (disk.exists()) {
        const CString question(
            QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie sie ersetzen?").arg(disk.fileName()));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) return;
    }
    CWaitCursor wait;
    if (!HostbridgeInterface::saveDbToDwg(ModuleKey(), path))
        AfxMessageBox(NetTr("Ein Fehler ist aufgetreten!"), MB_OK | MB_ICONERROR);
}

void CDlgCadView::OnPaperFit()
{
    // Both boxes lead here. Their state has to reach the scheme view before it redraws.
    UpdateData(TRUE);
    if (m_pSchemeView) m_pSchemeView->RedrawAndShowCadView();
}

} // namespace NetModules
