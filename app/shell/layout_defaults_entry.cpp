#include "app/shell/layout_defaults_entry.h"

#include "app/shell/frm_frame.h"
#include "app/shell/layout_entry.h"

void SetDefaultLayout() {
    shell::SetCurrentLayout(shell::DefaultLayout());
    // The canvas takes the outline window's rectangle when it is arranged.
    const shell::LayoutRecord& canvas = shell::CurrentLayout()[10];
    frmFrame().Move(canvas.Left, canvas.Top, canvas.Width, canvas.Height);
}

void ResetStoredLayouts() { ++LayoutDefaultsEntry.StoredLayoutResets; }

