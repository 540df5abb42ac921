#pragma once
// The default layout and the reset of the geometry kept for restore.

struct LayoutDefaultsEntryState {
    int StoredLayoutResets = 0;  // ResetStoredLayouts calls from outside the layout routines
};

inline LayoutDefaultsEntryState LayoutDefaultsEntry;

// Puts the built-in default layout in effect.
void SetDefaultLayout();
// Forgets the geometry kept for maximise and restore.
void ResetStoredLayouts();
