// "BUTTON": push buttons, check boxes, radio buttons and group boxes.

#include "platform/mfc/win/ControlClasses.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WinStyles.h"
#include "platform/mfc/win/WndRecord.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The type bits form one number, not separate flags, so kinds are compared with == and not tested
// bit by bit.
DWORD kindOf(const WndRecord& rec)
{
    return rec.style & BS_TYPEMASK;
}

bool isRadio(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// The radio buttons of this button's group: from the nearest WS_GROUP item
// at or before it to the next WS_GROUP item, among its siblings.
std::vector<WndRecord*> radioGroup(const WndRecord& rec)
{
    // With children A (WS_GROUP), B, C (WS_GROUP), D: for B the list is A, B and the loop breaks
    // at C; for D it is cleared at C and ends as C, D. Other controls in between are collected
    // too, and the last loop keeps just the radio buttons.
    std::vector<WndRecord*> group;
    WndRecord* parent = WndRecord::fromHandle(rec.parent);
    if (!parent) return group;
    std::vector<WndRecord*> current;
    bool found = false;
    for (HWND h : parent->children) {
        WndRecord* r = WndRecord::fromHandle(h);
        if (!r || !(r->style & WS_CHILD)) continue;
        if (r->style & WS_GROUP) {
            if (found) break;
            current.clear();
        }
        current.push_back(r);
        if (r == &rec) found = true;
    }
    for (WndRecord* r : current)
        if (r->cls && r->cls->name == CString(WC_BUTTON) && isRadio(kindOf(*r))) group.push_back(r);
    return group;
}

// Check boxes are asked for checkState because isChecked cannot express the indeterminate state.
int checkState(const QAbstractButton* b)
{
    if (const auto* c = qobject_cast<const QCheckBox*>(b)) {
        switch (c->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void setCheckState(QAbstractButton* b, int state)
{
    // Signals are held back so that a state set by code does not look like a change made by the
    // user.
    QSignalBlocker block(b);
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
        // The indeterminate state needs a three-state box; on a two-state box it becomes
        // unchecked.
        c->setCheckState(state == BST_CHECKED ? Qt::Checked : state == BST_INDETERMINATE && c->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
        return;
    }
    b->setChecked(state == BST_CHECKED);
}

QWidget* create(const CREATESTRUCT& cs, QWidget* parent)
{
    const DWORD style = static_cast<DWORD>(cs.style);
    const DWORD kind = style & BS_TYPEMASK;
    switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        if (style & BS_PUSHLIKE) {
            // A check box drawn as a push button has two states, even for the three-state kinds,
            // since QPushButton has no partial state.
            auto* b = new QPushButton(parent);
            b->setCheckable(true);
            return b;
        } else {
            auto* c = new QCheckBox(parent);
            c->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            return c;
        }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* r = new QRadioButton(parent);
        r->setAutoExclusive(false); // groups follow WS_GROUP, kept by the layer
        return r;
    }
    case BS_GROUPBOX: {
        auto* g = new QGroupBox(parent);
        // Clicks and focus must pass to the controls inside the frame, which are its siblings and
        // not its children.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    default: {
        auto* b = new QPushButton(parent);
        // Inside a QDialog, Qt would otherwise let Enter press whichever button has the focus;
        // BS_DEFPUSHBUTTON alone marks the default.
        b->setAutoDefault(false);
        b->setDefault(kind == BS_DEFPUSHBUTTON);
        return b;
    }
    }
}

void connect(WndRecord& rec)
{
    auto* button = qobject_cast<QAbstractButton*>(rec.widget);
    // A group box is not a QAbstractButton, so it gets no click handler and sends no commands.
    if (!button) return;
    // The handler keeps the handle and looks the record up on each click, giving up when the
    // window is gone.
    const HWND self = rec.hwnd;
    QObject::connect(button, &QAbstractButton::clicked, &rec, [self, button] {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        const DWORD kind = kindOf(*r);
        // Plain check boxes and radio buttons do not change by themselves: the program decides.
        if (kind == BS_CHECKBOX || kind == BS_3STATE || kind == BS_RADIOBUTTON) {
            // Qt has already toggled the button when clicked arrives, so the last stored state is
            // put back. An unchecked BS_CHECKBOX is briefly checked, returns to unchecked, and
            // changes when the program sends BM_SETCHECK.
            const QVariant last = button->property("hvac_check");
            setCheckState(button, last.isValid() ? last.toInt() : BST_UNCHECKED);
        } else if (kind == BS_AUTORADIOBUTTON) {
            for (WndRecord* other : radioGroup(*r))
                if (other != r)
                    if (auto* b = qobject_cast<QAbstractButton*>(other->widget)) setCheckState(b, BST_UNCHECKED);
            // With Qt's exclusivity off, clicking a radio button that is already checked would
            // uncheck it, so it is set again.
            setCheckState(button, BST_CHECKED);
        }
        // Stored before the parent is told, so that a BM_SETCHECK sent in response has the last
        // word.
        button->setProperty("hvac_check", checkState(button));
        AfxNotifyParentCommand(*r, BN_CLICKED);
    });
}

// Messages not listed here clear handled, which leaves them to the caller.
LRESULT proc(WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled)
{
    handled = true;
    auto* button = qobject_cast<QAbstractButton*>(rec.widget);
    auto* group = qobject_cast<QGroupBox*>(rec.widget);
    switch (msg) {
    case WM_SETTEXT: {
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(l));
        // The record's copy answers WM_GETTEXT and its length, so it must change together with the
        // widget's text.
        rec.text = CString(text);
        if (button) button->setText(text);
        if (group) group->setTitle(text);
        return TRUE;
    }
    case WM_GETTEXT: return AfxCopyTextToBuffer(rec.text.ToQString(), w, l);
    case WM_GETTEXTLENGTH: return rec.text.GetLength();
    case BM_GETCHECK: return button && button->isCheckable() ? checkState(button) : BST_UNCHECKED;
    case BM_SETCHECK:
        if (button && button->isCheckable()) {
            setCheckState(button, static_cast<int>(w));
            // The state is read back instead of storing w, because setCheckState may have turned
            // indeterminate into unchecked.
            button->setProperty("hvac_check", checkState(button));
        }
        return 0;
    case BM_CLICK:
        // Takes the same path as a mouse click, including the group update and BN_CLICKED; Qt
        // ignores it on a disabled button.
        if (button) button->click();
        return 0;
    default: handled = false; return 0;
    }
}

} // namespace

// One class serves all button kinds; create picks the widget from the style bits, and proc and the
// click handler adapt to it.
void AfxAddButtonClasses(std::vector<WndClassInfo>& out)
{
    WndClassInfo info;
    info.name = CString(WC_BUTTON);
    info.create = create;
    info.connect = connect;
    info.proc = proc;
    info.backgroundColor = COLOR_BTNFACE;
    out.push_back(info);
}
