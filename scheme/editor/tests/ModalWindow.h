#pragma once
// Acting on a modal window of the window layer once the code under test
// opens it: checked between events, so the command that opens it goes on
// meanwhile.

#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// `act` runs once, on the first modal window of class T that shows.
template <class T>
void whenModalShown(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        WndRecord* rec = modal ? WndRecord::fromWidget(modal) : nullptr;
        T* wnd = rec ? dynamic_cast<T*>(rec->wnd) : nullptr;
        if (!wnd) return;
        timer->stop();
        timer->deleteLater();
        act(*wnd);
    });
    timer->start();
}
