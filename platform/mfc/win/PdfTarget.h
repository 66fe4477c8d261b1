#pragma once
// Printing to a PDF file when there is no printer: the user names the file
// (a German save dialog), the pages are written beside it and put in place
// only when the run succeeded, so a failed run keeps the old file.

#include "platform/mfc/CString.h"

#include <memory>

class CWnd;
class QPrinter;

// The file the user names, or empty when cancelled.
CString AfxChoosePdfTarget(const CString& proposedName, CWnd* parent);
// A PDF printer of A4 pages writing beside `target`.
std::unique_ptr<QPrinter> AfxCreatePdfPrinter(const CString& target);
// After the printer is closed: puts the file in place when `ok`, else
// removes it. FALSE (the user was told when `ok`) when it is not in place.
bool AfxFinishPdfTarget(const CString& target, bool ok);
