/*
 * Puts up one frameless notice at a time. Launch closes the notice on show, builds a label from
 * the texts and records it in a guarded pointer that Close and Current share. A left click closes
 * the label first and then runs its callback.
 */
#include "platform/basekit/win/CTvkTooltipWnd.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {

class TooltipLabel : public QLabel {
public:
    explicit TooltipLabel(std::function<void()> onClick)
        : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_onClick(std::move(onClick))
    {
        // Closing also deletes the label, so no other code may delete it; the guarded pointer then
        // turns null by itself.
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(6);
        setTextFormat(Qt::PlainText);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        // Taken first: the callback may launch a new notice.
        const std::function<void()> onClick = std::move(m_onClick);
        close();
        if (onClick) onClick();
    }

private:
    std::function<void()> m_onClick;
};

QPointer<QLabel>& current()
{
    static QPointer<QLabel> window;
    return window;
}

} // namespace

BOOL CTvkTooltipWnd::Launch(const TvkTooltipInfo& info)
{
    // A refused call returns before Close, so a notice already on show stays.
    if (info.strTitle.IsEmpty() && info.strText.IsEmpty()) return FALSE;
    Close();
    auto* label = new TooltipLabel(info.onClick);
    const QString title = info.strTitle.ToQString(), text = info.strText.ToQString();
    label->setText(title.isEmpty() ? text : text.isEmpty() ? title : title + u'\n' + text);
    label->adjustSize();
    label->move(info.ptPosition.x, info.ptPosition.y);
    label->show();
    current() = label;
    return TRUE;
}

void CTvkTooltipWnd::Close()
{
    if (QLabel* window = current()) window->close();
    // Cleared by hand because Qt deletes a closed window later, and Current would still name it
    // until then.
    current() = nullptr;
}

QWidget* CTvkTooltipWnd::Current() { return current(); }
