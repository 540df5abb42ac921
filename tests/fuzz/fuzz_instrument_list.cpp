// The instrument list on any bytes: at most 498 names, each within its
// limit, never ending inside a UTF-8 letter, each the start of its line of
// the file (line ends LF or CR LF); the whole line where it fits, and a
// reason naming the file exactly when a name or the file was cut.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/feedback/settings_logic.h"
#include "fuzz_input.h"

namespace {

// The file's lines as a plain line reader sees them, within the file limit.
std::vector<std::string> LinesOf(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInput(data, size);
    const feedback::InstrumentNames list = feedback::ReadInstrumentNames(path);
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, feedback::kMaxInstrumentFileBytes));
    const std::vector<std::string> lines = LinesOf(text);

    const auto maxNames = static_cast<std::size_t>(feedback::kMaxInstrumentNames);
    const std::size_t expected = std::min(lines.size(), maxNames);
    fuzz::Check(list.names.size() == expected, "not one name for each line up to the limit");
    // Past the file limit the list is cut unless it was full before the
    // limit's line, which the limit itself may have cut.
    bool cut = size > feedback::kMaxInstrumentFileBytes &&
               (expected < maxNames || (lines.size() == maxNames && text.back() != '\n'));
    for (std::size_t i = 0; i < list.names.size(); ++i) {
        const std::string& name = list.names[i];
        const std::string& line = lines[i];
        fuzz::Check(name.size() <= feedback::kMaxInstrumentNameBytes, "name past its limit");
        fuzz::Check(line.compare(0, name.size(), name) == 0, "name is not the start of its line");
        if (name.size() == line.size()) continue;
        cut = true;
        fuzz::Check(line.size() > feedback::kMaxInstrumentNameBytes, "a line within the limit was cut");
        // Only a run of continuation bytes longer than any letter is cut
        // inside it, after backing off as far as a letter reaches.
        fuzz::Check(!ContinuationByte(line[name.size()]) || name.size() + 3 == feedback::kMaxInstrumentNameBytes,
                    "name ends inside a letter");
        fuzz::Check(name.size() + 4 > feedback::kMaxInstrumentNameBytes, "name cut shorter than a letter needs");
    }
    fuzz::Check(cut == !list.cutShort.empty(), "a cut without its reason, or a reason without a cut");
    if (cut) fuzz::Check(list.cutShort.rfind(path, 0) == 0, "the reason does not name the file");
    return 0;
}
