// "COMBOBOX" and "LISTBOX".

#include "platform/mfc/win/ControlClasses.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WinStyles.h"
#include "platform/mfc/win/WndRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Finds the record from the widget through the handle stored as a property. Gives null while the
// property is not set, so the popup functions below then send nothing.
WndRecord* recordOf(const QWidget* w)
{
    const QVariant v = w->property("hvac_hwnd");
    return v.isValid() ? WndRecord::fromHandle(reinterpret_cast<HWND>(v.toULongLong())) : nullptr;
}

// Tells the parent when the list opens and closes.
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // Sent before the list opens, so the parent can still fill it.
        if (WndRecord* r = recordOf(this)) AfxNotifyParentCommand(*r, CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // Sent after the base class has closed the list, so the parent's handler runs with the
        // list already hidden.
        if (WndRecord* r = recordOf(this)) AfxNotifyParentCommand(*r, CBN_CLOSEUP);
    }
};

QWidget* createCombo(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* c = new ComboWidget(parent);
    // The two low bits are one number: 1 is CBS_SIMPLE, 2 CBS_DROPDOWN and 3 CBS_DROPDOWNLIST.
    // Testing single bits would take a drop-down list for an editable one.
    const DWORD type = static_cast<DWORD>(cs.style) & 0x3;
    c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // Pressing Enter in the edit field must not add the typed text to the list; the program alone
    // manages the items.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    return c;
}

void connectCombo(WndRecord& rec)
{
    auto* c = qobject_cast<QComboBox*>(rec.widget);
    const HWND self = rec.hwnd;
    // activated comes from the user's choice and not from setCurrentIndex, so a selection made by
    // the program sends no notification, as in Win32.
    QObject::connect(c, qOverload<int>(&QComboBox::activated), &rec, [self] {
        if (WndRecord* r = WndRecord::fromHandle(self)) {
            AfxNotifyParentCommand(*r, CBN_SELENDOK);
            // The record is looked up again because the parent's handler for CBN_SELENDOK may have
            // destroyed the combo box.
            if ((r = WndRecord::fromHandle(self))) AfxNotifyParentCommand(*r, CBN_SELCHANGE);
        }
    });
    // A combo box that is not editable has no line edit, and lineEdit() would return null.
    if (c->isEditable()) {
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, &rec, [self] {
            if (WndRecord* r = WndRecord::fromHandle(self)) AfxNotifyParentCommand(*r, CBN_EDITCHANGE);
        });
    }
}

LRESULT comboProc(WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled)
{
    handled = true;
    auto* c = qobject_cast<QComboBox*>(rec.widget);
    switch (msg) {
    case WM_SETTEXT:
        if (!c->isEditable()) {
            // A drop-down list shows only its items: select the matching one.
            const int i = c->findText(QString::fromUtf16(reinterpret_cast<const char16_t*>(l)), Qt::MatchFixedString);
            // Without a match the selection stays as it was and the caller gets FALSE.
            // MatchFixedString ignores case, so "abc" finds an item "ABC".
            if (i < 0) return FALSE;
            c->setCurrentIndex(i);
            return TRUE;
        }
        // Setting the text this way does not emit textEdited, so the parent gets no CBN_EDITCHANGE
        // for it.
        c->setEditText(QString::fromUtf16(reinterpret_cast<const char16_t*>(l)));
        return TRUE;
    case WM_GETTEXT: return AfxCopyTextToBuffer(c->currentText(), w, l);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(c->currentText().size());
    default: handled = false; return 0;
    }
}

// Keeps the requested position and width but takes the height from the widget: a request of 100 x
// 200 with a size hint 24 high gives 100 x 24.
QRect fitCombo(QWidget* w, const QRect& requested)
{
    // The requested height includes the list; the closed box keeps its own height.
    return QRect(requested.topLeft(), QSize(requested.width(), w->sizeHint().height()));
}

QWidget* createList(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    const DWORD style = static_cast<DWORD>(cs.style);
    // LBS_EXTENDEDSEL is tested first and wins when both styles are set. It selects ranges with
    // Shift and Ctrl, while LBS_MULTIPLESEL toggles an item with each click.
    l->setSelectionMode((style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                        : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
    l->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Lets the view measure one item and use its size for all, which keeps long lists fast but
    // requires items of equal size.
    l->setUniformItemSizes(true);
    return l;
}

void connectList(WndRecord& rec)
{
    auto* l = qobject_cast<QListWidget*>(rec.widget);
    const HWND self = rec.hwnd;
    QObject::connect(l, &QListWidget::itemSelectionChanged, &rec, [self, l] {
        // itemSelectionChanged also fires when the program changes the selection. While
        // AfxQuietChange is active for this list, the parent is not told.
        if (AfxQuietChange::active(l)) return;
        WndRecord* r = WndRecord::fromHandle(self);
        // The style is read when the signal comes, so the record's current LBS_NOTIFY bit decides,
        // not the one at creation.
        if (r && (r->style & LBS_NOTIFY)) AfxNotifyParentCommand(*r, LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, &rec, [self] {
        WndRecord* r = WndRecord::fromHandle(self);
        if (r && (r->style & LBS_NOTIFY)) AfxNotifyParentCommand(*r, LBN_DBLCLK);
    });
}

} // namespace

// Appends both classes to the list. The combo box alone needs fitGeometry, because its requested
// height differs from the height of its closed box.
void AfxAddListClasses(std::vector<WndClassInfo>& out)
{
    WndClassInfo combo;
    combo.name = CString(WC_COMBOBOX);
    combo.create = createCombo;
    combo.connect = connectCombo;
    combo.proc = comboProc;
    combo.fitGeometry = fitCombo;
    combo.setFocusNotify = CBN_SETFOCUS;
    combo.killFocusNotify = CBN_KILLFOCUS;
    out.push_back(combo);

    WndClassInfo list;
    list.name = CString(WC_LISTBOX);
    list.create = createList;
    list.connect = connectList;
    out.push_back(list);
}
