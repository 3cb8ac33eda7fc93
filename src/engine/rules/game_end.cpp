#include "engine/rules/game_end.h"

#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"

namespace grubix {

bool MoverRowEmpty(const GameState& game) {
    for (int32_t pit = game.MoverOffset + 1; pit <= game.MoverOffset + kRowLength; ++pit)
        if (game.Board[pit] != 0) return false;
    return true;
}

bool BeansLeftOnBoard(const GameState& game) {
    return game.Board[kRedStore] + game.Board[kBlueStore] < kTotalBeans;
}

std::string SideName(int32_t moverOffset) {
    return moverOffset == 0 ? EngineText("GameEnd", "ROT") : EngineText("GameEnd", "BLAU");
}

std::string StalemateMessage(const GameState& game) {
    return FormatText(EngineText("GameEnd", "%1 kann nicht mehr ziehen und ist Patt.\r"
                                            "Die restlichen Steine gewinnt %2."),
                      {SideName(game.MoverOffset), SideName(kRowLength - game.MoverOffset)});
}

std::string ResultMessage(const GameState& game) {
    const int32_t red = game.Board[kRedStore];
    const int32_t blue = game.Board[kBlueStore];
    const std::string score = FormatText(EngineText("GameEnd", "Spielstand: ROT %1 - BLAU %2\r"),
                                         {std::to_string(red), std::to_string(blue)});
    if (red == blue) return score + EngineText("GameEnd", "Unentschieden!");
    const bool redWins = red > blue;
    const int64_t difference = redWins ? int64_t{red} - blue : int64_t{blue} - red;
    return score + FormatText(EngineText("GameEnd", "%1 gewinnt mit %2 Stein(en)."),
                              {SideName(redWins ? 0 : kRowLength), std::to_string(difference)});
}

int32_t AwardPit(GameState& game, int32_t pit) {
    const int32_t collector = kBlueStore - game.MoverStore;
    game.Board[collector] += game.Board[pit];
    game.Board[pit] = 0;
    return collector;
}

void AwardRemainingBeans(GameState& game) {
    for (int32_t pit = 1; pit <= kPitCount; ++pit)
        AwardPit(game, pit);
}

} // namespace grubix
