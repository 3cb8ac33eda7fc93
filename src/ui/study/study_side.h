#pragma once
// The study side: one area on the right of the main window that holds the move list above
// and the analysis panel below. It is hidden while neither is shown, so that the window keeps
// its own size. Shown, it widens the window beside the board and never covers it, and it is as
// tall as its parts ask to be: the window grows taller below the board rather than squeeze
// them. The board keeps its size and its place at the top left; a player reads the list, the
// graph and the panel whole, each scrolling at most on its own. Only a screen too low for that
// cuts the side to the screen's room, the move list's rows giving way first.

#include <QDockWidget>
#include <QRect>
#include <QSize>
#include <functional>

class QMainWindow;
class QSplitter;

namespace grubix {

class StudySide : public QDockWidget {
    Q_OBJECT
  public:
    // `area` is the screen's room for the window.
    StudySide(QMainWindow* window, std::function<QRect()> area);

    // Takes `part` into the side at `place` (0 above, 1 below), hidden.
    void Hold(QWidget* part, int place);
    // Shows or hides one part; the side follows, shown while any part is.
    void ShowPart(QWidget* part, bool shown);
    bool Shows(const QWidget* part) const;
    // The width and height the parts ask for, at the program's size.
    void FitToProgramSize();
    // The room the shown parts ask for beside the board at the program's size, whatever the
    // screen; empty while the side is hidden.
    QSize Wanted() const;

    // The window changed its size for the side and must stay on the screen.
    std::function<void()> OnResized;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool AnyPartShown() const;
    // The widest side that keeps the window within the screen's room.
    int Room() const;
    // The tallest side that keeps the window within the screen's room.
    int RoomHeight() const;

    QMainWindow* window_;
    std::function<QRect()> area_;
    QSplitter* parts_ = nullptr;
    // The side changed the window's size; its next resize is reported.
    bool resizing_ = false;
};

} // namespace grubix
