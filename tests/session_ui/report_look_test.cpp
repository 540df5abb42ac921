// A look on a real X server at the progress window while a one-hour demo
// recording loads and at the session report window with the loaded
// document. Runs only when SESSION_UI_SCREENSHOTS names a folder for the
// pictures (under Xvfb with the xcb platform); nothing compares them.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/commands/recording_io.h"
#include "app/session/frm_progress.h"
#include "platform/numbers.h"
#include "fixtures/recording_maker.h"
#include "fixtures/screen.h"
#include "load_save_env.h"

namespace {

using LookTest = loadsave_test::SessionUiTest;

TEST_F(LookTest, ProgressAndReportWindows) {
    const char* folder = std::getenv("SESSION_UI_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "set SESSION_UI_SCREENSHOTS to a folder to take the pictures";
    const std::string out = folder;

    fixtures::RecordingSpec spec;
    spec.seconds = 3601;
    spec.demo = true;
    spec.document = {"Evening session", "Dr. Example", "Room 2", "Dec 15 2026", "18:30", "Subject A", "34",
                     "Teacher", "Calm, attentive.\r\nSlept well.", "Stable alpha.", "No change needed.",
                     "Follow-up", "", "", "", "", "", "", "", "0", "1"};
    const std::string path = fixtures::TempDir() + "/hour.zrd";
    fixtures::WriteRecording(path, spec);

    // Taken inside the load's yields once the bar has drawn about a third of
    // the way (well into channel A): first in the bar's own picture, then on
    // the screen (a bare server shows the translucent window opaque).
    bool taken = false;
    QTimer shot;
    shot.setInterval(0);
    QObject::connect(&shot, &QTimer::timeout, [&] {
        if (taken || !Session.LoadingSession || !frmProgressBarSlot().Loaded()) return;
        FrmProgressBar& window = frmProgressBar();
        platform::PictureBox& bar = window.picPB;
        const QImage drawn = bar.screenImage();
        const QPoint third(drawn.width() / 3, drawn.height() / 2);
        if (!drawn.rect().contains(third) || platform::FromQRgb(drawn.pixel(third)) != session::kProgressBarColour)
            return;
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
        const QImage screen = fixtures::ScreenImage();
        if (platform::FromQRgb(screen.pixel(bar.mapToGlobal(third)) & 0xFFFFFFu) != session::kProgressBarColour)
            return;
        taken = true;
        screen.save(QString::fromStdString(out + "/progress.png"));
    });
    shot.start();
    QElapsedTimer clock;
    clock.start();
    // The load yields at every millisecond, so that the window's mapping
    // comes back from the server while the bar is still at a third.
    session::ProgressPacer::SetYieldInterval(std::chrono::milliseconds(1));
    dialogs->Answer(path);
    commands::LoadRecording();
    session::ProgressPacer::SetYieldInterval(session::ProgressPacer::kYieldInterval);
    shot.stop();
    EXPECT_TRUE(taken) << "the progress bar never reached a third";
    std::printf("one-hour load: %lld ms, %d seconds loaded, messages %zu\n",
                static_cast<long long>(clock.elapsed()), Session.SessionSeconds, Messages().size());

    session::LoadLanguagePack();
    commands::ApplyReportWindowTexts();
    FrmReport& report = frmReport();
    report.CenterOnScreen();
    report.Show();
    ASSERT_TRUE(fixtures::WaitFor([&] { return report.windowHandle() && report.windowHandle()->isExposed(); }));
    fixtures::SettledScreen().save(QString::fromStdString(out + "/report.png"));
    report.Hide();
}

}  // namespace
