#pragma once
// The readers take a path: each input goes to one file per process, which
// the reader then opens like any other.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace fuzz {

inline const std::string& InputPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string base = dir && *dir ? dir : "/tmp";
        return base + "/cortaviq-fuzz-" + std::to_string(::getpid()) + ".txt";
    }();
    return path;
}

inline const std::string& WriteInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = InputPath();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
}

// Stops the run with the reason; libFuzzer keeps the input that caused it.
[[noreturn]] inline void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz check failed: %s\n", why.c_str());
    std::abort();
}

// The reason is built only when the check fails: checks run millions of
// times.
inline void Check(bool ok, const char* why) {
    if (!ok) Fail(why);
}

inline bool KnownReadError(int n) { return n == 6 || n == 13 || n == 62 || n == 75 || n == 380; }

// The message names the line the status gives.
inline bool NamesLine(std::string_view message, int line) {
    return message.find(", line " + std::to_string(line) + ":") != std::string_view::npos;
}

}  // namespace fuzz
