#pragma once
// CPrintDialogEx: the system's print dialog (Qt's) on a printer the caller
// owns. The flags take away what the caller does not offer (selection, page
// ranges, the current page, printing to a file while a printer exists);
// OnInitPrintDialog lets a derived dialog change the dialog before it shows.
// The dialog sets up the printer; it never prints itself.

#include "platform/mfc/win/CPrintInfo.h"
#include "platform/mfc/win/WinDef.h"

class CWnd;
class QDialog;
class QPrinter;

constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x40000, PD_HIDEPRINTTOFILE = 0x100000, PD_NOCURRENTPAGE = 0x800000;
// The action the dialog ended with (m_dwResultAction).
constexpr DWORD PD_RESULT_CANCEL = 0, PD_RESULT_PRINT = 1, PD_RESULT_APPLY = 2;

class CPrintDialogEx {
public:
    explicit CPrintDialogEx(DWORD dwFlags = PD_ALLPAGES, CWnd* pParentWnd = nullptr);
    virtual ~CPrintDialogEx() = default;
    CPrintDialogEx(const CPrintDialogEx&) = delete;
    CPrintDialogEx& operator=(const CPrintDialogEx&) = delete;

    // The device the dialog sets up (not owned); without one DoModal answers IDCANCEL.
    void SetPrinter(QPrinter* printer) { m_printer = printer; }
    // IDOK when the dialog ended with another action than cancel (m_dwResultAction says which).
    virtual INT_PTR DoModal();
    DWORD m_dwFlags;
    DWORD m_dwResultAction = PD_RESULT_CANCEL;

protected:
    // Once the dialog exists, before it shows.
    virtual void OnInitPrintDialog(QDialog&) {}
    // Ends the shown dialog with that action (a derived dialog's own buttons).
    void EndWith(QDialog& dialog, DWORD action);

private:
    CWnd* m_pParent;
    QPrinter* m_printer = nullptr;
    DWORD m_pendingAction = PD_RESULT_PRINT;
};
