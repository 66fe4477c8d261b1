#pragma once
// CPrintDialogExt: the print dialog turned into the printer setup: titled
// "Druckereinrichtung", without its print button, confirmed with
// "Übernehmen", the number of copies shown but not edited.

#include "platform/mfc/win/CPrintDialogEx.h"

class CPrintDialogExt : public CPrintDialogEx {
public:
    // The flags of the setup: no selection, no page numbers, no current page, no file.
    static constexpr DWORD SetupFlags = 0x94000C;
    using CPrintDialogEx::CPrintDialogEx;

protected:
    void OnInitPrintDialog(QDialog& dialog) override;
};
