/*
 * Draws a rated game as a line of Red's lead over the positions and puts the same into words for a
 * screen reader. ShowGame rebuilds the points, the summary and the shown index from an analysis;
 * ShowProof then changes single points. Painting, mouse and tool tips find a point through
 * PointPlace, so they agree on where it lies. A click or a key does not move the shown position
 * here: it reports an index through OnPointClicked, and the marker follows once ShowGame is called
 * with it.
 */
#include "ui/widgets/game_graph.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"
#include "ui/look/program_size.h"
#include "ui/widgets/value_certainty.h"

namespace grubix {

namespace {

// Room for sixty plies with points and marks apart, at the program's size.
constexpr int kWidth = 320;
constexpr int kHeight = 160;
// Wider than the other margins, as the sides' names and the scale's numbers stand there.
constexpr int kLeftMargin = 34;
constexpr int kMargin = 16; // room for a mark above or below a point at the edge
constexpr int kPointRadius = 3;
// The scale does not go below this, so PointPlace never divides by zero and a lead of one bean in
// a level game rises a quarter of the way, not to the edge.
constexpr int32_t kLeastScale = 4;

const QColor kRedHalf(255, 222, 222);
const QColor kBlueHalf(222, 230, 255);
const QColor kRedText(170, 20, 20);
const QColor kBlueText(20, 40, 170);
const QColor kLine(60, 60, 60);
const QColor kMistake(230, 140, 0);
const QColor kBlunder(200, 0, 0);

// The sizes above hold at zoom 1; whatever is measured or drawn from them goes through here.
qreal Zoomed(qreal value) {
    return value * ProgramZoom();
}

// A minus comes with the number itself, a plus has to be added: 3 gives "+3", -3 gives "-3" and 0
// stays "0".
QString Signed(int32_t value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

// Takes the offset of a side's row: 0 is Red, kRowLength is Blue.
QString Side(int32_t moverOffset) {
    return QString::fromStdString(SideName(moverOffset));
}

QString Beans(int32_t count) {
    return QString::fromStdString(CountedText("grubix::GameGraph", "%n Bohnen", "%n Bohne", count));
}

QString MarkSpeech(MoveMark mark) {
    switch (mark) {
    case MoveMark::kMistake:
        return GameGraph::tr("Fehler");
    case MoveMark::kBlunder:
        return GameGraph::tr("grober Fehler");
    case MoveMark::kNone:
        break;
    }
    return {};
}

// A rating counts for the side to move, the graph for Red, so the sign turns when Blue moves: 3
// with Blue to move becomes -3. The rating is read without a test, so the index must lie below
// Rated().
int32_t RedValue(const GameAnalysis& analysis, int32_t index) {
    const int32_t value = analysis.Rating(index)->value;
    return analysis.PositionAt(index).moverOffset == 0 ? value : -value;
}

// Just the sign, so that SummaryOf can compare who leads without regard to by how much.
int32_t Lead(int32_t red) {
    return red > 0 ? 1 : red < 0 ? -1 : 0;
}

// A screen reader announces the graph as a chart, its name and the point shown.
QAccessibleInterface* GraphFactory(const QString&, QObject* object) {
    auto* graph = qobject_cast<GameGraph*>(object);
    return graph != nullptr ? new QAccessibleWidget(graph, QAccessible::Chart) : nullptr;
}

// The game ended there: the side to move could not move.
bool Finished(const GameAnalysis& analysis) {
    // Complete() is asked first, as the last position's rating is read without a test.
    return analysis.Complete() && analysis.Rating(analysis.Positions() - 1)->bestPit == 0;
}

} // namespace

GameGraph::GameGraph(QWidget* owner) : QWidget(owner) {
    // Before the name is set: a screen reader told of the new name asks for the graph's
    // interface, and the one made then is kept for the graph's life.
    static const bool installed = [] {
        // Runs for the first graph made; later graphs find the static already set.
        QAccessible::installFactory(&GraphFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Verlauf"));
    setWindowTitle(tr("Verlauf"));
    setAccessibleName(tr("Verlauf"));
    // Takes the focus by Tab as well as by click; without it no key would reach event().
    setFocusPolicy(Qt::StrongFocus);
    // The height stays at sizeHint, while extra width spreads the points.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FitToProgramSize();
}

void GameGraph::ShowGame(const GameAnalysis& analysis, int32_t shown) {
    // One point per position, rated or not, so the columns keep their places while an analysis
    // goes on. Fresh points also drop what ShowProof had set, so proofs have to be shown again
    // after this call.
    points_.assign(static_cast<size_t>(analysis.Positions()), Point{});
    for (int32_t index = 0; index < analysis.Rated(); ++index) {
        const PositionRating& rating = *analysis.Rating(index);
        Point& point = points_[static_cast<size_t>(index)];
        point.rated = true;
        point.red = RedValue(analysis, index);
        point.exact = rating.exact;
        point.depth = rating.depth;
        const QString value = tr("ROT %1, %2")
                                  .arg(Signed(point.red))
                                  .arg(ValueCertaintyText(point.exact, point.depth));
        const std::optional<MoveVerdict> verdict = analysis.Verdict(index);
        // Position n is reached by move n, so the verdict at n judges that move and its mover is
        // the side to move at n - 1. The start position has no move behind it and gets the plain
        // text.
        if (index == 0 || !verdict) {
            point.text = tr("Stellung %1: %2").arg(index).arg(value);
            continue;
        }
        point.mark = verdict->mark;
        QString move = tr("Zug %1, %2 Mulde %3")
                           .arg(index)
                           .arg(Side(analysis.PositionAt(index - 1).moverOffset))
                           .arg(verdict->pit);
        if (point.mark != MoveMark::kNone)
            move += QStringLiteral(" (%1, %2)")
                        .arg(QString::fromStdString(MarkText(point.mark)), MarkSpeech(point.mark));
        point.text = QStringLiteral("%1: %2").arg(move, value);
    }
    shown_ = shown;
    summary_ = SummaryOf(analysis);
    // Reads shown_ and summary_, so both must be set by now.
    TellShown();
    update();
}

void GameGraph::ShowProof(int32_t index, int32_t red, const QString& proof) {
    // A proof can be for a position this graph does not hold or has no rating for; it is then
    // dropped.
    if (index < 0 || index >= PointCount() || !PointAt(index).rated) return;
    Point& point = points_[static_cast<size_t>(index)];
    point.red = red;
    point.exact = true;
    point.proven = true;
    point.proof = proof;
    point.text += QStringLiteral(". ") + proof;
    // The description speaks of the shown point alone, so a proof elsewhere is not announced.
    if (index == shown_) TellShown();
    // The new value can change Scale() and with it the height of every point, so the whole graph
    // is painted again.
    update();
}

// Collects what happened at which move, sorts it by move and closes with the standing at the last
// rated position. With Red's values 1, 2, -1, -1 the first stretch ends at index 1 and tells that
// Red led until move 1; the second reaches the last position and is left to the closing words,
// Blue ahead by one bean after move 3.
QString GameGraph::SummaryOf(const GameAnalysis& analysis) {
    struct News {
        int32_t index;
        QString text;
    };
    // The stretches go in before the marked moves and the sort is stable, so at an equal index the
    // stretch is told first.
    std::vector<News> news;
    const int32_t rated = analysis.Rated();
    // Who led until when: each stretch of the same lead that ends before the last position.
    for (int32_t start = 0; start < rated;) {
        const int32_t lead = Lead(RedValue(analysis, start));
        int32_t end = start;
        while (end + 1 < rated && Lead(RedValue(analysis, end + 1)) == lead)
            ++end;
        // Means nothing for a level stretch, whose texts leave it out.
        const QString leader = Side(lead > 0 ? 0 : kRowLength);
        // A stretch of the start position alone has no move to name.
        if (end + 1 < rated && end == 0)
            news.push_back({end, lead == 0 ? tr("am Anfang ausgeglichen")
                                           : tr("%1 lag am Anfang vorn").arg(leader)});
        else if (end + 1 < rated)
            news.push_back({end, lead == 0 ? tr("ausgeglichen bis Zug %1").arg(end)
                                           : tr("%1 lag bis Zug %2 vorn").arg(leader).arg(end)});
        start = end + 1;
    }
    for (int32_t index = 1; index < rated; ++index) {
        const std::optional<MoveVerdict> verdict = analysis.Verdict(index);
        if (!verdict || verdict->mark == MoveMark::kNone) continue;
        // The loss is the best move's value less that of the move played: 5 against 2 tells of 3
        // beans.
        news.push_back({index, tr("%1 verlor mit Zug %2 (%3) %4")
                                   .arg(Side(analysis.PositionAt(index - 1).moverOffset))
                                   .arg(index)
                                   .arg(QString::fromStdString(MarkText(verdict->mark)))
                                   .arg(Beans(verdict->bestValue - verdict->value))});
    }
    // A stretch that ends at a move comes before the move that ended it.
    std::stable_sort(news.begin(), news.end(),
                     [](const News& a, const News& b) { return a.index < b.index; });
    QStringList texts;
    for (const News& item : news)
        texts << item.text;
    // Without a rating there is no standing to tell, and the summary stays empty.
    if (rated > 0) {
        const int32_t red = RedValue(analysis, rated - 1);
        const QString certainty = ValueCertaintyText(analysis.Rating(rated - 1)->exact,
                                                     analysis.Rating(rated - 1)->depth);
        const QString leader = Side(red > 0 ? 0 : kRowLength);
        // "At the end" only where the game ended; an unfinished game, or one still being
        // analysed, stands after its last rated move.
        if (Finished(analysis))
            texts << (red == 0 ? tr("am Ende ausgeglichen (%1)").arg(certainty)
                               : tr("am Ende %1 mit %2 vorn (%3)")
                                     .arg(leader, Beans(std::abs(red)), certainty));
        else if (rated == 1)
            texts << (red == 0 ? tr("am Anfang ausgeglichen (%1)").arg(certainty)
                               : tr("am Anfang %1 mit %2 vorn (%3)")
                                     .arg(leader, Beans(std::abs(red)), certainty));
        else
            texts << (red == 0 ? tr("nach Zug %1 ausgeglichen (%2)").arg(rated - 1).arg(certainty)
                               : tr("nach Zug %1 %2 mit %3 vorn (%4)")
                                     .arg(rated - 1)
                                     .arg(leader, Beans(std::abs(red)), certainty));
    }
    QString summary = texts.join(QStringLiteral(", "));
    // A sentence of its own: a capital first.
    if (!summary.isEmpty()) summary[0] = summary[0].toUpper();
    return summary;
}

void GameGraph::TellShown() {
    QString description = summary_;
    // The shown point's own text comes first, being what changes from step to step; a point
    // without a rating leaves the summary alone.
    if (shown_ >= 0 && shown_ < PointCount() && PointAt(shown_).rated)
        description = PointAt(shown_).text + QStringLiteral(". ") + summary_;
    // ShowGame may bring the same words again, and a screen reader should not repeat them.
    if (description == accessibleDescription()) return;
    setAccessibleDescription(description);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// Has to run again whenever the program's zoom changes: the minimum size is fixed when set, and
// updateGeometry makes the layout ask for the new sizeHint.
void GameGraph::FitToProgramSize() {
    setMinimumSize(QSizeF(Zoomed(kWidth), Zoomed(kHeight)).toSize());
    updateGeometry();
    update();
}

QSize GameGraph::sizeHint() const {
    return QSizeF(Zoomed(kWidth), Zoomed(kHeight)).toSize();
}

// The area of the points without the margins. At zoom 1 and 320 by 160 it starts at (34, 16) and
// measures 270 by 128.
QRectF GameGraph::Plot() const {
    const qreal margin = Zoomed(kMargin);
    return QRectF(Zoomed(kLeftMargin), margin, width() - Zoomed(kLeftMargin) - margin,
                  height() - 2 * margin);
}

// The largest lead of either side, used both up and down so that zero stays in the middle: values
// of -7 and 3 give 7.
int32_t GameGraph::Scale() const {
    int32_t most = kLeastScale;
    for (const Point& point : points_)
        if (point.rated) most = std::max(most, std::abs(point.red));
    return most;
}

// In a plot of 270 by 128 at (34, 16), with 61 positions and a scale of 4, index 30 with a value
// of 2 lies at x = 34 + 270 * 30 / 60 = 169 and y = 80 - 2 * 128 / 2 / 4 = 48. A single position
// stands in the middle, as there is no step to divide by.
QPointF GameGraph::PointPlace(int32_t index) const {
    const QRectF plot = Plot();
    const qreal x = PointCount() > 1 ? plot.left() + plot.width() * index / (PointCount() - 1)
                                     : plot.center().x();
    const qreal red = index >= 0 && index < PointCount() ? PointAt(index).red : 0;
    return {x, plot.center().y() - red * plot.height() / 2 / Scale()};
}

// Paints from back to front: halves, labels, marker of the shown position, line, points with their
// marks, focus frame. Each layer may cover the one before.
void GameGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRectF plot = Plot();
    const qreal middle = plot.center().y();
    painter.fillRect(QRectF(plot.left(), plot.top(), plot.width(), middle - plot.top()), kRedHalf);
    painter.fillRect(QRectF(plot.left(), middle, plot.width(), plot.bottom() - middle), kBlueHalf);

    // The sides' names and the scale at the left, the zero line across.
    QFont small = font();
    // At a small zoom the labels stay at 8 pixels or more.
    small.setPixelSize(std::max(8, static_cast<int>(std::lround(Zoomed(10)))));
    painter.setFont(small);
    const qreal gap = Zoomed(3);
    const QRectF labels(0, plot.top(), plot.left() - gap, plot.height());
    painter.setPen(kRedText);
    painter.drawText(labels, Qt::AlignRight | Qt::AlignTop, Signed(Scale()));
    painter.drawText(QRectF(labels.left(), plot.top(), labels.width(), middle - plot.top()),
                     Qt::AlignRight | Qt::AlignBottom, Side(0));
    painter.setPen(kBlueText);
    painter.drawText(labels, Qt::AlignRight | Qt::AlignBottom, Signed(-Scale()));
    painter.drawText(QRectF(labels.left(), middle, labels.width(), plot.bottom() - middle),
                     Qt::AlignRight | Qt::AlignTop, Side(kRowLength));
    painter.setPen(QPen(palette().color(QPalette::Mid), Zoomed(1)));
    painter.drawLine(QPointF(plot.left(), middle), QPointF(plot.right(), middle));

    // The marker needs only the column, so a position still without a rating can be marked too.
    if (shown_ >= 0 && shown_ < PointCount()) {
        const qreal x = PointPlace(shown_).x();
        painter.setPen(QPen(palette().color(QPalette::Highlight), Zoomed(2)));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    QPainterPath line;
    // ShowGame fills ratings from the front without gaps, so the first point without one ends the
    // line.
    for (int32_t index = 0; index < PointCount() && PointAt(index).rated; ++index)
        if (index == 0)
            line.moveTo(PointPlace(index));
        else
            line.lineTo(PointPlace(index));
    painter.setPen(QPen(kLine, Zoomed(1.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);

    // Fewer beans per ply than a point's width: the points would hide the line.
    const qreal spacing = PointCount() > 1 ? plot.width() / (PointCount() - 1) : plot.width();
    // At zoom 1 a plot 270 wide with 61 positions has 4.5 pixels per step and a radius of 4.5 /
    // 2.5 = 1.8. With 101 positions that would be 1.08, and the lower bound of 1.5 holds.
    const qreal radius = std::min(Zoomed(kPointRadius), std::max(Zoomed(1.5), spacing / 2.5));
    QFont markFont = small;
    markFont.setBold(true);
    painter.setFont(markFont);
    for (int32_t index = 0; index < PointCount(); ++index) {
        const Point& point = PointAt(index);
        if (!point.rated) break;
        const QPointF place = PointPlace(index);
        painter.setPen(QPen(kLine, Zoomed(1)));
        // A filled point is an exact value, a hollow one an estimate; the hollow one is filled
        // with the background so that the line does not show through. A square tells a proven one
        // from both.
        painter.setBrush(point.exact ? QBrush(kLine) : palette().base());
        if (point.proven)
            painter.drawRect(
                QRectF(place.x() - radius, place.y() - radius, 2 * radius, 2 * radius));
        else
            painter.drawEllipse(place, radius, radius);
        if (point.mark == MoveMark::kNone) continue;
        const QColor colour = point.mark == MoveMark::kBlunder ? kBlunder : kMistake;
        painter.setPen(QPen(colour, Zoomed(1.5)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(place, radius + Zoomed(2.5), radius + Zoomed(2.5));
        // The mark on the side of the point away from the zero line, inside the plot.
        const qreal height = Zoomed(12);
        // The margin is made for this: at zoom 1 a point at the plot's top, y = 16, gets its text
        // at 16 - 3 - 12 = 1, and one at the bottom, y = 144, at 148, ending at 160. A point on
        // the zero line has its mark below.
        const qreal top = place.y() < middle
                              ? std::max(0.0, place.y() - radius - height)
                              : std::min(this->height() - height, place.y() + radius + Zoomed(1));
        painter.drawText(QRectF(place.x() - Zoomed(10), top, Zoomed(20), height), Qt::AlignCenter,
                         QString::fromStdString(MarkText(point.mark)));
    }

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), Zoomed(1), Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// The common way out for mouse and keys. The handler is tested because calling an empty
// std::function throws.
void GameGraph::ClickPoint(int32_t index) {
    if (index >= 0 && index < PointCount() && OnPointClicked) OnPointClicked(index);
}

void GameGraph::mousePressEvent(QMouseEvent* event) {
    // Without points there is no nearest one to report.
    if (event->button() != Qt::LeftButton || PointCount() == 0) return;
    // Lets the arrow keys go on from the clicked point.
    setFocus(Qt::MouseFocusReason);
    // The point nearest across: every ply has its own column.
    int32_t nearest = 0;
    for (int32_t index = 1; index < PointCount(); ++index)
        if (std::abs(PointPlace(index).x() - event->position().x()) <
            std::abs(PointPlace(nearest).x() - event->position().x()))
            nearest = index;
    ClickPoint(nearest);
}

// At either end the index stays where it is instead of becoming -1, so the key still belongs to
// the graph: with 10 positions and 9 shown, Right gives min(10, 9) = 9. Without any points Right
// and End give -1 and pass on, while Left and Home give 0, which ClickPoint ignores.
int32_t GameGraph::PointForKey(int key) const {
    switch (key) {
    case Qt::Key_Left:
        return std::max(shown_ - 1, 0);
    case Qt::Key_Right:
        return std::min(shown_ + 1, PointCount() - 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return PointCount() - 1;
    default:
        return -1;
    }
}

bool GameGraph::event(QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    // Qt sends ShortcutOverride ahead of the key press; accepting it keeps a window shortcut on
    // the same key from firing.
    if (press || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the number pad carry the keypad modifier and count as well; with Ctrl, Shift
        // or Alt the key is not the graph's.
        const int32_t index = key->modifiers() & ~Qt::KeypadModifier ? -1 : PointForKey(key->key());
        if (index >= 0) {
            // The graph's own keys go to the graph, not to the window's commands around it.
            key->accept();
            // Acts on the press alone, or one key stroke would report twice.
            if (press) ClickPoint(index);
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        // A proven point tells its proof; the others have no tip.
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const int32_t index = ProvenPointAt(at);
        if (index >= 0)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PointAt(index).proof,
                               this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// Allows 2 pixels around the full point radius, even where paintEvent draws smaller points, so at
// zoom 1 a pointer up to 5 pixels away hits. Where points crowd, the earliest proven one wins.
int32_t GameGraph::ProvenPointAt(QPoint at) const {
    for (int32_t index = 0; index < PointCount(); ++index) {
        const QPointF place = PointPlace(index) - QPointF(at);
        if (PointAt(index).proven && std::abs(place.x()) <= Zoomed(kPointRadius) + 2 &&
            std::abs(place.y()) <= Zoomed(kPointRadius) + 2)
            return index;
    }
    return -1;
}

} // namespace grubix
