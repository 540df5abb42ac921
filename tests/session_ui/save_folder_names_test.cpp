// Folders whose names hold "\": on Linux a character of the name like any
// other, so a folder "c\" is not the folder "c" beside it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/recording_io.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/longscan_set.h"
#include "app/reports/state.h"
#include "app/session/recording_file.h"
#include "app/session/state.h"
#include "load_save_env.h"
#include "platform/valuefile.h"

namespace {

namespace fs = std::filesystem;
using loadsave_test::SessionUiTest;

class FolderNames : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        UseOwnProgramFolder();
    }
};

// Each folder holds recordings of its own, some under the names its sibling
// uses; a save into it counts exactly its own for the long-scan marker, and
// the long scan of it reads exactly its own, each marked with the folder's
// name in the document's first item.
TEST_F(FolderNames, EachFolderIsReadAsItsOwnBesideItsSiblings) {
    const std::string base = fixtures::TempDir();
    struct Row {
        const char* folder;
        int recordings;  // there before the save
    };
    const Row rows[] = {
        {"c", 1}, {"c\\", 2}, {"d\\", 3}, {"d\\\\", 1}, {"a/b", 2}, {"a\\b", 3}, {"x", 2}, {"\\x", 1},
    };
    Session.SessionSeconds = 5;
    for (const Row& row : rows) {
        fs::create_directories(base + "/" + row.folder);
        session::DocumentItems document{};
        document[0] = row.folder;
        for (int k = 1; k <= row.recordings; ++k)
            session::WriteRecording(base + "/" + row.folder + "/r" + std::to_string(k) + ".zri", Session, {}, document,
                                    false);
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        const std::string folder = base + "/" + row.folder + "/";
        session::RecordedMessages().clear();
        frmReport().tbSD(0).SetText(QString::fromStdString(row.folder));
        dialogs->Answer(folder + "saved.zri");
        commands::SaveRecording(false);
        ASSERT_EQ(Session.SaveResult, session::kSaved);
        EXPECT_EQ(Messages(), std::vector<int>{});
        platform::ValueReader marker(folder + reports::kLongScanAnchorName);
        marker.readString();
        EXPECT_EQ(marker.readString(),
                  "Number of sessions in this folder: " + std::to_string(row.recordings + 1));

        const auto state = std::make_unique<ReportsState>();
        ReportsState& r = *state;
        const reports::LongScanFolderRead read = reports::ReadLongScanFolder(folder, r);
        EXPECT_FALSE(read.failed) << read.reason;
        EXPECT_EQ(r.LongScanCount, row.recordings + 1);
        for (int s = 1; s <= r.LongScanCount; ++s)
            EXPECT_EQ(r.SessionDocumentTable[static_cast<std::size_t>(s)][0], row.folder) << s;
    }
}

}  // namespace
