// A stored language other than English as the whole start-up makes it
// current: the settings window's captions already stand within their
// places, before anyone chooses a language.
#include <gtest/gtest.h>

#include <memory>

#include "app/feedback/frm_settings.h"
#include "app/session/app_settings.h"
#include "app/session/language_pack.h"
#include "platform/midi/fake_midi.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

constexpr int kRussian = 10;

class StoredLanguage : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto service = std::make_unique<platform::midi::RecordingMidiService>();
        service->devices = {{-1, "Built-in synthesizer"}};
        platform::midi::SetMidiService(std::move(service));
        ShipPack();
    }
    void TearDown() override {
        StartupTest::TearDown();
        platform::midi::SetMidiService(nullptr);
    }
};

double Right(const platform::ControlBase& c) { return c.Left() + c.Width(); }

TEST_F(StoredLanguage, RussianCaptionsStartWithinTheirPlaces) {
    ResetProgramState();
    session::SetDefaultAppSettings();
    Session.LanguageIndex = kRussian;
    session::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    frmAbout();
    ASSERT_EQ(Session.LanguageIndex, kRussian);
    FrmSettings& f = frmSettings();
    ASSERT_NE(f.labM(4).Caption(), QStringLiteral("spectral geometry"));
    EXPECT_LE(Right(f.labM(4)), f.picBG.Width()) << f.labM(4).Caption().toStdString();
    EXPECT_LE(Right(f.labToggle(0)), f.labSetting(2).Left()) << f.labToggle(0).Caption().toStdString();
    EXPECT_LE(Right(f.labToggle(1)), f.imSkinSelBg.Left()) << f.labToggle(1).Caption().toStdString();
    EXPECT_LE(Right(f.labToggle(7)), f.picSettings(7).Width()) << f.labToggle(7).Caption().toStdString();
    EXPECT_LE(Right(f.labSetting(14)), f.picSettings(9).Width()) << f.labSetting(14).Caption().toStdString();
}

}  // namespace
}  // namespace startup_test
