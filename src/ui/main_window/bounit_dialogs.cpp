// The settings command and the about box of the main window.

#include <memory>

#include "ui/dialogs/about.h"
#include "ui/dialogs/bounit2.h"
#include "ui/look/program_size.h"
#include "ui/look/window_zoom.h"
#include "ui/main_window/bounit.h"

namespace grubix {

void TForm1::BitBtn3Click() {
    // The award at the end of a game counts as busy too: the board must not change under it.
    if (Engaged()) return;
    // Once is enough: the command can arrive again from inside the dialog's own showing.
    if (Form2 == nullptr || Form2->isVisible()) return;
    // The dialog shows what was left in it, not the game's current settings.
    if (Form2->exec() != QDialog::Accepted) return;
    State.AutoAnswer = Form2->CheckBox1->isChecked();
    State.HintsOn = Form2->CheckBox2->isChecked();
    State.SoundOn = Form2->CheckBox3->isChecked();
    State.NumberThreshold = Form2->SpinEdit1->Value();
    State.MoveDelay = Form2->SpinEdit2->Value();
    ShowIndicator(State.HintsOn ? Image2 : Image5);
    // A new number threshold shows on the whole board at once; rings go.
    RedrawAllSlots();
}

void TForm1::Programminfor1Click() {
    // A fresh box for every showing, owned by no window; released when the showing ends,
    // however it ends.
    auto box = std::make_unique<TAboutBox>();
    WindowZoom zoom(box.get(), box.get());
    zoom.Apply(ProgramZoom());
    box->exec();
}

} // namespace grubix
