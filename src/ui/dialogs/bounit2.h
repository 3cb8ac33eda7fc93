#pragma once
// The settings dialog "Einstellungen". It holds no game state: the main window reads its
// controls after an "OK" and writes "Hinweis" when the hint indicator is clicked. The
// controls keep what the user left in them from one showing to the next.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/number_field.h"

namespace grubix {

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QCheckBox* CheckBox1; // "Auto-Antwort"
    QCheckBox* CheckBox2; // "Hinweis"
    QCheckBox* CheckBox3; // "Ton"
    QLabel* Label1;
    NumberField* SpinEdit1; // number threshold, 1..22
    QLabel* Label2;
    QLabel* Label3;
    NumberField* SpinEdit2; // move delay in quarter seconds, 1..8
    QPushButton* Button1;   // "OK"
    QPushButton* Button2;   // "Abbruch"

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace grubix
