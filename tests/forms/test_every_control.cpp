// The pointer over every kind of control: a move, a press and a release sent
// to the window reach the control's handlers with positions in its own
// units, whether the control stands alone on a form or in a control array,
// and whatever inner viewport or editor the control routes its input
// through.
#include <gtest/gtest.h>

#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/helpviewer.h"
#include "platform/forms/picturebox.h"

#include <functional>
#include <memory>
#include <string>

using namespace platform;
using namespace formstest;

namespace {

struct Host : Form {
    std::string formLog;
    Host() {
        Move(1500, 1500, 9000, 6000);
        MouseMove = [this](int, int, double, double) { formLog += 'm'; };
        MouseDown = [this](int, int, double, double) { formLog += 'd'; };
        MouseUp = [this](int, int, double, double) { formLog += 'u'; };
    }
};

struct Seen {
    std::string kinds;
    double x = -1, y = -1;
};

void Listen(ControlBase& c, Seen& seen) {
    c.MouseMove = [&seen](int, int, double x, double y) {
        seen.kinds += 'M';
        seen.x = x;
        seen.y = y;
    };
    c.MouseDown = [&seen](int, int, double, double) { seen.kinds += 'D'; };
    c.MouseUp = [&seen](int, int, double, double) { seen.kinds += 'U'; };
}

// Moves onto the control at `at`, presses, moves a pixel and releases there.
void Gesture(QWidget* w, QPoint at) {
    Move(w, at);
    Press(w, at);
    Move(w, at + QPoint(1, 0), Qt::LeftButton);
    Release(w, at + QPoint(1, 0));
}

template <class T>
using Setup = std::function<void(T&)>;

// Runs the gesture over a control of kind T alone on a form and over the
// second element of a control array of T; `passThrough` kinds hand the
// pointer to their container instead.
template <class T>
void Exercise(const char* name, Setup<T> setup = {}, bool passThrough = false) {
    SCOPED_TRACE(name);
    const QPoint at(12, 9);
    {
        Host form;
        T control(&form);
        control.setGeometry(30, 20, 160, 90);
        if (setup) setup(control);
        form.Show();
        Seen seen;
        Listen(control, seen);
        Gesture(&control, at);
        if (passThrough) {
            EXPECT_EQ(seen.kinds, "");
            EXPECT_EQ(form.formLog, "mdmu");
        } else {
            EXPECT_EQ(seen.kinds, "MDMU");
            EXPECT_EQ(form.formLog, "");
            // The last move, a pixel right of the press, in twips.
            EXPECT_DOUBLE_EQ(seen.x, (at.x() + 1) * TwipsPerPixelX());
            EXPECT_DOUBLE_EQ(seen.y, at.y() * TwipsPerPixelY());
        }
    }
    {
        Host form;
        ControlArray<T> array(&form, 0, 2);
        Seen seen[2];
        array.Wire([&](int index, T& element) {
            element.setGeometry(30 + 200 * index, 20, 160, 90);
            if (setup) setup(element);
            Listen(element, seen[index]);
        });
        form.Show();
        Gesture(&array(1), at);
        EXPECT_EQ(seen[0].kinds, "");
        EXPECT_EQ(seen[1].kinds, passThrough ? "" : "MDMU");
        EXPECT_EQ(form.formLog, passThrough ? "mdmu" : "");
    }
    FlushDeletes();
}

class EveryControlTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
};

TEST_F(EveryControlTest, MovePressAndReleaseReachEveryKindOfControl) {
    Exercise<Label>("label", [](Label& l) { l.SetCaption("Alpha"); });
    Exercise<Image>("image", [](Image& i) {
        i.SetStretch(true);
        QImage pic(8, 8, QImage::Format_RGB32);
        pic.fill(Qt::red);
        i.SetPicture(pic);
    });
    Exercise<Shape>("shape", {}, true);
    Exercise<TextBox>("text box", [](TextBox& t) { t.SetText("single line"); });
    Exercise<TextBox>("multi-line text box", [](TextBox& t) {
        t.SetMultiLine(true);
        t.SetScrollBars(2);
        t.SetText("first\r\nsecond");
    });
    Exercise<ListBox>("list box", [](ListBox& l) {
        l.AddItem("one");
        l.AddItem("two");
    });
    Exercise<FileListBox>("file list");
    Exercise<HScrollBar>("scroll bar", [](HScrollBar& s) {
        s.SetMax(100);
        s.SetValue(50);
    });
    Exercise<CommandButton>("command button", [](CommandButton& b) { b.SetCaption("OK"); });
    Exercise<OptionButton>("option button", [](OptionButton& b) { b.SetCaption("One"); });
    Exercise<CheckBox>("check box", [](CheckBox& b) { b.SetCaption("Check"); });
    Exercise<PictureBox>("picture box");
    Exercise<HelpViewer>("help viewer", [](HelpViewer& h) { h.setPlainText("Help text"); });
}

}  // namespace
