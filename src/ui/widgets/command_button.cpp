/*
 * Binds a tool button to an action but keeps its own icon.
 */
#include "ui/widgets/command_button.h"

#include <QActionEvent>

namespace grubix {

CommandButton::CommandButton(QWidget* parent, QAction* action, const QIcon& picture)
    : QToolButton(parent), picture_(picture) {
    setDefaultAction(action);
    // After setDefaultAction, which sets the button's icon from the action.
    setIcon(picture_);
}

void CommandButton::actionEvent(QActionEvent* event) {
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        setIcon(picture_);
}

} // namespace grubix
