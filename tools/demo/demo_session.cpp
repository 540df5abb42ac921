#include "tools/demo/demo_session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/analysis/recording_analysis.h"
#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/session/recording_file.h"
#include "app/commands/recording_io.h"
#include "app/session/state.h"

namespace demo {

namespace {

constexpr std::uint64_t kSeed = 20250314;
constexpr int kRate = session::kSamplesPerSecond;  // 128 samples a second
constexpr double kTwoPi = 2 * std::numbers::pi;

// Friday 14 March 2025, 10:30, as whole-day serial and fraction of a day.
constexpr double kDate = 45730;
constexpr double kTime = 10.5 / 24;

// The trainee's eyes are closed in these stretches (seconds); the quiet
// minute with the eyes open between the first two carries the blinks.
constexpr std::array<std::array<double, 2>, 3> kEyesClosed{{{15, 70}, {130, 190}, {220, 290}}};
constexpr std::array<double, 7> kBlinks{76.4, 83.1, 91.7, 98.2, 104.9, 112.5, 121.3};
constexpr double kBlinkSeconds = 0.35;
constexpr double kEyesRampSeconds = 2.0;  // alpha takes a moment to build and to fade

// Every draw comes from one generator in one order: the same seed gives the
// same file. The standard distributions are not the same across libraries,
// so the normal deviates are made here.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double Normal() {
        if (spare_) {
            spare_ = false;
            return next_;
        }
        double u = 0;
        while (u <= 0) u = Uniform();
        const double v = Uniform(), r = std::sqrt(-2 * std::log(u));
        next_ = r * std::sin(kTwoPi * v);
        spare_ = true;
        return r * std::cos(kTwoPi * v);
    }

private:
    std::mt19937_64 engine_;
    bool spare_ = false;
    double next_ = 0;
};

// A slow random wander of unit spread, changing over about `seconds`.
class Wander {
public:
    Wander(double seconds, double stepsPerSecond) : a_(std::exp(-1 / (seconds * stepsPerSecond))) {}
    double Next(Random& r) { return y_ = a_ * y_ + std::sqrt(1 - a_ * a_) * r.Normal(); }

private:
    double a_;
    double y_ = 0;
};

// Noise with a 1/f spectrum over the band that matters, of about unit spread.
class PinkNoise {
public:
    double Next(Random& r) {
        const double w = r.Normal();
        b0_ = 0.99765 * b0_ + w * 0.0990460;
        b1_ = 0.96300 * b1_ + w * 0.2965164;
        b2_ = 0.57000 * b2_ + w * 1.0526913;
        return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
    }

private:
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

// 1 with the eyes closed, 0 open, ramping between.
double Closedness(double t) {
    double c = 0;
    for (const auto& [from, to] : kEyesClosed) {
        const double rise = std::clamp((t - from) / kEyesRampSeconds, 0.0, 1.0);
        const double fall = std::clamp((to - t) / kEyesRampSeconds, 0.0, 1.0);
        c = std::max(c, std::min(rise, fall));
    }
    return c;
}

// A blink: a slow positive swing with a small undershoot, in units of its
// height.
double Blink(double t) {
    double v = 0;
    for (double at : kBlinks) {
        const double x = (t - at) / kBlinkSeconds;
        if (x >= 0 && x < 1) v += 0.5 - 0.5 * std::cos(kTwoPi * x);
        else if (x >= 1 && x < 2) v -= 0.12 * (0.5 - 0.5 * std::cos(kTwoPi * (x - 1)));
    }
    return v;
}

// An oscillation whose frequency wanders around its centre.
class Rhythm {
public:
    Rhythm(double hz, double spreadHz, double wanderSeconds)
        : hz_(hz), spread_(spreadHz), drift_(wanderSeconds, kRate) {}
    // The phase after one more sample.
    double Step(Random& r) {
        phase_ += kTwoPi * (hz_ + spread_ * drift_.Next(r)) / kRate;
        if (phase_ > kTwoPi) phase_ -= kTwoPi;
        return phase_;
    }

private:
    double hz_, spread_;
    Wander drift_;
    double phase_ = 0;
};

// Samples of both channels in microvolts: a 1/f background partly shared
// between the sites, alpha that waxes and wanes and rises with the eyes
// closed, theta growing toward the end, some beta, slow drift and blinks,
// which reach channel B weaker.
void MakeSamples(Random& r, SessionState& s) {
    PinkNoise shared, ownA, ownB;
    Rhythm alpha(10.0, 0.25, 8), theta(6.0, 0.35, 6), betaA(19.5, 1.5, 3), betaB(21.0, 1.5, 3);
    Wander alphaSwellA(2.5, kRate), alphaSwellB(2.5, kRate), thetaSwell(4, kRate), driftA(5, kRate),
        driftB(5, kRate), lagB(20, kRate);
    const int total = kDemoSeconds * kRate;
    for (int i = 1; i <= total; ++i) {
        const double t = static_cast<double>(i - 1) / kRate;
        const double closed = Closedness(t), late = t / kDemoSeconds;
        const double common = shared.Next(r);
        const double swellA = alphaSwellA.Next(r), swellB = 0.7 * swellA + 0.71 * alphaSwellB.Next(r);
        const double a = alpha.Step(r), th = theta.Step(r);
        const double alphaA = (4 + 22 * closed) * std::max(0.2, 1 + 0.35 * swellA);
        const double alphaB = (3 + 16 * closed) * std::max(0.2, 1 + 0.35 * swellB);
        const double thetaAmp = (4.5 + 4 * late) * std::max(0.3, 1 + 0.3 * thetaSwell.Next(r));
        const double betaAmp = 2.0 + 1.5 * (1 - closed);
        const double blink = Blink(t);
        s.SampleA[static_cast<std::size_t>(i)] = static_cast<float>(
            6 * common + 5 * ownA.Next(r) + alphaA * std::sin(a) + thetaAmp * std::sin(th) +
            betaAmp * std::sin(betaA.Step(r)) + 3 * driftA.Next(r) + 110 * blink);
        s.SampleB[static_cast<std::size_t>(i)] = static_cast<float>(
            4.2 * common + 5.5 * ownB.Next(r) + alphaB * std::sin(a + 0.4 + 0.15 * lagB.Next(r)) +
            1.2 * thetaAmp * std::sin(th + 0.9) + betaAmp * std::sin(betaB.Step(r)) + 3 * driftB.Next(r) +
            60 * blink);
    }
}

struct Bump {
    double column, height, width;
};

double BumpAt(const Bump& b, int column) {
    const double x = (column - b.column) / b.width;
    return b.height * std::exp(-0.5 * x * x);
}

// The vectors of one channel: a falling background with bumps near the
// octave column 59 and the golden-mean column 83 that wander and grow over
// the session (more with the eyes closed), and smaller fixed ones between
// and beyond them, each second's shape a little different.
struct VectorStyle {
    double background, phi, octave, phiPhase, octavePhase;
};

void MakeVectors(Random& r, const VectorStyle& style, session::BlockSpectrumTable& table) {
    Wander phiSwing(12, 1), octaveSwing(12, 1), phiCentre(8, 1), octaveCentre(8, 1), level(20, 1);
    std::vector<double> noise(session::kVectorColumns + 5);
    for (int s = 1; s <= kDemoSeconds; ++s) {
        const double p = static_cast<double>(s - 1) / (kDemoSeconds - 1);
        double closed = 0;
        for (int k = 0; k < kRate; k += 16) closed += Closedness(s - 1 + static_cast<double>(k) / kRate) / 8;
        const Bump phi{83 + 2.2 * std::sin(kTwoPi * s / 53 + style.phiPhase) + 0.8 * phiCentre.Next(r),
                       style.phi * (150 + 650 * std::pow(p, 1.2) * (0.7 + 0.3 * closed)) *
                           std::max(0.4, 1 + 0.2 * phiSwing.Next(r)),
                       2.6};
        const Bump octave{59 + 2.0 * std::sin(kTwoPi * s / 41 + style.octavePhase) + 0.8 * octaveCentre.Next(r),
                          style.octave * (120 + 520 * p * (0.6 + 0.4 * closed)) *
                              std::max(0.4, 1 + 0.2 * octaveSwing.Next(r)),
                          2.4};
        const std::array<Bump, 4> fixed{{{43, 140 * (1 + 0.15 * r.Normal()), 3},
                                         {104, 120 * (1 + 0.15 * r.Normal()), 3.5},
                                         {131, 90 * (1 + 0.15 * r.Normal()), 5},
                                         {158, 70 * (1 + 0.15 * r.Normal()), 6}}};
        const double scale = style.background * (1 + 0.08 * level.Next(r));
        for (double& n : noise) n = 20 * r.Normal();
        for (int c = 1; c <= session::kVectorColumns; ++c) {
            double v = scale * (160 + 2200 / (1 + (c / 30.0) * (c / 30.0)));
            v += BumpAt(phi, c) + BumpAt(octave, c);
            for (const Bump& b : fixed) v += BumpAt(b, c);
            double smooth = 0;  // five neighbouring draws: a ripple, no spikes
            for (int k = 0; k < 5; ++k) smooth += noise[static_cast<std::size_t>(c - 1 + k)] / 5;
            v += smooth;
            table(s, c) = static_cast<std::int16_t>(std::clamp(std::nearbyint(v), 0.0, 32767.0));
        }
    }
}

session::DocumentItems Document() {
    session::DocumentItems d;
    d[0] = "Alpha-theta training, session 4";
    d[1] = "Dr. Helena Marsh";
    d[2] = "Practice room 2, Leiden";
    d[3] = "14.03.2025";
    d[4] = "10:30";
    d[5] = "Jonas Verbeek";
    d[6] = "34";
    d[7] = "Software tester";
    d[8] = "Well rested, slight tension in the shoulders.\r\n"
           "Eyes closed 0:15-1:10, 2:10-3:10 and 3:40-4:50; open in between, a few blinks around 1:15-2:00.";
    d[9] = "Alpha rises in each eyes-closed stretch and holds steadier in the last one; theta grows toward the end.";
    d[10] = "Golden-mean and octave peaks strengthen over the session, more on channel A.\r\n"
            "Continue with the same protocol next week.";
    d[11] = "Session 4 of 10";
    d[19] = "1";
    d[20] = "1";
    return d;
}

}  // namespace

void WriteDemoSession(const std::string& path) {
    Session = SessionState{};
    Analysis = AnalysisState{};
    Evaluation = EvaluationState{};
    Random r(kSeed);
    MakeSamples(r, Session);
    MakeVectors(r, {1.0, 1.0, 0.8, 0.0, 0.0}, Session.BlockSpectraA);
    MakeVectors(r, {0.8, 0.65, 1.15, 1.3, 2.1}, Session.BlockSpectraB);
    Session.SessionSeconds = kDemoSeconds;
    Session.SessionDate = kDate;
    Session.SessionTime = kTime;

    // As a load analyses and a save scores before it writes.
    const analysis::RecordingAnalysisResult analysed = analysis::AnalyseLoadedRecording();
    if (!analysed) throw std::runtime_error("the demo's vectors do not analyse: " + analysed.error);
    session::WriteRecording(path, Session, commands::ScoreRecordingForSave(), Document(), true);
}

}  // namespace demo
