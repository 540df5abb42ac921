#pragma once
// Older name of the layout header, kept for the code that includes it.
#include "app/shell/layout.h"
