#pragma once
// The graph of an analysed game ("Verlauf"): the value of every position from Red's side (the
// final store difference expected under best play) as a point per ply joined into a line, over
// the zero line with Red's half and Blue's half shaded in the sides' colours. An exact value is
// a solid point, an estimate a hollow one, a value the solver proved a solid square with the
// proof as its tooltip; a move marked "?" or "??" carries its mark, and the
// position on the board is marked by an upright line. A click on a point or Left, Right, Home
// and End ask the owner to show that position, as a row of the move list does. A screen reader
// hears a summary of the game and the text of the point shown.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/records/game_analysis.h"

namespace grubix {

class GameGraph : public QWidget {
    Q_OBJECT
  public:
    struct Point {
        bool rated = false;
        int32_t red = 0; // value from Red's side
        bool exact = false;
        bool proven = false; // by the solver, beyond the analysis
        QString proof;       // the proof in words, for the tooltip
        int32_t depth = 0;
        MoveMark mark = MoveMark::kNone; // of the move that led here
        QString text;                    // what a screen reader says
    };

    explicit GameGraph(QWidget* owner = nullptr);

    // The points of `analysis`'s game, with the position `shown` marked.
    void ShowGame(const GameAnalysis& analysis, int32_t shown);
    // The point `index` (rated) holds the proven value `red` (from Red's side); `proof` in
    // words is its tooltip and what a screen reader hears of it.
    void ShowProof(int32_t index, int32_t red, const QString& proof);
    void FitToProgramSize();
    QSize sizeHint() const override;

    int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
    const Point& PointAt(int32_t index) const { return points_[static_cast<size_t>(index)]; }
    int32_t ShownPoint() const { return shown_; }
    QString SummaryText() const { return summary_; }
    // The centre of a point in the widget, for a click.
    QPointF PointPlace(int32_t index) const;
    void ClickPoint(int32_t index);
    // The proven point under `at`, or -1.
    int32_t ProvenPointAt(QPoint at) const;

    // The spoken summary of an analysed game.
    static QString SummaryOf(const GameAnalysis& analysis);

    std::function<void(int32_t index)> OnPointClicked;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QRectF Plot() const;
    int32_t Scale() const; // beans from the zero line to the top
    int32_t PointForKey(int key) const;
    void TellShown();

    std::vector<Point> points_;
    int32_t shown_ = -1;
    QString summary_;
};

} // namespace grubix
