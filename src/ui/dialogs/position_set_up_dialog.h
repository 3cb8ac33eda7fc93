#pragma once
// "Stellung aufbauen": the twelve pits, the two stores and the side to move, laid out as on
// the board, each field named for screen readers and reachable with Tab. OK checks the
// fields with the same checks as saved games and the clipboard and refuses with the reason;
// the dialog changes no game state, the window reads Position() after it was accepted.

#include <QDialog>
#include <array>

#include "engine/records/position_text.h"
#include "engine/rules/game_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grubix {

class MessageBoxes;

class PositionSetUpDialog : public QDialog {
    Q_OBJECT
  public:
    PositionSetUpDialog(const StartPosition& shown, MessageBoxes& boxes, QWidget* parent = nullptr);

    // The position of the fields; meaningful after the dialog was accepted.
    const StartPosition& Position() const { return position_; }

    QLineEdit* Field(int32_t slot) const { return fields_[static_cast<size_t>(slot)]; }
    QComboBox* Mover() const { return mover_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Fills the fields with `position`.
    void Show(const StartPosition& position);

    void accept() override;

  private:
    void BuildFields();
    // Letters, fields and the room between them at the size of "Optionen > Größe".
    void FitToProgramSize();
    void UpdateSum();
    // The fields read and checked; false (after a warning that names the problem) if they
    // hold no position.
    bool ReadFields(StartPosition& position);

    MessageBoxes& boxes_;
    StartPosition position_;
    std::array<QLineEdit*, kSlotCount> fields_{};
    QComboBox* mover_ = nullptr;
    QLabel* sum_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace grubix
