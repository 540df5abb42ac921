#include "platform/midi/soft_synth.h"

#include <fluidsynth.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace platform::midi {

namespace {

// FluidSynth reports its failures through its log; the latest error is the
// text the user gets. Lesser levels stay quiet: a desktop program has no
// console to write them to. They get no log function at all, because the
// library formats every message of a level that has one before handing it
// over: a fast replay makes the synthesizer warn millions of times (its
// voices and event queue run full when 1000 chords a second outpace the
// rendering), and formatting those warnings only to drop them cost as much
// CPU as the rest of the reward sound.
std::mutex logMutex;
std::string lastLogError;

void CaptureLog(int, const char* message, void*) {
    std::lock_guard lock(logMutex);
    lastLogError = message ? message : "";
}

void InstallLogCapture() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, CaptureLog, nullptr);
        fluid_set_log_function(FLUID_ERR, CaptureLog, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

std::string TakeLogError() {
    std::lock_guard lock(logMutex);
    std::string text = std::move(lastLogError);
    lastLogError.clear();
    return text;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> DataDirs() {
    std::vector<std::string> dirs;
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string list = (env && *env) ? env : "/usr/local/share:/usr/share";
    std::stringstream in(list);
    for (std::string dir; std::getline(in, dir, ':');)
        if (!dir.empty() && dir.front() == '/') dirs.push_back(dir);
    return dirs;
}

void AddOption(void* data, const char*, const char* option) {
    static_cast<std::vector<std::string>*>(data)->push_back(option);
}

// The span of attenuation the velocity sweeps, in centibels: 960 is the
// stock curve (40 dB between velocity 127 and 12); 360 keeps the shape and
// narrows it, so a chord at velocity 44 sits about 8 dB under the same chord
// at 127 instead of 18 dB, and velocity 4 is still heard.
constexpr double kVelocityRangeCentibels = 360.0;

void SoftenVelocityResponse(fluid_synth_t* synth) {
    fluid_mod_t* mod = new_fluid_mod();
    if (!mod) return;
    fluid_mod_set_source1(mod, FLUID_MOD_VELOCITY,
                          FLUID_MOD_GC | FLUID_MOD_CONCAVE | FLUID_MOD_UNIPOLAR | FLUID_MOD_NEGATIVE);
    fluid_mod_set_source2(mod, 0, 0);
    fluid_mod_set_dest(mod, GEN_ATTENUATION);
    fluid_mod_set_amount(mod, kVelocityRangeCentibels);
    // Same sources and destination as the stock modulator: it is replaced.
    fluid_synth_add_default_mod(synth, mod, FLUID_SYNTH_OVERWRITE);
    delete_fluid_mod(mod);
}

// The chord whose level is measured: the reward's five notes on channels 0
// and 1, panned as the reward pans them, at one velocity per note.
constexpr int kChordNotes[5] = {52, 59, 66, 73, 80};
constexpr int kRewardCaps[5] = {40, 42, 44, 46, 48};
constexpr int kFullVelocity[5] = {127, 127, 127, 127, 127};
constexpr int kPanLeft = 10, kPanRight = 117;
constexpr int kMaxMasterGain = 10;       // FluidSynth's own upper limit
constexpr double kMeasureSeconds = 0.5;  // the attack peaks within 0.15 s
constexpr double kQuietPeak = 1e-6;
constexpr double kMaxSettleSeconds = 5.0;
constexpr int kPeriodFrames = 1024;
constexpr int kPeriods = 8;

float RenderPeak(fluid_synth_t* synth, int frames) {
    std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
    fluid_synth_write_float(synth, frames, left.data(), 0, 1, right.data(), 0, 1);
    float peak = 0;
    for (std::size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

// Ends every voice and lets the tails of voices and effects run out, so
// what follows starts from silence and the MIDI defaults.
void Silence(fluid_synth_t* synth, int rate) {
    fluid_synth_all_sounds_off(synth, -1);
    fluid_synth_system_reset(synth);
    const int block = std::max(1, rate / 100);
    for (double t = 0; t < kMaxSettleSeconds; t += 0.01)
        if (RenderPeak(synth, block) < kQuietPeak) break;
}

float ChordPeak(fluid_synth_t* synth, int rate, const int (&velocities)[5]) {
    for (int ch = 0; ch < 2; ++ch) {
        fluid_synth_program_change(synth, ch, 0);
        fluid_synth_cc(synth, ch, 10, ch == 0 ? kPanLeft : kPanRight);
    }
    for (int i = 0; i < 5; ++i)
        for (int ch = 0; ch < 2; ++ch) fluid_synth_noteon(synth, ch, kChordNotes[i], velocities[i]);
    const float peak = RenderPeak(synth, static_cast<int>(rate * kMeasureSeconds));
    Silence(synth, rate);
    return peak;
}

double FromDbfs(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

// Measured once per soundfont in a run: loading a large soundfont anew for
// each device open is the cost, the rendering itself takes milliseconds.
std::mutex gainMutex;
std::map<std::string, double> measuredGains;

double MeasureGain(fluid_synth_t* synth, int rate, const std::string& soundfont) {
    {
        std::lock_guard lock(gainMutex);
        if (auto it = measuredGains.find(soundfont); it != measuredGains.end()) return it->second;
    }
    fluid_synth_set_gain(synth, 1.0f);
    Silence(synth, rate);
    const float reward = ChordPeak(synth, rate, kRewardCaps);
    const float full = ChordPeak(synth, rate, kFullVelocity);
    double gain = 1.0;
    if (reward > 0 && full > 0)
        gain = std::min(FromDbfs(kRewardPeakDbfs) / reward, FromDbfs(kFullVelocityPeakDbfs) / full);
    gain = std::clamp(gain, 0.01, static_cast<double>(kMaxMasterGain));
    std::lock_guard lock(gainMutex);
    measuredGains[soundfont] = gain;
    return gain;
}

}  // namespace

std::vector<std::string> StandardSoundfontPaths() {
    std::vector<std::string> paths;
    InstallLogCapture();
    if (fluid_settings_t* s = new_fluid_settings()) {
        char* def = nullptr;
        if (fluid_settings_dupstr(s, "synth.default-soundfont", &def) == FLUID_OK && def) {
            paths.push_back(def);
            fluid_free(def);
        }
        delete_fluid_settings(s);
    }
    static const char* const kRelative[] = {
        "sounds/sf3/default-GM.sf3", "sounds/sf2/default-GM.sf2", "soundfonts/default.sf2",
        "sounds/sf2/FluidR3_GM.sf2", "soundfonts/FluidR3_GM.sf2", "sounds/sf2/TimGM6mb.sf2",
    };
    for (const std::string& dir : DataDirs())
        for (const char* rel : kRelative) paths.push_back(dir + "/" + rel);
    return paths;
}

std::string FindSoundfont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}

std::string PickAudioDriver(std::string& why) {
    InstallLogCapture();
    std::vector<std::string> built;
    if (fluid_settings_t* s = new_fluid_settings()) {
        fluid_settings_foreach_option(s, "audio.driver", &built, AddOption);
        delete_fluid_settings(s);
    }
    auto has = [&](const char* name) {
        for (const std::string& b : built)
            if (b == name) return true;
        return false;
    };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string run = runtime ? runtime : "";
    if (has("pipewire") && (std::getenv("PIPEWIRE_REMOTE") || (!run.empty() && Exists(run + "/pipewire-0"))))
        return "pipewire";
    if (has("pulseaudio") && (std::getenv("PULSE_SERVER") || (!run.empty() && Exists(run + "/pulse/native"))))
        return "pulseaudio";
    if (has("alsa")) {
        glob_t g{};
        const bool playback = ::glob("/dev/snd/pcmC*D*p", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
        globfree(&g);
        if (playback) return "alsa";
    }
    why = "No audio output: no PipeWire or PulseAudio server is running and no ALSA playback device exists.";
    return {};
}

namespace {
constexpr double kLimiterReleaseSeconds = 0.2;
}

PeakLimiter::PeakLimiter(double ceilingDbfs, int sampleRate)
    : ceiling_(static_cast<float>(FromDbfs(ceilingDbfs))),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * std::max(1, sampleRate))))) {}

void PeakLimiter::Process(float* left, float* right, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float level = std::max(std::fabs(left[i]), std::fabs(right[i]));
        const float needed = level * gain_ > ceiling_ ? ceiling_ / level : 1.0f;
        if (needed < gain_) gain_ = needed;
        left[i] *= gain_;
        right[i] *= gain_;
        gain_ += (1.0f - gain_) * release_;
    }
}

SoftSynth::~SoftSynth() { Stop(); }

bool SoftSynth::Start(const std::string& soundfont, bool audio, std::string& error) {
    Stop();
    InstallLogCapture();
    TakeLogError();
    std::string driverName;
    if (audio) {
        driverName = PickAudioDriver(error);
        if (driverName.empty()) return false;
    }
    settings_ = new_fluid_settings();
    if (!settings_) {
        error = "The built-in synthesizer could not be set up.";
        return false;
    }
    if (audio) {
        fluid_settings_setstr(settings_, "audio.driver", driverName.c_str());
        // FluidSynth's stock buffer (16 periods of 64 frames, 23 ms) runs
        // dry on a busy machine, and the server fills the gaps with
        // silence: the chord comes out crackling. A chord a second needs no
        // such low latency; about 190 ms of buffer keeps it whole. The
        // sound-server drivers queue one period at the server whatever the
        // count of periods, so there the period is the whole buffer.
        const bool onePeriodQueued = driverName == "pulseaudio" || driverName == "pipewire";
        fluid_settings_setint(settings_, "audio.period-size", onePeriodQueued ? kPeriodFrames * kPeriods : kPeriodFrames);
        fluid_settings_setint(settings_, "audio.periods", onePeriodQueued ? 2 : kPeriods);
    }
    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        error = "The built-in synthesizer could not be created.";
        Stop();
        return false;
    }
    SoftenVelocityResponse(synth_);
    if (fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED) {
        const std::string why = TakeLogError();
        error = "The soundfont " + soundfont + " could not be loaded" + (why.empty() ? "." : ": " + why);
        Stop();
        return false;
    }
    fluid_synth_set_gain(synth_, static_cast<float>(MeasureGain(synth_, SampleRate(), soundfont)));
    limiter_ = std::make_unique<PeakLimiter>(kLimitDbfs, SampleRate());
    if (audio) {
        driver_ = new_fluid_audio_driver2(settings_, &SoftSynth::RenderForDriver, this);
        if (!driver_) {
            const std::string why = TakeLogError();
            error = "The built-in synthesizer found no working audio output (" + driverName + ")" +
                    (why.empty() ? "." : ": " + why);
            Stop();
            return false;
        }
    }
    return true;
}

void SoftSynth::Stop() {
    if (driver_) delete_fluid_audio_driver(driver_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    driver_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
    limiter_.reset();
}

int SoftSynth::RenderForDriver(void* self, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* synth = static_cast<SoftSynth*>(self);
    if (nfx != 0 || nout != 2) return fluid_synth_process(synth->synth_, len, nfx, fx, nout, out);
    synth->RenderLimited(out[0], out[1], len);
    return FLUID_OK;
}

void SoftSynth::RenderLimited(float* left, float* right, int frames) {
    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
    // Reverb and chorus go into the dry pair, as FluidSynth's own drivers do.
    float* dry[2] = {left, right};
    float* effects[4] = {left, right, left, right};
    fluid_synth_process(synth_, frames, 4, effects, 2, dry);
    limiter_->Process(left, right, frames);
}

// The reward sets both channels' pans before every chord, and the library
// answers each pan by going over all its voices again, even when the channel
// has that pan already: in a fast replay, where chords come faster than they
// can end, that cost as much as the chords' notes themselves. A pan the
// channel already has changes nothing, so it goes no further.
bool SoftSynth::PanIs(int channel, int value) const {
    int current = -1;
    return fluid_synth_get_cc(synth_, channel, kPanController, &current) == FLUID_OK && current == value;
}

bool SoftSynth::Play(std::uint32_t packed) {
    if (!synth_) return false;
    const int status = static_cast<int>(packed & 0xFFu);
    const int d1 = static_cast<int>((packed >> 8) & 0x7Fu);
    const int d2 = static_cast<int>((packed >> 16) & 0x7Fu);
    const int chan = status & 0x0F;
    // FluidSynth reports a note-off for a note that is not sounding as a
    // failure; for a MIDI device that is no error, so the results are not
    // passed on.
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, chan, d1); return true;
    case 0x90: fluid_synth_noteon(synth_, chan, d1, d2); return true;
    case 0xA0: fluid_synth_key_pressure(synth_, chan, d1, d2); return true;
    case 0xB0:
        if (d1 == kPanController && PanIs(chan, d2)) return true;
        fluid_synth_cc(synth_, chan, d1, d2);
        return true;
    case 0xC0: fluid_synth_program_change(synth_, chan, d1); return true;
    case 0xD0: fluid_synth_channel_pressure(synth_, chan, d1); return true;
    case 0xE0: fluid_synth_pitch_bend(synth_, chan, d1 | (d2 << 7)); return true;
    default: return false;
    }
}

void SoftSynth::Render(float* left, float* right, int frames) {
    if (!synth_ || driver_ || frames <= 0) return;
    RenderLimited(left, right, frames);
}

double SoftSynth::Gain() const { return synth_ ? fluid_synth_get_gain(synth_) : 0.0; }

int SoftSynth::SampleRate() const {
    double rate = 44100.0;
    if (settings_) fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

}  // namespace platform::midi
