#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/analysis/state.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/commands/apply_settings.h"
#include "app/commands/settings_table.h"
#include "app/look/state.h"
#include "app/session/message_box.h"
#include "app/shell/shell.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "platform/forms/registry.h"
#include "platform/errors.h"
#include "platform/paths.h"

using session::AppSettingLine;
using commands::AppSettingLines;
using session::SettingForm;

namespace {

// Every state the settings file holds back at its start, between a write and
// a read of one test; the windows the settings were applied to stay.
void resetAll() {
    Session = SessionState{};
    Analysis = AnalysisState{};
    Shell = ShellState{};
    Feedback = FeedbackState{};
    Evaluation = EvaluationState{};
    SpectrogramSettings = SpectrogramSettingsState{};
    session::RecordedMessages().clear();
}

// The value of a setting as a number (Booleans 1/0); NaN for text and reserved lines.
double valueOf(const AppSettingLine& e) {
    return std::visit(
        [](auto&& p) -> double {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, std::monostate> || std::is_same_v<P, std::string*>) return NAN;
            else if constexpr (std::is_same_v<P, bool*>) return *p ? 1 : 0;
            else return static_cast<double>(*p);
        },
        e.target);
}

// A value inside the line's range that differs from its default.
double otherValue(const AppSettingLine& e) {
    if (e.form == SettingForm::Bool) return e.defaultValue != 0 ? 0 : 1;
    if (e.form == SettingForm::Double) return e.defaultValue == 123.5 ? 124.5 : 123.5;
    double v = std::min(e.max, std::max(e.min, e.defaultValue + 7));
    if (v == e.defaultValue) v = e.min;
    return v;
}

void setAll(double (*pick)(const AppSettingLine&)) {
    for (const auto& e : AppSettingLines())
        std::visit(
            [&](auto&& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, bool*>) *p = pick(e) != 0;
                else if constexpr (!std::is_same_v<P, std::monostate> && !std::is_same_v<P, std::string*>)
                    *p = static_cast<std::remove_pointer_t<P>>(pick(e));
            },
            e.target);
}

std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(f, l)) lines.push_back(l);
    return lines;
}

class AppSettingsTest : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        // Applying the settings pushes them into the settings window.
        fixtures::EnsureQtApp();
        session::SetMessageAnswerer([](int, const std::string&, int) { return int(session::MsgOk); });
        session::RecordedMessages().clear();
        previousFolder_ = platform::ProgramFolder();
        folder_ = fixtures::TempDir();
        std::filesystem::create_directories(folder_ + "/config");
        platform::SetProgramFolder(folder_);
        path_ = session::AppSettingsFile();
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        ProgramTest::TearDown();
        platform::SetProgramFolder(previousFolder_);
        session::RecordedMessages().clear();
    }
    // A file with every setting at a value other than its default.
    void writeOtherValues() {
        setAll(otherValue);
        commands::WriteAppSettings(path_);
        resetAll();
    }
    // Reads a file of other values whose line `line` holds `text` instead.
    session::AppSettingsReadStatus readWithLine(int line, const char* text) {
        resetAll();
        writeOtherValues();
        fixtures::ReplaceLine(path_, line, text);
        return commands::ReadAppSettings(path_);
    }
    std::string previousFolder_, folder_, path_;
};

}  // namespace

TEST_F(AppSettingsTest, TheLineTableCoversEveryLineInOrder) {
    const auto& t = AppSettingLines();
    ASSERT_EQ(t.size(), 51u);
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].line, static_cast<int>(i) + 1);
    // The defaults lie inside the ranges they stand in for.
    for (const auto& e : t)
        if (e.form != SettingForm::String) {
            EXPECT_GE(e.defaultValue, e.min) << e.line;
            EXPECT_LE(e.defaultValue, e.max) << e.line;
        }
}

TEST_F(AppSettingsTest, WriteThenReadRoundTripsEverySetting) {
    writeOtherValues();
    const auto st = commands::ReadAppSettings(path_);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_TRUE(st.replacedLines.empty());
    for (const auto& e : AppSettingLines()) {
        if (e.line > commands::kAppSettingsReadLines || std::holds_alternative<std::monostate>(e.target) ||
            e.form == SettingForm::String)
            continue;
        EXPECT_EQ(valueOf(e), otherValue(e)) << e.name;
    }
    EXPECT_EQ(Session.LanguageIndex, otherValue(AppSettingLines()[39]));
}

TEST_F(AppSettingsTest, WritesFiftyOneLinesWithTheReservedLinesZero) {
    commands::SetDefaultAppSettings();
    commands::WriteAppSettings(path_);
    const auto lines = fileLines(path_);
    ASSERT_EQ(lines.size(), 51u);
    for (const auto& l : lines) EXPECT_TRUE(!l.empty() && l.back() == '\r') << "CR LF";
    EXPECT_EQ(lines[0], "\"Cortaviq\"\r");
    for (int line : {20, 21, 22, 23, 25, 26, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51})
        EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], "0\r") << line;
    EXPECT_EQ(lines[1], "500\r");
    EXPECT_EQ(lines[5], "#TRUE#\r");
    EXPECT_EQ(lines[34], "100\r");
    EXPECT_EQ(lines[40], "#TRUE#\r");
}

TEST_F(AppSettingsTest, AFileOfFortyOneLinesReadsAndOneLineLessFails) {
    writeOtherValues();
    fixtures::TruncateToLines(path_, 41);
    fixtures::ReplaceLine(path_, 1, "\"any tag at all\"");
    auto st = commands::ReadAppSettings(path_);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(Session.ProductName, "Cortaviq");  // line 1 is never taken
    EXPECT_EQ(Feedback.SynchronizeLongScan, false);

    fixtures::TruncateToLines(path_, 40);
    st = commands::ReadAppSettings(path_);
    EXPECT_EQ(st.number, platform::ErrPastEndOfFile);
    EXPECT_EQ(st.line, 41);
}

// Line 1 is never examined: a tag of any form reads like the quoted one.
TEST_F(AppSettingsTest, LineOneOfAnyFormIsReadAndIgnored) {
    for (const char* tag : {"Cortaviq", "12", "#FALSE#"}) {
        resetAll();
        writeOtherValues();
        fixtures::ReplaceLine(path_, 1, tag);
        const auto st = commands::ReadAppSettings(path_);
        EXPECT_TRUE(st.ok()) << tag << ": " << st.message;
        EXPECT_EQ(Analysis.SpectrumDepthKnob, otherValue(AppSettingLines()[1])) << tag;
        EXPECT_EQ(Feedback.SynchronizeLongScan, false) << tag;
        EXPECT_EQ(Session.ProductName, "Cortaviq") << tag;
    }
}

// Applying the settings starts the settings window's skin choice from the
// skin in effect, on the read path and on the failure path alike.
TEST_F(AppSettingsTest, ApplyingTheSettingsTakesThePendingSkinFromTheSkin) {
    Look.SkinIndex = 3;
    Look.PendingSkinIndex = 1;
    commands::ApplyAppSettingsToUI();
    EXPECT_EQ(Look.PendingSkinIndex, 3);

    writeOtherValues();
    Look.PendingSkinIndex = 4;
    commands::LoadAppSettings();
    EXPECT_EQ(Look.PendingSkinIndex, Look.SkinIndex);
}

TEST_F(AppSettingsTest, AMissingFileGivesTheDefaultsAndMessage256) {
    Session.LangText.set(0, 467, "Error");
    Shell.ShowBackground = false;
    Analysis.SpectrumDepthKnob = 1;
    Feedback.MidiDeviceIndex = 0;
    commands::LoadAppSettings();
    EXPECT_TRUE(Shell.ShowBackground);
    EXPECT_EQ(Analysis.SpectrumDepthKnob, 500);
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
    EXPECT_EQ(Analysis.HistoryStyle, 1);
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 256);
    EXPECT_EQ(session::RecordedMessages()[0].buttons, 4);
    EXPECT_EQ(shell::LastStatusText(), "Error");
}

// A line that does not convert ends the reading: the lines before it that the
// defaults do not cover keep what was read.
TEST_F(AppSettingsTest, AFailedReadKeepsWhatTheDefaultsDoNotCover) {
    writeOtherValues();
    fixtures::ReplaceLine(path_, 30, "nine");
    commands::LoadAppSettings();
    EXPECT_EQ(Analysis.HistoryStyle, otherValue(AppSettingLines()[17]));
    EXPECT_EQ(Shell.AlignToGrid, true);
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
    EXPECT_EQ(Analysis.SpectrumDepthKnob, 500);
    EXPECT_EQ(Feedback.RewardScheme, 0);
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 256);

    // A 16-bit line holding a 32-bit number is a failure, not a range case.
    resetAll();
    writeOtherValues();
    fixtures::ReplaceLine(path_, 2, "40000");
    const auto st = commands::ReadAppSettings(path_);
    EXPECT_EQ(st.number, platform::ErrOverflow);
    EXPECT_EQ(st.line, 2);
}

// A value outside what its use allows takes that setting's default alone.
TEST_F(AppSettingsTest, AnOutOfRangeValueTakesItsDefaultAndLeavesTheRest) {
    const struct {
        int line;
        const char* text;
    } cases[] = {
        {18, "0"}, {18, "10"}, {28, "-1"}, {30, "10"}, {30, "-1"}, {31, "101"}, {32, "128"}, {32, "-2"},
        {34, "12"}, {34, "65"}, {35, "39"}, {35, "1600"}, {36, "0"}, {37, "-100"}, {37, "252"},
        {38, "0"}, {38, "310"}, {40, "31"}, {40, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " = " << c.text);
        const auto st = readWithLine(c.line, c.text);
        ASSERT_TRUE(st.ok()) << st.message;
        EXPECT_EQ(st.replacedLines, std::vector<int>{c.line});
        for (const auto& e : AppSettingLines()) {
            if (e.line > commands::kAppSettingsReadLines || std::holds_alternative<std::monostate>(e.target) ||
                e.form == SettingForm::String)
                continue;
            EXPECT_EQ(valueOf(e), e.line == c.line ? e.defaultValue : otherValue(e)) << e.name;
        }
    }
}

TEST_F(AppSettingsTest, TheEndsOfTheDragRangesReadBack) {
    commands::SetDefaultAppSettings();
    Analysis.SpectrumGain = std::pow(100.0, 1.6);
    Analysis.GcGain = std::pow(100.0, 0.6);
    Analysis.HistoryGain = std::pow(100.0, 1.2);
    Analysis.HistorySpanSeconds = 309;
    commands::WriteAppSettings(path_);
    resetAll();
    const auto st = commands::ReadAppSettings(path_);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_TRUE(st.replacedLines.empty());
    EXPECT_NEAR(Analysis.SpectrumGain, 1584.893, 1e-3);
    EXPECT_NEAR(Analysis.GcGain, 15.849, 1e-3);
    EXPECT_NEAR(Analysis.HistoryGain, 251.189, 1e-3);
}

// The gains' ends are not round numbers: a file edited by hand holds them to
// two decimals. Those texts are taken, and one past the exact end reads as
// that end, so no gain leaves the range its drag reaches; a value beyond the
// written end still takes the default.
TEST_F(AppSettingsTest, GainsWrittenToTwoDecimalsAtTheirEndsAreTakenAndKeptInRange) {
    const double spectrumLow = std::pow(100.0, 0.8), spectrumHigh = std::pow(100.0, 1.6);
    const double panelLow = std::pow(100.0, 0.6), panelHigh = std::pow(100.0, 1.2);
    const struct {
        int line;
        const char* text;
        double read;  // NaN: replaced by the default
    } cases[] = {
        {35, "39.81", spectrumLow},
        {35, "39.8", NAN},
        {35, "1584.89", 1584.89},
        {35, "1584.89319246112", spectrumHigh},  // a written end, a hair past it
        {35, "1584.9", NAN},
        {36, "15.85", 15.85},
        {36, "15.84", NAN},
        {36, "251.19", panelHigh},
        {36, "251.2", NAN},
        {37, "15.8489319246111", panelLow},
        {37, "251.1886", 251.1886},
        {37, "251.19", panelHigh},
        {37, "251.191", NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " = " << c.text);
        const auto st = readWithLine(c.line, c.text);
        ASSERT_TRUE(st.ok()) << st.message;
        const double* gain =
            c.line == 35 ? &Analysis.SpectrumGain : c.line == 36 ? &Analysis.GcGain : &Analysis.HistoryGain;
        if (std::isnan(c.read)) {
            EXPECT_EQ(st.replacedLines, std::vector<int>{c.line});
            EXPECT_EQ(*gain, 100.0);
        } else {
            EXPECT_TRUE(st.replacedLines.empty());
            EXPECT_EQ(*gain, c.read);
        }
        EXPECT_GE(*gain, c.line == 35 ? spectrumLow : panelLow);
        EXPECT_LE(*gain, c.line == 35 ? spectrumHigh : panelHigh);
    }
}

TEST_F(AppSettingsTest, SetDefaultsLeavesTheStartUpValuesAlone) {
    Analysis.HistoryStyle = 4;
    Feedback.RewardScheme = 3;
    Session.LanguageIndex = 2;
    Look.SkinIndex = 3;
    Evaluation.ShowSignedValues = true;
    Shell.ShowAboutAtStartup = false;
    commands::SetDefaultAppSettings();
    EXPECT_EQ(Analysis.HistoryStyle, 4);
    EXPECT_EQ(Feedback.RewardScheme, 3);
    EXPECT_EQ(Session.LanguageIndex, 2);
    EXPECT_EQ(Look.SkinIndex, 0);
    EXPECT_EQ(Look.PendingSkinIndex, 0);
    EXPECT_FALSE(Evaluation.ShowSignedValues);
    EXPECT_TRUE(Shell.ShowAboutAtStartup);
}

TEST_F(AppSettingsTest, AFailedSaveShowsMessage290AndKeepsTheOldFile) {
    commands::SetDefaultAppSettings();
    commands::WriteAppSettings(path_);
    std::ifstream before(path_, std::ios::binary);
    std::stringstream old;
    old << before.rdbuf();

    platform::SetProgramFolder(folder_ + "/no such folder");
    commands::SaveAppSettings();
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 290);

    platform::SetProgramFolder(folder_);
    std::ifstream after(path_, std::ios::binary);
    std::stringstream now;
    now << after.rdbuf();
    EXPECT_EQ(now.str(), old.str());
}
