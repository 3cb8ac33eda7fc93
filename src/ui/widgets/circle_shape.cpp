/*
 * Paints an ellipse that fills the widget, in a colour that can change.
 */
#include "ui/widgets/circle_shape.h"

#include <QPainter>

namespace grubix {

CircleShape::CircleShape(QWidget* parent, const QColor& brush) : QWidget(parent), brush_(brush) {}

void CircleShape::SetBrushColor(const QColor& brush) {
    brush_ = brush;
    update();
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(brush_);
    // Half a pixel inside keeps the one-pixel outline uncut: 20 wide runs from 0.5 to 19.5.
    painter.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}

} // namespace grubix
