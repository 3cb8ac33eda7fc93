#pragma once
// Shows the help file at a topic; an interface so that tests can record what was asked.

#include <QString>

namespace grubix {

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    // Opens helpFile and shows the topic whose anchor is contextString ("id_content", ...).
    virtual void ShowTopic(const QString& helpFile, const QString& contextString) = 0;
};

} // namespace grubix
