#include "app/shell/layout_defaults_entry.h"

#include "app/shell/layout_entry.h"

void SetDefaultLayout() { shell::SetCurrentLayout(shell::DefaultLayout()); }

void ResetStoredLayouts() { ++LayoutDefaultsEntry.StoredLayoutResets; }
