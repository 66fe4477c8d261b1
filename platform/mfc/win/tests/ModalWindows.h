#pragma once
// Acting on a modal window once the code under test opens it: checked between
// events, so the command that opens it goes on meanwhile.
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// `act` gets the modal widget shown now and answers true once it has dealt with it.
inline void whenModalWidgetShown(std::function<bool(QWidget&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !act(*modal)) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

// The same for a window of the window layer of class T.
template <typename T>
void whenModalShown(std::function<void(T&)> act)
{
    whenModalWidgetShown([act](QWidget& modal) {
        WndRecord* rec = WndRecord::fromWidget(&modal);
        auto* wnd = rec ? dynamic_cast<T*>(rec->wnd) : nullptr;
        if (wnd) act(*wnd);
        return wnd != nullptr;
    });
}

} // namespace
