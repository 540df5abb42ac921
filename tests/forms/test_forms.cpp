// Forms: creation on first reference, unload order, window style changes
// that must not show or move a window, outlines from region data.
#include <gtest/gtest.h>

#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/region.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

#include <QtEndian>

#include <string>
#include <vector>

using namespace platform;
using namespace formstest;

namespace {

// Each Form_Unload below appends its FormName here, so the vector holds the order in which forms
// were unloaded; SetUp clears it before each test.
std::vector<std::string> g_unloads;

// The label and timer are members built with the form as parent, and the constructor starts the
// timer at 20 ms, so the first test can check that unloading the form stops it.
struct FrmProbe : Form {
    Label labX{this};
    Timer timTick{this};
    // Static so the count outlives each instance: after an unload and a fresh reference it reaches
    // 2, showing that load ran again.
    static inline int loads = 0;
    FrmProbe() {
        timTick.SetInterval(20);
        timTick.SetEnabled(true);
    }
    // The caption set here is what the first test reads back, both on the first reference and
    // after the reload.
    void Form_Load() override {
        ++loads;
        // A reference to the form from inside its own load finds it.
        FrmProbe& self = frmProbeRef();
        self.labX.SetCaption("loaded");
    }
    void Form_Unload() override { g_unloads.push_back(FormName()); }
    // Static and defined after PLATFORM_FORM, because frmProbe() is declared only by that macro,
    // after the struct.
    static FrmProbe& frmProbeRef();
};
// The tests below reach this form through frmProbe() and its load state through frmProbeSlot().
PLATFORM_FORM(FrmProbe, frmProbe)
FrmProbe& FrmProbe::frmProbeRef() { return frmProbe(); }

// One unload logger shared by four distinct types, so each registers under its own name; FrmNever
// is never referenced, to show that unloading by name creates nothing.
struct FrmLogged : Form {
    void Form_Unload() override { g_unloads.push_back(FormName()); }
};
struct FrmA : FrmLogged {};
struct FrmB : FrmLogged {};
struct FrmC : FrmLogged {};
struct FrmNever : FrmLogged {};
PLATFORM_FORM(FrmA, frmA)
PLATFORM_FORM(FrmB, frmB)
PLATFORM_FORM(FrmC, frmC)
PLATFORM_FORM(FrmNever, frmNever)

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        g_unloads.clear();
    }
    // Unloading every form and flushing deferred deletions leaves no form loaded, which the next
    // test's first assertion relies on.
    void TearDown() override {
        FormRegistry::UnloadAll();
        FlushDeletes();
    }
};

TEST_F(FormsTest, TheFirstReferenceToAControlCreatesTheFormHiddenAndLoadsItOnce) {
    FrmProbe::loads = 0;
    ASSERT_FALSE(frmProbeSlot().Loaded());
    EXPECT_EQ(frmProbe().labX.Caption(), "loaded");
    EXPECT_TRUE(frmProbeSlot().Loaded());
    EXPECT_TRUE(FormRegistry::IsLoaded("frmProbe"));
    EXPECT_FALSE(frmProbe().isVisible());
    frmProbe().labX.SetCaption("changed");
    EXPECT_EQ(FrmProbe::loads, 1);

    // The pointer is taken before the unload so the member can still be inspected while its
    // deletion is deferred.
    Timer* timer = &frmProbe().timTick;
    EXPECT_TRUE(timer->Running());
    frmProbeSlot().Unload();
    EXPECT_FALSE(frmProbeSlot().Loaded());
    EXPECT_FALSE(timer->Running());  // not deleted yet, but stopped
    EXPECT_EQ(g_unloads, std::vector<std::string>{"frmProbe"});
    FlushDeletes();

    // After an unload the next reference starts from the design state.
    EXPECT_EQ(frmProbe().labX.Caption(), "loaded");
    // The reference after FlushDeletes builds a new form, so Form_Load runs a second time and the
    // caption is back to "loaded".
    EXPECT_EQ(FrmProbe::loads, 2);
}

TEST_F(FormsTest, UnloadFormsKeepsTheGivenOrderAndCreatesNothing) {
    frmC();
    frmA();
    frmB();
    // The unloads follow this list (B, A, C), not the creation order (C, A, B); "frmNever" was
    // never loaded, so it is skipped and nothing is logged for it.
    FormRegistry::UnloadForms({"frmB", "frmNever", "frmA", "frmC"});
    EXPECT_EQ(g_unloads, (std::vector<std::string>{"frmB", "frmA", "frmC"}));
    EXPECT_FALSE(frmNeverSlot().Loaded());
    EXPECT_TRUE(FormRegistry::LoadedForms().empty());
}

TEST_F(FormsTest, AlphaTopMostAndOutlineLeaveAHiddenFormHidden) {
    Form& f = frmA();
    f.Move(1500, 1500, 3000, 1500);
    f.SetAlpha(50);
    f.SetTopMost(true);
    f.SetShowInTaskbar(false);
    f.SetShape(QRegion(0, 0, 50, 50));
    f.SetTopMost(false);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Alpha(), 50);
    // Alpha is kept in 0..255, so 256 raises Error rather than being clamped.
    EXPECT_THROW(f.SetAlpha(256), Error);

    f.Show();
    ASSERT_TRUE(f.isVisible());
    const QRect before = f.geometry();
    // Window flag changes on a shown window can hide it in Qt, so the test checks that visibility
    // and geometry survive.
    f.SetTopMost(true);
    f.SetAlpha(205);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.geometry(), before);
    EXPECT_DOUBLE_EQ(f.Left(), 1500);
    EXPECT_DOUBLE_EQ(f.Width(), 3000);
    // 205 of 255 is an opacity of about 0.804.
    EXPECT_NEAR(f.windowOpacity(), 205 / 255.0, 0.01);
    f.SetTopMost(false);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.geometry(), before);
}

// Minimising must reach Form_Resize; only an increase is required, since showing may already have
// counted resizes.
TEST_F(FormsTest, MinimiseIsSeenAsAResize) {
    struct Sized : Form {
        int resizes = 0;
        void Form_Resize() override { ++resizes; }
    } f;
    f.Show();
    const int before = f.resizes;
    f.SetWindowState(StateMinimized);
    EXPECT_EQ(f.WindowState(), StateMinimized);
    EXPECT_GT(f.resizes, before);
    f.SetWindowState(StateNormal);
    EXPECT_EQ(f.WindowState(), StateNormal);
}

// Packs each value as four little-endian bytes; for example 32 becomes 20 00 00 00.
QByteArray Block(std::vector<std::int32_t> ints) {
    QByteArray out;
    for (std::int32_t v : ints) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    }
    return out;
}

TEST_F(FormsTest, RegionDataBecomesTheOutline) {
    // Two rectangles, padded to a whole picture row.
    QByteArray data = Block({32, 1, 2, 32, 0, 0, 40, 30, 0, 0, 40, 10, 10, 10, 30, 30});
    data.append(QByteArray(12, '\0'));
    const QRegion region = RegionFromRegionData(data);
    EXPECT_EQ(region, QRegion(0, 0, 40, 10) + QRegion(10, 10, 20, 20));
    EXPECT_TRUE(region.contains(QPoint(39, 9)));
    // (5,20) lies below the first strip and left of the second rectangle, which starts at x 10.
    EXPECT_FALSE(region.contains(QPoint(5, 20)));
    // Encoding a region and decoding it again must give back the same region.
    EXPECT_EQ(RegionFromRegionData(RegionDataFromRegion(region)), region);

    Form& f = frmA();
    f.SetShapeFromRegionData(data);
    EXPECT_EQ(f.Shape(), region);
    EXPECT_FALSE(f.isVisible());

    QImage art(20, 10, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    for (int x = 5; x < 15; ++x) art.setPixel(x, 3, qRgba(1, 2, 3, 255));
    // Only the ten opaque pixels on row 3 (x 5 to 14) form the mask; the transparent ones are left
    // out.
    EXPECT_EQ(RegionFromMask(art), QRegion(5, 3, 10, 1));
}

TEST_F(FormsTest, BrokenRegionDataIsInvalidValue) {
    const std::vector<QByteArray> bad = {
        QByteArray(31, '\0'),                                           // shorter than the header
        Block({40, 1, 0, 0, 0, 0, 0, 0}),                               // header size
        Block({32, 2, 0, 0, 0, 0, 0, 0}),                               // not rectangles
        Block({32, 1, 2, 32, 0, 0, 1, 1, 0, 0, 1, 1}),                  // count beyond the data
        Block({32, 1, 1, 16, 0, 0, 1, 1, 10, 0, 5, 5}),                 // inverted rectangle
        Block({32, 1, -1, 0, 0, 0, 0, 0}),                              // negative count
    };
    // Each malformed block must raise Error with ErrInvalidValue; if one is accepted, its bytes
    // are reported in hex.
    for (const QByteArray& b : bad) {
        try {
            RegionFromRegionData(b);
            ADD_FAILURE() << "accepted " << b.toHex().toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrInvalidValue);
        }
    }
}

TEST_F(FormsTest, ControlArraysKeepTheirIndexRange) {
    Form& f = frmA();
    ControlArray<Label> labM(&f, 1, 5);
    EXPECT_EQ(labM.LBound(), 1);
    EXPECT_EQ(labM.UBound(), 5);
    std::vector<int> clicked;
    labM.Wire([&](int i, Label& l) { l.Click = [&clicked, i] { clicked.push_back(i); }; });
    // Both call forms take the declared index (1..5), not a zero-based position, and index 0
    // raises error 340.
    labM(5).Click();
    labM[1].Click();
    try {
        labM(0);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 340);
    }
    // Loading past UBound adds a hidden element that the earlier Wire handler already covers, so
    // its click records 6; loading 6 a second time throws.
    Label& extra = labM.Load(6);
    EXPECT_FALSE(extra.Visible());
    extra.Click();
    EXPECT_EQ(clicked, (std::vector<int>{5, 1, 6}));
    EXPECT_THROW(labM.Load(6), Error);
    labM.Unload(6);
    EXPECT_FALSE(labM.Exists(6));
}

TEST_F(FormsTest, FormGeometryIsInTwips) {
    Form& f = frmA();
    f.Move(3000, 1500, 5640, 2505);
    EXPECT_DOUBLE_EQ(f.Left(), 3000);
    EXPECT_DOUBLE_EQ(f.Top(), 1500);
    EXPECT_DOUBLE_EQ(f.Width(), 5640);
    // 5640 / 15 = 376 px.
    EXPECT_EQ(f.width(), 5640 / TwipsPerPixelX());
    // 2505 twips is 167 px at 15 twips per pixel.
    EXPECT_EQ(f.height(), 167);
    Label l(&f);
    l.Move(120, 480, 1500, 300);
    // 120, 480, 1500 and 300 twips divided by 15 give 8, 32, 100 and 20 px.
    EXPECT_EQ(l.geometry(), QRect(8, 32, 100, 20));
    EXPECT_DOUBLE_EQ(l.Top(), 480);
}

}  // namespace

namespace {

TEST_F(FormsTest, TheLanguageEditorsFixedDialogFrame) {
    Form dialog(FormFrame::FixedDialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::Dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowTitleHint);
    dialog.SetCaption("Language Editor");
    dialog.SetWidth(9645);
    dialog.SetHeight(5220);
    // Not resizable by the user: the size is fixed at what the program set.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_DOUBLE_EQ(dialog.Height(), 5220);
    // The user cannot resize the dialog, but the program still can.
    dialog.SetHeight(6735);
    EXPECT_DOUBLE_EQ(dialog.Height(), 6735);

    Form plain;
    // A default form has no frame; hiding it from the taskbar turns it into a Qt::Tool window.
    EXPECT_TRUE(plain.windowFlags() & Qt::FramelessWindowHint);
    plain.SetShowInTaskbar(false);
    EXPECT_EQ(plain.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(FormsTest, ClassicPointerNumbers) {
    EXPECT_EQ(CursorForPointer(PointerSizeWE).shape(), Qt::SizeHorCursor);
    EXPECT_EQ(CursorForPointer(PointerSizeNS).shape(), Qt::SizeVerCursor);
    EXPECT_EQ(CursorForPointer(PointerSizeNWSE).shape(), Qt::SizeFDiagCursor);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    EXPECT_EQ(CursorForPointer(PointerCustom, icon).shape(), Qt::BitmapCursor);
    try {
        CursorForPointer(42);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrInvalidValue);
    }
    Label lab(&frmA());
    lab.SetMouseIcon(icon);
    lab.SetMousePointer(PointerCustom);
    EXPECT_EQ(lab.cursor().shape(), Qt::BitmapCursor);
    // Going back to the default pointer unsets the widget's cursor instead of setting the arrow,
    // so WA_SetCursor is cleared.
    lab.SetMousePointer(PointerDefault);
    EXPECT_FALSE(lab.testAttribute(Qt::WA_SetCursor));
}

TEST_F(FormsTest, AnInnerWaitReturnsFirstAndEachWaitKeepsItsOwnAnswer) {
    // Two questions open at once: the one asked later is answered first;
    // the earlier one goes on waiting for its own answer.
    std::vector<std::string> order;
    // outer.Wait runs events until Finish; the ask timer fires inside that wait and opens a second
    // wait within it.
    NestedWait outer;
    Timer ask;
    ask.SetInterval(5);
    ask.Tick = [&] {
        // Disabled first, so the timer cannot fire again while its handler is blocked inside
        // inner.Wait.
        ask.SetEnabled(false);
        NestedWait inner;
        Timer answerInner;
        answerInner.SetInterval(10);
        answerInner.Tick = [&] {
            answerInner.SetEnabled(false);
            inner.Finish();
        };
        inner.Wait();
        order.push_back("inner");
        EXPECT_FALSE(outer.Finished());
        outer.Finish();
    };
    outer.Wait();
    order.push_back("outer");
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

}  // namespace
