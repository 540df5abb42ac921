#include "app/look/state.h"

namespace look {

void ResetLookState() { Look = LookState(); }

}  // namespace look
