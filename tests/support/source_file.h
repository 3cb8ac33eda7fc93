#pragma once
// A file of the source tree, for tests that compare the window with the help or the manual:
// from GRUBIX_SOURCE_DIR (ctest sets it), else from where this tree was configured.

#include <QDir>
#include <QString>

namespace grubix::testing {

inline QString SourceFile(const QString& relative) {
    QString root = qEnvironmentVariable("GRUBIX_SOURCE_DIR");
    if (root.isEmpty()) root = QStringLiteral(GRUBIX_CONFIGURED_SOURCE_DIR);
    return QDir(root).filePath(relative);
}

} // namespace grubix::testing
