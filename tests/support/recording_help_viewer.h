#pragma once
// A help viewer that shows nothing and keeps every topic asked for.

#include <QString>
#include <vector>

#include "ui/platform/help_viewer.h"

namespace grubix::testing {

struct HelpCall {
    QString File;
    QString Topic;
};

class RecordingHelpViewer : public HelpViewer {
  public:
    std::vector<HelpCall> Calls;
    void ShowTopic(const QString& helpFile, const QString& contextString) override {
        Calls.push_back({helpFile, contextString});
    }
};

} // namespace grubix::testing
