#pragma once
// A main window on recording doubles, played through real mouse events sent to the board
// control at picture coordinates.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "window_fixture.h"

namespace grubix::testing {

class BoardMouseTest : public WindowTest {
  protected:
    QWidget* image = nullptr;

    void OpenShown() {
        Open();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        image = window->findChild<QWidget*>("Image1");
        ASSERT_NE(image, nullptr);
    }

    QPoint At(int32_t slot) { return window->Display().PitPos[slot]; }

    // Press and release at one place; the release is what counts.
    void ClickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(image, button, modifiers, at);
        QTest::mouseRelease(image, button, modifiers, at);
    }
    void Click(int32_t pit) { ClickAt(At(pit)); }

    // A move with no button pressed, as the window system sends it with mouse tracking on.
    void MoveTo(QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    }

    QImage Picture() { return window->Display().BoardPicture.Image().copy(); }

    int Cues(const char* file) {
        return static_cast<int>(
            std::count_if(sound.Calls.begin(), sound.Calls.end(), [file](const SoundCall& call) {
                return call.Path.endsWith(QLatin1String(file));
            }));
    }
};

} // namespace grubix::testing
