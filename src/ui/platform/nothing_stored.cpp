#include "ui/platform/nothing_stored.h"

#include <QSettings>

namespace grubix {

void StoreNothing() {
    // A device, not a folder: no file can be made below it, whoever runs the program (root
    // included), so QSettings reports an access error and writes nothing.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace grubix
