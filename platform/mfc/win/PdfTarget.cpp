/*
 * Writes PDFs under a temporary name so that an unfinished print does not replace an existing
 * file. A target comes from the dialog or from a printer already set up, the printer is pointed at
 * the ".part" name, and AfxFinishPdfTarget renames or removes that file. Painting must have ended
 * before that last step.
 */
#include "platform/mfc/win/PdfTarget.h"

#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/MessageBox.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>

#include <cstdio>

namespace {
QString partPath(const CString& target) { return target.ToQString() + QStringLiteral(".part"); }
} // namespace

CString AfxChoosePdfTarget(const CString& proposedName, CWnd* parent)
{
    CFileDialog dlg(FALSE, u"pdf", proposedName.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    u"PDF-Dateien (*.pdf)|*.pdf||", parent);
    dlg.m_ofn.lpstrTitle = u"Als PDF drucken";
    if (dlg.DoModal() != IDOK) return CString();
    return dlg.GetPathName();
}

std::unique_ptr<QPrinter> AfxCreatePdfPrinter(const CString& target)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set explicitly, because a name such as "Plan.pdf.part" does not let Qt infer PDF from the
    // suffix.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(partPath(target));
    return printer;
}

CString AfxBeginPdfTarget(QPrinter& printer)
{
    // No output file means the printer is not printing to a file, so nothing is redirected and the
    // target is empty.
    if (printer.outputFileName().isEmpty()) return CString();
    const CString target(printer.outputFileName());
    printer.setOutputFileName(partPath(target));
    return target;
}

bool AfxFinishPdfTarget(const CString& target, bool ok)
{
    const QString part = partPath(target);
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses to.
    if (ok && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target.ToQString()).constData()) == 0)
        return true;
    QFile::remove(part);
    // Only a failed rename is reported here; with ok false the part file goes silently.
    if (ok) {
        CString message("Die Datei %1 konnte nicht geschrieben werden.");
        message.Replace(CString("%1"), target);
        AfxMessageBox(message, MB_ICONERROR);
    }
    return false;
}
