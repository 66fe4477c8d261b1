/*
 * Turns handler declarations into rows of plain data that a dispatcher can search without knowing
 * the handler's class. A class puts DECLARE_MESSAGE_MAP in its body and, in one source file,
 * BEGIN_MESSAGE_MAP, the ON_ rows and END_MESSAGE_MAP in that order, because BEGIN opens a
 * function and an array that END closes. To dispatch, the message is packed into an AFX_MSGCALL
 * and passed to the row's thunk, which unpacks it into the handler's typed parameters. Rows bring
 * their own trailing comma, so none is written between them.
 */
#pragma once
// Message maps: each window or command-target class keeps a static table of
// entries (message, code, id range, handler) chained to its base class's
// table. The BEGIN_MESSAGE_MAP/ON_*/END_MESSAGE_MAP macros expand to that
// table; every handler is reached through a small typed thunk, so no member
// pointer is ever cast to another signature.

#include "platform/mfc/win/WinDef.h"
#include "platform/mfc/win/WinMessages.h"

class CCmdTarget;

// Everything a handler thunk needs from the message being dispatched.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;          // commands and notifications: the control or command id
    // Untyped because the row decides its meaning: update thunks cast it to CCmdUI*, notify thunks
    // to NMHDR*. The caller must fill it to match the row it picked.
    void* pExtra = nullptr; // CCmdUI* for updates, NMHDR* for notifications
    LRESULT* pResult = nullptr; // WM_NOTIFY: where the handler puts its answer
};

using AFX_PMSG = LRESULT (*)(CCmdTarget* target, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    // As 0 marks the end, WM_NULL, whose value is 0, cannot have a row.
    UINT nMessage;            // WM_*, WM_COMMAND, WM_NOTIFY; 0 ends the table
    UINT nCode;               // control notification or WM_NOTIFY code
    // Both ends belong to the range. Single-id macros store the same id twice;
    // ON_COMMAND_RANGE(100, 109, f) covers ten ids.
    UINT nID;                 // first id of the range (0 for window messages)
    UINT nLastID;             // last id of the range
    // A pointer, not a value, because RegisterWindowMessage hands out the id only at run time.
    // Null in the other kinds of row.
    const UINT* pRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the id
    // The thunks are lambdas without captures, which convert to this plain function pointer, so
    // tables of all classes share one type.
    AFX_PMSG pfn;
    // Last and defaulted, so ordinary rows list six values and only the _EX rows add a seventh.
    bool bResultDecides = false; // _EX handlers: a zero answer lets routing go on
};

struct AFX_MSGMAP {
    // A function instead of the base table's address: each table is a local static of its
    // function, so the link holds whatever order source files are initialised in.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when a caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    AFX_PMSG pmf = nullptr;
};

// The WM_NOTIFY payload routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

// Leaves the access level at protected, so members declared after it in the class are protected
// unless a new specifier follows.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

// ThisClass is the type the thunks cast to, and TheBaseClass lets END_MESSAGE_MAP do without
// arguments. The virtual GetMessageMap starts a search at the object's most derived table, while
// the static function serves the chain.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                         \
    {                                                                       \
        using ThisClass = theClass;                                         \
        using TheBaseClass = baseClass;                                     \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the row of zeros that stops a search, then links the table to the base class's function.
// The base class must therefore have a GetThisMessageMap this class can reach.
#define END_MESSAGE_MAP()                                                   \
            {0, 0, 0, 0, nullptr, nullptr}};                                \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                 \
    }

// Thunk bodies: `self` is the target as the declaring class, `c` the call.
#define AFX_THUNK(body) \
    [](CCmdTarget* t, const AFX_MSGCALL& c) -> LRESULT { [[maybe_unused]] auto* self = static_cast<ThisClass*>(t); (void)c; body }

// --- commands and notifications ------------------------------------------------------
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, AFX_THUNK(self->memberFxn(); return 0;)},
// The handler gets the id and its return value is passed on: nonzero means handled, zero lets
// routing go on to further handlers.
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, AFX_THUNK(return self->memberFxn(c.nID);), true},
// One handler serves the whole range and learns from c.nID which command was chosen.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, AFX_THUNK(self->memberFxn(c.nID); return 0;)},
// Shares WM_COMMAND with the command rows; only the code tells an update request from the command
// itself, so one id can have a row of each kind.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     AFX_THUNK(self->memberFxn(static_cast<CCmdUI*>(c.pExtra)); return 0;)},
// The id is not passed separately here; the handler has only the CCmdUI to tell the items of the
// range apart.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     AFX_THUNK(self->memberFxn(static_cast<CCmdUI*>(c.pExtra)); return 0;)},
// For notifications of child controls. The handler takes no arguments, so it fits one control; use
// the range form to learn the id.
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, AFX_THUNK(self->memberFxn(); return 0;)},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     AFX_THUNK(self->memberFxn(c.nID); return 0;)},
// The code is cut to 16 bits. NM_CLICK, which is 0U-2U or 0xFFFFFFFE, is stored as 0xFFFE, so it
// matches only a code narrowed the same way. The handler returns nothing and writes its answer
// through c.pResult.
#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     AFX_THUNK(self->memberFxn(static_cast<NMHDR*>(c.pExtra), c.pResult); return 0;)},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     AFX_THUNK(self->memberFxn(c.nID, static_cast<NMHDR*>(c.pExtra), c.pResult); return 0;)},
// Here the return value says whether routing stops, separately from the answer written through
// c.pResult.
#define ON_NOTIFY_EX(code, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     AFX_THUNK(return self->memberFxn(c.nID, static_cast<NMHDR*>(c.pExtra), c.pResult);), true},
// The range form takes the same handler signature as ON_NOTIFY_EX, since that one gets the id too.
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
     AFX_THUNK(return self->memberFxn(c.nID, static_cast<NMHDR*>(c.pExtra), c.pResult);), true},
// The shorthands from here to ON_STN_CLICKED fix only the notification code; the handler takes no
// arguments, as with ON_CONTROL.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// --- window messages ---------------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, nullptr, AFX_THUNK(return self->memberFxn(c.wParam, c.lParam);)},
// `idVariable` is a UINT holding a RegisterWindowMessage id; it is read at dispatch time.
#define ON_REGISTERED_MESSAGE(idVariable, memberFxn) \
    {WM_REGISTERED_FIRST, 0, 0, 0, &(idVariable), AFX_THUNK(return self->memberFxn(c.wParam, c.lParam);)},

// Base of the ON_WM_ rows: code and ids stay 0, as window messages have none. A body may contain
// commas only inside parentheses, because the preprocessor splits macro arguments at bare ones.
#define AFX_ON_WM(msg, body) {msg, 0, 0, 0, nullptr, AFX_THUNK(body)},
// The handler's result is returned because it matters: in Win32, -1 from WM_CREATE stops the
// window's creation.
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam));)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, self->OnPaint(); return 0;)
// Returns the handler's answer, by which Win32 learns whether the background has been erased.
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, return self->OnEraseBkgnd(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)));)
// Width and height are packed in one lParam, low word first: 0x00C80140 gives 320 by 200.
#define ON_WM_SIZE() \
    AFX_ON_WM(WM_SIZE, self->OnSize(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)), static_cast<short>(HIWORD(c.lParam))); return 0;)
// The casts to short keep the sign, since positions can be negative: a low word of 0xFFF6 becomes
// -10, not 65526.
#define ON_WM_MOVE() \
    AFX_ON_WM(WM_MOVE, self->OnMove(static_cast<short>(LOWORD(c.lParam)), static_cast<short>(HIWORD(c.lParam))); return 0;)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)); return 0;)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, self->OnEnable(static_cast<BOOL>(c.wParam)); return 0;)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(c.wParam)); return 0;)
// The wParam names the other window: the one losing focus here, the one gaining it in
// ON_WM_KILLFOCUS.
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); return 0;)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); return 0;)
// Shared by the button and move rows: the wParam holds the key flags, and CPoint unpacks the
// position from the lParam. It ends in return 0, so these handlers return nothing.
#define AFX_MOUSE_BODY(fn) self->fn(static_cast<UINT>(c.wParam), CPoint(c.lParam)); return 0;
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AFX_MOUSE_BODY(OnMouseMove))
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AFX_MOUSE_BODY(OnLButtonDown))
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AFX_MOUSE_BODY(OnLButtonUp))
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AFX_MOUSE_BODY(OnLButtonDblClk))
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AFX_MOUSE_BODY(OnRButtonDown))
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AFX_MOUSE_BODY(OnRButtonUp))
#define ON_WM_RBUTTONDBLCLK() AFX_ON_WM(WM_RBUTTONDBLCLK, AFX_MOUSE_BODY(OnRButtonDblClk))
#define ON_WM_MBUTTONDOWN() AFX_ON_WM(WM_MBUTTONDOWN, AFX_MOUSE_BODY(OnMButtonDown))
#define ON_WM_MBUTTONUP() AFX_ON_WM(WM_MBUTTONUP, AFX_MOUSE_BODY(OnMButtonUp))
// The high word is the signed rotation: 0xFF88 becomes -120, one notch towards the user. Unlike
// the button rows, it returns the handler's answer.
#define ON_WM_MOUSEWHEEL() \
    AFX_ON_WM(WM_MOUSEWHEEL, return self->OnMouseWheel(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), CPoint(c.lParam));)
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, self->OnMouseLeave(); return 0;)
// Low word is the hit-test code, high word the mouse message; the answer decides about activation,
// so it is returned.
#define ON_WM_MOUSEACTIVATE() \
    AFX_ON_WM(WM_MOUSEACTIVATE, return self->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam));)
#define ON_WM_SETCURSOR() \
    AFX_ON_WM(WM_SETCURSOR, return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam));)
// The lParam splits into the repeat count in the low word and the key flags in the high word.
#define AFX_KEY_BODY(fn) self->fn(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); return 0;
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AFX_KEY_BODY(OnKeyDown))
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AFX_KEY_BODY(OnKeyUp))
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AFX_KEY_BODY(OnChar))
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, AFX_KEY_BODY(OnSysKeyDown))
// The position is a signed 16-bit value, so it spans -32768 to 32767. The lParam carries the
// scroll bar's handle.
#define ON_WM_HSCROLL() \
    AFX_ON_WM(WM_HSCROLL, self->OnHScroll(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), AfxScrollBarFromHandle(reinterpret_cast<HWND>(c.lParam))); return 0;)
#define ON_WM_VSCROLL() \
    AFX_ON_WM(WM_VSCROLL, self->OnVScroll(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), AfxScrollBarFromHandle(reinterpret_cast<HWND>(c.lParam))); return 0;)
#define ON_WM_CONTEXTMENU() \
    AFX_ON_WM(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), CPoint(c.lParam)); return 0;)
// Low word is the popup's position, high word the system-menu flag. The Qt menu code packs the
// same layout with MAKELPARAM(index, FALSE).
#define ON_WM_INITMENUPOPUP() \
    AFX_ON_WM(WM_INITMENUPOPUP, self->OnInitMenuPopup(AfxMenuFromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam)); return 0;)
#define ON_WM_CANCELMODE() AFX_ON_WM(WM_CANCELMODE, self->OnCancelMode(); return 0;)
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return 0;)
// Win32 allows a null section name here, so a handler must check the pointer before reading it.
#define ON_WM_SETTINGCHANGE() \
    AFX_ON_WM(WM_SETTINGCHANGE, self->OnSettingChange(static_cast<UINT>(c.wParam), reinterpret_cast<LPCTSTR>(c.lParam)); return 0;)
#define ON_WM_HELPINFO() AFX_ON_WM(WM_HELP, return self->OnHelpInfo(reinterpret_cast<HELPINFO*>(c.lParam));)
// The handler answers by changing the structure in place, so there is no result to return.
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam)); return 0;)
// The wParam is split: low word the activation state, high word the minimised flag. The other
// window comes in the lParam.
#define ON_WM_ACTIVATE() \
    AFX_ON_WM(WM_ACTIVATE, self->OnActivate(LOWORD(c.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), HIWORD(c.wParam)); return 0;)
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam)); return 0;)
// The window gaining the capture comes in the lParam, unlike the focus messages, which use the
// wParam.
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))); return 0;)
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(c.wParam)); return 0;)
