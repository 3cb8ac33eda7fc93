// Runs the window-layer tests inside one QApplication on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>

#include "private_runtime_dir.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const grubix::testing::PrivateRuntimeDir runtimeDir;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
