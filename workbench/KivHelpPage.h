#pragma once
// WM_KIV_GET_HELP_PAGE: sent to the active view when its help page is
// wanted; lParam points to the record below. A view that knows its page
// writes it and its resource module and answers 1.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"

inline constexpr UINT WM_KIV_GET_HELP_PAGE = 0x597;

struct KivHelpPageRecord {
    CString page;             // "hvacdesk.chm::html/view_projekt.htm"
    void* reserved = nullptr; // left as it is
    HINSTANCE module = nullptr;
};
