// filled in by the input work
#include "ui/bounit.h"

namespace grubix {

void TForm1::BitBtn3Click() {}
void TForm1::Programminfor1Click() {}

}  // namespace grubix
