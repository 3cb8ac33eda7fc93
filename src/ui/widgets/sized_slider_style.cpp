/*
 * Multiplies four slider measures of the underlying style by a factor and passes the other
 * measures through unchanged.
 */
#include "ui/widgets/sized_slider_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <cmath>

namespace grubix {

SizedSliderStyle::SizedSliderStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int SizedSliderStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    const int plain = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
    case PM_SliderTickmarkOffset:
        // Rounded to the nearest whole pixel: 15 at factor 1.5 is 22.5 and becomes 23.
        return static_cast<int>(std::lround(plain * factor_));
    default:
        return plain;
    }
}

} // namespace grubix
