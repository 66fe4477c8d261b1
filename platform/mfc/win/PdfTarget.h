#pragma once
// Printing to a PDF file: the user names the file (the print dialog's PDF
// target, or a German save dialog where no dialog is shown), the pages are
// written beside it and put in place only when the run succeeded, so a
// failed run keeps the old file.

#include "platform/mfc/CString.h"

#include <memory>

class CWnd;
class QPrinter;

// The file the user names, or empty when cancelled.
CString AfxChoosePdfTarget(const CString& proposedName, CWnd* parent);
// A PDF printer of A4 pages writing beside `target`.
std::unique_ptr<QPrinter> AfxCreatePdfPrinter(const CString& target);
// A printer that writes a file (the print dialog's PDF target) writes
// beside it from now on; answers that file, empty for a printer device.
CString AfxBeginPdfTarget(QPrinter& printer);
// After the printer is closed: puts the file in place when `ok`, else
// removes it. FALSE (the user was told when `ok`) when it is not in place.
bool AfxFinishPdfTarget(const CString& target, bool ok);
