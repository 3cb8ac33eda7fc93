#pragma once
// The real modal message boxes: German captions and buttons, with the close box told apart
// from the "&Nein" button so that a question can answer Closed.

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "ui/platform/message_boxes.h"

namespace grubix {

class QtMessageBoxes : public MessageBoxes {
    Q_DECLARE_TR_FUNCTIONS(QtMessageBoxes)

  public:
    // The boxes are centred over parent when one is given, otherwise on the screen.
    explicit QtMessageBoxes(QWidget* parent = nullptr);
    void SetParentWindow(QWidget* parent);

    BoxAnswer Question(const QString& text, BoxAnswer byDefault = BoxAnswer::Ja) override;
    void Information(const QString& text) override;
    void Warning(const QString& text) override;

  private:
    QPointer<QWidget> parent_;
};

} // namespace grubix
