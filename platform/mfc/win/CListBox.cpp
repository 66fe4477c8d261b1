/*
 * Carries out list box calls directly on the QListWidget behind the window, which holds the texts,
 * the selection and the item data; the class keeps no copy. Each method looks the widget up anew
 * and answers LB_ERR, or does nothing, when there is none. Changes of rows and selection run under
 * an AfxQuietChange that lasts until the method returns. Item data sits in the row itself, so it
 * moves and goes away with it.
 */
#include "platform/mfc/win/CListBox.h"

#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"

#include <QListWidget>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// The cast gives null for a missing widget and for one of another class, so callers test one
// pointer.
QListWidget* list(const CWnd* w)
{
    return qobject_cast<QListWidget*>(w->GetQWidget());
}
// A null list counts as invalid too, so callers that check an index here need no test of their
// own.
bool valid(const QListWidget* l, int i)
{
    return l && i >= 0 && i < l->count();
}
} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    QListWidget* l = list(this);
    return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    QListWidget* l = list(this);
    if (!l) return LB_ERR;
    // In other selection modes the answer is the current row, whether it is selected or not.
    if (l->selectionMode() != QAbstractItemView::SingleSelection) return l->currentRow() >= 0 ? l->currentRow() : LB_ERR;
    // The current row can outlast a cleared selection, so a single-selection list asks for the
    // selected items instead.
    const auto selected = l->selectedItems();
    return selected.isEmpty() ? LB_ERR : l->row(selected.front());
}

int CListBox::SetCurSel(int nSelect)
{
    QListWidget* l = list(this);
    if (!l) return LB_ERR;
    AfxQuietChange quiet(l);
    // Passing -1 is the way to remove the selection; LB_ERR is then the normal answer.
    if (!valid(l, nSelect)) {
        l->clearSelection();
        l->setCurrentRow(-1);
        return LB_ERR;
    }
    l->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    return nSelect;
}

int CListBox::AddString(LPCTSTR s)
{
    QListWidget* l = list(this);
    if (!l) return LB_ERR;
    const QString text = QString::fromUtf16(s ? s : u"");
    int index = l->count();
    if (GetStyle() & LBS_SORT) {
        // The scan passes equal texts, so a duplicate lands behind the ones already there. Adding
        // "Beta" to "Alpha", "beta", "Gamma" gives index 2. It relies on the rows being in order
        // already.
        index = 0;
        while (index < l->count() && QString::compare(l->item(index)->text(), text, Qt::CaseInsensitive) <= 0) ++index;
    }
    AfxQuietChange quiet(l);
    l->insertItem(index, text);
    return index;
}

int CListBox::InsertString(int nIndex, LPCTSTR s)
{
    QListWidget* l = list(this);
    if (!l || nIndex > l->count()) return LB_ERR;
    // A negative index appends, as does one equal to the count; a greater one was refused above.
    // LBS_SORT plays no part here.
    const int index = nIndex < 0 ? l->count() : nIndex;
    AfxQuietChange quiet(l);
    l->insertItem(index, QString::fromUtf16(s ? s : u""));
    return index;
}

int CListBox::DeleteString(UINT nIndex)
{
    QListWidget* l = list(this);
    if (!valid(l, static_cast<int>(nIndex))) return LB_ERR;
    AfxQuietChange quiet(l);
    // takeItem hands the item over to the caller, so it has to be deleted here. The answer is the
    // number of rows left.
    delete l->takeItem(static_cast<int>(nIndex));
    return l->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* l = list(this)) {
        AfxQuietChange quiet(l);
        l->clear();
    }
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* l = list(this);
    // On a bad index rString keeps its old content.
    if (!valid(l, nIndex)) return LB_ERR;
    rString = CString(l->item(nIndex)->text());
    return rString.GetLength();
}

int CListBox::GetTextLen(int nIndex) const
{
    QListWidget* l = list(this);
    return valid(l, nIndex) ? static_cast<int>(l->item(nIndex)->text().size()) : LB_ERR;
}

int CListBox::FindString(int nStartAfter, LPCTSTR s) const
{
    QListWidget* l = list(this);
    if (!l || l->count() == 0) return LB_ERR;
    const QString text = QString::fromUtf16(s ? s : u"");
    const int n = l->count();
    for (int k = 1; k <= n; ++k) {
        // The search wraps round and looks at the start row last. With 3 rows and nStartAfter 1
        // the order is 2, 0, 1; with -1 it is 0, 1, 2.
        const int i = (nStartAfter + k + n) % n;
        if (l->item(i)->text().startsWith(text, Qt::CaseInsensitive)) return i;
    }
    return LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR s) const
{
    QListWidget* l = list(this);
    if (!l || l->count() == 0) return LB_ERR;
    const QString text = QString::fromUtf16(s ? s : u"");
    const int n = l->count();
    for (int k = 1; k <= n; ++k) {
        // Same circular order as in FindString, but the whole text has to match, ignoring case.
        const int i = (nIndexStart + k + n) % n;
        if (QString::compare(l->item(i)->text(), text, Qt::CaseInsensitive) == 0) return i;
    }
    return LB_ERR;
}

int CListBox::SelectString(int nStartAfter, LPCTSTR s)
{
    const int i = FindString(nStartAfter, s);
    // Without a match the selection stays as it was.
    return i == LB_ERR ? LB_ERR : SetCurSel(i);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR d)
{
    QListWidget* l = list(this);
    if (!valid(l, nIndex)) return LB_ERR;
    l->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(d)));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* l = list(this);
    if (!valid(l, nIndex)) return static_cast<DWORD_PTR>(LB_ERR);
    // A row whose data was not set yet answers 0, since an empty QVariant converts to 0.
    return static_cast<DWORD_PTR>(l->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::GetSel(int nIndex) const
{
    QListWidget* l = list(this);
    return valid(l, nIndex) ? (l->item(nIndex)->isSelected() ? 1 : 0) : LB_ERR;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    QListWidget* l = list(this);
    if (!l) return LB_ERR;
    AfxQuietChange quiet(l);
    // Index -1 stands for all rows.
    if (nIndex == -1) {
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(bSelect != 0);
        return 0;
    }
    if (!valid(l, nIndex)) return LB_ERR;
    l->item(nIndex)->setSelected(bSelect != 0);
    return 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* l = list(this);
    return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    QListWidget* l = list(this);
    if (!l || !rgIndex) return LB_ERR;
    int n = 0;
    // The indexes come out in rising order and stop at nMaxItems, so rgIndex needs room for that
    // many.
    for (int i = 0; i < l->count() && n < nMaxItems; ++i)
        if (l->item(i)->isSelected()) rgIndex[n++] = i;
    return n;
}

int CListBox::GetTopIndex() const
{
    QListWidget* l = list(this);
    if (!l) return LB_ERR;
    // The row under a point just inside the upper left corner is the top one; with no row there
    // the answer is 0.
    const QModelIndex top = l->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    QListWidget* l = list(this);
    if (!valid(l, nIndex)) return LB_ERR;
    l->scrollToItem(l->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}
