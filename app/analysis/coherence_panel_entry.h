#pragma once
// What the start-up needs of the coherence panel until it is drawn.

struct CoherencePanelEntryState {
    int XMappings = 0;  // SetCoherenceXMapping calls
};

inline CoherencePanelEntryState CoherencePanelEntry;

// Maps the coherence panels' ratio axis onto the vector columns.
void SetCoherenceXMapping();
