#include "app/shell/startup_entry.h"

// The help viewer and the About window come with the start-up code.
void OpenUserGuideFromMenu() {}
void PrepareUserGuideWindow() {}
platform::Form* ShowAboutFromMenu() { return nullptr; }
