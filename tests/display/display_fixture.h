#pragma once
// Shared helpers of the display tests: a board over a plain photograph, and pixel queries.

#include <QImage>
#include <QString>
#include <set>
#include <utility>

#include "display/board_display.h"
#include "engine/rules/game_state.h"

namespace grubix::testing {

// A plain dark green "photograph": no pixel of it is one of the drawing colours.
inline QImage PlainPhoto() {
    QImage photo(495, 201, QImage::Format_RGB32);
    photo.fill(QColor(0, 100, 0));
    return photo;
}

inline QRgb Pixel(const Canvas& canvas, int x, int y) {
    return canvas.Image().pixel(x, y) & 0xffffffu;
}
inline QRgb Rgb(const QColor& colour) {
    return colour.rgb() & 0xffffffu;
}

// All pixels of the canvas in the given colour, as (x, y).
inline std::set<std::pair<int, int>> PixelsOf(const Canvas& canvas, const QColor& colour) {
    std::set<std::pair<int, int>> found;
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) == Rgb(colour)) found.emplace(x, y);
    return found;
}

// Default settings, the starting position and a prepared board display.
struct BoardFixture {
    GameState game;
    BoardDisplay board;
    explicit BoardFixture(const QImage& photo = PlainPhoto(), qreal ratio = 1)
        : game(Prepared()), board(game, photo, ratio) {
        board.InitBoardDisplay();
    }
    static GameState Prepared() {
        GameState state;
        SetDefaultSettings(state);
        SetStartingPosition(state);
        return state;
    }
};

} // namespace grubix::testing
