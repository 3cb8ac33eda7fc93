#include "ui/dialogs/about.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "ui/look/window_font.h"

namespace grubix {

namespace {

constexpr int kClientWidth = 321;
constexpr int kClientHeight = 362;
const QColor kTitleGreen(0, 128, 0);
const QColor kBevelLight(255, 255, 255);
const QColor kBevelDark(128, 128, 128);

// One pixel wide: light on top and left and dark on bottom and right for a raised edge,
// the other way round for a lowered one.
void DrawBevel(QPainter& painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    DrawBevel(painter, outer, kBevelDark, kBevelLight);
    DrawBevel(painter, outer.adjusted(1, 1, -1, -1), kBevelLight, kBevelDark);
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont(13, false));
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 2, 317, 321);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 313, 317);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/about_logo.png")));

    // Created after the logo so that it lies on top of it; a label paints no background,
    // so the logo shows around the letters.
    Label1 = new QLabel(QStringLiteral("Grubix - Das Spiel"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(WindowFont(19, true));
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, kTitleGreen);
    Label1->setPalette(palette);
    // Our face runs a little wider than the original; the title keeps the centre of the
    // place it was given (75, 8, 172 x 24) and grows to its text.
    const int titleWidth = std::max(172, Label1->sizeHint().width());
    Label1->setGeometry(75 + 86 - titleWidth / 2, 8, titleWidth, 24);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(WindowFont(13, false));
    Button1->setGeometry(114, 330, 97, 25);
    connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
}

void TAboutBox::Button1Click() {
    close();
}

} // namespace grubix
