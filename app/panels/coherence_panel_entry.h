#pragma once
// The coherence panel's column mapping as the start-up sets it.

struct CoherencePanelEntryState {
    int XMappings = 0;  // SetCoherenceXMapping calls
};

inline CoherencePanelEntryState CoherencePanelEntry;

// Maps the coherence panels' ratio axis onto the vector columns.
void SetCoherenceXMapping();
