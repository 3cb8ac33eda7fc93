// Saved games and the move list of the main window: saving and opening a game, and the move
// list whose rows step through the history like the back and forward commands.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/rules.h"
#include "engine/saved_game.h"
#include "ui/main_window/bounit.h"
#include "ui/study/game_study.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/move_list.h"

namespace grubix {

void TForm1::Partiespeichern1Click() {
    if (Services.Files == nullptr) return;
    // "Nein" to overwriting lets the player choose another name; keeping the file is the
    // safer answer, so it is the default.
    for (;;) {
        const QString path = Services.Files->SaveFileName();
        if (path.isEmpty()) return;
        const BoxAnswer answer =
            QFileInfo::exists(path)
                ? Services.Boxes.Question(tr("Die Datei „%1“ gibt es schon.\rÜberschreiben?")
                                              .arg(QFileInfo(path).fileName()),
                                          BoxAnswer::Nein)
                : BoxAnswer::Ja;
        if (answer == BoxAnswer::Ja) SaveGameFile(path);
        if (answer != BoxAnswer::Nein) return;
    }
}

bool TForm1::SaveGameFile(const QString& Path) {
    const std::string text = SavedGameText(HistoryList, State.HistoryIndex, StartMover);
    // The new text goes to a temporary file beside the old one and replaces it only when
    // complete, so a failure never leaves half a game in place of a good one. Unbuffered, so
    // that a short write (a full disk) shows in what write returns.
    QSaveFile file(Path);
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.commit();
    if (!saved) Services.Boxes.Warning(tr("Die Partie lässt sich nicht speichern:\r%1").arg(Path));
    return saved;
}

void TForm1::Partieffnen1Click() {
    if (Services.Files == nullptr) return;
    const QString path = Services.Files->OpenFileName();
    if (path.isEmpty()) return;
    // Asked only once the file is known to be sound; any move made so far would be lost.
    SavedGame game;
    if (ReadGameFile(path, game) &&
        (HistoryList.size() <= 1 ||
         Services.Boxes.Question(tr("Laufende Partie verwerfen?")) == BoxAnswer::Ja))
        ShowSavedGame(game);
}

bool TForm1::OpenGameFile(const QString& Path) {
    SavedGame game;
    if (!ReadGameFile(Path, game)) return false;
    ShowSavedGame(game);
    return true;
}

bool TForm1::ReadGameFile(const QString& Path, SavedGame& game) {
    if (const std::optional<SavedGameError> error =
            LoadSavedGame(QFile::encodeName(Path).toStdString(), game)) {
        Services.Boxes.Warning(
            tr("Die Partie „%1“ lässt sich nicht öffnen.\r%2")
                .arg(QFileInfo(Path).fileName(), QString::fromStdString(ErrorText(*error))));
        return false;
    }
    return true;
}

void TForm1::ShowSavedGame(const SavedGame& game) {
    HistoryList = game.Positions;
    StartMover = game.StartMover;
    State.HistoryIndex = game.Shown;
    State.Board = HistoryList[State.HistoryIndex].Board;
    RedrawAllSlots();
    SetSideToMove(State, MoverOffsetOfPosition(State.HistoryIndex, StartMover));
    ShowTurnColours();
    State.HoverPit = 0;
    ShowLastMove();
    TellTurn();
    // The board's description already tells the last move and the turn; say first that a
    // whole game has come in.
    Image1->setAccessibleDescription(tr("Partie geöffnet, Stellung %1 von %2. ")
                                         .arg(State.HistoryIndex)
                                         .arg(HistoryList.size() - 1) +
                                     Image1->accessibleDescription());
}

void TForm1::MoveListClick(int32_t Index) {
    // One step at a time through the back and forward commands, so that their guards hold;
    // a refused step ends the walk.
    while (State.HistoryIndex != Index) {
        const int32_t before = State.HistoryIndex;
        if (Index < before)
            BitBtn4Click();
        else
            BitBtn5Click();
        if (State.HistoryIndex == before) break;
    }
}

} // namespace grubix
