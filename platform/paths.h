#pragma once
// The program folder and path helpers. The program builds its paths with
// "\" as the classic platform did ("...\Sessions\"); every helper here
// accepts "\" and "/" alike, and NativePath turns such a path into the form
// the file system takes.
#include <string>
#include <string_view>

namespace platform {

// The folder of the executable, unless a test or the start-up set another one.
// Always ends without "/"; a "\" in it belongs to its name.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);
// ProgramFolder() + "/config".
std::string ConfigFolder();

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
// Every "\" becomes "/" but those of the program folder's own name, when
// the path starts with that folder: what is joined to it ("\Sessions\",
// a name read from a file or given by the user) is converted as anywhere.
std::string NativePath(std::string_view path);
// a + "/" + b without doubling a separator at the joint.
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace platform
