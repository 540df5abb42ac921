// The desktop's user-dirs file on any bytes: read whole or refused with a
// reason naming the file, and a folder found only from an assignment that
// names one (absolute, or under $HOME), never from a line past its limit.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/startup.h"
#include "fuzz_input.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool homeSet = [] { return ::setenv("HOME", "/home/fuzz", 1) == 0; }();
    (void)homeSet;
    const std::string& path = fuzz::WriteInput(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string found;
    try {
        found = session::DesktopFromUserDirs(path);
    } catch (const platform::Error& e) {
        fuzz::Check(size > session::kMaxUserDirsBytes, "a file within the limit was refused");
        fuzz::Check(e.number() == platform::ErrOverflow, "a long file refused with another number");
        fuzz::Check(std::string_view(e.what()).find(path) != std::string_view::npos, "the refusal does not name the file");
        return 0;
    }
    fuzz::Check(size <= session::kMaxUserDirsBytes, "a file past the limit was read");
    if (found.empty()) return 0;
    fuzz::Check(found.front() == '/', "a folder that is not absolute");
    fuzz::Check(text.find("XDG_DESKTOP_DIR=\"") != std::string_view::npos, "a folder without its assignment");
    fuzz::Check(found.size() <= session::kMaxUserDirsLine + std::string_view("/home/fuzz").size(),
                "a folder from a line past its limit");
    return 0;
}
