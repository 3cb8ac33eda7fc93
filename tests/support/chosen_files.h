#pragma once
// File dialogs for a random run: each dialog takes the path set before it and leaves none
// behind, so a dialog nobody expected is cancelled.

#include <QString>
#include <cstdint>
#include <utility>

#include "ui/platform/file_chooser.h"

namespace grubix::testing {

class ChosenFiles : public FileChooser {
  public:
    QString Next;
    int64_t Asked = 0;
    QString OpenFileName() override { return Take(); }
    QString SaveFileName() override { return Take(); }

  private:
    QString Take() {
        ++Asked;
        return std::exchange(Next, QString());
    }
};

} // namespace grubix::testing
