/*
 * Qt's factory turns a BoardImage into a BoardAccessible, which registers one SlotAccessible per
 * slot and hands them out as its children. Child index and slot number are the same; BoardImage
 * relies on that when it asks for a child to announce focus or a changed count. The slots keep no
 * copies: counts, rectangles and focus are read from the board at each call.
 * InstallBoardAccessibility has to run before Qt first asks for a board's interface.
 */
#include "ui/widgets/board_accessible.h"

#include <QCoreApplication>

#include "engine/rules/game_state.h"
#include "ui/widgets/board_image.h"

namespace grubix {

namespace {

// Qt asks for every object that needs an accessible interface; the board answers with its
// list of slots.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    // Null for any other object lets Qt go on to its other factories.
    if (auto* board = qobject_cast<BoardImage*>(object)) return new BoardAccessible(board);
    return nullptr;
}

} // namespace

QString SlotName(int32_t slot) {
    if (slot == kRedStore) return QCoreApplication::translate("BoardAccessible", "Speicher ROT");
    if (slot == kBlueStore) return QCoreApplication::translate("BoardAccessible", "Speicher BLAU");
    return QCoreApplication::translate("BoardAccessible", "Mulde %1").arg(slot);
}

QString BeanCountText(int32_t count) {
    return count == 1 ? QCoreApplication::translate("BoardAccessible", "1 Bohne")
                      : QCoreApplication::translate("BoardAccessible", "%1 Bohnen").arg(count);
}

BoardAccessible::BoardAccessible(BoardImage* board) : QAccessibleWidget(board, QAccessible::List) {
    // A slot has no QObject by which Qt could find it, so each is registered for an id. Going in
    // slot order makes slots_[n] the id of slot n.
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        slots_.push_back(QAccessible::registerAccessibleInterface(new SlotAccessible(board, slot)));
}

BoardAccessible::~BoardAccessible() {
    // The registered interfaces belong to Qt's cache, so deleting by id is what frees them.
    for (QAccessible::Id id : slots_)
        QAccessible::deleteAccessibleInterface(id);
}

int BoardAccessible::childCount() const {
    return static_cast<int>(slots_.size());
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::accessibleInterface(slots_[static_cast<size_t>(index)]);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // The cache gives the same interface for an id each time, so comparing pointers is enough.
    for (size_t index = 0; index < slots_.size(); ++index)
        if (QAccessible::accessibleInterface(slots_[index]) == child)
            return static_cast<int>(index);
    return -1;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    auto* board = static_cast<BoardImage*>(widget());
    // The explored slot outlives the loss of focus, so the board's focus is asked first.
    return board->hasFocus() ? child(board->ExploredSlot()) : nullptr;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* slot = child(index);
        if (slot != nullptr && slot->rect().contains(x, y)) return slot;
    }
    return nullptr;
}

SlotAccessible::SlotAccessible(BoardImage* board, int32_t slot) : board_(board), slot_(slot) {}

bool SlotAccessible::isValid() const {
    return board_ != nullptr;
}

QObject* SlotAccessible::object() const {
    return nullptr;
}

QWindow* SlotAccessible::window() const {
    return board_->window()->windowHandle();
}

QAccessibleInterface* SlotAccessible::parent() const {
    // Gives the BoardAccessible that Qt keeps for this board, not a new one.
    return QAccessible::queryAccessibleInterface(board_);
}

QAccessibleInterface* SlotAccessible::child(int) const {
    return nullptr;
}

int SlotAccessible::childCount() const {
    return 0;
}

int SlotAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* SlotAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* SlotAccessible::focusChild() const {
    return nullptr;
}

QString SlotAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return SlotName(slot_);
    case QAccessible::Description:
        return BeanCountText(board_->SlotCount(slot_));
    default:
        return {};
    }
}

void SlotAccessible::setText(QAccessible::Text, const QString&) {}

QRect SlotAccessible::rect() const {
    const QRect local = board_->SlotRect(slot_);
    // SlotRect answers in the control's coordinates, Qt expects the screen's; only the corner
    // needs mapping.
    return QRect(board_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role SlotAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State SlotAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    // The same condition as in focusChild, so that the list and its slot agree on the focus.
    if (board_->hasFocus() && board_->ExploredSlot() == slot_) state.focused = true;
    if (!board_->isVisible()) state.invisible = true;
    return state;
}

void InstallBoardAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&BoardFactory);
}

} // namespace grubix
