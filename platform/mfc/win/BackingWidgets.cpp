/*
 * Shows windows whose content is painted into a backing image kept in their WndRecord. A Qt paint
 * event copies the damaged part of that image to the screen, and falls back to Qt's own painting
 * while there is no record or image. The dialog widget also passes Qt's reject on as a command.
 */
#include "platform/mfc/win/BackingWidgets.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/WndRecord.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
// The window handle is stored on the widget as a number in a dynamic property; a widget without it
// yields null.
WndRecord* recordOf(const QWidget* w)
{
    const QVariant v = w->property("hvac_hwnd");
    return v.isValid() ? WndRecord::fromHandle(reinterpret_cast<HWND>(v.toULongLong())) : nullptr;
}
} // namespace

bool AfxPaintBacking(QWidget* w, QPaintEvent* e)
{
    WndRecord* rec = recordOf(w);
    if (!rec || rec->backing.isNull()) return false;
    QPainter p(w);
    p.drawImage(e->rect(), rec->backing, e->rect());
    return true;
}

PlainWndWidget::PlainWndWidget(QWidget* parent) : QWidget(parent)
{
    // The image covers the painted area, so Qt need not clear the background first, which would
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlainWndWidget::paintEvent(QPaintEvent* e)
{
    if (!AfxPaintBacking(this, e)) QWidget::paintEvent(e);
}

DialogWidget::DialogWidget(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    // QDialog makes itself a window unless told again: a child dialog lives inside its parent.
    if ((flags & Qt::WindowType_Mask) == Qt::Widget) setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizeGripEnabled(false);
}

void DialogWidget::reject()
{
    // QDialog::reject is not called, so the dialog stays open unless the handler of IDCANCEL
    // closes it.
    if (WndRecord* rec = recordOf(this); rec && rec->wnd)
        rec->wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void DialogWidget::paintEvent(QPaintEvent* e)
{
    if (!AfxPaintBacking(this, e)) QDialog::paintEvent(e);
}
