// Captions of the settings window and the language editor in every language
// of the shipped pack: each ends before the control on its right or the
// edge of its page, in a face that still reads; the sound page's rows show
// whole names, each apart from the next.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>
#include <set>

#include "app/evaluation/state.h"
#include "app/feedback/frm_language.h"
#include "app/feedback/midi_out.h"
#include "app/panels/panel_state.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/shell/state.h"
#include "feedback/settings_window_env.h"
#include "fixtures/mouse_events.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/registry.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

constexpr int kPackLanguages = 17;

class Captions : public SettingsWindowTest {
protected:
    static void Hover(QWidget* w) {
        fixtures::MouseAt(QEvent::MouseMove, w, QPoint(w->width() / 2, w->height() / 2), Qt::NoButton, Qt::NoButton);
    }
    // The language chosen as the user chooses it: the general page's link
    // to the language page, then a press on the language's label.
    static void ChooseLanguage(int n) {
        FrmSettings& f = window();
        Hover(&f.labM(1));
        fixtures::ClickOn(&f.labSetting(1));
        ASSERT_EQ(f.FrontPage, 8);
        platform::Label& l = f.labLang(n);
        fixtures::PressAndRelease(&l, QPoint(2, 2));
        ASSERT_EQ(Session.LanguageIndex, n);
    }
};

// How far the rightmost text pixel of `image` (any pixel other than the
// list's ground, which its top row shows) stands from its right edge.
int TextGapAtRight(const QImage& image) {
    const QRgb ground = image.pixel(image.width() - 1, 0);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != ground) return image.width() - 1 - x;
    return image.width();
}

TEST_F(Captions, EverySettingsCaptionEndsWithinItsPlaceInEveryLanguage) {
    FrmSettings& f = window();
    // The averaging caption at its widest value.
    Hover(&f.labM(5));
    FrmSettings::Slider& averaging = *f.sliders[FrmSettings::HistoryAveraging];
    const QPoint knob(averaging.up.width() / 2, averaging.up.height() / 2);
    fixtures::MouseAt(QEvent::MouseMove, &averaging.up, knob, Qt::NoButton, Qt::NoButton);
    fixtures::MouseAt(QEvent::MouseButtonPress, &averaging.up, knob, Qt::LeftButton, Qt::LeftButton);
    fixtures::MouseAt(QEvent::MouseMove, &averaging.up, knob + QPoint(400, 0), Qt::NoButton, Qt::LeftButton);
    fixtures::MouseAt(QEvent::MouseButtonRelease, &averaging.up, knob + QPoint(400, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(Analysis.HistoryAveragingSeconds, 20);

    const double page = f.picSettings(1).Width();
    struct Place {
        std::string name;
        platform::Label* label;
        std::function<double()> right;  // twips, in the label's parent
    };
    std::vector<Place> places;
    auto edge = [page] { return page; };
    auto before = [](const platform::ControlBase& c) { return [&c] { return c.Left(); }; };
    for (int n = 1; n <= 7; ++n) places.push_back({"page list " + std::to_string(n), &f.labM(n), [&f] { return f.picBG.Width(); }});
    places.push_back({"window title", &f.labTitle, before(f.picClose)});
    for (int n = 1; n <= 8; ++n) places.push_back({"page title " + std::to_string(n), &f.labTab(n), edge});
    places.push_back({"option 0 | skin style", &f.labToggle(0), before(f.labSetting(2))});
    places.push_back({"option 1 | skin preview", &f.labToggle(1), before(f.imSkinSelBg)});
    places.push_back({"option 2 | skin preview", &f.labToggle(2), before(f.imSkinSelBg)});
    for (int n = 3; n <= 7; ++n) places.push_back({"option " + std::to_string(n), &f.labToggle(n), edge});
    places.push_back({"option 15 | option 16", &f.labToggle(15), before(f.imToggle(16))});
    places.push_back({"language link | option 3", &f.labSetting(1), before(f.imToggle(3))});
    for (int n : {0, 2, 3, 4, 5, 6, 9, 10, 11, 14})
        places.push_back({"caption " + std::to_string(n), &f.labSetting(n), edge});
    places.push_back({"reward scheme | threshold", &f.labSetting(7), before(f.labSetting(9))});
    places.push_back({"device | instrument", &f.labSetting(12), before(f.picMidiList)});
    places.push_back({"instrument | sound test", &f.labSetting(13), before(f.picST)});
    places.push_back({"language title | close", &f.labSetting(15), before(f.picCloseLang)});
    places.push_back({"averaging value", &averaging.value, edge});
    places.push_back({"left/right mode", &f.labLR, edge});

    for (int language = 0; language < kPackLanguages; ++language) {
        ChooseLanguage(language);
        SCOPED_TRACE("language " + std::to_string(language));
        for (const Place& p : places) {
            SCOPED_TRACE(p.name + ": " + p.label->Caption().toStdString());
            EXPECT_LE(p.label->Left() + p.label->Width(), p.right());
            EXPECT_GE(p.label->FontSize(), platform::kCaptionFloorPoints);
            // The label is as wide as its caption in its face: nothing of
            // the text is cut.
            EXPECT_GE(p.label->Width() + platform::TwipsPerPixelX(),
                      QFontMetricsF(p.label->font()).horizontalAdvance(p.label->Caption()) * platform::TwipsPerPixelX());
        }
    }
    // A caption that fits keeps its designed face.
    ChooseLanguage(0);
    EXPECT_EQ(f.labToggle(0).FontSize(), 9.75);
    EXPECT_EQ(f.labM(1).FontSize(), 12);
}

TEST_F(Captions, SoundPageRowsShowWholeNamesApartFromEachOther) {
    FrmSettings& f = window();
    fake->devices = {{-1, "Built-in synthesizer (default-GM)"},
                     {0, "Midi Through:Midi Through Port-0 14:0 and a name longer than any list row"}};
    feedback::FillMidiDeviceList(Feedback.MidiDevices);
    Hover(&f.labM(6));
    fixtures::ClickOn(&f.picSoundSelect);
    ASSERT_EQ(f.FrontPage, 9);
    ASSERT_EQ(f.InstrumentCount(), 128);

    f.DrawMidiDeviceList(-2);
    EXPECT_GE(TextGapAtRight(f.picDevList.Image()), 2) << "a device name runs to the list's edge";

    // Each program in the middle row: the whole name, so no two rows look
    // the same ("Acoustic Guitar (nylon)" and "(steel)" among them).
    const int rowTop = static_cast<int>(2 * f.RowHeight / platform::TwipsPerPixelY());
    const int rowHeight = static_cast<int>(f.RowHeight / platform::TwipsPerPixelY());
    std::set<QByteArray> rows;
    for (int program = 0; program < 128; ++program) {
        SCOPED_TRACE(f.InstrumentNames[static_cast<std::size_t>(program)]);
        f.DrawInstrumentList(-(program + 3));
        const QImage row = f.picMidiList.Image().copy(0, rowTop, f.picMidiList.widthPx(), rowHeight);
        EXPECT_GE(TextGapAtRight(row), 2) << "the name runs to the list's edge";
        const QImage rgb = row.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(rows.insert(QByteArray(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes())).second)
            << "drawn like an earlier program";
    }
}

TEST_F(Captions, TheLanguageEditorShowsThePackAddressWhole) {
    Hover(&window().labM(1));
    fixtures::ClickOn(&window().labSetting(1));
    // Shift + release on the language page opens the editor.
    QWidget* languagePage = &window().picSettings(8);
    fixtures::PressAndRelease(languagePage, QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(frmLanguageSlot().Loaded());
    platform::CommandButton& go = frmLanguage().comGo;
    ASSERT_FALSE(go.text().isEmpty());
    QStyleOptionButton option;
    option.initFrom(&go);
    option.features = QStyleOptionButton::Flat;
    const int room = go.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &go).width();
    EXPECT_LE(QFontMetricsF(go.font()).horizontalAdvance(go.text()), room) << go.text().toStdString();
    EXPECT_GE(go.FontSize(), platform::kCaptionFloorPoints);
}

}  // namespace
