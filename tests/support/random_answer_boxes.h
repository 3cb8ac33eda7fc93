#pragma once
// Message boxes for a long random run: each question is answered Ja, Nein or closed at random
// from the run's generator, and the boxes are counted, not kept, so the run stays small.

#include <QString>
#include <cstdint>
#include <functional>
#include <random>

#include "ui/platform/message_boxes.h"

namespace grubix::testing {

class RandomAnswerBoxes : public MessageBoxes {
  public:
    explicit RandomAnswerBoxes(std::mt19937_64& rng) : rng_(rng) {}

    int64_t Questions = 0;
    int64_t Informations = 0;
    int64_t Warnings = 0;
    BoxAnswer LastAnswer = BoxAnswer::Closed;
    // Sees every text shown, questions included, before the answer is given.
    std::function<void(const QString&)> OnShow;

    BoxAnswer Question(const QString& text, BoxAnswer byDefault = BoxAnswer::Ja) override;
    void Information(const QString& text) override;
    void Warning(const QString& text) override;

  private:
    void Shown(const QString& text);

    std::mt19937_64& rng_;
};

} // namespace grubix::testing
