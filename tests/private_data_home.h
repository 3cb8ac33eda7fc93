#pragma once
// The game keeps what the player solved in XDG_DATA_HOME; a test program gets a folder of its
// own instead, removed when the program ends, so that no test reads or writes a real user's.

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace grubix::testing {

class PrivateDataHome {
  public:
    PrivateDataHome() {
        if (dir_.isValid()) qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path()));
    }

  private:
    QTemporaryDir dir_;
};

} // namespace grubix::testing
