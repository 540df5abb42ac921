#pragma once
// A PulseAudio server of the test's own: a private runtime folder, one null
// sink and the local socket, nothing on the network and no autospawn. The
// server and every recorder are child processes that the kernel kills when
// the test process dies, so they never outlive the test, however it ends;
// the destructors stop them in the ordinary case.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "feedback/audio_measure.h"

#include <memory>
#include <string>
#include <vector>

namespace soundserver {

class SoundServer {
public:
    static constexpr const char* kSink = "reward";
    static constexpr int kRate = 44100;

    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Starts the server and waits until it takes connections; false with the
    // reason (and the server's log) when it cannot.
    bool Start(std::string& why);
    void Stop();

    // The environment a client of this server needs and nothing else's:
    // the runtime folder (where the socket is), the client configuration
    // without autospawn.
    QProcessEnvironment ClientEnvironment() const;
    std::string RuntimeFolder() const;
    std::string Log() const;

private:
    QTemporaryDir dir_;
    QProcess server_;
};

// Records the null sink's monitor with parec as 32-bit float stereo frames.
class SinkRecorder {
public:
    explicit SinkRecorder(const SoundServer& server);
    ~SinkRecorder();

    // Waits until parec delivers frames; false with the reason.
    bool Start(std::string& why);
    // Frames recorded so far, left and right interleaved.
    std::vector<float> Frames() const;
    void Stop();

private:
    const SoundServer& server_;
    std::string file_;
    QProcess parec_;
};

// Puts the test process's own client environment on the server while alive,
// then back as it was.
class ClientEnvironmentScope {
public:
    explicit ClientEnvironmentScope(const SoundServer& server);
    ~ClientEnvironmentScope();

private:
    std::vector<std::pair<std::string, std::unique_ptr<std::string>>> saved_;
};

// What a test that listens to the built-in synthesizer sets up, in order:
// a soundfont to play with, the server, this process as its client, a
// recorder of the sink, and the synthesizer's audio driver picked for that
// server. A machine without the soundfont or the server lacks it (the test
// skips); any other refusal is a failure.
class Listener {
public:
    // Whether all is set up; else why not.
    bool Start(std::string& why);
    bool Lacking() const { return lacking_; }
    const SoundServer& Server() const { return server_; }
    SinkRecorder& Recorder() { return *recorder_; }

private:
    SoundServer server_;
    std::unique_ptr<ClientEnvironmentScope> client_;
    std::unique_ptr<SinkRecorder> recorder_;
    bool lacking_ = false;
};

}  // namespace soundserver

// Starts the listener or ends the test: skipped on a machine that lacks the
// soundfont or the server, failed when the set-up refuses otherwise.
#define START_LISTENING_OR_SKIP(listener)                                \
    do {                                                                 \
        std::string why_;                                                \
        const bool ready_ = (listener).Start(why_);                      \
        REQUIRE_OR_SKIP(ready_ || !(listener).Lacking(), why_);          \
        ASSERT_TRUE(ready_) << why_;                                     \
    } while (0)
