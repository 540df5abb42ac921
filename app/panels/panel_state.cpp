/*
 * Puts the panels back to their start state, with fresh remembered state, no controls and no
 * queued drawing.
 */
#include "app/panels/panel_state.h"

#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"

namespace panels {

void ResetPanelsState() {
    Panel = PanelState();
    panels::ForgetPanelControls();
    panels::ForgetWaitingPanelDrawings();
}

}  // namespace panels
