#include "ui/widgets/clickable_image.h"

#include <QMouseEvent>

namespace grubix {

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) {}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a release over the control, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick)
        OnClick();
}

} // namespace grubix
