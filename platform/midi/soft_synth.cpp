#include "platform/midi/soft_synth.h"

#include <fluidsynth.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <sstream>

namespace platform::midi {

namespace {

// FluidSynth reports its failures through its log; the latest error is the
// text the user gets. Lesser levels stay quiet: a desktop program has no
// console to write them to.
std::mutex logMutex;
std::string lastLogError;

void CaptureLog(int level, const char* message, void*) {
    if (level == FLUID_PANIC || level == FLUID_ERR) {
        std::lock_guard lock(logMutex);
        lastLogError = message ? message : "";
    }
}

void InstallLogCapture() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, CaptureLog, nullptr);
        fluid_set_log_function(FLUID_ERR, CaptureLog, nullptr);
        fluid_set_log_function(FLUID_WARN, CaptureLog, nullptr);
        fluid_set_log_function(FLUID_INFO, CaptureLog, nullptr);
        fluid_set_log_function(FLUID_DBG, CaptureLog, nullptr);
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
    if (audio) fluid_settings_setstr(settings_, "audio.driver", driverName.c_str());
    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        error = "The built-in synthesizer could not be created.";
        Stop();
        return false;
    }
    if (fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED) {
        const std::string why = TakeLogError();
        error = "The soundfont " + soundfont + " could not be loaded" + (why.empty() ? "." : ": " + why);
        Stop();
        return false;
    }
    if (audio) {
        driver_ = new_fluid_audio_driver(settings_, synth_);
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
    case 0xB0: fluid_synth_cc(synth_, chan, d1, d2); return true;
    case 0xC0: fluid_synth_program_change(synth_, chan, d1); return true;
    case 0xD0: fluid_synth_channel_pressure(synth_, chan, d1); return true;
    case 0xE0: fluid_synth_pitch_bend(synth_, chan, d1 | (d2 << 7)); return true;
    default: return false;
    }
}

void SoftSynth::Render(float* left, float* right, int frames) {
    if (!synth_ || driver_ || frames <= 0) return;
    fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
}

int SoftSynth::SampleRate() const {
    double rate = 44100.0;
    if (settings_) fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

}  // namespace platform::midi
