#pragma once
// What the start-up needs of the layout manager until the panels exist.

struct LayoutDefaultsEntryState {
    int StoredLayoutResets = 0;  // ResetStoredLayouts calls
};

inline LayoutDefaultsEntryState LayoutDefaultsEntry;

// Puts the built-in default layout in effect.
void SetDefaultLayout();
// Forgets the geometry kept for maximise and restore and the View menu's
// preview.
void ResetStoredLayouts();

