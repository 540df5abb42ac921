/*
 * Puts the look back to its start-up state and drops every drawn picture.
 */
#include "app/look/state.h"

#include "app/look/art.h"

namespace look {

void ResetLookState() {
    Look = LookState();
    ClearArt();
}

}  // namespace look
