// filled in by the input work
#include "ui/bounit.h"

namespace grubix {

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {}
void TForm1::Image1MouseMove(Qt::KeyboardModifiers, int32_t, int32_t) {}
void TForm1::Image6Click() {}

}  // namespace grubix
