#include "ui/lessons/puzzle_mode.h"

#include <QFile>
#include <algorithm>
#include <utility>

#include "engine/rules/game_end.h"
#include "ui/narrator/narrator.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

PuzzleMode::PuzzleMode(TrialLesson::Links links, SearchService& searches,
                       std::filesystem::path setPath)
    : TrialLesson(std::move(links)), searches_(searches), setPath_(std::move(setPath)) {
    found_ = QObject::connect(&searches_, &SearchService::Found, &searches_,
                              [this](SearchService::Ticket ticket, const MasterResult& result) {
                                  TakeValues(ticket, result);
                              });
}

PuzzleMode::~PuzzleMode() {
    QObject::disconnect(found_);
    if (ticket_ != 0) searches_.Stop(ticket_);
}

bool PuzzleMode::LoadSet() {
    if (!puzzles_.empty()) return true;
    std::vector<Puzzle> read;
    if (const std::optional<PuzzleSetError> error = LoadPuzzleSet(setPath_, read)) {
        Warn(tr("Die Aufgaben lassen sich nicht laden:\r%1\r%2")
                 .arg(QFile::decodeName(setPath_.c_str()),
                      QString::fromStdString(PuzzleErrorText(*error))));
        return false;
    }
    std::stable_sort(read.begin(), read.end(),
                     [](const Puzzle& a, const Puzzle& b) { return a.Difficulty < b.Difficulty; });
    puzzles_ = std::move(read);
    return true;
}

int32_t PuzzleMode::SolvedInSet() const {
    return static_cast<int32_t>(
        std::count_if(puzzles_.begin(), puzzles_.end(),
                      [this](const Puzzle& puzzle) { return solved_.Contains(puzzle.Position); }));
}

int32_t PuzzleMode::FirstUnsolved(int32_t first) const {
    const int32_t count = static_cast<int32_t>(puzzles_.size());
    while (first < count && solved_.Contains(puzzles_[static_cast<size_t>(first)].Position))
        ++first;
    return first;
}

void PuzzleMode::Toggle() {
    if (Active()) {
        Leave();
        return;
    }
    if (!LoadSet()) return;
    // Read at every start; what could not be saved stays solved for this session.
    if (const std::optional<std::filesystem::path> path = SolvedPuzzles::DefaultPath())
        solved_.Load(*path);
    current_ = FirstUnsolved(0);
    if (current_ == static_cast<int32_t>(puzzles_.size())) {
        Say(tr("Sie haben alle %1 Aufgaben gelöst.").arg(puzzles_.size()));
        return;
    }
    Borrow();
    Ask();
}

void PuzzleMode::Ask() {
    const Puzzle& puzzle = puzzles_[static_cast<size_t>(current_)];
    const int32_t mover = puzzle.Position.MoverOffset;
    // Until the search answers, only the best move's value is known.
    std::array<int32_t, kRowLength> values;
    values.fill(kNoMoveValue);
    values[static_cast<size_t>(puzzle.BestPit - mover - 1)] = puzzle.Value;
    const MasterPosition position{puzzle.Position.Board, mover};
    if (ticket_ != 0) searches_.Stop(ticket_);
    rated_ = false;
    // In the background, as the analysis panel's: the player may try at once.
    MoveSearchRequest request;
    request.Position = position;
    request.Milliseconds = 0;
    request.Nodes = NodesPerPuzzle;
    request.AllMoveValues = true;
    request.Background = true;
    ticket_ = searches_.SearchMove(std::move(request));
    const QString question = tr("Aufgabe %1 von %2, Schwierigkeit %3, %4 gelöst. %5 am Zug, "
                                "finden Sie den besten Zug.")
                                 .arg(current_ + 1)
                                 .arg(puzzles_.size())
                                 .arg(puzzle.Difficulty)
                                 .arg(SolvedInSet())
                                 .arg(QString::fromStdString(SideName(mover)));
    // The screen reader hears whose turn it is right after the question.
    const QString told = tr("Aufgabe %1 von %2, Schwierigkeit %3, %4 gelöst. Finden Sie den "
                            "besten Zug.")
                             .arg(current_ + 1)
                             .arg(puzzles_.size())
                             .arg(puzzle.Difficulty)
                             .arg(SolvedInSet());
    TrialLesson::Ask(MoveTrial(position, values, puzzle.BestPit, {puzzle.BestPit}),
                     {HistoryRecord{puzzle.Position.Board, 0, 0, 0}}, mover, 0, question, told);
}

void PuzzleMode::TakeValues(SearchService::Ticket ticket, const MasterResult& result) {
    if (ticket != ticket_ || !Active()) return;
    ticket_ = 0;
    const Puzzle& puzzle = puzzles_[static_cast<size_t>(current_)];
    const int32_t mover = puzzle.Position.MoverOffset;
    std::array<int32_t, kRowLength> values = result.moveValues;
    for (int32_t k = 0; k < kRowLength; ++k) {
        int32_t& value = values[static_cast<size_t>(k)];
        if (mover + 1 + k == puzzle.BestPit)
            value = puzzle.Value;
        else if (value != kNoMoveValue && value > puzzle.Value - puzzle.Margin)
            value = kNoMoveValue;
    }
    std::vector<int32_t> line = result.pv;
    if (result.pit != puzzle.BestPit || line.empty()) line = {puzzle.BestPit};
    MutableTrial()->Learn(values, std::move(line));
    rated_ = true;
}

void PuzzleMode::Next() {
    if (Trial()->Solved()) Keep(puzzles_[static_cast<size_t>(current_)]);
    current_ = FirstUnsolved(current_ + 1);
    if (current_ < static_cast<int32_t>(puzzles_.size())) {
        Ask();
        return;
    }
    if (SolvedInSet() == static_cast<int32_t>(puzzles_.size()))
        Finish(tr("Alle %1 Aufgaben gelöst. ").arg(puzzles_.size()));
    else
        Finish(tr("Keine weiteren Aufgaben. "));
}

void PuzzleMode::Keep(const Puzzle& puzzle) {
    solved_.Remember(puzzle);
    const std::optional<std::filesystem::path> path = SolvedPuzzles::DefaultPath();
    if ((path && solved_.Save(*path)) || toldUnsaved_) return;
    toldUnsaved_ = true;
    const QString folder = path ? QFile::decodeName(path->parent_path().c_str())
                                : tr("(kein Ordner für Programmdaten)");
    Warn(tr("Die gelösten Aufgaben lassen sich nicht speichern:\r%1").arg(folder));
}

QString PuzzleMode::EndedText() const {
    return tr("Aufgaben beendet. ");
}

void PuzzleMode::Ended() {
    if (ticket_ != 0) searches_.Stop(ticket_);
    ticket_ = 0;
    rated_ = false;
}

void PuzzleMode::Warn(const QString& text) {
    links_.Voice.Tell(text);
    links_.Boxes.Warning(text);
}

} // namespace grubix
