#include "ui/widgets/number_field.h"

#include <QRegularExpression>
#include <algorithm>

namespace grubix {

namespace {

// A sign and at most nine digits: every such text fits a 32-bit number.
const QRegularExpression& TypableText() {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{0,9}$"));
    return pattern;
}

} // namespace

NumberField::NumberField(int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setValue(value);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int NumberField::Interpret(const QString& text) const {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok) {
        return minimum();
    }
    return std::clamp(number, minimum(), maximum());
}

int NumberField::Value() const {
    return Interpret(text());
}

QValidator::State NumberField::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (!TypableText().match(text).hasMatch()) {
        return QValidator::Invalid;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && number >= minimum() && number <= maximum()) {
        return QValidator::Acceptable;
    }
    // Empty, a bare sign or out of range: typable, settled when the focus leaves.
    return QValidator::Intermediate;
}

void NumberField::fixup(QString& input) const {
    input = QString::number(Interpret(input));
}

} // namespace grubix
