#include "app/shell/layout_defaults_entry.h"

#include "app/shell/layout_entry.h"

void SetDefaultLayout() { shell::SetCurrentLayout(shell::DefaultLayout()); }

void ResetStoredLayouts() { ++LayoutDefaultsEntry.StoredLayoutResets; }

void SetLayoutFileList(const std::string& pattern, const std::string& folder) {
    LayoutFileListEntry.Pattern = pattern;
    LayoutFileListEntry.Folder = folder;
    ++LayoutFileListEntry.Refreshes;
}
