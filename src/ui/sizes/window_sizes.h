#pragma once
// The window's size: "Optionen > Größe" with its four sizes and the steps up and down, and
// the board picture and the other pictures drawn afresh for the size and the screen's own
// resolution. Nothing of this is remembered: every run starts at 100 %.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>

#include "ui/look/window_zoom.h"

class QAction;
class QLabel;
class QMainWindow;
class QSlider;

namespace grubix {

class BoardImage;
class CoolBar;
class SizedSliderStyle;

class WindowSizes {
  public:
    // The window whose content is scaled, its controls that follow the size, and the parts that
    // stay the window's own: the board picture, the indicator, the other windows.
    struct Links {
        QMainWindow& Window;
        BoardImage& Board; // Image1
        QSlider& TrackBar;
        CoolBar& Bar;
        // The stored pictures: the neutral, beaming and angry face and the letter H.
        std::array<QLabel*, 4> Pictures;
        std::function<QAction*(const QString&)> Action; // a menu item by object name
        std::function<QWidget*()> Settings;             // the settings dialog, once it exists
        std::function<QRect()> AvailableArea;
        // Draws the board picture and the carry sprite afresh at the screen's pixel ratio.
        std::function<void(qreal Ratio)> RescaleBoard;
        std::function<void()> IndicatorChanged; // the indicator shows a copy of a picture
        std::function<void()> FitStudy;         // the study side and the proof's window
        // The room the study side asks for beside the board at the present size; empty while
        // it is hidden.
        std::function<QSize()> StudyRoom;
    };

    explicit WindowSizes(const Links& links);
    ~WindowSizes();
    WindowSizes(const WindowSizes&) = delete;
    WindowSizes& operator=(const WindowSizes&) = delete;

    // The window's content at Percent % of its size (100, 150, 200, 300), as the player chose.
    void SizeChange(int Percent);
    // The study side was shown or hidden: a size at which board and side do not fit on the
    // screen gives way to the largest that does, and the player's size comes back once it
    // fits again.
    void FitStudySide();
    // A step up (1) or down (-1) the menu's sizes.
    void SizeStep(int Direction);
    int Percent() const { return percent_; }
    // Sizes that do not fit the screen are offered disabled.
    void UpdateSizeItems();
    // Checks the sizes each time the menu opens; the menus must exist.
    void WatchSizeMenu();
    // Moves the window inside the available area where it crosses an edge.
    void KeepOnScreen();
    // The pictures for the screen's pixel ratio, after a size change or a move to a screen.
    void FitToScreen();

  private:
    // Whether the window at Percent % fits the available area, with the study side when it is
    // shown; 100 % always does.
    bool SizeFits(int Percent) const;
    bool SizeFits(int Percent, bool withStudySide) const;
    void ApplySize(int Percent);
    void FitOtherWindows(qreal zoom);
    void ShowZoomedPictures(qreal zoom, qreal screenRatio);

    Links links_;
    std::unique_ptr<WindowZoom> zoom_;
    // The settings dialog at the window's size; the track bar's handle too, once it changed.
    std::unique_ptr<WindowZoom> settingsZoom_;
    SizedSliderStyle* trackBarStyle_ = nullptr; // owned by the track bar
    int percent_ = 100;
    // The size the player chose, while the study side keeps the window smaller.
    int chosen_ = 100;
    qreal pictureRatio_ = 1;
};

} // namespace grubix
