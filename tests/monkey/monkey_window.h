#pragma once
#include <functional>

#include "ui/main_window/bounit.h"

namespace grubix::monkey {

// The real window with one seam: every animation pause may fire further random actions,
// which then run inside the pause's message processing.
class MonkeyWindow : public TForm1 {
  public:
    using TForm1::TForm1;
    std::function<void()> OnPause;

  protected:
    void Pause() override {
        if (OnPause) OnPause();
        TForm1::Pause();
    }
};

} // namespace grubix::monkey
