#include "ui/saved_games/saved_games.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/records/saved_game.h"
#include "ui/platform/file_chooser.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

void SavedGames::Partiespeichern1Click() {
    if (links_.Files == nullptr) return;
    // "Nein" to overwriting lets the player choose another name; keeping the file is the
    // safer answer, so it is the default.
    for (;;) {
        const QString path = links_.Files->SaveFileName();
        if (path.isEmpty()) return;
        const BoxAnswer answer =
            QFileInfo::exists(path)
                ? links_.Boxes.Question(tr("Die Datei „%1“ gibt es schon.\rÜberschreiben?")
                                            .arg(QFileInfo(path).fileName()),
                                        BoxAnswer::Nein)
                : BoxAnswer::Ja;
        if (answer == BoxAnswer::Ja) SaveGameFile(path);
        if (answer != BoxAnswer::Nein) return;
    }
}

bool SavedGames::SaveGameFile(const QString& Path) {
    const std::string text =
        SavedGameText(links_.Game.History(), links_.State.HistoryIndex, links_.Game.StartMover());
    // The new text goes to a temporary file beside the old one and replaces it only when
    // complete, so a failure never leaves half a game in place of a good one. Unbuffered, so
    // that a short write (a full disk) shows in what write returns.
    QSaveFile file(Path);
    const bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.commit();
    if (saved)
        RememberKept();
    else
        links_.Boxes.Warning(tr("Die Partie lässt sich nicht speichern:\r%1").arg(Path));
    return saved;
}

void SavedGames::Partieffnen1Click() {
    if (links_.Files == nullptr) return;
    const QString path = links_.Files->OpenFileName();
    if (path.isEmpty()) return;
    // Asked only once the file is known to be sound, and only when moves would be lost.
    SavedGame game;
    if (ReadGameFile(path, game) &&
        (!MovesWouldBeLost() ||
         links_.Boxes.Question(tr("Laufende Partie verwerfen?")) == BoxAnswer::Ja))
        ShowSavedGame(game);
}

bool SavedGames::MovesWouldBeLost() const {
    // Stepping through a saved game changes only the position shown, which loses nothing.
    return links_.Game.History().size() > 1 &&
           (links_.Game.History() != keptHistory_ || links_.Game.StartMover() != keptStartMover_);
}

void SavedGames::RememberKept() {
    keptHistory_ = links_.Game.History();
    keptStartMover_ = links_.Game.StartMover();
}

bool SavedGames::OpenGameFile(const QString& Path) {
    SavedGame game;
    if (!ReadGameFile(Path, game)) return false;
    ShowSavedGame(game);
    return true;
}

bool SavedGames::ReadGameFile(const QString& Path, SavedGame& game) {
    if (const std::optional<SavedGameError> error =
            LoadSavedGame(QFile::encodeName(Path).toStdString(), game)) {
        links_.Boxes.Warning(
            tr("Die Partie „%1“ lässt sich nicht öffnen.\r%2")
                .arg(QFileInfo(Path).fileName(), QString::fromStdString(ErrorText(*error))));
        return false;
    }
    return true;
}

void SavedGames::ShowSavedGame(const SavedGame& game) {
    // What the board tells about the last move and the turn follows the news that a whole
    // game has come in.
    links_.ShowGame(
        game.Positions, game.StartMover, game.Shown,
        tr("Partie geöffnet, Stellung %1 von %2. ").arg(game.Shown).arg(game.Positions.size() - 1));
    RememberKept();
}

} // namespace grubix
