// The demo session in Sessions/: what File > load session offers on a first
// start, read through the real load, with measures that move over the
// session and differ between the channels; and the generator that makes it.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/commands/recording_io.h"
#include "fixtures/recording_maker.h"
#include "platform/filesys.h"
#include "platform/paths.h"
#include "session_ui/load_save_env.h"
#include "tools/demo/demo_session.h"

namespace {

namespace fs = std::filesystem;
using loadsave_test::SessionUiTest;

constexpr int kFirstCounted = 15;  // the reward and the suite start here

std::string ShippedDemo() { return platform::JoinPath(platform::ProgramFolder(), "Sessions/demo.zrd"); }

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Spread {
    double mean = 0, deviation = 0;
};

Spread Over(const analysis::MetricsTable& metrics, int row, int from, int to) {
    double sum = 0, squares = 0;
    const int n = to - from + 1;
    for (int s = from; s <= to; ++s) sum += metrics(row, s);
    const double mean = sum / n;
    for (int s = from; s <= to; ++s) squares += (metrics(row, s) - mean) * (metrics(row, s) - mean);
    return {mean, std::sqrt(squares / n)};
}

class DemoSessionTest : public SessionUiTest {};

}  // namespace

TEST_F(DemoSessionTest, FileLoadOffersTheDemoAndItLoadsWholeWithMovingMeasures) {
    // The load's first folder as a start-up leaves it.
    Session.LoadFolder = platform::ProgramFolder() + "\\Sessions\\";
    dialogs->Answer(ShippedDemo());
    commands::LoadRecording();
    ASSERT_EQ(Messages(), std::vector<int>{});
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    const platform::FileDialogRequest& offer = dialogs->Requests()[0];
    ASSERT_EQ(offer.filters.size(), 1u);
    EXPECT_EQ(offer.filters[0].description, "Cortaviq demo (*.zrd)");
    EXPECT_TRUE(fs::is_regular_file(fs::path(platform::NativePath(offer.initDir)) / "demo.zrd")) << offer.initDir;

    const int n = demo::kDemoSeconds;
    EXPECT_EQ(Session.SessionSeconds, n);
    // Two of the document's boxes hold a line break of their own.
    EXPECT_EQ(fixtures::CountLines(ShippedDemo()), 39 + 2 + 1280L * n);
    EXPECT_LT(fs::file_size(ShippedDemo()), 4u << 20);
    EXPECT_EQ(Document.SessionDocument[0], "Alpha-theta training, session 4");
    for (int item : {1, 3, 5, 8, 9, 10}) EXPECT_FALSE(Document.SessionDocument[static_cast<std::size_t>(item)].empty()) << item;

    // Samples of microvolt size, larger in channel A, blinks in the quiet
    // minute reaching well over the background.
    float peakA = 0, peakB = 0;
    for (int i = 1; i <= 128 * n; ++i) {
        peakA = std::max(peakA, std::fabs(Session.SampleA[static_cast<std::size_t>(i)]));
        peakB = std::max(peakB, std::fabs(Session.SampleB[static_cast<std::size_t>(i)]));
    }
    EXPECT_GT(peakA, 80.0f);
    EXPECT_LT(peakA, 400.0f);
    EXPECT_GT(peakA, peakB);

    // Every measure and both suite scores move over the session, differ
    // between the channels, and the peaks grow from the first minute to the
    // last.
    const char* names[] = {"", "StDev", "PhiQuality", "PhiPower", "PhiEffective", "OctaveQuality", "OctavePower",
                           "OctaveEffective", "SuitePhiScore", "SuiteOctaveScore"};
    for (int row = 1; row <= 9; ++row) {
        SCOPED_TRACE(names[row]);
        const Spread a = Over(Analysis.MetricsA, row, kFirstCounted, n), b = Over(Analysis.MetricsB, row, kFirstCounted, n);
        std::printf("%-16s A %5.1f +- %4.1f   B %5.1f +- %4.1f\n", names[row], a.mean, a.deviation, b.mean, b.deviation);
        EXPECT_GT(a.deviation, 2.0);
        EXPECT_GT(b.deviation, 2.0);
        EXPECT_GT(std::fabs(a.mean - b.mean) + std::fabs(a.deviation - b.deviation), 1.0);
    }
    for (int row : {3, 6}) {
        EXPECT_GT(Over(Analysis.MetricsA, row, n - 59, n).mean, Over(Analysis.MetricsA, row, 1, 60).mean + 5) << names[row];
        EXPECT_GT(Over(Analysis.MetricsB, row, n - 59, n).mean, Over(Analysis.MetricsB, row, 1, 60).mean + 5) << names[row];
    }
    // The peaks the coherence panels mark wander over several columns.
    std::set<int> phiColumns, octaveColumns;
    for (int s = 1; s <= n; ++s) {
        phiColumns.insert(Analysis.PeaksA(1, s));
        octaveColumns.insert(Analysis.PeaksB(4, s));
    }
    EXPECT_GE(phiColumns.size(), 5u);
    EXPECT_GE(octaveColumns.size(), 5u);
}

TEST(DemoGenerator, MakesTheShippedBytesAgainFromItsSeed) {
    const std::string path = fixtures::TempDir() + "/demo.zrd";
    demo::WriteDemoSession(path);
    ResetProgramState();
    const std::string made = Bytes(path), shipped = Bytes(ShippedDemo());
    ASSERT_EQ(made.size(), shipped.size());
    EXPECT_TRUE(made == shipped) << "regenerate with tools/demo (see CMakeLists.txt) and commit the file";
}
