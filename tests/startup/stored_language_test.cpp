// A stored language other than English as the whole start-up makes it
// current: the settings window's captions already stand within their
// places, before anyone chooses a language; and every caption a language
// sets in the drop-downs, the spectrogram's panel and the session report
// fits its place in every language the pack translates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/evaluation/frm_spectrogram.h"
#include "app/feedback/frm_settings.h"
#include "app/reports/frm_report.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "fixtures/mouse_events.h"
#include "app/commands/settings_table.h"
#include "app/session/language_pack.h"
#include "fixtures/fake_midi.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

constexpr int kRussian = 10;

class StoredLanguage : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto service = std::make_unique<fixtures::RecordingMidiService>();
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
    commands::SetDefaultAppSettings();
    Session.LanguageIndex = kRussian;
    commands::WriteAppSettings(session::AppSettingsFile());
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

// The places of the captions a language sets: each caption's right edge and
// the edge it must stay before.
struct Place {
    std::string what;
    double right;
    double limit;
};

std::vector<Place> CaptionPlaces() {
    std::vector<Place> places;
    const auto add = [&places](std::string what, const platform::Label& l, double limit) {
        places.push_back({what + " \"" + l.Caption().toStdString() + "\"", Right(l), limit});
    };
    FrmToolsMenu& tools = frmToolsMenu();
    tools.labM.ForEach([&](int i, platform::Label& l) { add("Evaluate item " + std::to_string(i), l, tools.Width()); });
    FrmViewMenu& view = frmViewMenu();
    view.labM.ForEach([&](int i, platform::Label& l) {
        const double limit = i <= 3 ? view.picHV(i).Left() : i == 6 ? view.picOpenSub.Left() : view.Width();
        add("View item " + std::to_string(i), l, limit);
    });
    FrmSpectrogram& sg = frmSpectrogram();
    sg.labS.ForEach([&](int i, platform::Label& l) { add("spectrogram command " + std::to_string(i), l, sg.picPanel.Width()); });
    add("spectrogram threshold", sg.labTr, sg.picPanel.Width());
    FrmReport& report = frmReport();
    add("report copy", report.labCopyDoc, report.labPasteDoc.Left());
    add("report paste", report.labPasteDoc, report.labClrDoc.Left());
    add("report clear", report.labClrDoc, report.imLockDoc.Left());
    places.push_back({"report lock mark", Right(report.imLockDoc), report.labLockDoc.Left()});
    add("report lock", report.labLockDoc, report.Width());
    FrmSettings& settings = frmSettings();
    add("general page: auto load", settings.labToggle(1), settings.imSkinSelBg.Left());
    add("general page: about screen", settings.labToggle(0), settings.imSkinSelBg.Left());
    return places;
}

TEST_F(StoredLanguage, EveryCaptionFitsItsPlaceInEveryTranslatedLanguage) {
    // Russian from the start, then each language as a user chooses it on
    // the settings window's language page.
    ResetProgramState();
    commands::SetDefaultAppSettings();
    Session.LanguageIndex = kRussian;
    commands::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    frmAbout();
    ASSERT_EQ(Session.LanguageIndex, kRussian);
    frmToolsMenu().Show();
    fixtures::ClickOn(frmToolsMenu().labM(1).widget());  // the spectrogram
    ASSERT_TRUE(frmSpectrogram().Visible());
    frmReport().OpenOver(frmMain());
    FrmSettings& settings = frmSettings();
    settings.Show();
    fixtures::MouseAt(QEvent::MouseMove, settings.labM(1).widget(), QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    fixtures::ClickOn(settings.labSetting(1).widget());

    const int languages[] = {kRussian, 0, 1, 2, 3, 4, 5, 6, 9, 11, 12, 14, 15, 16};
    for (int language : languages) {
        SCOPED_TRACE(session::LanguageName(language));
        if (language != Session.LanguageIndex) fixtures::ClickOn(settings.labLang(language).widget());
        ASSERT_EQ(Session.LanguageIndex, language);
        // The tracks command at its widest: three tracks a page.
        FrmSpectrogram& sg = frmSpectrogram();
        for (int clicks = 0; clicks < 3 && !sg.labS(1).Caption().endsWith(QStringLiteral(": 3")); ++clicks)
            fixtures::ClickOn(sg.labS(1).widget());
        ASSERT_TRUE(sg.labS(1).Caption().endsWith(QStringLiteral(": 3"))) << sg.labS(1).Caption().toStdString();
        // Apart from what follows, not only short of it.
        const double apart = 2 * platform::TwipsPerPixelX();
        for (const Place& p : CaptionPlaces()) EXPECT_LE(p.right + apart, p.limit) << p.what;
    }
}

}  // namespace
}  // namespace startup_test
