#pragma once
// A help viewer for a long random run: it shows nothing and only counts the topics asked for,
// so the run stays small.

#include <QString>
#include <cstdint>

#include "ui/platform/help_viewer.h"

namespace grubix::testing {

class CountingHelpViewer : public HelpViewer {
  public:
    int64_t Topics = 0;
    void ShowTopic(const QString&, const QString&) override { ++Topics; }
};

} // namespace grubix::testing
