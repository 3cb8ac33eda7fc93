// The monkey with files and the move list: it saves games into its own folder and opens them
// again, now and then opens a damaged or missing file, and shows, hides and clicks the move
// list. A game read back must be the game saved, and a refused file leaves the game alone.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "monkey.h"
#include "monkey_window.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/widgets/move_list.h"

namespace grubix::monkey {

namespace {

// Bound of the numbers SaveGame draws, 0 to 3, which serve both as the file number and as the key
// in saved_.
constexpr int kGameFiles = 4; // saving to one of a few names overwrites now and then

// A file that is missing or cannot be opened gives the same empty array as an empty one. SaveGame
// compares two such readings, so a save that creates no file looks like one that wrote nothing.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An empty optional means the file was read; otherwise it holds the reason for the refusal.
std::optional<SavedGameError> Load(const QString& path, grubix::SavedGame& game) {
    return LoadSavedGame(QFile::encodeName(path).toStdString(), game);
}

} // namespace

QString Monkey::GamePath(int number) const {
    return games_.path() + QStringLiteral("/partie%1.grubix").arg(number);
}

Monkey::Snapshot Monkey::TakeSnapshot() const {
    const GameState& game = window_->Game();
    return {window_->History(), game.HistoryIndex, game.Board, game.Carrying};
}

// Compares just the four values TakeSnapshot keeps, so a value added to Snapshot has to be added
// here too or its change goes unnoticed.
bool Monkey::Unchanged(const Snapshot& before) const {
    const GameState& game = window_->Game();
    return SameHistory(window_->History(), before.History) && game.HistoryIndex == before.Index &&
           game.Board == before.Board && game.Carrying == before.Carrying;
}

// Callers ask this before they send the command, because the command itself may change the answer.
bool Monkey::CommandsOpen() const {
    const GameState& game = window_->Game();
    return !game.Busy && !game.Carrying && !window_->IsFinishing();
}

// Notes the state and the counters, runs the command once by key or menu, then judges it by the
// differences: dialogs asked, questions, warnings and the bytes on disk. A save that wrote
// something is read back and remembered in saved_, from which OpenGame later draws.
void Monkey::SaveGame() {
    const int number = Uniform(0, kGameFiles - 1);
    const QString path = GamePath(number);
    const bool cancel = Chance(0.05);
    const bool existed = QFileInfo::exists(path);
    const QByteArray before = FileBytes(path);
    Snapshot state = TakeSnapshot();
    const bool open = CommandsOpen();
    // A lesson or the puzzles end first and give the borrowed game back, which is saved.
    const bool borrowed = window_->Trials().Trying() != nullptr;
    const int64_t asked = files_.Asked;
    const int64_t warnings = boxes_.Warnings;
    const int64_t questions = boxes_.Questions;
    const int64_t nested = figures_.NestedActions;
    Note("save the game as " + QFileInfo(path).fileName().toStdString() +
         (cancel ? " (cancelled)" : ""));
    // Has to be set before the command, since the file dialog is answered while the command still
    // runs. An empty path stands for cancelling.
    files_.Next = cancel ? QString() : path;
    if (Chance(0.5))
        SendKey(Qt::Key_S, Qt::ControlModifier, "Ctrl+S");
    else
        TriggerCommand(QStringLiteral("Partiespeichern1"));
    // A path left over from a command that opened no dialog must not answer a later one.
    files_.Next.clear();
    // With a nested action the counters and the snapshot no longer belong to this save alone, so
    // nothing can be concluded from them.
    if (!failure_.empty() || figures_.NestedActions != nested) {
        // Another action ran in between and may have saved the file itself.
        saved_.erase(number);
        return;
    }
    if (!open) {
        if (files_.Asked != asked) Fail("a file dialog opened while a move was under way");
        return;
    }
    // The snapshot above showed the borrowed game; what must be found in the file is the one given
    // back.
    if (borrowed) state = TakeSnapshot();
    // "Nein" to replacing a file asks for another one, which the monkey then cancels.
    const bool questioned = boxes_.Questions == questions + 1;
    // LastAnswer may stem from an earlier action, so it counts only if this save raised a
    // question. With 7 dialogs asked before, 8 are expected afterwards, or 9 after a "Nein".
    const bool askedAgain = questioned && boxes_.LastAnswer == BoxAnswer::Nein;
    if (files_.Asked != asked + (askedAgain ? 2 : 1))
        Fail("\"Partie speichern\" asked for no file, or not again after \"Nein\"");
    if (boxes_.Warnings != warnings) Fail("saving into the monkey's folder failed");
    // An existing file is replaced only after a "Ja" to the question.
    if (existed != questioned && !cancel)
        Fail(existed ? "an existing file was to be replaced without asking"
                     : "saving into a new file asked a question");
    // LastAnswer can be read here without testing questioned: for an existing file that was not
    // cancelled, the check above has already demanded a question.
    const bool replace = !cancel && (!existed || boxes_.LastAnswer == BoxAnswer::Ja);
    const QByteArray after = FileBytes(path);
    // Equal bytes are right after a replacement only if the record for this number holds the same
    // positions and the same shown index.
    if (after == before) {
        // Nothing written: cancelled, the old file kept, or it held this very game already.
        const auto old = saved_.find(number);
        if (replace && (old == saved_.end() || !SameHistory(old->second.Positions, state.History) ||
                        old->second.Shown != state.Index))
            Fail("the game was not saved");
        return;
    }
    if (!replace) Fail("the game was saved although the dialog was cancelled or \"Nein\" said");
    grubix::SavedGame reread;
    if (std::optional<SavedGameError> error = Load(path, reread)) {
        // Without its record the unreadable file is no longer offered to OpenGame as a sound one.
        saved_.erase(number);
        Fail("the saved game cannot be read again: " + ErrorText(*error));
        return;
    }
    if (!SameHistory(reread.Positions, state.History) || reread.Shown != state.Index)
        Fail("the saved game reads back as another game (" +
             std::to_string(reread.Positions.size()) + " positions, shown " +
             std::to_string(reread.Shown) + ", for " + std::to_string(state.History.size()) +
             ", shown " + std::to_string(state.Index) + ")");
    // Keeps what the file gave back, so a later opening is measured against the file's own
    // content.
    saved_[number] = reread;
    ++figures_.Saves;
}

// Returns the path and puts a description for the messages into what. The written kinds share one
// file, truncated each time; the missing file and the folder return early and write nothing.
QString Monkey::DamagedFile(std::string& what) {
    const QString path = games_.path() + QStringLiteral("/kaputt.grubix");
    const QByteArray header = QByteArray::fromStdString(std::string(kSavedGameHeader)) + '\n';
    const QByteArray sound =
        QByteArray::fromStdString(SavedGameText(window_->History(), window_->Game().HistoryIndex));
    QByteArray bytes;
    // Each kind has a chance of 1 in 9. Kind 6 stays only one time in five, about 1 in 45 overall,
    // and otherwise becomes kind 2.
    int kind = Uniform(0, 8);
    // A file beyond the size limit costs a megabyte each time: rarely.
    if (kind == 6 && Chance(0.8)) kind = 2;
    switch (kind) {
    case 0:
        what = "an empty file";
        break;
    case 1:
        what = "another header";
        bytes = "Grubix-Partie 3\n3\n";
        break;
    case 2:
        what = "a move from pit 13 first";
        // The mid() drops as many bytes as the header line has, so the bad move stands between the
        // header and the rest of the current game.
        bytes = header + "13\n" + sound.mid(header.size());
        break;
    case 3:
        what = "a position shown past the last move";
        // No move comes before this line, so only the starting position, index 0, exists.
        bytes = header + "Stand 1\n";
        break;
    case 4:
        what = "a cut header";
        bytes = sound.mid(3);
        break;
    case 5:
        what = "bytes that are no text";
        bytes = header;
        // Every byte has its high bit set, so none can pass for an ASCII digit or letter.
        for (int i = Uniform(1, 64); i > 0; --i)
            bytes += static_cast<char>(Uniform(0x80, 0xff));
        bytes += '\n';
        break;
    case 6:
        what = "a file beyond the size limit";
        // The filling alone is as long as the limit; the header takes the file past it.
        bytes = header + QByteArray(static_cast<qsizetype>(kSavedGameMaxBytes), '#');
        break;
    case 7:
        what = "a missing file";
        return games_.path() + QStringLiteral("/fehlt.grubix");
    default:
        what = "a folder";
        return games_.path();
    }
    QFile file(path);
    // The size comparison also catches a short write. The file closes on return, so OpenGame's
    // probe sees all the bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("the monkey cannot write its damaged file");
    return path;
}

// Two variables tell the cases apart: want is set only for a sound saved game, and path stays
// empty only for a cancelled dialog. About 5 in 100 draws cancel, 75 open a saved game and 20 a
// damaged one; while saved_ is empty, those 75 go to damaged files as well.
void Monkey::OpenGame() {
    QString path;
    std::string what;
    std::optional<grubix::SavedGame> want;
    const int choice = Uniform(0, 99);
    if (choice < 5) {
        what = "nothing (cancelled)";
    } else if (choice < 80 && !saved_.empty()) {
        auto entry = saved_.begin();
        std::advance(entry, Uniform(0, static_cast<int>(saved_.size()) - 1));
        path = GamePath(entry->first);
        want = entry->second;
        what = QFileInfo(path).fileName().toStdString();
    } else {
        path = DamagedFile(what);
        // Makes sure the file really is refused before the window is blamed for accepting it. The
        // separate probe leaves want empty.
        grubix::SavedGame probe;
        if (!Load(path, probe))
            Fail("the monkey's damaged file (" + what + ") reads as a sound game");
    }
    const Snapshot state = TakeSnapshot();
    const bool open = CommandsOpen();
    // A lesson or the puzzles end first and give the borrowed game back: the game shown now
    // is not the one a refused file leaves.
    const bool borrowed = window_->Trials().Trying() != nullptr;
    const int64_t asked = files_.Asked;
    const int64_t warnings = boxes_.Warnings;
    const int64_t questions = boxes_.Questions;
    const int64_t nested = figures_.NestedActions;
    Note("open " + what);
    files_.Next = path;
    if (Chance(0.5))
        SendKey(Qt::Key_O, Qt::ControlModifier, "Ctrl+O");
    else
        TriggerCommand(QStringLiteral("Partieffnen1"));
    files_.Next.clear();
    if (!failure_.empty() || figures_.NestedActions != nested) return;
    if (!open) {
        if (files_.Asked != asked) Fail("a file dialog opened while a move was under way");
        if (!Unchanged(state))
            Fail("\"Partie öffnen\" changed the game while a move was under way");
        return;
    }
    // Holds for a cancelled dialog too, as it was still asked for.
    if (files_.Asked != asked + 1) Fail("\"Partie öffnen\" asked for no file");
    if (!want) {
        if (!borrowed && !Unchanged(state)) Fail("opening " + what + " changed the game");
        // Cancelling must stay silent, while a refused file owes exactly one warning.
        if (!path.isEmpty()) {
            if (boxes_.Warnings != warnings + 1) Fail("opening " + what + " gave no warning");
            ++figures_.Refusals;
        }
        return;
    }
    const GameState& game = window_->Game();
    // Judged by content, so reopening the game already shown counts as opened.
    if (SameHistory(window_->History(), want->Positions) && game.HistoryIndex == want->Shown) {
        ++figures_.Opens;
        return;
    }
    // After a lesson the snapshot is no measure for the game given back.
    if (borrowed) return;
    if (!Unchanged(state))
        Fail("opening " + what + " shows neither its game nor the game before");
    else if (state.History.size() <= 1 || boxes_.Questions != questions + 1)
        Fail("a sound saved game was turned down without asking");
}

void Monkey::ToggleMoveList() {
    MoveList* list = window_->MoveListWindow();
    if (list != nullptr && list->isVisibleTo(window_.get()) && Chance(0.3)) {
        Note("close the move list by its close box");
        list->close();
        return;
    }
    TriggerCommand(QStringLiteral("Partieverlauf1"));
}

// A hidden list is only brought up this time; a later draw can click it.
void Monkey::ClickMoveListRow() {
    MoveList* list = window_->MoveListWindow();
    if (list == nullptr || !list->isVisibleTo(window_.get())) {
        ToggleMoveList();
        return;
    }
    auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("MoveRows"));
    // A row, or now and then the empty space below the last one.
    const int32_t row = Uniform(0, list->RowCount());
    // The row drawn may equal RowCount, one past the last. topLevelItem then gives null and this
    // point near the bottom edge stays.
    QPoint at(rows->viewport()->width() / 2, rows->viewport()->height() - 2);
    if (QTreeWidgetItem* item = rows->topLevelItem(row)) {
        // Scrolling comes first, because visualItemRect gives viewport coordinates that scrolling
        // shifts.
        rows->scrollToItem(item);
        at = rows->visualItemRect(item).center();
        // A narrow side (a large size on a small screen) shows only the start of the row.
        at.setX(std::min(at.x(), rows->viewport()->width() / 2));
    }
    // Taken from the point and not from the row drawn: in a full list the bottom edge lies on a
    // row. It is -1 where there is none.
    const int32_t hit = rows->indexOfTopLevelItem(rows->itemAt(at));
    const Qt::MouseButton button =
        Chance(0.9) ? Qt::LeftButton : (Chance(0.5) ? Qt::RightButton : Qt::MiddleButton);
    Note("move list: click " + std::to_string(static_cast<int>(button)) + " on row " +
         std::to_string(hit));
    const bool open = CommandsOpen();
    const Snapshot state = TakeSnapshot();
    const int64_t nested = figures_.NestedActions;
    QTest::mouseClick(rows->viewport(), button, Qt::NoModifier, at);
    if (!failure_.empty() || figures_.NestedActions != nested || !Alive()) return;
    const int32_t index = window_->Game().HistoryIndex;
    // Row numbers equal history indexes, so a left click on row 5 must show position 5. Other
    // buttons, empty space and clicks during a move must leave the game alone.
    if (hit >= 0 && button == Qt::LeftButton && open) {
        if (index != hit)
            Fail("a click on move list row " + std::to_string(hit) + " shows position " +
                 std::to_string(index));
        // A click on the row already shown is correct but is no step.
        if (index != state.Index) ++figures_.RowSteps;
    } else if (!Unchanged(state)) {
        Fail("a move list click that shows no position changed the game");
    }
}

} // namespace grubix::monkey
