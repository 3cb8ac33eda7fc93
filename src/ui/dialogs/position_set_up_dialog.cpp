/*
 * Lets the user type a position, one field per slot and a choice of the side to move. The
 * constructor builds the controls, scales them and fills them from the position it was given;
 * every edit then recounts the beans shown. OK reads the controls into a fresh StartPosition, and
 * position_ takes it over only if no check refused it, so until then it still holds what the
 * dialog was opened with.
 */
#include "ui/dialogs/position_set_up_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "engine/rules/rules.h"
#include "ui/look/program_size.h"
#include "ui/platform/message_boxes.h"
#include "ui/widgets/board_accessible.h"

namespace grubix {

namespace {

constexpr int kFieldWidth = 44;
constexpr int kStoreColumn = kRowLength;

// Where a slot sits in the grid, as on the board: Blue's row on top from pit 7 on the left
// to pit 12 on the right, Red's row below from pit 6 on the left to pit 1 on the right, the
// stores at the right end of their rows. Labels take the rows above their fields.
struct Cell {
    int row;
    int column;
};

// The stores are tested first because the arithmetic below fits pits only. With rows of 6, pit 7
// gives column 7 - 6 - 1 = 0 and pit 12 column 5, while pit 6 gives 6 - 6 = 0 and pit 1 column 5.
Cell CellOf(int32_t slot) {
    if (slot == kBlueStore) return {0, kStoreColumn};
    if (slot == kRedStore) return {2, kStoreColumn};
    if (slot > kRowLength) return {0, slot - kRowLength - 1};
    return {2, kRowLength - slot};
}

QString VisibleSlotName(int32_t slot) {
    if (slot == kRedStore) return PositionSetUpDialog::tr("ROT");
    if (slot == kBlueStore) return PositionSetUpDialog::tr("BLAU");
    return QString::number(slot);
}

} // namespace

PositionSetUpDialog::PositionSetUpDialog(const StartPosition& shown, MessageBoxes& boxes,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), boxes_(boxes),
      position_(shown) {
    setObjectName(QStringLiteral("StellungAufbauen"));
    setWindowTitle(tr("Stellung aufbauen"));
    setModal(true);
    // The order matters: scaling walks the fields and layouts made here, and Show writes into
    // fields that must already exist.
    BuildFields();
    FitToProgramSize();
    Show(shown);
}

// Margins and spacings are scaled from their present values, so a second call would enlarge them
// again. The field width starts from the constant: 44 pixels become 66 at a zoom of 1.5.
void PositionSetUpDialog::FitToProgramSize() {
    const qreal zoom = ProgramZoom();
    if (zoom == 1) return;
    auto zoomed = [zoom](int pixels) { return static_cast<int>(std::lround(pixels * zoom)); };
    FitFontToProgramSize(this);
    for (QLineEdit* field : fields_)
        field->setFixedWidth(zoomed(kFieldWidth));
    // The room around and between the controls grows with them.
    for (QLayout* layout : findChildren<QLayout*>()) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(zoomed(margins.left()), zoomed(margins.top()),
                                   zoomed(margins.right()), zoomed(margins.bottom()));
        // A grid keeps two spacings, and its plain spacing() gives -1 when they differ, so each is
        // scaled by itself.
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->setHorizontalSpacing(zoomed(grid->horizontalSpacing()));
            grid->setVerticalSpacing(zoomed(grid->verticalSpacing()));
        } else {
            layout->setSpacing(zoomed(layout->spacing()));
        }
    }
}

void PositionSetUpDialog::BuildFields() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const Cell cell = CellOf(slot);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Feld%1").arg(slot));
        field->setAccessibleName(SlotName(slot));
        field->setFixedWidth(kFieldWidth);
        field->setAlignment(Qt::AlignRight);
        field->setMaxLength(4);
        // Recounting reads every field and writes sum_, so no text may be set before the loop is
        // through and sum_ exists; the first text comes from Show.
        connect(field, &QLineEdit::textChanged, this, [this] { UpdateSum(); });
        auto* label = new QLabel(VisibleSlotName(slot), this);
        label->setAlignment(Qt::AlignCenter);
        label->setBuddy(field);
        // Red's labels below its row, Blue's above, as the numbers on the board.
        const bool redRow = cell.row == 2;
        grid->addWidget(label, redRow ? cell.row + 1 : cell.row, cell.column);
        grid->addWidget(field, redRow ? cell.row : cell.row + 1, cell.column);
        fields_[static_cast<size_t>(slot)] = field;
    }

    mover_ = new QComboBox(this);
    mover_->setObjectName(QStringLiteral("AmZug"));
    mover_->addItems({tr("ROT"), tr("BLAU")});
    mover_->setAccessibleName(tr("Am Zug"));
    auto* moverLabel = new QLabel(tr("&Am Zug:"), this);
    moverLabel->setBuddy(mover_);
    sum_ = new QLabel(this);
    sum_->setObjectName(QStringLiteral("Summe"));

    auto* start = new QPushButton(tr("A&usgangsstellung"), this);
    start->setObjectName(QStringLiteral("Ausgangsstellung"));
    // Otherwise the button would become the default while it has the focus, and Enter would press
    // it instead of OK.
    start->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, [this] { Show(StandardStart()); });
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    // accept is virtual, so the click ends in the override below with its checks, not straight in
    // QDialog.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    cancel_ = new QPushButton(tr("Abbruch"), this);
    cancel_->setObjectName(QStringLiteral("Abbruch"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* moverRow = new QHBoxLayout;
    moverRow->addWidget(moverLabel);
    moverRow->addWidget(mover_);
    moverRow->addStretch();
    moverRow->addWidget(sum_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(moverRow);
    layout->addLayout(buttons);

    // Tab walks the pits in sowing order, then the stores, the side to move and the buttons.
    QWidget* previous = nullptr;
    auto chain = [&previous, this](QWidget* next) {
        if (previous != nullptr) setTabOrder(previous, next);
        previous = next;
    };
    for (int32_t pit = 1; pit <= kPitCount; ++pit)
        chain(Field(pit));
    chain(Field(kRedStore));
    chain(Field(kBlueStore));
    chain(mover_);
    chain(ok_);
    chain(cancel_);
    chain(start);
    Field(1)->setFocus();
}

void PositionSetUpDialog::Show(const StartPosition& position) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        Field(slot)->setText(QString::number(position.Board[static_cast<size_t>(slot)]));
    mover_->setCurrentIndex(position.MoverOffset == 0 ? 0 : 1);
    UpdateSum();
}

// Text that is no number counts as 0 here, so "6", "x" and an empty field add up to 6. The sum
// only informs; refusing is left to ReadFields.
void PositionSetUpDialog::UpdateSum() {
    int32_t sum = 0;
    for (QLineEdit* field : fields_)
        sum += field->text().trimmed().toInt();
    sum_->setText(tr("Bohnen: %1 von %2").arg(sum).arg(kTotalBeans));
}

// Stops at the first field refused, in slot order, and selects its text for retyping. By then
// `position` may be partly filled, so the caller must drop it on false.
bool PositionSetUpDialog::ReadFields(StartPosition& position) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string text = Field(slot)->text().toStdString();
        if (const std::optional<std::string> reason =
                ParseSlotCount(slot, text, position.Board[static_cast<size_t>(slot)])) {
            boxes_.Warning(QString::fromStdString(*reason));
            Field(slot)->setFocus();
            Field(slot)->selectAll();
            return false;
        }
    }
    position.MoverOffset = mover_->currentIndex() == 0 ? 0 : kRowLength;
    // Looks at the board as a whole once every count has been read; such a problem belongs to no
    // single field, so the focus stays where it is.
    if (const std::optional<std::string> reason = PositionProblem(position.Board)) {
        boxes_.Warning(QString::fromStdString(*reason));
        return false;
    }
    return true;
}

void PositionSetUpDialog::accept() {
    StartPosition position;
    // Returning without the base call keeps the dialog open with the entries as typed.
    if (!ReadFields(position)) return;
    position_ = position;
    QDialog::accept();
}

} // namespace grubix
