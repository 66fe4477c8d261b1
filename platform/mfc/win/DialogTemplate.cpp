/*
 * Collects a dialog's description in memory: the constructor stores the dialog's own data, and Add
 * and AddClass append one control per call and return the template, so calls can be chained. Add
 * builds the window class and style from the kind, while AddClass takes both from the caller.
 * Rectangles are stored in dialog units, and AfxDialogUnitsToPixels converts them separately. The
 * order of the calls is the order of the items.
 */
#include "platform/mfc/win/DialogTemplate.h"

#include "platform/mfc/win/WindowClass.h"

namespace {
struct KindInfo {
    const char16_t* className;
    DWORD style;
};

KindInfo kindInfo(CtlKind kind)
{
    switch (kind) {
    case CtlKind::PushButton: return {WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP};
    case CtlKind::DefPushButton: return {WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP};
    case CtlKind::CheckBox: return {WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP};
    case CtlKind::RadioButton: return {WC_BUTTON, BS_AUTORADIOBUTTON};
    case CtlKind::GroupBox: return {WC_BUTTON, BS_GROUPBOX};
    case CtlKind::Edit: return {WC_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP};
    case CtlKind::Static: return {WC_STATIC, SS_LEFT | WS_GROUP};
    case CtlKind::ComboBox: return {WC_COMBOBOX, WS_TABSTOP};
    case CtlKind::ListBox: return {WC_LISTBOX, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP};
    case CtlKind::ListCtrl: return {WC_LISTVIEW, LVS_REPORT | WS_BORDER | WS_TABSTOP};
    case CtlKind::TreeCtrl: return {WC_TREEVIEW, WS_BORDER | WS_TABSTOP};
    case CtlKind::TabCtrl: return {WC_TABCONTROL, WS_TABSTOP};
    case CtlKind::ScrollBar: return {WC_SCROLLBAR, 0};
    case CtlKind::Spin: return {UPDOWN_CLASS, 0};
    case CtlKind::Progress: return {PROGRESS_CLASS, WS_BORDER};
    case CtlKind::Slider: return {TRACKBAR_CLASS, WS_TABSTOP};
    case CtlKind::DateTime: return {DATETIMEPICK_CLASS, WS_TABSTOP};
    case CtlKind::HtmlText: return {WC_HTMLTEXT, WS_BORDER | WS_TABSTOP};
    }
    // Reached for a value outside the enumeration, which becomes a plain static control.
    return {WC_STATIC, 0};
}
} // namespace

CDialogTemplate::CDialogTemplate(const CString& c, const CRect& r, DWORD s, const CString& font, int points)
    : caption(c), rect(r), style(s), fontName(font), pointSize(points)
{
}

CDialogTemplate& CDialogTemplate::Add(CtlKind kind, int id, const CRect& rectDlu, const CString& text, DWORD s, DWORD ex)
{
    const KindInfo info = kindInfo(kind);
    // The styles are joined with OR, so the caller can add bits but cannot remove one that the
    // kind brings. A control that must start hidden, or without its kind's border, has to go
    // through AddClass.
    DWORD full = info.style | s | WS_CHILD | WS_VISIBLE;
    // A combo box is a drop-down list unless the caller picks another type.
    if (kind == CtlKind::ComboBox && !(s & 0x3)) full |= CBS_DROPDOWNLIST;
    DialogItemTemplate item;
    item.className = CString(info.className);
    // A negative id wraps: -1 is stored as 0xFFFFFFFF.
    item.id = static_cast<UINT>(id);
    item.rect = rectDlu;
    item.text = text;
    item.style = full;
    item.exStyle = ex;
    items.push_back(item);
    return *this;
}

CDialogTemplate& CDialogTemplate::AddClass(LPCTSTR className, int id, const CRect& rectDlu, const CString& text,
                                           DWORD s, DWORD ex)
{
    DialogItemTemplate item;
    item.className = CString(className);
    item.id = static_cast<UINT>(id);
    item.rect = rectDlu;
    item.text = text;
    // Unlike Add, this does not set WS_VISIBLE, so the control is visible only if the caller's
    // style says so.
    item.style = s | WS_CHILD;
    item.exStyle = ex;
    items.push_back(item);
    return *this;
}

// Converts the four edges, not the width and height, so two controls that share an edge in dialog
// units share it in pixels too.
CRect AfxDialogUnitsToPixels(const CRect& d)
{
    // Adding half the divisor, with the sign of v, rounds to the nearest pixel on both sides of
    // zero: 7 gives (42 + 2) / 4 = 11 and -7 gives -11.
    auto x = [](int v) { return (v * 6 + (v >= 0 ? 2 : -2)) / 4; };
    auto y = [](int v) { return (v * 13 + (v >= 0 ? 4 : -4)) / 8; };
    return CRect(x(d.left), y(d.top), x(d.right), y(d.bottom));
}
