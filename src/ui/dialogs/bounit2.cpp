#include "ui/dialogs/bounit2.h"

#include <QKeyEvent>

#include "ui/look/centre_on_screen.h"
#include "ui/look/window_font.h"

namespace grubix {

namespace {

// The dialog's outer size is 306 x 263 with a sizeable frame; this is the area inside it.
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 236;

constexpr int kThresholdMin = 1;
constexpr int kThresholdMax = 22;
constexpr int kThresholdStart = 10;
constexpr int kDelayMin = 1;
constexpr int kDelayMax = 8;
constexpr int kDelayStart = 2;

template <typename W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* PlaceLabel(QLabel* label, const char* name, int left, int top) {
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->move(left, top);
    return label;
}

// DejaVu Sans runs wider than the face the dialog was laid out for; a label that would run
// into the number field after it is set a little tighter instead of moving the field.
void FitBefore(QLabel* label, const QWidget* next) {
    constexpr int kGap = 3;
    constexpr qreal kStep = 0.1;
    constexpr qreal kTightest = -1.0;
    const int room = next->x() - label->x() - kGap;
    QFont font = label->font();
    qreal spacing = 0;
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && spacing > kTightest) {
        spacing -= kStep;
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    label->setFont(font);
    label->adjustSize();
}

QPushButton* PlainButton(QPushButton* button) {
    // Neither button reacts to Enter on its own: the dialog has no default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    resize(kClientWidth, kClientHeight);

    GroupBox1 = Place(new QGroupBox(this), "GroupBox1", 20, 8, 255, 169);
    CheckBox1 = Place(new QCheckBox(QStringLiteral("Auto-Antwort"), GroupBox1), "CheckBox1", 26, 18,
                      97, 17);
    CheckBox2 =
        Place(new QCheckBox(QStringLiteral("Hinweis"), GroupBox1), "CheckBox2", 26, 44, 97, 17);
    CheckBox3 = Place(new QCheckBox(QStringLiteral("Ton"), GroupBox1), "CheckBox3", 26, 70, 97, 17);
    Label1 =
        PlaceLabel(new QLabel(QStringLiteral("Zahl schreiben ab"), GroupBox1), "Label1", 26, 98);
    SpinEdit1 = Place(new NumberField(kThresholdMin, kThresholdMax, kThresholdStart, GroupBox1),
                      "SpinEdit1", 118, 96, 39, 22);
    Label2 = PlaceLabel(new QLabel(QStringLiteral("Bohnen."), GroupBox1), "Label2", 164, 98);
    Label3 = PlaceLabel(new QLabel(QStringLiteral("Zugverzögerung in 1/4 Sekunden:"), GroupBox1),
                        "Label3", 26, 130);
    SpinEdit2 = Place(new NumberField(kDelayMin, kDelayMax, kDelayStart, GroupBox1), "SpinEdit2",
                      198, 128, 35, 22);
    FitBefore(Label1, SpinEdit1);
    FitBefore(Label3, SpinEdit2);

    Button1 =
        Place(PlainButton(new QPushButton(QStringLiteral("OK"), this)), "Button1", 40, 198, 75, 25);
    Button2 = Place(PlainButton(new QPushButton(QStringLiteral("Abbruch"), this)), "Button2", 186,
                    198, 75, 25);

    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(true);

    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, SpinEdit1);
    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm2::showEvent(QShowEvent* event) {
    // Centred on the screen at every showing, wherever the user left it the last time.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Neither button is the cancel button, so Escape does not close the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace grubix
