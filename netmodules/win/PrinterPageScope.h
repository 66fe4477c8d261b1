#pragma once
// The printer the stored setup names, open while a scheme is drawn for it:
// its page sizes the sheet. Nothing is printed; a PDF target is left as it
// was when the scope ends.

#include "platform/mfc/win/CDC.h"
#include "scheme/model/SgSchemeDrawParams.h"

class CWinApp;
class QPrinter;

class PrinterPageScope {
public:
    // Reads the standard printer's setup, opens the application's printer
    // on it, then the configuration's setup again, as the drawing's callers do.
    PrinterPageScope();
    ~PrinterPageScope();
    PrinterPageScope(const PrinterPageScope&) = delete;
    PrinterPageScope& operator=(const PrinterPageScope&) = delete;

    bool IsOpen() const { return m_open; }
    // The page as the drawing reads it; without a printer it stays unset
    // and the sheet takes its own size.
    void FillPage(SG::tSchemeDrawParams& params);
    // The application's printer and the DC on it while the scope is open; null otherwise.
    const QPrinter* Printer() const;
    CDC& DC() { return m_dc; }

private:
    CWinApp* m_app = nullptr;
    CDC m_dc;
    bool m_open = false;
};
