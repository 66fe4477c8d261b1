#pragma once
// Dialog templates defined in code: the dialog's caption, size in dialog
// units, style and font, and its controls in tab order, each with kind, id,
// rectangle in dialog units, text and style. A control's style is the
// kind's usual style (as a resource script gives it) plus the style passed.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/Geometry.h"
#include "platform/mfc/win/WinStyles.h"

#include <vector>

enum class CtlKind {
    PushButton,
    DefPushButton,
    CheckBox,      // automatic check box
    RadioButton,   // automatic radio button; a WS_GROUP item starts a new group
    GroupBox,
    Edit,
    Static,        // left-aligned text
    ComboBox,      // drop-down list unless CBS_DROPDOWN/CBS_SIMPLE is given
    ListBox,
    ListCtrl,      // report view
    TreeCtrl,
    TabCtrl,
    ScrollBar,     // horizontal unless SBS_VERT
    Spin,
    Progress,
    Slider,
    DateTime,
    HtmlText,      // read-only rich text (HTML)
};

struct DialogItemTemplate {
    CString className;
    UINT id = 0;
    CRect rect;        // dialog units
    CString text;
    DWORD style = 0;   // complete window style
    DWORD exStyle = 0;
};

class CDialogTemplate {
public:
    CDialogTemplate() = default;
    CDialogTemplate(const CString& caption, const CRect& rectDlu,
                    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                    const CString& fontName = "MS Shell Dlg", int pointSize = 8);

    CDialogTemplate& Add(CtlKind kind, int id, const CRect& rectDlu, const CString& text = CString(), DWORD style = 0,
                         DWORD exStyle = 0);
    // A control of any registered window class with exactly this style (WS_CHILD is added).
    CDialogTemplate& AddClass(LPCTSTR className, int id, const CRect& rectDlu, const CString& text, DWORD style,
                              DWORD exStyle = 0);

    CString caption;
    CRect rect;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString fontName;
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};

// Dialog units of the dialog font to pixels (base units 6 x 13 for "MS Shell Dlg" 8).
CRect AfxDialogUnitsToPixels(const CRect& dlu);
