#include "app/analysis/coherence_panel_entry.h"

void SetCoherenceXMapping() { ++CoherencePanelEntry.XMappings; }
