/*
 * Shows a report list through a QTreeWidget whose top-level items are the rows. Texts, item data,
 * check marks, focus and selection live in the tree, while the object itself holds the extended
 * style and a pointer to an image list. The number of inserted columns is kept in the widget
 * property hvac_columns, because the tree keeps one column even when the program has none. Image
 * list and check box style take effect when a row is inserted, so the image list has to be set
 * before the rows.
 */
#include "platform/mfc/win/CListCtrl.h"

#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/WindowClass.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTreeWidget>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
QTreeWidget* view(const CWnd* w)
{
    return qobject_cast<QTreeWidget*>(w->GetQWidget());
}
// A non-null row also proves that the tree exists, so callers may then use view() without a test.
QTreeWidgetItem* row(const CWnd* w, int i)
{
    QTreeWidget* t = view(w);
    return t && i >= 0 && i < t->topLevelItemCount() ? t->topLevelItem(i) : nullptr;
}
} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int)
{
    QTreeWidget* t = view(this);
    if (!t || nCol < 0) return -1;
    QStringList labels;
    // An unset property reads as 0, so the first inserted column takes over the tree's own column
    // 0.
    const int existing = t->property("hvac_columns").toInt();
    for (int i = 0; i < existing; ++i) labels << t->headerItem()->text(i);
    // A position behind the end is drawn in: with 2 columns, nCol 5 gives 2. Callers should go on
    // with the returned index.
    const int at = std::min(nCol, existing);
    labels.insert(at, QString::fromUtf16(heading ? heading : u""));
    t->setColumnCount(static_cast<int>(labels.size()));
    t->setHeaderLabels(labels);
    t->setProperty("hvac_columns", static_cast<int>(labels.size()));
    const Qt::Alignment align = nFormat == LVCFMT_RIGHT ? Qt::AlignRight : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    t->headerItem()->setTextAlignment(at, align | Qt::AlignVCenter);
    // The default of -1 leaves the width to the tree.
    if (nWidth >= 0) t->setColumnWidth(at, nWidth);
    return at;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    QTreeWidget* t = view(this);
    const int count = t ? t->property("hvac_columns").toInt() : 0;
    // Without a tree the count is 0, so this test also guards the uses of t below.
    if (nCol < 0 || nCol >= count) return FALSE;
    QStringList labels;
    for (int i = 0; i < count; ++i)
        if (i != nCol) labels << t->headerItem()->text(i);
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = t->topLevelItem(r);
        // Texts move left before the tree loses its last column: with 3 columns, deleting 1 copies
        // the text of 2 into 1. Just the texts move; item data and check mark stay in column 0.
        for (int c = nCol; c + 1 < count; ++c) item->setText(c, item->text(c + 1));
    }
    // The tree keeps at least one column, while the property may go down to 0.
    t->setColumnCount(std::max<int>(1, static_cast<int>(labels.size())));
    t->setHeaderLabels(labels);
    t->setProperty("hvac_columns", static_cast<int>(labels.size()));
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    QTreeWidget* t = view(this);
    return t ? t->property("hvac_columns").toInt() : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    QTreeWidget* t = view(this);
    // The limit is the tree's own column count, so column 0 is accepted before the first
    // InsertColumn.
    if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
    // Both automatic modes have the same effect here.
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) t->resizeColumnToContents(nCol);
    else t->setColumnWidth(nCol, cx);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    QTreeWidget* t = view(this);
    return t && nCol >= 0 && nCol < t->columnCount() ? t->columnWidth(nCol) : 0;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text)
{
    return InsertItem(nItem, text, -1);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text, int nImage)
{
    QTreeWidget* t = view(this);
    if (!t || nItem < 0) return -1;
    // An index behind the end appends the row.
    const int at = std::min(nItem, t->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromUtf16(text ? text : u""));
    item->setData(0, Qt::UserRole, QVariant::fromValue(0ULL));
    // Qt draws a check box once an item has a check state, so the state is set even for an
    // unchecked row.
    if (m_exStyle & LVS_EX_CHECKBOXES) item->setCheckState(0, Qt::Unchecked);
    // The icon is a pixmap made now: later changes to the image list do not reach this row. An
    // image index outside the list gives a row without icon.
    if (m_images && nImage >= 0)
        if (const QImage* img = m_images->Image(nImage)) item->setIcon(0, QIcon(QPixmap::fromImage(*img)));
    t->insertTopLevelItem(at, item);
    return at;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text)
{
    QTreeWidgetItem* item = row(this, nItem);
    // Column 0 can take a text even before a column was inserted.
    if (!item || nSubItem < 0 || nSubItem >= std::max(1, GetColumnCount())) return FALSE;
    item->setText(nSubItem, QString::fromUtf16(text ? text : u""));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidgetItem* item = row(this, nItem);
    return item && nSubItem >= 0 ? CString(item->text(nSubItem)) : CString();
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    QTreeWidget* t = view(this);
    if (!row(this, nItem)) return FALSE;
    // The tree gives up ownership when the item is taken out, so it is deleted here.
    delete t->takeTopLevelItem(nItem);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* t = view(this);
    if (!t) return FALSE;
    t->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* t = view(this);
    return t ? t->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* item = row(this, nItem);
    if (!item) return FALSE;
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(dwData)));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    QTreeWidgetItem* item = row(this, nItem);
    return item ? static_cast<DWORD_PTR>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    QTreeWidget* t = view(this);
    if (!t) return -1;
    // The search starts behind nItem and does not wrap. If both flags are given, a row has to be
    // selected and focused; with neither, the next row is the answer.
    for (int i = std::max(0, nItem + 1); i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = t->topLevelItem(i);
        if ((nFlags & LVNI_SELECTED) && !item->isSelected()) continue;
        if ((nFlags & LVNI_FOCUSED) && t->currentItem() != item) continue;
        return i;
    }
    return -1;
}

// A position is the selected row's index plus one (null: no more).
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // The added one keeps row 0 apart from the null that ends the walk.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // With rows 2 and 5 selected, pos starts as 3: the first call answers 2 and sets pos to 6, the
    // second answers 5 and sets null. As pos is an index, inserting or deleting rows during the
    // walk changes which row it means.
    const int current = static_cast<int>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    const int next = GetNextItem(current, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next + 1));
    return current;
}

UINT CListCtrl::GetSelectedCount() const
{
    QTreeWidget* t = view(this);
    return t ? static_cast<UINT>(t->selectedItems().size()) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    QTreeWidget* t = view(this);
    if (!t) return FALSE;
    auto apply = [&](QTreeWidgetItem* item) {
        if (nMask & LVIS_SELECTED) item->setSelected((nState & LVIS_SELECTED) != 0);
        // Focus can be given but not taken away. NoUpdate keeps the selection, which
        // setCurrentItem would otherwise change as well.
        if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
            t->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    };
    // Index -1 applies the state to all rows; for the focus, the last row wins.
    if (nItem == -1) {
        for (int i = 0; i < t->topLevelItemCount(); ++i) apply(t->topLevelItem(i));
        return TRUE;
    }
    QTreeWidgetItem* item = row(this, nItem);
    if (!item) return FALSE;
    apply(item);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    QTreeWidgetItem* item = row(this, nItem);
    if (!item) return 0;
    UINT state = 0;
    if (item->isSelected()) state |= LVIS_SELECTED;
    if (view(this)->currentItem() == item) state |= LVIS_FOCUSED;
    // The caller gets just the bits it asked for.
    return state & nMask;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    QTreeWidgetItem* item = row(this, nItem);
    if (!item) return FALSE;
    view(this)->scrollToItem(item);
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    const DWORD old = m_exStyle;
    m_exStyle = dwNewStyle;
    if (QTreeWidget* t = view(this)) {
        // Rows get their boxes only when the style goes from off to on, so setting it again keeps
        // the check marks.
        if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
            for (int i = 0; i < t->topLevelItemCount(); ++i) t->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    return old;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    QTreeWidgetItem* item = row(this, nItem);
    if (!item) return FALSE;
    item->setCheckState(0, fCheck ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    QTreeWidgetItem* item = row(this, nItem);
    return item && item->checkState(0) == Qt::Checked;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int)
{
    CImageList* old = m_images;
    // The list is borrowed, not owned, and has to stay alive while rows are inserted with images.
    // Its type argument is ignored, so there is one list for all types.
    m_images = pImageList;
    return old;
}
