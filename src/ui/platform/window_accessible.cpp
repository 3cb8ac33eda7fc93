/*
 * Marks chosen widgets with a property and installs an accessibility factory that gives the marked
 * ones the window role.
 */
#include "ui/platform/window_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace grubix {

namespace {

constexpr char kWindowRole[] = "grubixReportedAsWindow";

QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Returning null leaves the object to the other factories and Qt's defaults.
    if (widget == nullptr || !widget->isWindow() || !widget->property(kWindowRole).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void ReportAsWindow(QWidget* window) {
    // Runs on the first call only, so one factory serves all marked windows.
    static const bool installed = [] {
        QAccessible::installFactory(&WindowFactory);
        return true;
    }();
    (void)installed;
    window->setProperty(kWindowRole, true);
}

} // namespace grubix
