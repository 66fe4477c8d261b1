/*
 * Gathers the window classes of the control families into one list and gives the controls their
 * shared ways of reporting to the parent window. Both notifiers look the parent up by handle and
 * send synchronously; without a parent nothing is sent.
 */
#include "platform/mfc/win/ControlClasses.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndRecord.h"

std::vector<WndClassInfo> AfxStandardControlClasses()
{
    std::vector<WndClassInfo> classes;
    AfxAddButtonClasses(classes);
    AfxAddEditClasses(classes);
    AfxAddListClasses(classes);
    AfxAddRangeClasses(classes);
    AfxAddViewClasses(classes);
    return classes;
}

void AfxNotifyParentCommand(WndRecord& rec, UINT code)
{
    const HWND self = rec.hwnd;
    const UINT id = rec.id;
    if (CWnd* parent = CWnd::FromHandle(rec.parent))
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(self));
}

LRESULT AfxNotifyParent(WndRecord& rec, UINT code, NMHDR* header)
{
    NMHDR plain;
    // The caller's structure gets its header fields overwritten, so only the members behind the
    // header need filling. The local one lives just as long as the send.
    NMHDR* h = header ? header : &plain;
    h->hwndFrom = rec.hwnd;
    h->idFrom = rec.id;
    h->code = code;
    CWnd* parent = CWnd::FromHandle(rec.parent);
    return parent ? parent->SendMessage(WM_NOTIFY, rec.id, reinterpret_cast<LPARAM>(h)) : 0;
}

QString AfxStripMnemonic(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            // A pair yields one ampersand and a single one vanishes, even at the end: "&Save &&
            // E&xit" becomes "Save & Exit".
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}
