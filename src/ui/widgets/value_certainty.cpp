/*
 * Words the certainty of a value: an exact one ignores the depth, an estimate hands it to
 * CountedText with a plural and a singular form.
 */
#include "ui/widgets/value_certainty.h"

#include <QCoreApplication>

#include "engine/text/engine_text.h"

namespace grubix {

QString ValueCertaintyText(bool exact, int32_t depth) {
    if (exact) return QCoreApplication::translate("grubix::ValueCertainty", "exakt");
    return QString::fromStdString(CountedText("grubix::ValueCertainty", "geschätzt, %n Züge tief",
                                              "geschätzt, %n Zug tief", depth));
}

QString ValueCertaintySign(bool exact) {
    return exact ? QString() : QStringLiteral("≈");
}

} // namespace grubix
