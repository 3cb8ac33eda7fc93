#include "support/recording_message_boxes.h"

namespace grubix::testing {

BoxAnswer RecordingMessageBoxes::Question(const QString& text, BoxAnswer byDefault) {
    Record("question", text, byDefault);
    if (Answers.empty()) return BoxAnswer::Ja;
    const BoxAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void RecordingMessageBoxes::Information(const QString& text) {
    Record("information", text);
}

void RecordingMessageBoxes::Warning(const QString& text) {
    Record("warning", text);
}

void RecordingMessageBoxes::Record(const char* kind, const QString& text, BoxAnswer byDefault) {
    Calls.push_back({kind, text, byDefault});
    if (OnShow) OnShow(Calls.back());
}

} // namespace grubix::testing
