/*
 * Counts calls to the global CloseHelp in CloseHelpCount and does nothing else.
 */
#include "app/shell/help_entry.h"

void CloseHelp() { ++CloseHelpCount; }
