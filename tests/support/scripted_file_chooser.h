#pragma once
// Answers the file dialogs with scripted paths in turn (cancelled when none is left) and counts
// them.

#include <QString>
#include <deque>

#include "ui/platform/file_chooser.h"

namespace grubix::testing {

class ScriptedFileChooser : public FileChooser {
  public:
    std::deque<QString> Paths;
    int Asked = 0;
    QString OpenFileName() override { return Take(); }
    QString SaveFileName() override { return Take(); }

  private:
    QString Take();
};

} // namespace grubix::testing
