// The list view, tree view, tab control, date-time picker and the rich
// (HTML) text view.

#include "platform/mfc/win/ControlClasses.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/CommCtrl.h"
#include "platform/mfc/win/WinStyles.h"
#include "platform/mfc/win/WndRecord.h"

#include <QDateTimeEdit>
#include <QHeaderView>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeWidget>

#include <set>

namespace {

// --- list view ------------------------------------------------------------------------------

QWidget* createListView(const CREATESTRUCT& cs, QWidget* parent)
{
    // Win32 list views hold flat rows, so this tree widget gets no root decoration and no
    // expanding; each row is a top-level item, and its top-level index is the item number that the
    // notifications carry.
    const DWORD style = static_cast<DWORD>(cs.style);
    auto* t = new QTreeWidget(parent);
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setColumnCount(1);
    // The low two style bits select the view, and only the report view has column headings. A
    // style whose low bits are 1 shows the header unless LVS_NOCOLUMNHEADER is set; low bits of 0,
    // 2 or 3 hide it.
    t->setHeaderHidden((style & LVS_NOCOLUMNHEADER) || (style & 0x3) != LVS_REPORT);
    t->header()->setStretchLastSection(false);
    // Without clickable sections the header emits no sectionClicked, and connectListView could not
    // send LVN_COLUMNCLICK.
    t->header()->setSectionsClickable(true);
    t->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setProperty("hvac_listview", true);
    return t;
}

void notifyItem(HWND self, UINT code, int item, int column)
{
    // The handle is looked up again at every signal, so a window that is already gone ends the
    // call here instead of leaving a dangling record.
    WndRecord* r = WndRecord::fromHandle(self);
    if (!r) return;
    NMITEMACTIVATE nm;
    // The index comes from indexOfTopLevelItem, which gives -1 for an item that is not a top-level
    // row.
    nm.iItem = item;
    nm.iSubItem = column;
    AfxNotifyParent(*r, code, &nm.hdr);
}

// Each connection uses rec as its context object, so Qt drops it when the record is destroyed. The
// lambdas capture the handle rather than the record, because a parent's handler may destroy the
// window between two notifications.
void connectListView(WndRecord& rec)
{
    auto* t = qobject_cast<QTreeWidget*>(rec.widget);
    const HWND self = rec.hwnd;
    QObject::connect(t, &QTreeWidget::itemSelectionChanged, &rec, [self, t] {
        // One LVN_ITEMCHANGED per item whose selection changed, as Win32 sends them.
        std::set<int> now;
        for (QTreeWidgetItem* i : t->selectedItems()) now.insert(t->indexOfTopLevelItem(i));
        // Qt says only that the selection changed, so the previous row numbers are kept in a
        // property of the widget. Before the first change the property is unset and reads as an
        // empty list, so every selected row counts as new.
        const QVariant v = t->property("hvac_selected");
        std::set<int> before;
        for (const QVariant& x : v.toList()) before.insert(x.toInt());
        QVariantList store;
        for (int i : now) store << i;
        // The new set is stored before the parent hears anything, so a handler that changes the
        // selection again is compared with the current state and not with the old one.
        t->setProperty("hvac_selected", store);
        // Collects the rows that are in exactly one of the two sets. With rows 1 and 2 selected
        // before and 2 and 5 now, changed holds 1 and 5: row 1 reports LVIS_SELECTED as its old
        // state and 0 as its new one, row 5 the reverse, and row 2 is not reported.
        std::set<int> changed;
        for (int i : now) if (!before.count(i)) changed.insert(i);
        for (int i : before) if (!now.count(i)) changed.insert(i);
        for (int i : changed) {
            // The lookup has to come first in every pass: the previous notification may have
            // destroyed the window and with it t, which is used further down.
            WndRecord* r = WndRecord::fromHandle(self);
            if (!r) return;
            NMLISTVIEW nm;
            nm.iItem = i;
            nm.uChanged = LVIF_STATE;
            nm.uOldState = before.count(i) ? LVIS_SELECTED : 0;
            nm.uNewState = now.count(i) ? LVIS_SELECTED : 0;
            // A handler may also have removed rows. topLevelItem returns null for an index out of
            // range, and lParam then keeps its default.
            if (QTreeWidgetItem* item = t->topLevelItem(i)) nm.lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
            AfxNotifyParent(*r, LVN_ITEMCHANGED, &nm.hdr);
        }
    });
    QObject::connect(t, &QTreeWidget::itemClicked, &rec, [self, t](QTreeWidgetItem* item, int column) {
        notifyItem(self, NM_CLICK, t->indexOfTopLevelItem(item), column);
    });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, &rec, [self, t](QTreeWidgetItem* item, int column) {
        notifyItem(self, NM_DBLCLK, t->indexOfTopLevelItem(item), column);
    });
    // The column is the header's logical index, so it still names the same column after sections
    // have been moved.
    QObject::connect(t->header(), &QHeaderView::sectionClicked, &rec, [self](int column) {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        NMLISTVIEW nm;
        nm.iSubItem = column;
        AfxNotifyParent(*r, LVN_COLUMNCLICK, &nm.hdr);
    });
}

// --- tree view ----------------------------------------------------------------------------------

QWidget* createTreeView(const CREATESTRUCT& cs, QWidget* parent)
{
    const DWORD style = static_cast<DWORD>(cs.style);
    auto* t = new QTreeWidget(parent);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    // Without TVS_LINESATROOT the top-level items show no expander, while deeper levels keep
    // theirs.
    t->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setProperty("hvac_treeview", true);
    return t;
}

// Builds the item description that tree notifications carry, from the handle and the user value
// stored in column 0. A null item, such as the previous one at the first selection, gives a null
// handle and the default lParam.
TVITEM itemOf(QTreeWidgetItem* i)
{
    TVITEM t;
    t.mask = TVIF_HANDLE | TVIF_PARAM;
    // The tree's item handles are kept in the item (see CTreeCtrl).
    t.hItem = i ? reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(i->data(0, Qt::UserRole + 3).toULongLong())) : nullptr;
    if (i) t.lParam = static_cast<LPARAM>(i->data(0, Qt::UserRole).toLongLong());
    return t;
}

void connectTreeView(WndRecord& rec)
{
    auto* t = qobject_cast<QTreeWidget*>(rec.widget);
    const HWND self = rec.hwnd;
    // With single selection the current item stands for the selected one. Either pointer can be
    // null, for example current when the tree is emptied, and itemOf accepts that.
    QObject::connect(t, &QTreeWidget::currentItemChanged, &rec, [self](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        NMTREEVIEW nm;
        nm.action = TVC_UNKNOWN;
        nm.itemOld = itemOf(previous);
        nm.itemNew = itemOf(current);
        AfxNotifyParent(*r, TVN_SELCHANGED, &nm.hdr);
    });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, &rec, [self] {
        // This notification carries only its code, so the handler has to ask the tree which item
        // is meant.
        if (WndRecord* r = WndRecord::fromHandle(self)) AfxNotifyParent(*r, NM_DBLCLK);
    });
    QObject::connect(t, &QTreeWidget::itemExpanded, &rec, [self](QTreeWidgetItem* item) {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        NMTREEVIEW nm;
        nm.action = TVE_EXPAND;
        nm.itemNew = itemOf(item);
        AfxNotifyParent(*r, TVN_ITEMEXPANDED, &nm.hdr);
    });
    // Collapsing sends the same code as expanding, as in Win32; only the action field tells the
    // parent which of the two happened.
    QObject::connect(t, &QTreeWidget::itemCollapsed, &rec, [self](QTreeWidgetItem* item) {
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        NMTREEVIEW nm;
        nm.action = TVE_COLLAPSE;
        nm.itemNew = itemOf(item);
        AfxNotifyParent(*r, TVN_ITEMEXPANDED, &nm.hdr);
    });
}

LRESULT treeProc(WndRecord& rec, UINT msg, WPARAM w, LPARAM, bool& handled)
{
    // The flag stays false for every message, including WM_KEYDOWN, so the key goes on to its
    // normal handling after the parent was told. The parent's answer is not used.
    handled = false;
    if (msg == WM_KEYDOWN) {
        // The tree tells its parent about every key before it handles it.
        NMTVKEYDOWN nm;
        nm.wVKey = static_cast<WORD>(w);
        AfxNotifyParent(rec, TVN_KEYDOWN, &nm.hdr);
    }
    return 0;
}

// --- tab control ------------------------------------------------------------------------------------

QWidget* createTab(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* t = new QTabBar(parent);
    t->setShape((static_cast<DWORD>(cs.style) & TCS_BOTTOM) ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    t->setExpanding(false);
    t->setDrawBase(true);
    return t;
}

void connectTab(WndRecord& rec)
{
    auto* t = qobject_cast<QTabBar*>(rec.widget);
    const HWND self = rec.hwnd;
    QObject::connect(t, &QTabBar::tabBarClicked, &rec, [self, t](int index) {
        // A click beside the tabs arrives as -1, and a click on the active tab changes nothing, so
        // neither announces a change. The comparison relies on this signal coming before the bar
        // moves its current index.
        if (index < 0 || index == t->currentIndex()) return;
        if (WndRecord* r = WndRecord::fromHandle(self)) AfxNotifyParent(*r, TCN_SELCHANGING);
    });
    QObject::connect(t, &QTabBar::currentChanged, &rec, [self, t] {
        // While AfxQuietChange is active for the widget, the change is not reported. In Win32 too,
        // a tab that the program selects sends no TCN_SELCHANGE.
        if (AfxQuietChange::active(t)) return;
        if (WndRecord* r = WndRecord::fromHandle(self)) AfxNotifyParent(*r, TCN_SELCHANGE);
    });
}

// --- date-time picker -----------------------------------------------------------------------------------

QWidget* createDateTime(const CREATESTRUCT&, QWidget* parent)
{
    auto* d = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
    // The format shows only the date, but the value keeps its time of day, starting from the
    // moment of creation, and connectDateTime reports both.
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

void connectDateTime(WndRecord& rec)
{
    auto* d = qobject_cast<QDateTimeEdit*>(rec.widget);
    const HWND self = rec.hwnd;
    QObject::connect(d, &QDateTimeEdit::dateTimeChanged, &rec, [self, d](const QDateTime& value) {
        if (AfxQuietChange::active(d)) return;
        WndRecord* r = WndRecord::fromHandle(self);
        if (!r) return;
        NMDATETIMECHANGE nm;
        nm.dwFlags = GDT_VALID;
        nm.st.wYear = static_cast<WORD>(value.date().year());
        nm.st.wMonth = static_cast<WORD>(value.date().month());
        nm.st.wDay = static_cast<WORD>(value.date().day());
        // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME counts Sunday as 0 to Saturday as 6.
        // The remainder turns 7 into 0 and leaves 1 to 6 as they are.
        nm.st.wDayOfWeek = static_cast<WORD>(value.date().dayOfWeek() % 7);
        nm.st.wHour = static_cast<WORD>(value.time().hour());
        nm.st.wMinute = static_cast<WORD>(value.time().minute());
        nm.st.wSecond = static_cast<WORD>(value.time().second());
        AfxNotifyParent(*r, DTN_DATETIMECHANGE, &nm.hdr);
    });
}

// --- rich (HTML) text -----------------------------------------------------------------------------------

QWidget* createHtmlText(const CREATESTRUCT&, QWidget* parent)
{
    auto* b = new QTextBrowser(parent);
    // A clicked link must not make the browser load another document in place of the text it
    // shows.
    b->setOpenLinks(false);
    b->setOpenExternalLinks(false);
    return b;
}

LRESULT htmlProc(WndRecord& rec, UINT msg, WPARAM w, LPARAM l, bool& handled)
{
    // Assumes that the message is answered here; the default branch takes that back for all
    // others.
    handled = true;
    auto* b = qobject_cast<QTextBrowser*>(rec.widget);
    switch (msg) {
    // The text is set as plain text, so markup sent with WM_SETTEXT appears literally. The pointer
    // in l must lead to zero-terminated UTF-16.
    case WM_SETTEXT: b->setPlainText(AfxToQtLines(QString::fromUtf16(reinterpret_cast<const char16_t*>(l)))); return TRUE;
    case WM_GETTEXT: return AfxCopyTextToBuffer(AfxToWinLines(b->toPlainText()), w, l);
    // Measures the text after the same conversion that WM_GETTEXT applies; otherwise a buffer
    // sized from this length would not fit the copied text.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(AfxToWinLines(b->toPlainText()).size());
    default: handled = false; return 0;
    }
}

} // namespace

// Appends to out and leaves existing entries alone. Fields that are not set keep the defaults of
// WndClassInfo, so a class without a proc or connect function has an empty one there.
void AfxAddViewClasses(std::vector<WndClassInfo>& out)
{
    WndClassInfo list;
    list.name = CString(WC_LISTVIEW);
    list.create = createListView;
    list.connect = connectListView;
    out.push_back(list);

    WndClassInfo tree;
    tree.name = CString(WC_TREEVIEW);
    tree.create = createTreeView;
    tree.connect = connectTreeView;
    tree.proc = treeProc;
    out.push_back(tree);

    WndClassInfo tab;
    tab.name = CString(WC_TABCONTROL);
    tab.create = createTab;
    tab.connect = connectTab;
    tab.backgroundColor = COLOR_BTNFACE;
    out.push_back(tab);

    WndClassInfo date;
    date.name = CString(DATETIMEPICK_CLASS);
    date.create = createDateTime;
    date.connect = connectDateTime;
    out.push_back(date);

    WndClassInfo html;
    html.name = CString(WC_HTMLTEXT);
    html.create = createHtmlText;
    html.proc = htmlProc;
    out.push_back(html);
}
