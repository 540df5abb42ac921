#pragma once
// The program folder and path helpers. A path the file dialog returned or
// the user typed reaches the file system byte for byte: on Linux "\" is an
// ordinary character of a name, and every reader and writer takes the path
// as it is given. Only the names the classic files store and the program
// joins ("UserGuide\index.htm", a layout's or a session's relative name)
// may hold "\" as a separator: the helpers here accept "\" and "/" alike
// in those, and NativePath turns such a joined name into the form the file
// system takes.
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
// a + "/" + b without doubling a separator at the joint: the "/" ending the
// folder `a` (never a "\", which belongs to a folder's name), the "/" or
// "\" starting the program's own name `b`.
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace platform
