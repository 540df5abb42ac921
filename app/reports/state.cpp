/*
 * Restores every report field to its default-constructed starting value.
 */
#include "app/reports/state.h"

namespace reports {

void ResetReportsState() { Reports = ReportsState(); }

}  // namespace reports
