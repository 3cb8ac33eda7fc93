// The master level's menu item and the label that shows the level; the master itself is a
// class of its own (MasterLevel).

#include <QAction>
#include <QLabel>
#include <QSlider>

#include "ui/main_window/bounit.h"
#include "ui/master/master_level.h"

namespace grubix {

void TForm1::Meisterstufe1Click() {
    master_->SetOn(Meisterstufe1->isChecked());
    ShowLevel();
}

void TForm1::ShowLevel() {
    // The levels do not apply to the master: the track bar gives its place to the longer
    // label and comes back with its level unchanged when the master level is switched off.
    const bool master = master_ != nullptr && master_->On();
    TrackBar1->setVisible(!master);
    Label1->setText(master ? tr("Spielstufe: Meister") : tr("Spielstufe: %1").arg(State.Level));
    Label1->adjustSize();
}

} // namespace grubix
