/*
 * Implements the Win32 combo box calls on a QComboBox. The methods fetch the widget through box(),
 * and answer with an error value or do nothing when it is missing or of another type. Changes to
 * the list or the selection block Qt's signals, so that changes made by code are not taken for the
 * user's. Qt also moves the selection by itself when items come and go, so the insert and delete
 * methods put it where Win32 would leave it.
 */
#include "platform/mfc/win/CComboBox.h"

#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WindowClass.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
QComboBox* box(const CWnd* w)
{
    return qobject_cast<QComboBox*>(w->GetQWidget());
}
// Checks the widget and the index together, so callers need no separate null test.
bool valid(const QComboBox* c, int i)
{
    return c && i >= 0 && i < c->count();
}
} // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    QComboBox* c = box(this);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* c = box(this);
    return c && c->currentIndex() >= 0 ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* c = box(this);
    if (!c) return CB_ERR;
    QSignalBlocker block(c);
    // An index out of range, -1 included, clears the selection and still answers CB_ERR.
    if (!valid(c, nSelect)) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(nSelect);
    return nSelect;
}

int CComboBox::AddString(LPCTSTR s)
{
    QComboBox* c = box(this);
    if (!c) return CB_ERR;
    const QString text = QString::fromUtf16(s ? s : u"");
    int index = c->count();
    if (GetStyle() & CBS_SORT) {
        // Skips the items that sort before or equal to the new text, so a duplicate goes after its
        // equals: adding "b" to a, B, c gives index 2. This relies on the list being in order
        // already.
        index = 0;
        while (index < c->count() && QString::compare(c->itemText(index), text, Qt::CaseInsensitive) <= 0) ++index;
    }
    QSignalBlocker block(c);
    const int current = c->currentIndex();
    c->insertItem(index, text);
    // Keeps the same item selected: with item 2 selected, an insert at 1 moves it to 3. If nothing
    // was selected, this also undoes Qt's habit of selecting the first item added to an empty box.
    c->setCurrentIndex(current >= index ? current + 1 : current);
    return index;
}

int CComboBox::InsertString(int nIndex, LPCTSTR s)
{
    QComboBox* c = box(this);
    // An index equal to the count appends, as does a negative one; a larger index is refused.
    if (!c || nIndex > c->count()) return CB_ERR;
    const int index = nIndex < 0 ? c->count() : nIndex;
    QSignalBlocker block(c);
    const int current = c->currentIndex();
    c->insertItem(index, QString::fromUtf16(s ? s : u""));
    c->setCurrentIndex(current >= index ? current + 1 : current);
    return index;
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* c = box(this);
    // A huge unsigned index, such as -1 passed as UINT, turns negative in the cast and is
    // rejected.
    if (!valid(c, static_cast<int>(nIndex))) return CB_ERR;
    QSignalBlocker block(c);
    const int current = c->currentIndex();
    c->removeItem(static_cast<int>(nIndex));
    // The selection goes with a removed selected item, as in Win32.
    if (current == static_cast<int>(nIndex)) c->setCurrentIndex(-1);
    return c->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = box(this)) {
        QSignalBlocker block(c);
        c->clear();
        if (c->isEditable()) c->setEditText(QString());
    }
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* c = box(this);
    if (!valid(c, nIndex)) return CB_ERR;
    rString = CString(c->itemText(nIndex));
    return rString.GetLength();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    QComboBox* c = box(this);
    return valid(c, nIndex) ? static_cast<int>(c->itemText(nIndex).size()) : CB_ERR;
}

int CComboBox::FindString(int nStartAfter, LPCTSTR s) const
{
    QComboBox* c = box(this);
    if (!c || c->count() == 0) return CB_ERR;
    const QString text = QString::fromUtf16(s ? s : u"");
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        // The search starts one past nStartAfter and wraps: with 5 items, -1 starts at 0 and 4
        // starts at 0 as well. The last step, k = n, comes back to the start item itself, so it is
        // tested last.
        const int i = (nStartAfter + k + n) % n;
        if (c->itemText(i).startsWith(text, Qt::CaseInsensitive)) return i;
    }
    return CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR s) const
{
    QComboBox* c = box(this);
    if (!c || c->count() == 0) return CB_ERR;
    const QString text = QString::fromUtf16(s ? s : u"");
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (nIndexStart + k + n) % n;
        if (QString::compare(c->itemText(i), text, Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR s)
{
    const int i = FindString(nStartAfter, s);
    return i == CB_ERR ? CB_ERR : SetCurSel(i);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR d)
{
    QComboBox* c = box(this);
    if (!valid(c, nIndex)) return CB_ERR;
    // Stored as a 64-bit integer, so that a pointer passed through SetItemDataPtr fits and comes
    // back whole.
    c->setItemData(nIndex, QVariant::fromValue(static_cast<qulonglong>(d)), Qt::UserRole);
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* c = box(this);
    if (!valid(c, nIndex)) return static_cast<DWORD_PTR>(CB_ERR);
    // An item whose data was never set yields 0.
    return static_cast<DWORD_PTR>(c->itemData(nIndex, Qt::UserRole).toULongLong());
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    QComboBox* c = box(this);
    return valid(c, nIndex) ? reinterpret_cast<void*>(GetItemData(nIndex)) : reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
}

BOOL CComboBox::GetDroppedState() const
{
    QComboBox* c = box(this);
    return c && c->view() && c->view()->isVisible();
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (QComboBox* c = box(this)) {
        if (bShowIt) c->showPopup();
        else c->hidePopup();
    }
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    QComboBox* c = box(this);
    if (!c || !c->isEditable()) return FALSE;
    // Zero or less means no particular limit, for which Qt's own default of 32767 is used.
    c->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
    return TRUE;
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    QComboBox* c = box(this);
    if (!c || !c->isEditable()) return FALSE;
    QLineEdit* e = c->lineEdit();
    if (nStartChar < 0) e->deselect();
    else e->setSelection(nStartChar, (nEndChar < 0 ? static_cast<int>(e->text().size()) : nEndChar) - nStartChar);
    return TRUE;
}
