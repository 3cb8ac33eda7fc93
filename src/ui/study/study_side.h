#pragma once
// The study side: one area on the right of the main window that holds the move list above
// and the analysis panel below. It is hidden while neither is shown, so that the window keeps
// its own size; shown, it widens the window beside the board and never covers it.

#include <QDockWidget>
#include <QRect>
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
    // The width the parts ask for, at the program's size.
    void FitToProgramSize();

    // The window changed its size for the side and must stay on the screen.
    std::function<void()> OnResized;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool AnyPartShown() const;
    // The widest side that keeps the window within the screen's room.
    int Room() const;
    // The scrolling frame a part sits in, for a side lower than the part needs.
    QWidget* Holder(const QWidget* part) const;

    QMainWindow* window_;
    std::function<QRect()> area_;
    QSplitter* parts_ = nullptr;
    // The side changed the window's width; its next resize is reported.
    bool resizing_ = false;
};

} // namespace grubix
