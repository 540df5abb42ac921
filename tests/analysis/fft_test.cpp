// The platform transform as the spectrum relies on it: unnormalised, forward,
// natural bin order, inputs left unchanged.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/fft.h"

TEST(PlatformTransform, TenHertzSineAtBinTwentyWithParseval) {
    // 256 samples at 128 per second: 10 Hz makes 20 whole cycles, so all of
    // it lands in 0-based bin 20 (and its mirror 236) with N/2 = 128 times
    // the amplitude 1.
    std::array<float, 256> re{}, im{}, outRe{}, outIm{};
    for (int n = 0; n < 256; ++n) re[n] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 10.0 * n / 128.0));
    const auto keptRe = re;
    platform::fft_float(256, 0, re.data(), im.data(), outRe.data(), outIm.data());

    EXPECT_EQ(re, keptRe);
    for (float v : im) EXPECT_EQ(v, 0.0f);
    double timeEnergy = 0.0, binEnergy = 0.0;
    for (int k = 0; k < 256; ++k) {
        const double mag = std::hypot(double(outRe[k]), double(outIm[k]));
        if (k == 20 || k == 236)
            EXPECT_NEAR(mag, 128.0, 1e-3) << "bin " << k;
        else
            EXPECT_LT(mag, 1e-3) << "bin " << k;
        binEnergy += mag * mag;
        timeEnergy += double(re[k]) * re[k];
    }
    // Parseval for the unnormalised transform: sum |x|^2 = sum |X|^2 / N.
    EXPECT_NEAR(timeEnergy, binEnergy / 256.0, 1e-6 * timeEnergy);
    EXPECT_NEAR(timeEnergy, 128.0, 1e-3);
}

TEST(PlatformTransform, SineIsForwardNotInverse) {
    // A forward transform of sin gives -i·N/2 at bin k: the imaginary part is
    // negative there (an inverse would give it positive).
    std::array<float, 256> re{}, im{}, outRe{}, outIm{};
    for (int n = 0; n < 256; ++n) re[n] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 3.0 * n / 256.0));
    platform::fft_float(256, 0, re.data(), im.data(), outRe.data(), outIm.data());
    EXPECT_NEAR(outIm[3], -128.0f, 1e-3);
    EXPECT_NEAR(outRe[3], 0.0f, 1e-3);
}
