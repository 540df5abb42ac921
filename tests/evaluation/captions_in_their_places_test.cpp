// Captions of the spectrogram and the progress report in every language of
// the shipped pack, in a started program driven with the pointer: each stays
// within its place and clear of its neighbour. The spectrogram's page label
// ends before the previous-page button; its channel captions stand above
// the waterfall, on screen and on paper, with no row drawn into them; the
// progress report's session names end where the row's "session 1:" ends.
// Every place is measured, from the text's own extent.
#include <QFontMetrics>
#include <QPrinter>

#include <functional>
#include <utility>
#include <vector>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/spectrogram_page.h"
#include "app/feedback/frm_settings.h"
#include "app/reports/frm_progress_report.h"
#include "app/session/caption_text.h"
#include "app/session/text_numbers.h"
#include "app/shell/replay.h"
#include "startup/started_desk.h"
#include "fixtures/pdf_images.h"
#include "platform/forms/printer.h"

namespace {

using startup_test::StartedDesk;

constexpr int kPackLanguages = 17;
constexpr int kSeconds = 300;
// What a caption keeps free of the control after it.
constexpr int kLeastGapPx = 2;

struct TrackCaption {
    int track;
    QString text;
};

struct PageCase {
    const char* name;
    int tracks;
    int channel;
    bool preview;
    bool print;
};

const PageCase kPageCases[] = {
    {"two tracks", 2, 1, false, true},
    {"one track, left", 1, 1, false, false},
    {"one track, right", 1, 2, false, false},
    {"three tracks", 3, 1, false, false},
    {"preview", 2, 1, true, false},
};

std::vector<TrackCaption> CaptionsOf(const PageCase& c) {
    const QString a = session::CaptionText(session::kTxtTrackA), b = session::CaptionText(session::kTxtTrackB);
    if (c.preview) return {{1, a + QStringLiteral(" [") + session::CaptionText(session::kTxtPreview) + QStringLiteral("]")}};
    if (c.tracks == 2) return {{1, a}, {2, b}};
    return {{1, c.channel == 2 ? b : a}};
}

// The rightmost column holding anything but the image's ground (its top
// left pixel); -1 for none.
int InkRight(const QImage& image) {
    const QRgb ground = image.pixel(0, 0);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != ground) return x;
    return -1;
}

class CaptionsInTheirPlaces : public StartedDesk {
protected:
    void SetUp() override {
        StartedDesk::SetUp();
        pdf = QString::fromStdString(fixtures::TempDir()) + QStringLiteral("/page.pdf");
        platform::SetPrinterDialogHandler([this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
    }
    void TearDown() override {
        platform::SetPrinterDialogHandler({});
        StartedDesk::TearDown();
    }

    // Rows that rise into the band above the top line, by column and second.
    static std::string LiftedRecording() {
        fixtures::RecordingSpec spec;
        spec.seconds = kSeconds;
        spec.demo = true;
        spec.vector = [](int, int second, int column) { return static_cast<std::int16_t>((column * 37 + second * 11) % 500); };
        const std::string path = fixtures::TempDir() + "/lifted.zrd";
        fixtures::WriteRecording(path, spec);
        return path;
    }
    static std::string SessionFile(const std::string& name) {
        fixtures::RecordingSpec spec;
        for (int i = 0; i < 14; ++i) spec.scores[static_cast<std::size_t>(i)] = 20 + i;
        spec.document[3] = "12.03.2026";
        spec.document[4] = "10:15";
        const std::string path = fixtures::TempDir() + "/" + name;
        fixtures::WriteRecording(path, spec);
        return path;
    }

    // The language chosen as the user chooses it, on the settings' language page.
    static void ChooseLanguage(int n) {
        if (!frmSettingsSlot().Loaded() || !frmSettings().Visible()) OpenMenu(2);
        FrmSettings& f = frmSettings();
        Hover(f.labM(1));
        fixtures::ClickOn(f.labSetting(1).widget());
        ASSERT_EQ(f.FrontPage, 8);
        fixtures::PressAndRelease(f.labLang(n).widget(), QPoint(2, 2));
        ASSERT_EQ(Session.LanguageIndex, n);
    }

    // The spectrogram in the case's shape, through its own commands.
    static void Shape(const PageCase& c) {
        FrmSpectrogram& w = frmSpectrogram();
        fixtures::ClickOn(w.imCursor(0).widget());
        for (int i = 0; i < 3 && w.View.TracksPerPage != c.tracks; ++i) fixtures::ClickOn(w.labS(1).widget());
        ASSERT_EQ(w.View.TracksPerPage, c.tracks);
        if (c.tracks != 2 && w.View.ChannelShown != c.channel) fixtures::ClickOn(w.labLR.widget());
        if (c.preview) fixtures::ClickOn(w.imCursor(1).widget());
        ASSERT_TRUE(c.tracks == 2 || w.View.ChannelShown == c.channel);
    }

    // The page as shown (or printed) with the recording's rows, and with
    // flat rows, which never leave the track area.
    std::pair<QImage, QImage> LiftedAndFlat(const std::function<QImage()>& grab) {
        const QImage lifted = grab();
        std::swap(Session.BlockSpectraA, flatA);
        std::swap(Session.BlockSpectraB, flatB);
        const QImage flat = grab();
        std::swap(Session.BlockSpectraA, flatA);
        std::swap(Session.BlockSpectraB, flatB);
        return {lifted, flat};
    }

    // Each caption within its band above the top line and before the next
    // track, and the rows drawn around it, never into it.
    static void ExpectCaptionsClear(const PageCase& c, const evaluation::SpectrogramView& view, platform::PictureSurface& s,
                                    const QImage& lifted, const QImage& flat) {
        const evaluation::SpectrogramPage page{s.ScaleWidth(), s.ScaleHeight(), platform::TwipsPerPixelX(),
                                               platform::TwipsPerPixelY()};
        s.SetFontName(QStringLiteral("Arial"));
        s.SetFontSize(page.width / 800);
        s.SetFontBold(false);
        s.SetFontItalic(false);
        bool rowsInTheBand = false;
        for (const TrackCaption& t : CaptionsOf(c)) {
            SCOPED_TRACE("track " + std::to_string(t.track) + ": " + t.text.toStdString());
            const double left = evaluation::TrackLabelLeft(view, page, t.track), top = page.PctY(7);
            const double right = left + s.TextWidth(t.text), bottom = top + s.TextHeight(t.text);
            EXPECT_LE(bottom, page.TopLine());
            // Up to the next track the page draws (a preview draws only the first).
            const int drawn = c.preview ? 1 : c.tracks;
            EXPECT_LE(right, t.track < drawn ? evaluation::TrackLabelLeft(view, page, t.track + 1) : page.width);
            // The pixels the text covers: from its first to before its end.
            const QRect box(s.toPixelX(left), s.toPixelY(top), s.toPixelX(right) - s.toPixelX(left),
                            s.toPixelY(bottom) - s.toPixelY(top));
            EXPECT_TRUE(lifted.copy(box) == flat.copy(box)) << "rows drawn into the caption";
            const double drawing = evaluation::TrackDrawingLeft(view, page, t.track);
            const QRect band(QPoint(s.toPixelX(drawing), s.toPixelY(top)),
                             QPoint(s.toPixelX(drawing + page.PctX(view.TrackWidthPct)), s.toPixelY(page.TopLine())));
            rowsInTheBand = rowsInTheBand || lifted.copy(band) != flat.copy(band);
        }
        EXPECT_TRUE(rowsInTheBand) << "the case needs rows that rise above the top line";
    }

    QString pdf;
    session::BlockSpectrumTable flatA, flatB;
};

TEST_F(CaptionsInTheirPlaces, EveryCaptionFitsItsPlaceInEveryLanguage) {
    StartProgram();
    LoadThroughTheFileMenu(LiftedRecording());
    ASSERT_EQ(Session.SessionSeconds, kSeconds);
    shell::StopReplayTimer();
    ChooseEvaluateItem(1);
    FrmSpectrogram& w = frmSpectrogram();
    ASSERT_TRUE(w.isVisible());
    ChooseEvaluateItem(3);
    FrmProgressReport& report = frmProgressReport();
    ASSERT_TRUE(report.isVisible());
    const QString names[3] = {{},
                              QStringLiteral("evening session after the long week of training, number two.zri"),
                              QStringLiteral("the morning session of the twelfth of March, before the break.zri")};
    const std::string files[3] = {{}, SessionFile(names[1].toStdString()), SessionFile(names[2].toStdString())};

    for (int language = 0; language < kPackLanguages; ++language) {
        ChooseLanguage(language);
        if (HasFatalFailure()) return;
        SCOPED_TRACE("language " + std::to_string(language));
        ASSERT_TRUE(fixtures::WaitFor([&] { return !w.timDrawSG.Enabled(); }));

        {
            SCOPED_TRACE("page label | previous page: " + w.labPage.Caption().toStdString());
            const QRect label = w.labPage.widget()->geometry(), button = w.picPg(1).widget()->geometry();
            EXPECT_GE(label.width(), QFontMetrics(w.labPage.font()).horizontalAdvance(w.labPage.Caption()));
            EXPECT_GE(label.left(), 0);
            EXPECT_GE(button.left() - (label.right() + 1), kLeastGapPx);
        }

        for (const PageCase& c : kPageCases) {
            SCOPED_TRACE(c.name);
            Shape(c);
            if (HasFatalFailure()) return;
            const auto [lifted, flat] = LiftedAndFlat([&] {
                if (c.preview)
                    w.DrawPreview();
                else
                    w.timDrawSG_Timer();
                return w.picSG.screenImage().copy();
            });
            ExpectCaptionsClear(c, w.View, w.picSG, lifted, flat);
            if (!c.print) continue;
            SCOPED_TRACE("on paper");
            const auto [liftedPaper, flatPaper] = LiftedAndFlat([&] {
                fixtures::ClickOn(w.labS(3).widget());
                const std::vector<QImage> images = fixtures::ExtractPdfImages(pdf);
                return images.size() == 1 ? images[0].convertToFormat(QImage::Format_RGB32) : QImage();
            });
            ASSERT_FALSE(liftedPaper.isNull());
            ASSERT_FALSE(flatPaper.isNull());
            platform::PictureSurface paper(liftedPaper.width(), liftedPaper.height());
            paper.SetDotsPerInch(96);
            ExpectCaptionsClear(c, w.View, paper, liftedPaper, flatPaper);
        }
        fixtures::ClickOn(w.imCursor(0).widget());

        // A change of language empties the session slots: both are filled
        // again with long names.
        for (int slot = 1; slot <= 2; ++slot) {
            SCOPED_TRACE("session " + std::to_string(slot));
            dialogs->Answer(files[slot]);
            Hover(report.labSession(slot));
            fixtures::ClickOn(report.labSession(slot).widget());
            ASSERT_TRUE(fixtures::WaitFor([&] { return report.isVisible(); }));
            const platform::Label& l = report.labSession(slot);
            QString shown = l.Caption();
            if (shown.startsWith(QChar(0x2026))) shown.remove(0, 1);
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_TRUE(names[slot].endsWith(shown)) << l.Caption().toStdString();
            const int captionInk = report.picCover.widget()->x() + InkRight(report.picCover.Image());
            EXPECT_GE(l.widget()->x() - (captionInk + 1), kLeastGapPx) << "the name runs over \"session " << slot << ":\"";
        }
    }
}

}  // namespace
