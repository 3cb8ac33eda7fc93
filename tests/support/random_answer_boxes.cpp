#include "support/random_answer_boxes.h"

namespace grubix::testing {

BoxAnswer RandomAnswerBoxes::Question(const QString& text, BoxAnswer) {
    ++Questions;
    Shown(text);
    static constexpr BoxAnswer kAnswers[] = {BoxAnswer::Ja, BoxAnswer::Nein, BoxAnswer::Closed};
    LastAnswer = kAnswers[std::uniform_int_distribution<int>(0, 2)(rng_)];
    return LastAnswer;
}

void RandomAnswerBoxes::Information(const QString& text) {
    ++Informations;
    Shown(text);
}

void RandomAnswerBoxes::Warning(const QString& text) {
    ++Warnings;
    Shown(text);
}

void RandomAnswerBoxes::Shown(const QString& text) {
    if (OnShow) OnShow(text);
}

} // namespace grubix::testing
