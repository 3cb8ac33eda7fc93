// Runs the display tests inside a QGuiApplication, which fonts and the event loop need.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "private_runtime_dir.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const grubix::testing::PrivateRuntimeDir runtimeDir;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
