#pragma once
// Closing the help viewer, until it exists.
inline int CloseHelpCount = 0;

void CloseHelp();
