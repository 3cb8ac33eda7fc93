#pragma once
// The about box "Info...": the program's title in green over the maker's logo, and "OK".

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace grubix {

// A panel framed by a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    BevelPanel* Panel1;
    QLabel* Image1; // the logo, stretched to the panel's inside
    QLabel* Label1; // "Grubix - Das Spiel"
    QPushButton* Button1;

    void Button1Click();
};

} // namespace grubix
