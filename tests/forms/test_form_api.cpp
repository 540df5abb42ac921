// The form as a control: events during construction, and the frame's
// geometry and showing through a ControlBase reference.
#include <gtest/gtest.h>

#include "fixtures/close_request.h"
#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace formstest;

namespace {

class FormApiTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    void TearDown() override { FlushDeletes(); }
};

// Records the class every widget event reaches while a control is being
// built: an event dispatched before the control's own class exists runs
// against a half-built object.
class ConstructionWatch : public QObject {
public:
    bool building = false;
    std::vector<std::pair<const QObject*, std::string>> reached;
    bool eventFilter(QObject* watched, QEvent* e) override {
        // QWidget's own constructor sends these two to itself, while QWidget
        // is the class being built: well defined.
        if (e->type() == QEvent::Create || e->type() == QEvent::ParentChange) return false;
        if (building && watched->isWidgetType())
            reached.emplace_back(watched, std::string(watched->metaObject()->className()) + " got event " +
                                              std::to_string(e->type()));
        return false;
    }
};

template <class T, class... Args>
std::vector<std::string> ClassesReachedWhileBuilding(Args&&... args) {
    ConstructionWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    watch.building = true;
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    watch.building = false;
    QCoreApplication::instance()->removeEventFilter(&watch);
    std::vector<std::string> classes;
    for (const auto& [object, cls] : watch.reached)
        if (object == static_cast<const QObject*>(control.get())) classes.push_back(cls);
    return classes;
}

TEST_F(FormApiTest, NoEventReachesAControlBeforeItsClassIsBuilt) {
    Form host;
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"form", ClassesReachedWhileBuilding<Form>()},
        {"picture box", ClassesReachedWhileBuilding<PictureBox>(&host)},
        {"label", ClassesReachedWhileBuilding<Label>(&host)},
        {"text box", ClassesReachedWhileBuilding<TextBox>(&host)},
        {"list box", ClassesReachedWhileBuilding<ListBox>(&host)},
    };
    for (const auto& [name, reached] : cases) {
        SCOPED_TRACE(name);
        for (const std::string& cls : reached) EXPECT_NE(cls.substr(0, cls.find(' ')), "QWidget") << cls;
    }
}

TEST_F(FormApiTest, AFormThroughAControlReferenceUsesItsFrame) {
    Form dialog(FormFrame::FixedDialog);
    ControlBase& asControl = dialog;
    asControl.Move(1500, 1200, 4500, 3000);
    EXPECT_EQ(asControl.Left(), dialog.Left());
    EXPECT_EQ(asControl.Width(), dialog.Width());
    EXPECT_EQ(dialog.Width(), 4500);
    EXPECT_EQ(dialog.Height(), 3000);
    // A fixed dialog keeps the size it was given: the user cannot drag it.
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth());
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());

    // Showing through the control interface is the form's Show.
    asControl.SetVisible(true);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(asControl.Visible());
    asControl.SetVisible(false);
    EXPECT_FALSE(asControl.Visible());
}

}  // namespace

namespace {

// The window system's close runs the form's own close rule and nothing
// else: without one the form stays; when a rule leaves no form of the
// program shown, iconified ones counted, the program's rule for that runs.
TEST_F(FormApiTest, TheWindowSystemsCloseRunsTheFormsOwnRule) {
    int noFormLeft = 0;
    SetNoFormLeftRule([&] { ++noFormLeft; });
    Form plain, ruled, other;
    int closes = 0;
    ruled.SetCloseRule([&] {
        ++closes;
        ruled.Hide();
    });
    for (Form* f : {&plain, &ruled, &other}) f->Show();

    fixtures::CloseRequest(plain);
    EXPECT_TRUE(plain.isVisible()) << "a form without a rule refuses the close";
    EXPECT_FALSE(plain.IsUnloading());
    fixtures::CloseRequest(ruled);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ruled.isVisible());
    EXPECT_EQ(noFormLeft, 0);

    // The last shown form hides by its rule; an iconified one still counts.
    plain.Hide();
    other.showMinimized();
    ruled.Show();
    fixtures::CloseRequest(ruled);
    EXPECT_EQ(noFormLeft, 0);
    other.Hide();
    ruled.Show();
    fixtures::CloseRequest(ruled);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(noFormLeft, 1);
    SetNoFormLeftRule({});
}

}  // namespace
