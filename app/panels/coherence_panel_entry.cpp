/*
 * Counts each call in the entry state, then delegates the mapping to analysis.
 */
#include "app/panels/coherence_panel_entry.h"

#include "app/panels/coherence_panel.h"

void SetCoherenceXMapping() {
    ++CoherencePanelEntry.XMappings;
    analysis::SetCoherenceXMapping();
}
