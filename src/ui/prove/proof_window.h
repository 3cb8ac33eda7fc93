#pragma once
// The window of "Stellung beweisen": which position is being proven, the bounds proven so far
// in words as they narrow, the positions searched and the time, and a button that stops the
// proof (and closes the window once it has answered). Escape does what the button does. It
// stays open beside the main window and does not block it.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace grubix {

class ProofWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProofWindow(QWidget* owner);

    // A new proof of the position told by `position`.
    void ShowStart(const QString& position, const QString& bounds);
    // The bounds proven so far and the work done.
    void ShowBounds(const QString& bounds);
    void ShowWork(const QString& work);
    // The proof has answered: `result` in words; the button now closes the window.
    void ShowResult(const QString& result, bool stopped);
    // The widths and margins at the program's size.
    void FitToProgramSize();

    QString PositionText() const;
    QString BoundsText() const;
    QString WorkText() const;
    QString ButtonText() const;
    bool Proving() const { return proving_; }

    // The button or Escape while the proof runs.
    std::function<void()> OnStop;

  public slots:
    void reject() override;

  private:
    QLabel* position_ = nullptr;
    QLabel* bounds_ = nullptr;
    QLabel* work_ = nullptr;
    QPushButton* button_ = nullptr;
    bool proving_ = false;
};

} // namespace grubix
