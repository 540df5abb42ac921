/*
 * Runs a private PulseAudio server inside the SoundServer's own folder, with one null sink as the
 * default, records that sink's monitor through parec, and points this process's environment at the
 * server so an in-process synthesizer plays into it. The folder is the shared state: it holds the
 * server's script, log, socket, client config and the recorded raw audio. Listener::Start gives
 * the required order: soundfont check, server start, environment switch, recorder start, then the
 * audio driver check. Every child process gets SIGKILL when the test dies, and each Stop is also
 * run by its destructor.
 */
#include "sound_server.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/midi/soft_synth.h"

namespace soundserver {

namespace {

// The server's and its tools' own bounds: a start, a first connection or a
// stop takes them well under a second even on two loaded cores; these end
// a wait for a server that will never answer, far above that.
constexpr int kStartDeadlineMs = 30000;
constexpr int kStopDeadlineMs = 10000;
// At 20 ms a poll, the 30000 ms start deadline allows about 1500 checks.
constexpr int kPollMs = 20;

// Runs in the child between fork and exec: the child dies with the test.
void DieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

// Returns false if the file could not be opened or the write failed, since the stream's final
// state reflects both.
bool WriteText(const QString& path, const std::string& text) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Each try opens and closes a fresh socket, so a true result only shows that something listens on
// the path at that moment; no data is exchanged.
bool Accepts(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Sends a polite terminate first and waits; only if the process outlives the 10 s deadline does it
// kill it. A process that is not running returns at once, so repeated Stop calls do nothing.
void StopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(kStopDeadlineMs)) {
        p.kill();
        p.waitForFinished(kStopDeadlineMs);
    }
}

}  // namespace

// Set once here so every start of this QProcess runs the death-signal hook in the child.
SoundServer::SoundServer() { server_.setChildProcessModifier(DieWithParent); }

SoundServer::~SoundServer() { Stop(); }

std::string SoundServer::RuntimeFolder() const { return dir_.path().toStdString(); }

// Built from an empty environment rather than inherited, so only these variables reach the
// children. PATH falls back to /usr/bin:/bin when unset.
QProcessEnvironment SoundServer::ClientEnvironment() const {
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
    env.insert("HOME", dir_.filePath("home"));
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("PULSE_RUNTIME_PATH", dir_.filePath("pulse"));
    env.insert("PULSE_STATE_PATH", dir_.filePath("state"));
    env.insert("PULSE_CLIENTCONFIG", dir_.filePath("client.conf"));
    // No session bus to find, and none to start.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.filePath("no-bus"));
    return env;
}

std::string SoundServer::Log() const {
    QFile f(dir_.filePath("server.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

bool SoundServer::Start(std::string& why) {
    if (!dir_.isValid()) {
        why = "no temporary folder for the sound server: " + dir_.errorString().toStdString();
        return false;
    }
    // The script loads only a stereo null sink at kRate, an anonymous unix-socket protocol, and
    // makes that sink the default.
    const std::string script = std::string("load-module module-null-sink sink_name=") + kSink +
                               " rate=" + std::to_string(kRate) + " channels=2\n"
                               "load-module module-native-protocol-unix auth-anonymous=1\n"
                               "set-default-sink " + kSink + "\n";
    // HOME must exist before the server starts, and client.conf with autospawn off keeps clients
    // from launching a second server when this one is missing.
    if (!QDir().mkpath(dir_.filePath("home")) || !WriteText(dir_.filePath("server.pa"), script) ||
        !WriteText(dir_.filePath("client.conf"), "autospawn = no\n")) {
        why = "the sound server's files could not be written in " + RuntimeFolder();
        return false;
    }
    // The server gets the client environment too, so its socket appears under pulse/native in this
    // folder, where the polling loop below looks for it.
    server_.setProcessEnvironment(ClientEnvironment());
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(dir_.filePath("server.log"));
    // -n: none of the system's start-up script, so no network, no hardware,
    // no restore of volumes; only what server.pa loads.
    server_.start("pulseaudio", {"-n", "-F", dir_.filePath("server.pa"), "--daemonize=no", "--exit-idle-time=-1",
                                 "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--disable-shm=yes",
                                 "--log-target=stderr"});
    if (!server_.waitForStarted(kStartDeadlineMs)) {
        why = "pulseaudio could not be started (scripts/setup.sh installs it): " + server_.errorString().toStdString();
        return false;
    }
    const std::string socket = dir_.filePath("pulse/native").toStdString();
    QElapsedTimer t;
    t.start();
    // The loop ends in one of three ways: the socket accepts, the process dies (its log is
    // reported), or the deadline passes and the server is stopped.
    while (!Accepts(socket)) {
        if (server_.state() == QProcess::NotRunning) {
            why = "pulseaudio ended at start with code " + std::to_string(server_.exitCode()) + ":\n" + Log();
            return false;
        }
        if (t.elapsed() > kStartDeadlineMs) {
            why = "pulseaudio took no connection on " + socket + " within " +
                  std::to_string(kStartDeadlineMs / 1000) + " s:\n" + Log();
            Stop();
            return false;
        }
        QThread::msleep(kPollMs);
    }
    return true;
}

void SoundServer::Stop() { StopProcess(server_); }

SinkRecorder::SinkRecorder(const SoundServer& server)
    : server_(server), file_(server.RuntimeFolder() + "/monitor.raw") {
    parec_.setChildProcessModifier(DieWithParent);
}

SinkRecorder::~SinkRecorder() { Stop(); }

bool SinkRecorder::Start(std::string& why) {
    parec_.setProcessEnvironment(server_.ClientEnvironment());
    parec_.setStandardOutputFile(QString::fromStdString(file_));
    parec_.setStandardErrorFile(QString::fromStdString(file_ + ".log"));
    parec_.start("parec", {"--device=" + QString(SoundServer::kSink) + ".monitor", "--raw", "--format=float32le",
                           "--rate=" + QString::number(SoundServer::kRate), "--channels=2", "--latency-msec=250"});
    if (!parec_.waitForStarted(kStartDeadlineMs)) {
        why = "parec could not be started (pulseaudio-utils): " + parec_.errorString().toStdString();
        return false;
    }
    // The monitor of an idle null sink still delivers silence: frames
    // arriving mean the recording runs.
    QElapsedTimer t;
    t.start();
    // 8 * 256 bytes is 256 stereo frames of two 4-byte floats, enough to show parec is receiving
    // data.
    while (QFileInfo(QString::fromStdString(file_)).size() < 8 * 256) {
        if (parec_.state() == QProcess::NotRunning || t.elapsed() > kStartDeadlineMs) {
            QFile log(QString::fromStdString(file_ + ".log"));
            why = "parec recorded nothing: " + (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "") +
                  "\nserver log:\n" + server_.Log();
            return false;
        }
        QThread::msleep(kPollMs);
    }
    return true;
}

std::vector<float> SinkRecorder::Frames() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The byte count is rounded down to whole stereo frames: 20 bytes gives 20 / 8 = 2 frames, so
    // 4 floats, and the trailing 4 bytes are dropped.
    std::vector<float> out(bytes.size() / (2 * sizeof(float)) * 2);
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

void SinkRecorder::Stop() { StopProcess(parec_); }

ClientEnvironmentScope::ClientEnvironmentScope(const SoundServer& server) {
    const QProcessEnvironment env = server.ClientEnvironment();
    // PULSE_SERVER and PIPEWIRE_REMOTE are not in ClientEnvironment, so they are always unset
    // here, and no inherited value can send a client to another server.
    for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_CLIENTCONFIG", "PULSE_SERVER",
                             "PIPEWIRE_REMOTE"}) {
        const char* old = std::getenv(name);
        // A null pointer records that the variable was unset, so the destructor unsets it rather
        // than setting it empty.
        saved_.emplace_back(name, old ? std::make_unique<std::string>(old) : nullptr);
        if (env.contains(name)) ::setenv(name, env.value(name).toStdString().c_str(), 1);
        else ::unsetenv(name);
    }
}

ClientEnvironmentScope::~ClientEnvironmentScope() {
    for (const auto& [name, value] : saved_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

// lacking_ stays true only when the soundfont or the server is missing. Later failures leave it
// false.
bool Listener::Start(std::string& why) {
    lacking_ = true;
    if (platform::midi::FindSoundfont(platform::midi::StandardSoundfontPaths()).empty()) {
        why = "no General MIDI soundfont installed (scripts/setup.sh installs one)";
        return false;
    }
    if (!server_.Start(why)) {
        why = "the test's PulseAudio server could not start: " + why;
        return false;
    }
    lacking_ = false;
    // The scope changes this process's own environment before PickAudioDriver runs, so the driver
    // probe sees the private server.
    client_ = std::make_unique<ClientEnvironmentScope>(server_);
    recorder_ = std::make_unique<SinkRecorder>(server_);
    if (!recorder_->Start(why)) return false;
    const std::string driver = platform::midi::PickAudioDriver(why);
    // Success needs the synthesizer to choose pulseaudio. Any other driver would bypass the
    // recorded sink.
    if (driver == "pulseaudio") return true;
    why = "the synthesizer would play through \"" + driver + "\": " + why;
    return false;
}

}  // namespace soundserver
