#pragma once
// The board as a screen reader sees it: a list of the 14 slots, each named after its pit or
// store ("Mulde 1" … "Mulde 12", "Speicher ROT", "Speicher BLAU") and described by its
// count ("1 Bohne", "6 Bohnen"). The slot the keyboard explores holds the focus.

#include <QAccessibleWidget>
#include <QString>
#include <cstdint>
#include <vector>

namespace grubix {

class BoardImage;

class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(BoardImage* board);
    ~BoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    std::vector<QAccessible::Id> slots_;
};

// One slot of the board; it has no object of its own and reads everything from the board.
class SlotAccessible : public QAccessibleInterface {
  public:
    SlotAccessible(BoardImage* board, int32_t slot);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

  private:
    BoardImage* board_;
    int32_t slot_;
};

QString SlotName(int32_t slot);
QString BeanCountText(int32_t count);

// Makes Qt use BoardAccessible for every BoardImage; safe to call more than once.
void InstallBoardAccessibility();

} // namespace grubix
