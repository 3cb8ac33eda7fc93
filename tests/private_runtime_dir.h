#pragma once
// Qt keeps its run-time files in XDG_RUNTIME_DIR and, where that is not set, makes
// /tmp/runtime-<user> and leaves it behind. A test program gets a folder of its own instead,
// removed when the program ends.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace grubix::testing {

class PrivateRuntimeDir {
  public:
    PrivateRuntimeDir() {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && dir_.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    }

  private:
    QTemporaryDir dir_;
};

} // namespace grubix::testing
