// The commands of studying a game, handed to GameStudy.

#include "ui/main_window/bounit.h"
#include "ui/study/game_study.h"

namespace grubix {

void TForm1::Partieanalysieren1Click() {
    study_->AnalyseGame();
}

bool TForm1::IsAnalysing() const {
    return study_->Analysing();
}

void TForm1::Partieverlauf1Click() {
    study_->ToggleMoveList();
}

void TForm1::Analyse1Click() {
    study_->ToggleAnalysisPanel();
}

MoveList* TForm1::MoveListWindow() const {
    return study_->MoveListWindow();
}

AnalysisPanel* TForm1::AnalysisWindow() const {
    return study_->AnalysisWindow();
}

} // namespace grubix
