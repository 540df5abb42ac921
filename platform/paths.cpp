#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}
std::string& folder() {
    static std::string f = executableFolder();
    return f;
}
}  // namespace

const std::string& ProgramFolder() { return folder(); }

// The folder's own name is kept as it is: on Linux a "\" in it is an
// ordinary character, and turning it into "/" would reach another folder.
void SetProgramFolder(const std::string& f) {
    std::string n = f;
    while (n.size() > 1 && n.back() == '/') n.pop_back();
    folder() = n;
}

std::string ConfigFolder() { return ProgramFolder() + "/config"; }

std::string NativePath(std::string_view path) {
    std::string s(path);
    std::size_t from = 0;
    const std::string& program = ProgramFolder();
    if (s.starts_with(program) && (s.size() == program.size() || IsPathSeparator(s[program.size()])))
        from = program.size();
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == '\\') s[i] = '/';
    return s;
}

std::string JoinPath(std::string_view a, std::string_view b) {
    std::string s(a);
    // The folder may be one the user named, whose "\" is a character of its
    // name: only "/" ends it.
    while (!s.empty() && s.back() == '/') s.pop_back();
    while (!b.empty() && IsPathSeparator(b.front())) b.remove_prefix(1);
    s += '/';
    s += b;
    return s;
}

}  // namespace platform
