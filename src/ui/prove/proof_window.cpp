/*
 * Shows a proof as three lines of ready-made text and one button, and knows nothing of the solver.
 * ShowStart opens the proving state and ShowResult ends it; ShowBounds and ShowWork refresh the
 * lines between them. That state decides what reject does: while proving it asks OnStop and leaves
 * the window open, afterwards it closes it.
 */
#include "ui/prove/proof_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ui/look/program_size.h"
#include "ui/look/window_font.h"

namespace grubix {

namespace {

// Room for the longest bounds in words on two lines at the program's size.
constexpr int kTextWidth = 380;

// Rounds to the nearest pixel: 380 at a zoom of 1.25 gives 475.
int Zoomed(int value) {
    return static_cast<int>(std::lround(value * ProgramZoom()));
}

QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

} // namespace

ProofWindow::ProofWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("StellungBeweisen"));
    setWindowTitle(tr("Stellung beweisen"));
    setModal(false);
    // The keys stay with the main window: F9 and Escape there stop the proof too, and a
    // player at the keyboard keeps the board.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(WindowFont());
    auto* layout = new QVBoxLayout(this);
    position_ = AddLabel(this, layout, "BeweisStellung");
    bounds_ = AddLabel(this, layout, "BeweisStand");
    // Only the weight: the face and size stay the window's.
    QFont bold;
    bold.setBold(true);
    bounds_->setFont(bold);
    work_ = AddLabel(this, layout, "BeweisArbeit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("BeweisKnopf"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press the button and
    // stop the proof.
    button_->setAutoDefault(false);
    // QDialog sends Escape and the title bar's close through the virtual reject too, so all of
    // them share the override below.
    connect(button_, &QPushButton::clicked, this, &ProofWindow::reject);
    buttons->addWidget(button_);
    layout->addLayout(buttons);
    // Comes last because it walks over the three labels, which must exist by then.
    FitToProgramSize();
}

void ProofWindow::ShowStart(const QString& position, const QString& bounds) {
    proving_ = true;
    position_->setText(position);
    bounds_->setText(bounds);
    work_->setText(tr("Rechnet …"));
    button_->setText(tr("&Stopp"));
    // The description for assistive tools is set apart from the text, so every change of the
    // bounds has to update both.
    bounds_->setAccessibleDescription(bounds);
}

void ProofWindow::ShowBounds(const QString& bounds) {
    bounds_->setText(bounds);
    bounds_->setAccessibleDescription(bounds);
}

void ProofWindow::ShowWork(const QString& work) {
    work_->setText(work);
}

void ProofWindow::ShowResult(const QString& result, bool stopped) {
    proving_ = false;
    bounds_->setText(stopped ? tr("Angehalten. %1").arg(result) : result);
    bounds_->setAccessibleDescription(bounds_->text());
    button_->setText(tr("S&chließen"));
}

void ProofWindow::FitToProgramSize() {
    // Font first, then the fixed widths, then the size: the height of wrapped text depends on
    // both, and adjustSize measures what is set by then.
    FitFontToProgramSize(this);
    for (QLabel* label : {position_, bounds_, work_})
        label->setFixedWidth(Zoomed(kTextWidth));
    adjustSize();
}

QString ProofWindow::PositionText() const {
    return position_->text();
}
QString ProofWindow::BoundsText() const {
    return bounds_->text();
}
QString ProofWindow::WorkText() const {
    return work_->text();
}
QString ProofWindow::ButtonText() const {
    return button_->text();
}

void ProofWindow::reject() {
    // Asking to stop does not end the proving state. The window waits for ShowResult, and the next
    // press closes it.
    if (proving_) {
        if (OnStop) OnStop();
        return;
    }
    // Hides the window without deleting it, so the next proof can use it again.
    QDialog::reject();
}

} // namespace grubix
