#pragma once
// A tool button that triggers a command's action and shows a picture of its own. The picture
// stays on the button, not on the action, so that the menus, which show the same action,
// keep no room for pictures.

#include <QIcon>
#include <QToolButton>

namespace grubix {

class CommandButton : public QToolButton {
    Q_OBJECT
  public:
    CommandButton(QWidget* parent, QAction* action, const QIcon& picture);

  protected:
    // A changed action (a new text, a translation) sets the button afresh from it; the
    // picture is put back.
    void actionEvent(QActionEvent* event) override;

  private:
    QIcon picture_;
};

} // namespace grubix
