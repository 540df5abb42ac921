#pragma once
// What the start-up needs of the layout manager until the panels exist.
#include <string>

struct LayoutDefaultsEntryState {
    int StoredLayoutResets = 0;  // ResetStoredLayouts calls
};

inline LayoutDefaultsEntryState LayoutDefaultsEntry;

// Puts the built-in default layout in effect.
void SetDefaultLayout();
// Forgets the geometry kept for maximise and restore and the View menu's
// preview.
void ResetStoredLayouts();

// The main window's list of layout files (fileList), until it exists: its
// pattern and folder, refreshed by the start-up.
struct LayoutFileListEntryState {
    std::string Pattern;
    std::string Folder;
    int Refreshes = 0;
};
inline LayoutFileListEntryState LayoutFileListEntry;
void SetLayoutFileList(const std::string& pattern, const std::string& folder);
