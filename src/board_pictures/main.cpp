// grubix-board-pictures FOLDER [PHOTO]: draws boards into PNG files for looking at by eye:
// the starting position, every glyph and number, rings and the carry sprite, each also
// three times enlarged. PHOTO is the board photograph (by default the one of the source tree).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "display/board_display.h"
#include "display/carry_sprite.h"
#include "engine/rules/game_state.h"

namespace {

using grubix::BoardDisplay;
using grubix::CarrySpriteDisplay;
using grubix::GameState;

// Default settings, the starting position and a prepared board on the photograph.
struct Board {
    // The display is constructed from game, so game has to be declared before it: members are
    // built in the order of declaration.
    GameState game;
    BoardDisplay board;
    explicit Board(const QImage& photo) : game(Prepared()), board(game, photo) {
        board.InitBoardDisplay();
    }
    static GameState Prepared() {
        GameState state;
        grubix::SetDefaultSettings(state);
        grubix::SetStartingPosition(state);
        return state;
    }
    // Each slot is cleared before its beans are drawn, so this can be repeated after the counts or
    // the threshold change.
    void RedrawAll() {
        for (int32_t slot = 0; slot < grubix::kSlotCount; ++slot)
            board.RedrawSlot(slot);
    }
};

// A stand-in evening sky when the photograph cannot be read.
QImage Photograph(const QString& path) {
    QImage photo(path);
    // A readable picture of any other size is refused like a missing one.
    if (!photo.isNull() && photo.size() == QSize(495, 201)) return photo;
    std::fprintf(stderr, "no 495 x 201 photograph at %s; drawing on a plain sky\n",
                 qPrintable(path));
    photo = QImage(495, 201, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(90 + y / 2, 60 + x / 6, 140 - y / 3));
    return photo;
}

// Saves each picture twice, at its own size and enlarged under the prefix x3_. A failed write is
// remembered rather than ending the run, so the remaining pictures are still tried and main can
// report the failure through its exit code.
class Writer {
  public:
    explicit Writer(const QDir& dir) : dir_(dir) {}
    void Save(const QString& name, const QImage& image) {
        Write(name, image);
        // The default scaling does not smooth, so each pixel becomes a plain 3 x 3 block that can
        // be told apart by eye.
        Write(QStringLiteral("x3_") + name, image.scaled(image.size() * 3));
    }
    bool Failed() const { return failed_; }

  private:
    void Write(const QString& name, const QImage& image) {
        const QString path = dir_.filePath(name);
        if (image.save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            failed_ = true;
        }
    }
    QDir dir_;
    bool failed_ = false;
};

void StartPosition(const QImage& photo, Writer& out) {
    Board b(photo);
    b.RedrawAll();
    out.Save(QStringLiteral("start.png"), b.board.BoardPicture.Image());
}

void Counts(const QImage& photo, Writer& out) {
    Board b(photo);
    // From 22 beans on a slot shows digits; 0 to 21, the counts with a dot pattern, show dots.
    b.game.NumberThreshold = 22;
    for (int32_t slot = 0; slot < grubix::kSlotCount; ++slot)
        b.game.Board[slot] = slot;
    b.RedrawAll();
    out.Save(QStringLiteral("counts_0_13.png"), b.board.BoardPicture.Image());
    // Counts now start at 14, so the pits cross the threshold within one picture: 21 is still dots
    // and 22 is a number.
    for (int32_t slot = 0; slot < grubix::kSlotCount; ++slot)
        b.game.Board[slot] = 14 + slot;
    // The stores get values of their own: 72 for a two-digit number, and 7, which is dots here and
    // a single digit in the next picture.
    b.game.Board[grubix::kRedStore] = 72;
    b.game.Board[grubix::kBlueStore] = 7;
    b.RedrawAll();
    out.Save(QStringLiteral("counts_14_27.png"), b.board.BoardPicture.Image());
    // The counts stay as they were; with the threshold at 1 every slot that holds beans shows a
    // number.
    b.game.NumberThreshold = 1;
    b.RedrawAll();
    out.Save(QStringLiteral("numbers.png"), b.board.BoardPicture.Image());
}

void Rings(const QImage& photo, Writer& out) {
    Board b(photo);
    b.RedrawAll();
    // Rings come after the full redraw, because clearing a slot paints over its ring.
    b.board.RingPit(3, grubix::kRed);
    b.board.RingPit(10, grubix::kYellow);
    b.game.Board[grubix::kBlueStore] = 12;
    // Redrawing this one slot leaves the two rings in place.
    b.board.RedrawSlot(grubix::kBlueStore);
    out.Save(QStringLiteral("rings.png"), b.board.BoardPicture.Image());
}

// Five beans as dots and, beside them, seventeen as a number; then the sprite clipped at
// the picture's corner.
void Sprites(const QImage& photo, Writer& out) {
    Board b(photo);
    b.RedrawAll();
    CarrySpriteDisplay sprite(b.board);
    sprite.BuildCarrySprite(5);
    sprite.SaveUnderSprite(150, 95);
    sprite.MoveCarrySprite(sprite.CarryRect, {120, 65, 180, 125});
    // The new rectangle is stored so that the next move starts from where the sprite now stands.
    // It is 60 x 60 around the point (150, 95) given above.
    sprite.CarryRect = {120, 65, 180, 125};
    // A separate copy, as the board's own picture is drawn on again below.
    const QImage dots = b.board.BoardPicture.Image().copy();
    sprite.EraseCarrySprite();
    b.game.NumberThreshold = 1;
    sprite.BuildCarrySprite(17);
    sprite.SaveUnderSprite(360, 110);
    sprite.MoveCarrySprite(sprite.CarryRect, {335, 75, 395, 135});
    sprite.CarryRect = {335, 75, 395, 135};
    QImage both = dots;
    // The first sprite was erased before the second was drawn, so the second one's rectangle is
    // copied over to show both in one file.
    for (int y = 75; y < 135; ++y)
        for (int x = 335; x < 395; ++x)
            both.setPixel(x, y, b.board.BoardPicture.Image().pixel(x, y));
    out.Save(QStringLiteral("sprite.png"), both);
    // The rectangle reaches past the 495 x 201 picture, so just 25 columns and 21 rows of it fall
    // inside.
    sprite.MoveCarrySprite(sprite.CarryRect, {470, 180, 530, 240});
    out.Save(QStringLiteral("sprite_corner.png"), b.board.BoardPicture.Image());
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so this has to come
    // first. It lets the program run without a display and keeps a platform the user has set.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: grubix-board-pictures FOLDER [PHOTO]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const QImage photo = Photograph(argc == 3 ? QString::fromLocal8Bit(argv[2])
                                              : QStringLiteral(GRUBIX_BOARD_PHOTO));
    Writer out{QDir(folder)};
    StartPosition(photo, out);
    Counts(photo, out);
    Rings(photo, out);
    Sprites(photo, out);
    // The exit code is 2 for wrong arguments and 1 when the folder or any picture could not be
    // written.
    return out.Failed() ? 1 : 0;
}
