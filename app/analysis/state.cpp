#include "app/analysis/state.h"

void ResetAnalysisState() { Analysis = AnalysisState(); }
