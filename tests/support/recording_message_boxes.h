#pragma once
// Message boxes that answer questions from a script and keep every box shown, for tests that
// read what the window said and in which order.

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/message_boxes.h"

namespace grubix::testing {

struct BoxCall {
    std::string Kind; // "question", "information", "warning"
    QString Text;
    BoxAnswer Default = BoxAnswer::Ja; // of a question: what Enter would answer
};

class RecordingMessageBoxes : public MessageBoxes {
  public:
    std::vector<BoxCall> Calls;
    std::deque<BoxAnswer> Answers;              // for questions; Ja when empty
    std::function<void(const BoxCall&)> OnShow; // runs while the "box" is open

    BoxAnswer Question(const QString& text, BoxAnswer byDefault = BoxAnswer::Ja) override;
    void Information(const QString& text) override;
    void Warning(const QString& text) override;

  private:
    void Record(const char* kind, const QString& text, BoxAnswer byDefault = BoxAnswer::Ja);
};

} // namespace grubix::testing
