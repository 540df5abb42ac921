#pragma once
// The balance of one score against another, shared by the long scan and the
// progress report: 0 when the two weigh the same, up to ±100 when they pull
// apart (opposite signs count as far apart).

namespace reports {

// -1 for x < 0, else 1 (zero counts as positive).
int SignNonZero(double x);
// ±100 for |x| > 100, else x unchanged.
double ClampToHundred(double x);
// The balance of a against b, -100..100 (both scores -100..100, sign as
// stored): |b| - |a| for equal signs, 200 - |a| - |b| for a < 0 <= b,
// |a| + |b| - 200 for a >= 0 > b, clamped to ±100.
double ScoreBalance(double a, double b);

}  // namespace reports
