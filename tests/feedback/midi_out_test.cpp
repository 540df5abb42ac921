/*
 * Checks the MIDI output layer against a recording fake service, which notes each call with its
 * handle and each message sent. The FeedbackTest fixture exposes that fake as `fake` and the error
 * boxes shown as Boxes(). Most tests open device 0 with OpenQuietly, set a device to fail where
 * needed, then compare the messages sent, the handle left in Feedback and the boxes shown.
 */
#include <functional>

#include "feedback_env.h"

using fixtures::RecordingMidiService;

TEST(PackMidiMessage, PacksStatusThenDataBytesMaskedToTheirWidths) {
    // Worked example: 144 + 52*256 + 40*65536 = 2634896, with status in the low byte and the data
    // bytes above it.
    struct Case {
        int status, d1, d2;
        std::int32_t packed;
    } cases[] = {
        {144, 52, 40, 2634896},
        {192, 73, 0, 192 + 73 * 256},
        {177, 123, 0, 177 + 123 * 256},
        {176, 127, 127, 176 + 127 * 256 + 127 * 65536},
        // Out-of-range values must not spill into the neighbouring byte.
        {144 + 256, 52, 40, 2634896},
        {144, 52 + 128, 40 + 128, 2634896},
        {144, -1, 0, 144 + 127 * 256},
    };
    // The masked rows land on the same packed value: status 400 keeps its low byte, 144; the data
    // bytes 180 and 168 keep their seven bits, 52 and 40; and -1 becomes 127.
    for (const Case& c : cases)
        EXPECT_EQ(feedback::PackMidiMessage(c.status, c.d1, c.d2), c.packed) << c.status << "/" << c.d1 << "/" << c.d2;
}

TEST_F(FeedbackTest, ChannelCommandsAndTheirEdgesOnTheDevice) {
    // Each command checks both the order of the messages and their channel in the status byte. All
    // notes off on channel 1 sends 177 (176 + 1) with controller 120, then 123. Program select
    // sends controller 0 before the program change.
    struct Case {
        const char* name;
        std::function<void()> act;
        Msgs sent;
    } cases[] = {
        {"all notes off", [] { feedback::MidiAllNotesOff(1); }, {{177, 120, 0}, {177, 123, 0}}},
        {"program select", [] { feedback::MidiSelectProgram(0, 0, 73); }, {{176, 0, 0}, {192, 73, 0}}},
        {"pan", [] { feedback::MidiSetPan(1, 117); }, {{177, 10, 117}}},
        {"control change", [] { feedback::MidiControlChange(0, 7, 100); }, {{176, 7, 100}}},
        {"short message", [] { feedback::MidiShortMsg(144, 52, 40); }, {{144, 52, 40}}},
    };
    OpenQuietly(0);
    for (const Case& c : cases) {
        // Clearing per case keeps the messages of the quiet open and of the earlier cases out of
        // the comparison.
        fake->calls.clear();
        c.act();
        EXPECT_EQ(fake->Sent(), c.sent) << c.name;
        for (const auto& call : fake->calls) EXPECT_EQ(call.handle, RecordingMidiService::HandleOf(0)) << c.name;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FeedbackTest, WithoutAnOpenDeviceNothingIsSentClosedOrShown) {
    feedback::MidiShortMsg(144, 52, 40);
    feedback::MidiAllNotesOff(0);
    feedback::MidiSelectProgram(1, 0, 5);
    feedback::CloseMidiOut();
    EXPECT_FALSE(feedback::MidiTestNote());
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FeedbackTest, DeviceListKeepsOnlyDevicesWhoseQuerySucceeds) {
    using D = RecordingMidiService::Device;
    struct Case {
        const char* name;
        std::vector<D> devices;
        std::vector<std::pair<std::string, int>> rows;
    } cases[] = {
        {"synthesizer and two ports", {{-1, "Synth"}, {0, "A"}, {1, "B"}}, {{"Synth", -1}, {"A", 0}, {"B", 1}}},
        {"synthesizer alone", {{-1, "Synth"}}, {{"Synth", -1}}},
        {"nothing works", {{-1, "Synth", true}}, {}},
        {"failing rows skipped", {{-1, "Synth", true}, {0, "A"}, {1, "B", true}, {2, "C"}}, {{"A", 0}, {"C", 2}}},
    };
    for (const Case& c : cases) {
        fake->devices = c.devices;
        // The stale row shows that the list is refilled, not appended to. The synthesizer is
        // listed with id -1.
        std::vector<feedback::MidiDeviceRow> list{{"stale", 7}};
        feedback::FillMidiDeviceList(list);
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& r : list) rows.emplace_back(r.name, r.id);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FeedbackTest, RefusedOpenShowsTheDeviceTextAndLeavesNothingOpen) {
    fake->devices[2].openFails = true;
    fake->openError = "Port B is busy";
    OpenQuietly(0);
    // Marked open so that the refused open must first silence and close what is open.
    Feedback.MidiOpen = true;

    EXPECT_FALSE(feedback::OpenMidiOut(1));
    // The earlier device was silenced and let go before the refused open.
    EXPECT_EQ(fake->Sent(), (Msgs{{176, 120, 0}, {176, 123, 0}, {177, 120, 0}, {177, 123, 0}}));
    EXPECT_FALSE(fake->IsOpen());
    EXPECT_EQ(Feedback.hMidiOut, 0u);
    EXPECT_FALSE(Feedback.MidiOpen);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Port B is busy"});
    EXPECT_EQ(session::RecordedMessages().back().buttons, session::MsgOk);
}

// Both channels, 176 and 177, each get controllers 120 and 123. The handle is cleared even though
// the close failed, so a second close sends nothing.
TEST_F(FeedbackTest, CloseSilencesBothChannelsAndClearsTheHandleEvenWhenTheCloseFails) {
    fake->devices[1].closeFails = true;
    OpenQuietly(0);
    feedback::CloseMidiOut();
    EXPECT_EQ(fake->Sent(), (Msgs{{176, 120, 0}, {176, 123, 0}, {177, 120, 0}, {177, 123, 0}}));
    EXPECT_EQ(fake->calls.back().kind, RecordingMidiService::Call::Close);
    EXPECT_EQ(Feedback.hMidiOut, 0u);
    EXPECT_EQ(Boxes(), std::vector<std::string>{fake->closeError});
    fake->calls.clear();
    feedback::CloseMidiOut();
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(FeedbackTest, AFailingDeviceShowsOneBoxPerOpeningNotOnePerMessage) {
    fake->devices[1].sendFails = true;
    OpenQuietly(0);
    for (int i = 0; i < 14; ++i) feedback::MidiShortMsg(144, 52, 40);
    EXPECT_EQ(Boxes(), std::vector<std::string>{fake->sendError});
    // Every message was still offered to the device.
    EXPECT_EQ(fake->Sent().size(), 14u);
    OpenQuietly(0);
    feedback::MidiShortMsg(144, 52, 40);
    // The silencing before the reopen stays quiet: its failure was told.
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(FeedbackTest, AnErrorWhileAMidiBoxIsUpIsNotStackedOnIt) {
    // The answerer raises a second error only while the first box is up; that error must be
    // dropped. The next error after the box closes is shown again.
    int nested = 0;
    session::SetMessageAnswerer([&](int, const std::string&, int) {
        if (nested++ == 0) feedback::ShowMidiError(platform::midi::MidiErrInvalidHandle);
        return session::MsgOk;
    });
    feedback::ShowMidiError(platform::midi::MidiErrBadDeviceId);
    EXPECT_EQ(Boxes().size(), 1u);
    feedback::ShowMidiError(platform::midi::MidiErrBadDeviceId);
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(FeedbackTest, TestNoteTellsWhetherTheDeviceTookItAndShowsNothing) {
    OpenQuietly(0);
    // The test note is 144, 50, 1. A failed send only makes it return false, without a box.
    EXPECT_TRUE(feedback::MidiTestNote());
    EXPECT_EQ(fake->Sent(), (Msgs{{144, 50, 1}}));
    fake->devices[1].sendFails = true;
    EXPECT_FALSE(feedback::MidiTestNote());
    EXPECT_TRUE(Boxes().empty());
}
