/*
 * Counts each mapping call, then hands it on to the analysis namespace's function of the same
 * name.
 */
#include "app/analysis/coherence_panel_entry.h"

#include "app/analysis/coherence_panel.h"

void SetCoherenceXMapping() {
    ++CoherencePanelEntry.XMappings;
    analysis::SetCoherenceXMapping();
}
