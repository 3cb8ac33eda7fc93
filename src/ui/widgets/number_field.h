#pragma once
// A number entry with up and down arrows for a fixed range. Unlike a plain QSpinBox it lets
// the user type numbers outside the range (or clear the field); the field is brought into
// its range only when it loses the keyboard focus, and a text that is not a number reads as
// the lower bound.

#include <QSpinBox>

namespace grubix {

class NumberField : public QSpinBox {
    Q_OBJECT
  public:
    NumberField(int minimum, int maximum, int value, QWidget* parent = nullptr);

    // The number in the text, the lower bound for a non-number, kept within the range.
    int Value() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

  private:
    // The text read as a number, the lower bound for a non-number, nearer bound outside.
    int Interpret(const QString& text) const;
};

} // namespace grubix
