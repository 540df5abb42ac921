#include "app/reports/state.h"

void ResetReportsState() { Reports = ReportsState(); }
