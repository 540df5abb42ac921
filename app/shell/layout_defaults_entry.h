#pragma once
#include <string>
// The default layout and the reset of the geometry kept for restore.

struct LayoutDefaultsEntryState {
    int StoredLayoutResets = 0;  // ResetStoredLayouts calls from outside the layout routines
};

inline LayoutDefaultsEntryState LayoutDefaultsEntry;

// Puts the built-in default layout in effect.
void SetDefaultLayout();
// Forgets the geometry kept for maximise and restore.
void ResetStoredLayouts();

// The main window's list of layout files (fileList): its pattern and
// folder, refreshed by the start-up.
struct LayoutFileListEntryState {
    std::string Pattern;
    std::string Folder;
    int Refreshes = 0;
};
inline LayoutFileListEntryState LayoutFileListEntry;
void SetLayoutFileList(const std::string& pattern, const std::string& folder);
