#pragma once
// The reward sound and the MIDI output over a recording device service: a
// built-in synthesizer row and two ports unless a test says otherwise, and
// message boxes answered OK and recorded.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/panels/panels.h"
#include "app/feedback/frm_settings.h"
#include "feedback/settings_env.h"
#include "platform/forms/sprite.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "platform/forms/timer.h"
#include "fixtures/fake_midi.h"

using Msg = std::array<int, 3>;
using Msgs = std::vector<Msg>;

class FeedbackTest : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        fixtures::EnsureQtApp();
        auto service = std::make_unique<fixtures::RecordingMidiService>();
        fake = service.get();
        fake->devices = {{-1, "Built-in synthesizer"}, {0, "Port A"}, {1, "Port B"}};
        platform::midi::SetMidiService(std::move(service));
        feedback::SoundsOffTimer().SetEnabled(false);
        session::RecordedMessages().clear();
        session::SetMessageAnswerer([](int, const std::string&, int) { return session::MsgOk; });
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        ProgramTest::TearDown();
        platform::midi::SetMidiService(nullptr);
    }

    // Opens a device through the layer and forgets the calls that took.
    void OpenQuietly(int id) {
        ASSERT_TRUE(feedback::OpenMidiOut(id));
        fake->calls.clear();
    }
    // Texts of the message boxes so far: the number, or the text itself for
    // a device's own text.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& m : session::RecordedMessages())
            out.push_back(m.textNumber ? std::to_string(m.textNumber) : m.text);
        return out;
    }

    // The sound switch's face on the settings window.
    static int SoundButtonCell() {
        return feedback_test::ShownCell(frmSettings().picBFOnOff, frmSettings().picBFOnOffSrc);
    }
    // labLeftH (4) and labRightH (5) over the history panels.
    static std::string HistoryCaption(std::size_t i) {
        const auto set = panels::HemisphereLabels();
        return set.labels.size() > i && set.labels[i] ? set.labels[i]->Caption().toStdString() : std::string();
    }

    fixtures::RecordingMidiService* fake = nullptr;
};
