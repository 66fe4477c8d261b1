#pragma once
// CTvkTooltipWnd: a small notice window that stands on the screen until it
// is clicked (its callback runs and it closes) or another one replaces it.
// The online check's answer is shown in one.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"

#include <functional>

class QWidget;

struct TvkTooltipInfo {
    CString strTitle;
    CString strText;
    CPoint ptPosition;           // top-left corner on the screen
    std::function<void()> onClick;
};

class CTvkTooltipWnd {
public:
    // Shows the record's texts; FALSE when both are empty (nothing shows).
    static BOOL Launch(const TvkTooltipInfo& info);
    static void Close();
    // The window on show, or null.
    static QWidget* Current();
};
