#pragma once
// Internal: the widgets of plain windows and dialogs. Their client area is
// the window's backing image, which WM_PAINT and client DCs paint.

#include <QDialog>
#include <QWidget>

class WndRecord;

// Draws the backing image of the window that `w` is.
bool AfxPaintBacking(QWidget* w, class QPaintEvent* e);

class PlainWndWidget : public QWidget {
public:
    explicit PlainWndWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget* parent, Qt::WindowFlags flags);

    // QDialog's Escape: the dialog's IDCANCEL command decides.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* e) override;
};
