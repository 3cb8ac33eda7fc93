#include "ui/platform/qt_message_boxes.h"

#include <QCloseEvent>
#include <QMessageBox>

#include "ui/look/program_size.h"
#include <QPushButton>

namespace grubix {

namespace {

// QMessageBox maps both Escape and its close box to the escape button. Escape clicks that
// button, the close box does not, so a close event that arrives before any button was
// clicked is the close box (or the window manager's close).
class GermanMessageBox : public QMessageBox {
    Q_OBJECT
  public:
    using QMessageBox::QMessageBox;
    bool ClosedByFrame() const { return closedByFrame_; }

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (clickedButton() == nullptr) {
            closedByFrame_ = true;
        }
        QMessageBox::closeEvent(event);
    }

  private:
    bool closedByFrame_ = false;
};

// Two-line messages separate their lines by a lone carriage return; the label wants '\n'.
QString DisplayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void ShowSingleJa(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                  const QString& text) {
    GermanMessageBox box(icon, caption, DisplayText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja =
        box.addButton(QtMessageBoxes::tr("&Ja", "the only button, which closes the message"),
                      QMessageBox::AcceptRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(ja);
    FitFontToProgramSize(&box);
    box.exec();
}

} // namespace

QtMessageBoxes::QtMessageBoxes(QWidget* parent) : parent_(parent) {}

void QtMessageBoxes::SetParentWindow(QWidget* parent) {
    parent_ = parent;
}

BoxAnswer QtMessageBoxes::Question(const QString& text, BoxAnswer byDefault) {
    GermanMessageBox box(QMessageBox::Information, tr("Information"), DisplayText(text),
                         QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja = box.addButton(tr("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(tr("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(byDefault == BoxAnswer::Nein ? nein : ja);
    box.setEscapeButton(nein);
    FitFontToProgramSize(&box);
    box.exec();
    if (box.ClosedByFrame()) {
        return BoxAnswer::Closed;
    }
    return box.clickedButton() == ja ? BoxAnswer::Ja : BoxAnswer::Nein;
}

void QtMessageBoxes::Information(const QString& text) {
    ShowSingleJa(parent_, QMessageBox::Information, tr("Information"), text);
}

void QtMessageBoxes::Warning(const QString& text) {
    ShowSingleJa(parent_, QMessageBox::Warning, tr("Warnung"), text);
}

} // namespace grubix

#include "qt_message_boxes.moc"
