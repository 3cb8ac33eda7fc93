#include "ui/look/program_size.h"

#include <QVariant>
#include <QWidget>

#include "display/canvas.h"

namespace grubix {

namespace {

qreal programZoom = 1;

constexpr char kOriginalFont[] = "grubixFontAtFullSize";

} // namespace

qreal ProgramZoom() {
    return programZoom;
}

void SetProgramZoom(qreal zoom) {
    programZoom = zoom;
}

void FitFontToProgramSize(QWidget* window) {
    QVariant original = window->property(kOriginalFont);
    if (!original.isValid()) {
        if (programZoom == 1) return; // nothing to change, and nothing to remember yet
        original = QVariant::fromValue(window->font());
        window->setProperty(kOriginalFont, original);
    }
    window->setFont(ScaledFont(original.value<QFont>(), programZoom));
}

} // namespace grubix
