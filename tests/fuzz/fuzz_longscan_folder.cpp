// A long-scan folder on any bytes: the input, split at form feeds, becomes
// up to eight channel-data recordings beside the folder's marker, and the
// folder is read and its set built as the long-scan load does. The set holds
// exactly the files read before the first refused one, in date order (a
// permutation of them), the refusal names its file, and every crossing lies
// between its two points.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/reports/longscan_anchor.h"
#include "app/reports/longscan_set.h"
#include "app/reports/state.h"
#include "app/session/recording_file.h"
#include "fuzz_input.h"

namespace {

constexpr std::size_t kMaxFiles = 8;

const std::string& Folder() {
    static const std::string folder = [] {
        std::string f = fuzz::InputPath() + ".d";
        std::filesystem::create_directories(f);
        return f + "/";
    }();
    return folder;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// The recordings' names, in the order the folder is read (byte-wise).
std::vector<std::string> WriteFolder(std::string_view input) {
    for (const auto& e : std::filesystem::directory_iterator(Folder())) std::filesystem::remove(e.path());
    WriteFile(Folder() + reports::kLongScanAnchorName, "\"Cortaviq Long Scan\"\r\n");
    std::vector<std::string> names;
    while (names.size() < kMaxFiles) {
        const std::size_t cut = input.find('\f');
        names.push_back("s" + std::to_string(names.size()) + ".zri");
        WriteFile(Folder() + names.back(), input.substr(0, cut));
        if (cut == std::string_view::npos) break;
        input.remove_prefix(cut + 1);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> names = WriteFolder({reinterpret_cast<const char*>(data), size});
    auto r = std::make_unique<ReportsState>();
    const reports::LongScanFolderRead read = reports::ReadLongScanFolder(Folder(), *r);
    reports::BuildLongScanSet(*r);

    // The files the set should hold: those before the first the header read refuses.
    std::size_t readable = 0;
    int older = 0;
    for (const std::string& name : names) {
        session::RecordingData head;
        if (!session::ReadRecordingHeader(Folder() + name, head)) break;
        if (head.olderLayout) ++older;
        ++readable;
    }
    const int n = r->LongScanCount;
    fuzz::Check(n == static_cast<int>(readable), "the set does not hold the files read before the first refused one");
    fuzz::Check(read.olderLayoutFiles == older, "older files miscounted");
    fuzz::Check(read.failed == (readable < names.size()), "a refusal without a failure, or the reverse");
    if (read.failed) {
        fuzz::Check(read.failedPath == Folder() + names[readable], "the failure names another file");
        fuzz::Check(!read.reason.empty(), "a failure without its reason");
    }

    std::vector<int> order;
    for (int p = 1; p <= n; ++p) order.push_back(r->LongScanOrder[static_cast<std::size_t>(p)]);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int p = 1; p <= n; ++p) fuzz::Check(sorted[static_cast<std::size_t>(p - 1)] == p, "the order is no permutation");
    for (std::size_t p = 1; p < order.size(); ++p) {
        const auto& a = r->LongScanRecords[static_cast<std::size_t>(order[p - 1])];
        const auto& b = r->LongScanRecords[static_cast<std::size_t>(order[p])];
        fuzz::Check(!(b.RecDate + b.RecTime < a.RecDate + a.RecTime), "sessions out of date order");
    }
    for (int k = 2; k <= 2 * n + 1; ++k)
        for (const auto& group : r->LongScanCrossings[static_cast<std::size_t>(k)])
            for (const reports::LongScanCrossing& c : group)
                fuzz::Check(c.Frac >= 0 && c.Frac <= 1, "a crossing outside its two points");
    return 0;
}
