// Runs the random-use and damaged-file tests inside one QApplication on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>

#include "private_runtime_dir.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says so at every change of the window's size; the monkey changes it
// often.
void Quieter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QStringLiteral("This plugin does not support propagateSizeHints()")) return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qtHandler = qInstallMessageHandler(Quieter);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const grubix::testing::PrivateRuntimeDir runtimeDir;
    QApplication app(argc, argv);
    // The tests close main windows and open new ones; the application stays.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
