#include "app/shell/skin_entry.h"

// The panel frames are painted once the main window and its artwork exist.
void PaintModuleBackground(int) {}
