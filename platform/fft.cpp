/*
 * Runs single-precision complex discrete Fourier transforms through FFTW, keeping one plan with
 * its own two buffers for each pair of size and direction. fft_float copies the caller's arrays
 * into the cached plan's buffers, executes it and copies the result out, so the inputs are never
 * written and may be the same memory as the outputs.
 */
#include "platform/fft.h"

#include <fftw3.h>

#include <map>
#include <utility>

#include "platform/errors.h"

namespace platform {

namespace {

struct Plan {
    int n = 0;
    fftwf_complex* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
    Plan(int size, int sign) : n(size) {
        in = fftwf_alloc_complex(static_cast<std::size_t>(n));
        out = fftwf_alloc_complex(static_cast<std::size_t>(n));
        plan = fftwf_plan_dft_1d(n, in, out, sign, FFTW_ESTIMATE);
    }
    ~Plan() {
        fftwf_destroy_plan(plan);
        fftwf_free(in);
        fftwf_free(out);
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;
};

Plan& planFor(int n, int sign) {
    static std::map<std::pair<int, int>, Plan> plans;
    auto it = plans.find({n, sign});
    // try_emplace builds the Plan in place, as it cannot be copied; map nodes never move, so the
    // reference stays valid until the process ends.
    if (it == plans.end()) it = plans.try_emplace({n, sign}, n, sign).first;
    return it->second;
}

}  // namespace

void fft_float(int n, int inverse, const float* realIn, const float* imagIn, float* realOut, float* imagOut) {
    if (n <= 0) throw Error(ErrInvalidValue, "Invalid transform size");
    Plan& p = planFor(n, inverse ? FFTW_BACKWARD : FFTW_FORWARD);
    for (int i = 0; i < n; ++i) {
        p.in[i][0] = realIn[i];
        p.in[i][1] = imagIn[i];
    }
    fftwf_execute(p.plan);
    for (int i = 0; i < n; ++i) {
        realOut[i] = p.out[i][0];
        imagOut[i] = p.out[i][1];
    }
}

}  // namespace platform
