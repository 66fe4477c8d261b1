/*
 * Shows Qt's print dialog on the caller's printer and turns its outcome into a result code and an
 * action. DoModal derives the dialog's options from the flags and passes the dialog to
 * OnInitPrintDialog. It then either runs the dialog or, while a UI script is active, records what
 * it would show and takes the answer from the script. In the shown dialog an action waits in
 * m_pendingAction and reaches m_dwResultAction only once the dialog was accepted.
 */
#include "platform/mfc/win/CPrintDialogEx.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

CPrintDialogEx::CPrintDialogEx(DWORD dwFlags, CWnd* pParentWnd) : m_dwFlags(dwFlags), m_pParent(pParentWnd) {}

INT_PTR CPrintDialogEx::DoModal()
{
    // Reset first, so that the early return and a rejected dialog both leave cancel here, even
    // after an earlier run that printed.
    m_dwResultAction = PD_RESULT_CANCEL;
    if (!m_printer) return IDCANCEL;
    AfxEnsureQtApplication();
    QWidget* parent = m_pParent ? m_pParent->GetQWidget() : nullptr;
    QPrintDialog dialog(m_printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(m_dwFlags & PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(m_dwFlags & PD_NOPAGENUMS));
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, !(m_dwFlags & PD_NOCURRENTPAGE));
    // Without an installed printer the PDF file is the only device; it stays.
    const bool hasPrinter = !QPrinterInfo::availablePrinters().isEmpty();
    // The option goes away only when the flag is set and a printer exists: with the flag but no
    // printer this is false || true, so it stays.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(m_dwFlags & PD_HIDEPRINTTOFILE) || !hasPrinter);
    // A plain accept that does not come through EndWith counts as printing; an earlier run may
    // have left another action here.
    m_pendingAction = PD_RESULT_PRINT;
    OnInitPrintDialog(dialog);
    CUiScript& script = CUiScript::Instance();
    if (script.IsActive()) {
        // What the user would see, and the scripted action; the printer is left as it was.
        CUiScript::ShownPrintDialog shown;
        shown.title = CString(dialog.windowTitle());
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
            if (box->window() != &dialog) continue; // the printer properties' own dialog
            for (QAbstractButton* b : box->buttons())
                if (!b->isHidden()) shown.buttons.push_back(CString(b->text()));
            if (QPushButton* print = box->button(QDialogButtonBox::Ok)) shown.printButton = !print->isHidden();
        }
        const auto* copies = dialog.findChild<QSpinBox*>("copies");
        // A dialog without a spin box named "copies" is recorded as editable.
        shown.copiesEditable = !copies || !copies->isReadOnly();
        shown.pageRanges = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
        shown.selection = dialog.testOption(QAbstractPrintDialog::PrintSelection);
        shown.currentPage = dialog.testOption(QAbstractPrintDialog::PrintCurrentPage);
        shown.printToFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
        if (m_printer->outputFormat() == QPrinter::NativeFormat) shown.printerName = CString(m_printer->printerName());
        shown.paper = CString(QPageSize::key(m_printer->pageLayout().pageSize().id()));
        shown.landscape = m_printer->pageLayout().orientation() == QPageLayout::Landscape;
        unsigned long action = PD_RESULT_CANCEL;
        CString pdfFile;
        shown.scripted = script.TakePrintAnswer(action, pdfFile);
        shown.answer = action;
        script.Record(shown);
        m_dwResultAction = action;
        // The script's action is already the result here; exec never runs on this path and
        // m_pendingAction is not read.
        if (action == PD_RESULT_CANCEL) return IDCANCEL;
        // The PDF target as the dialog sets it: the same page, into that file.
        if (!pdfFile.IsEmpty() && shown.printToFile) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setOutputFileName(pdfFile.ToQString());
        }
        return IDOK;
    }
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    m_dwResultAction = m_pendingAction;
    return IDOK;
}

void CPrintDialogEx::EndWith(QDialog& dialog, DWORD action)
{
    // Rejecting makes exec return something other than Accepted, so DoModal leaves the cancel it
    // set at its start.
    if (action == PD_RESULT_CANCEL) {
        dialog.reject();
        return;
    }
    m_pendingAction = action;
    dialog.accept();
}
