#pragma once
// Internal: the up-down control, two arrow buttons with a range and a
// position (the lower bound may exceed the upper one, as in Win32, which
// turns the arrows round).

#include "platform/mfc/win/WinDef.h"

#include <QWidget>

class QToolButton;

#include <functional>

class SpinWidget : public QWidget {
public:
    SpinWidget(Qt::Orientation orientation, QWidget* parent);

    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    int position() const { return m_pos; }
    void setRange(int lower, int upper);
    // Kept inside the range; with wrap a step past one end lands on the other.
    void setPosition(int pos, bool wrap = false);
    HWND buddy() const { return m_buddy; }
    void setBuddy(HWND buddy) { m_buddy = buddy; }

    // Called with +1 for the up (or right) arrow, -1 for the down (or left) arrow.
    std::function<void(int)> onStep;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Qt::Orientation m_orientation;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    HWND m_buddy = nullptr;
};
