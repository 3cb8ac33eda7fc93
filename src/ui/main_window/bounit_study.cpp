// The commands of studying a game, handed to GameStudy.

#include "ui/main_window/bounit.h"
#include "ui/study/game_study.h"

namespace grubix {

void TForm1::Partieanalysieren1Click() {
    Study_->AnalyseGame();
}

bool TForm1::IsAnalysing() const {
    return Study_->Analysing();
}

void TForm1::Partieverlauf1Click() {
    Study_->ToggleMoveList();
}

void TForm1::Analyse1Click() {
    Study_->ToggleAnalysisPanel();
}

MoveList* TForm1::MoveListWindow() const {
    return Study_->MoveListWindow();
}

AnalysisPanel* TForm1::AnalysisWindow() const {
    return Study_->AnalysisWindow();
}

} // namespace grubix
