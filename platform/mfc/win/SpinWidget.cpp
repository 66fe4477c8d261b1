/*
 * Places two arrow buttons side by side or one above the other and passes their clicks to onStep.
 * A click does not change the position; whoever sets onStep must call setPosition.
 */
#include "platform/mfc/win/SpinWidget.h"

#include <QToolButton>

#include <algorithm>

SpinWidget::SpinWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(orientation == Qt::Vertical ? Qt::UpArrow : Qt::RightArrow);
    m_down->setArrowType(orientation == Qt::Vertical ? Qt::DownArrow : Qt::LeftArrow);
    // A button held down keeps emitting clicked, so onStep runs once for each repeat.
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, [this] { if (onStep) onStep(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { if (onStep) onStep(-1); });
}

void SpinWidget::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // Pulls the old position into the new range: 50 becomes 10 when the range shrinks to 0 to 10.
    setPosition(m_pos);
}

void SpinWidget::setPosition(int pos, bool wrap)
{
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    // An overshoot is not carried over: in 0 to 100, both 101 and 103 wrap to 0.
    if (wrap && pos > hi) pos = lo;
    else if (wrap && pos < lo) pos = hi;
    m_pos = std::clamp(pos, lo, hi);
}

void SpinWidget::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    if (m_orientation == Qt::Vertical) {
        m_up->setGeometry(0, 0, w, h / 2);
        // The second button takes the odd pixel: a height of 25 splits into 12 and 13.
        m_down->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        m_down->setGeometry(0, 0, w / 2, h);
        m_up->setGeometry(w / 2, 0, w - w / 2, h);
    }
}
