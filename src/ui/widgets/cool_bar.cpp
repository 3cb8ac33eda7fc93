/*
 * Paints the tool bar's background band and the etched lines between its buttons, both from the
 * palette so that they follow the colour scheme.
 */
#include "ui/widgets/cool_bar.h"

#include <QPainter>

namespace grubix {

CoolBar::CoolBar(QWidget* parent, const QPixmap& texture) : QWidget(parent), texture_(texture) {
    // paintEvent covers the whole widget, with the texture or the plain window colour, so Qt need
    // not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CoolBar::SetTexture(const QPixmap& texture) {
    texture_ = texture;
    update();
}

void CoolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (texture_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawTiledPixmap(rect(), texture_);
    // The band's edges: light above, shadow below.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

ToolSeparator::ToolSeparator(QWidget* parent) : QWidget(parent) {}

void ToolSeparator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A width of 8 gives x = 3: dark line at 3, light one at 4.
    const int x = width() / 2 - 1;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(x, 2, x, height() - 3);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x + 1, 2, x + 1, height() - 3);
}

} // namespace grubix
