#include "app/analysis/state.h"

namespace analysis {

// Assigns a default-constructed state, so every table and value returns to its start value.
void ResetAnalysisState() { Analysis = AnalysisState(); }

}  // namespace analysis
