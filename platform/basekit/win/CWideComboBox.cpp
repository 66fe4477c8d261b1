/*
 * Keeps a combo box's open list wide enough for its widest entry. DDX_Control binds the control
 * and then calls FollowEntries, which hooks the Qt model's change signals; each change measures
 * the entries again and sets the list view's minimum width. GetDroppedWidth reads that width back.
 */
#include "platform/basekit/win/CWideComboBox.h"

#include "platform/mfc/win/DataExchange.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

IMPLEMENT_DYNAMIC(CWideComboBox, CComboBox)

namespace {

QComboBox* boxOf(const CWnd* w) { return w ? qobject_cast<QComboBox*>(w->GetQWidget()) : nullptr; }

// The widest entry's text, with room for the list's frame, item margins
// and a vertical scroll bar.
int widestEntry(const QComboBox& box)
{
    const QFontMetrics metrics(box.view()->font());
    int widest = 0;
    for (int i = 0; i < box.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(box.itemText(i)));
    // Without any text the minimum is 0, and GetDroppedWidth falls back to the box's own width.
    if (widest == 0) return 0;
    const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    return widest + scrollBar + 2 * box.view()->frameWidth() + 16;
}

} // namespace

int CWideComboBox::GetDroppedWidth() const
{
    const QComboBox* box = boxOf(this);
    return box ? std::max(box->width(), box->view()->minimumWidth()) : 0;
}

void CWideComboBox::FollowEntries()
{
    QComboBox* box = boxOf(this);
    const char* const followed = "hvac_wide_list";
    // The mark sits on the Qt box, not on this object: a second call would double the connections,
    // while a new window starts unmarked.
    if (!box || box->property(followed).toBool()) return;
    box->setProperty(followed, true);
    // The box is the context: the connections go with its window.
    QAbstractItemModel* model = box->model();
    const auto refit = [box] { box->view()->setMinimumWidth(widestEntry(*box)); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, refit);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
    refit();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWideComboBox& rControl)
{
    // The cast picks the CWnd overload; without it this function would call itself without end.
    DDX_Control(pDX, nIDC, static_cast<CWnd&>(rControl));
    rControl.FollowEntries();
}
