#pragma once
// Drives modal windows from inside their own event loop: waits until the wanted modal
// widget is up, then acts on it. A watchdog closes a forgotten box so a test cannot hang.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace grubix::testing {

// Runs act(modal) once a modal widget of type T is active; gives up after about 5 s and
// closes whatever is modal then.
template <typename T> void WhenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal != nullptr && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // Should act leave the window open, it is closed after 5 s so the test fails
            // instead of hanging.
            QPointer<QWidget> shown(modal);
            QTimer::singleShot(5000, [shown] {
                if (shown && shown->isVisible()) shown->close();
            });
            act(modal);
            return;
        }
        if (++*tries > 1000) {
            timer->stop();
            timer->deleteLater();
            if (QWidget* stray = QApplication::activeModalWidget()) {
                stray->close();
            }
        }
    });
    timer->start();
}

} // namespace grubix::testing
