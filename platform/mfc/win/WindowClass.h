#pragma once
// Window classes: what kind of Qt widget a window of a class name is, and
// the class's own message handling (the part of DefWindowProc that a
// "BUTTON" or "EDIT" does in Win32). Controls register theirs once; a null
// or unknown name gives the plain window that its owner paints.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinDef.h"

#include <QRect>

#include <functional>

class QWidget;
class CWnd;
class WndRecord;

struct WndClassInfo {
    CString name;
    // Makes the widget for a new window (parent: the parent's widget or null).
    std::function<QWidget*(const CREATESTRUCT& cs, QWidget* parent)> create;
    // Connects the widget's signals to notifications of the parent (may be empty).
    std::function<void(WndRecord& rec)> connect;
    // Class messages (BM_*, EM_*, WM_SETTEXT ...): sets handled when it answered.
    std::function<LRESULT(WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled)> proc;
    // True for classes whose client area is the window's backing image
    // (plain windows, dialogs): WM_PAINT paints it and the widget shows it.
    bool paintsBacking = false;
    // System colour index used by the default WM_ERASEBKGND.
    int backgroundColor = 5; // COLOR_WINDOW
    // WM_COMMAND codes sent to the parent when the control gains or loses
    // the focus (EN_SETFOCUS, EN_KILLFOCUS ...); kNoNotify for none.
    static constexpr UINT kNoNotify = 0xFFFFFFFF;
    UINT setFocusNotify = kNoNotify;
    UINT killFocusNotify = kNoNotify;
    // Dialog class: WM_CLOSE becomes IDCANCEL instead of destroying the window.
    bool isDialog = false;
    // Adjusts a requested geometry (a combo box's height covers its list in
    // Win32; here the widget keeps its own height). May be empty.
    std::function<QRect(QWidget* widget, const QRect& requested)> fitGeometry;
};

// Adds or replaces a class; the name is compared without case.
void AfxRegisterWindowClass(const WndClassInfo& info);
const WndClassInfo* AfxFindWindowClass(LPCTSTR name);
// Registers a plain window class under a unique name, as MFC does.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// Class names of the built-in classes.
inline constexpr const char16_t* WC_DIALOG = u"#32770";
inline constexpr const char16_t* WC_BUTTON = u"BUTTON";
inline constexpr const char16_t* WC_EDIT = u"EDIT";
inline constexpr const char16_t* WC_STATIC = u"STATIC";
inline constexpr const char16_t* WC_COMBOBOX = u"COMBOBOX";
inline constexpr const char16_t* WC_LISTBOX = u"LISTBOX";
inline constexpr const char16_t* WC_SCROLLBAR = u"SCROLLBAR";
inline constexpr const char16_t* WC_LISTVIEW = u"SysListView32";
inline constexpr const char16_t* WC_TREEVIEW = u"SysTreeView32";
inline constexpr const char16_t* WC_TABCONTROL = u"SysTabControl32";
inline constexpr const char16_t* UPDOWN_CLASS = u"msctls_updown32";
inline constexpr const char16_t* PROGRESS_CLASS = u"msctls_progress32";
inline constexpr const char16_t* TRACKBAR_CLASS = u"msctls_trackbar32";
inline constexpr const char16_t* DATETIMEPICK_CLASS = u"SysDateTimePick32";
inline constexpr const char16_t* WC_HTMLTEXT = u"HvacHtmlText";
