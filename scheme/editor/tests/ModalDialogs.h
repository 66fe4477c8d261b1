#pragma once
// Acting on the editor's modal dialogs while the command that opens them
// runs: a timer looks between events for the modal window shown now.
#include "platform/mfc/win/WndRecord.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Acts once on each modal window of class T that shows while the returned
// timer lives; `act` is meant to end the dialog.
template <typename T>
std::unique_ptr<QTimer> OnEachModal(std::function<void(T&)> act)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    auto last = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer.get(), &QTimer::timeout, [act, last] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last->data()) return;
        WndRecord* rec = WndRecord::fromWidget(modal);
        auto* wnd = rec ? dynamic_cast<T*>(rec->wnd) : nullptr;
        if (!wnd) return;
        *last = modal;
        act(*wnd);
    });
    timer->start();
    return timer;
}
