#pragma once
// Start-up of the window toolkit and the event-loop services every form
// relies on: yielding to pending events, waiting for an answer in a nested
// loop, refusing re-entry into routines that yield, and the keyboard state.
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QEventLoop;
class QObject;

namespace platform {

// Called by main before the QApplication exists. Unless QT_QPA_PLATFORM is
// set (the tests choose offscreen), pins the X11 platform (XWayland on a
// Wayland desktop: the window styles need X11 shapes and stacking), and
// rounds the high-DPI scale to a whole number so that a one-pixel line of a
// picture is one device pixel (at a fractional ratio such as 1.25 lines
// would come out as a mix of one and two pixels).
void ConfigureDisplayPlatform();

// What the X11 desktop runs, asked of the X server (false on any other
// platform, e.g. offscreen). A compositor makes translucent windows
// translucent; a window manager keeps top-most windows above and honours
// the window-manager state messages.
bool CompositorRunning();
bool WindowManagerRunning();
// Tests pretend either (std::nullopt asks the server again).
void SetDesktopOverride(std::optional<bool> compositor, std::optional<bool> windowManager);

// Called once by main and by the test main, after the QApplication exists:
// maps the classic font names onto the metric-compatible fonts installed on
// the system and sets 15 twips per pixel (SetTwipsPerPixel).
void InitializeToolkit();

// The classic DoEvents: runs every pending window event and timer once.
void DoEvents();

// A yield of a running routine: DoEvents, a nested wait, a modal dialog.
// What the events handled meanwhile delete goes only after the outermost
// yield has ended (DeleteAfterYields), so the routine that yielded goes on
// with its windows whole.
class YieldScope {
public:
    YieldScope();
    ~YieldScope();
    YieldScope(const YieldScope&) = delete;
    YieldScope& operator=(const YieldScope&) = delete;
};

// QObject::deleteLater, but for an object let go during a yield only once
// the outermost yield has ended: Qt counts a deletion against the depth of
// events it was asked at, so one asked inside a yield would be carried out
// at the yielding routine's next DoEvents, under the routine's feet. Asked
// after the yield, it waits until the routine has returned to the event loop.
void DeleteAfterYields(QObject* object);

// Waits in a nested event loop until Finish() is called (typically from an
// event handler the wait lets run). Blocks without polling; returns at once
// when Finish() came first, and also when the application is quitting.
class NestedWait {
public:
    NestedWait();
    ~NestedWait();
    NestedWait(const NestedWait&) = delete;
    NestedWait& operator=(const NestedWait&) = delete;

    void Wait();
    void Finish();
    bool Finished() const { return finished_; }

private:
    bool finished_ = false;
    QEventLoop* loop_ = nullptr;
};

// Guard for routines that yield and must not nest:
//     static bool busy = false;
//     ReentryGuard guard(busy);
//     if (!guard) return;
// The flag is set for the guard's lifetime by the outermost call only.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) {
        if (entered_) busy_ = true;
    }
    ~ReentryGuard() {
        if (entered_) busy_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    explicit operator bool() const { return entered_; }
    bool Entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

// Classic shift mask (1 Shift, 2 Ctrl, 4 Alt) of the keys held right now.
int ShiftState();
// The same mask from Qt modifiers.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// Classic button mask (1 left, 2 right, 4 middle) from Qt buttons.
int ButtonMask(Qt::MouseButtons buttons);

// Screen size in twips (the primary screen).
int ScreenWidthTwips();
int ScreenHeightTwips();

// A font by classic name, size in points and weight. Point sizes turn into
// pixels at the screen's dots per inch, as on the classic platform.
QFont MakeFont(const QString& name, double points, bool bold = false);

}  // namespace platform
