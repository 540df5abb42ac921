#include "app/reports/balance.h"

#include <cmath>

namespace reports {

int SignNonZero(double x) { return x < 0 ? -1 : 1; }

double ClampToHundred(double x) { return std::fabs(x) > 100.0 ? SignNonZero(x) * 100.0 : x; }

double ScoreBalance(double a, double b) {
    const int sa = SignNonZero(a), sb = SignNonZero(b);
    const double d = (100.0 - std::fabs(a)) - (100.0 - std::fabs(b)) * sa * sb;
    // -1 only for a >= 0 > b: the pair is then as far apart as it can be on
    // the other side.
    const int k = (sb - 1) * (sa + 1) / 2 + 1;
    return ClampToHundred(d * k);
}

}  // namespace reports
