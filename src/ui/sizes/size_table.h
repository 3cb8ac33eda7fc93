#pragma once
// The sizes of "Optionen > Größe", smallest first: the menu items and the steps of Ctrl++
// and Ctrl+- both follow this list.

#include <QtGlobal>
#include <array>

namespace grubix {

struct WindowSize {
    int percent;
    const char* name; // the menu item's object name
    const char* text; // the menu item's text, translated in the main window's context
};

inline constexpr std::array<WindowSize, 4> kWindowSizes{{
    {100, "Groesse100", QT_TRANSLATE_NOOP("grubix::TForm1", "&100 %")},
    {150, "Groesse150", QT_TRANSLATE_NOOP("grubix::TForm1", "15&0 %")},
    {200, "Groesse200", QT_TRANSLATE_NOOP("grubix::TForm1", "&200 %")},
    {300, "Groesse300", QT_TRANSLATE_NOOP("grubix::TForm1", "&300 %")},
}};

} // namespace grubix
