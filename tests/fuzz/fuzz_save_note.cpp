// The note of a save's temporary files on any bytes: only absolute paths
// within their limit, each one a whole record of the note in its order, no
// more of them than the bound, and what is written of them reads back the
// same.
#include <string>
#include <string_view>
#include <vector>

#include "app/session/save_leftovers.h"
#include "fuzz_input.h"
#include "platform/errors.h"
#include "platform/filesys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInput(data, size);
    std::string bytes;
    try {
        bytes = platform::ReadBoundedFile(path, session::kMaxSaveNoteBytes);
    } catch (const platform::Error& e) {
        fuzz::Check(size > session::kMaxSaveNoteBytes && e.number() == platform::ErrOverflow,
                    "a note within the limit was refused");
        return 0;
    }
    fuzz::Check(bytes == std::string_view(reinterpret_cast<const char*>(data), size), "the note was not read whole");
    const std::vector<std::string> paths = session::ParseSaveNote(bytes);
    fuzz::Check(paths.size() <= session::kMaxNotedTemporaries, "more paths than the bound");
    std::size_t at = 0;
    for (const std::string& p : paths) {
        fuzz::Check(!p.empty() && p.front() == '/', "a path that is not absolute");
        fuzz::Check(p.size() <= session::kMaxNotedPathBytes, "a path past its limit");
        fuzz::Check(p.find('\0') == std::string::npos, "a path with a zero byte");
        // Each path is a whole record, after the one before: the first
        // occurrence may end a longer record, so look on at record starts.
        std::size_t found = bytes.find(p + '\0', at);
        while (found != std::string::npos && found != 0 && bytes[found - 1] != '\0')
            found = bytes.find(p + '\0', found + 1);
        fuzz::Check(found != std::string::npos, "a path that is no record");
        at = found + p.size() + 1;
    }
    fuzz::Check(session::ParseSaveNote(session::SaveNoteBytes(paths)) == paths, "the written note reads otherwise");
    return 0;
}
