#pragma once
// A track bar's handle and groove at a window's size: the style's own slider, with its
// lengths and thicknesses scaled. At factor 1 it draws exactly what the style draws.

#include <QProxyStyle>

namespace grubix {

class SizedSliderStyle : public QProxyStyle {
  public:
    // A fresh copy of the application's style, owned by this one.
    SizedSliderStyle();

    void SetFactor(qreal factor) { factor_ = factor; }
    qreal Factor() const { return factor_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  private:
    qreal factor_ = 1;
};

} // namespace grubix
