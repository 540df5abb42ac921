#pragma once
// A form: a top-level window, borderless unless it says otherwise, holding
// its controls as members. Geometry is in screen twips; the client area is
// the container of its controls, in twips. Alpha, top-most and the outline
// can change at run time without moving, resizing or showing the window.
//
// A form class overrides the Form_ handlers it needs; its controls' handlers
// are set in its constructor (the design-time state), e.g.
//     picSA.MouseMove = [this](int b, int s, double x, double y) { picSA_MouseMove(b, s, x, y); };
// Form_Load runs once, right after the form is created by its first
// reference (see registry.h).
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/forms/control.h"

namespace platform {

enum class FormFrame {
    None,         // borderless
    FixedDialog,  // title bar with a close button, not resizable
};

// How a form stands among the program's own windows; the top-most flag says
// how it stands among other programs' windows and the desk.
enum class FormBand {
    Plain,     // top-most forms above the others, in the order last shown or raised
    DropDown,  // in front of every top-most form of the program (a menu bar's drop-down)
    Question,  // in front of every other window of the program (a message box)
};

// Classic WindowState values.
enum WindowStateValue : int {
    StateNormal = 0,
    StateMinimized = 1,
    StateMaximized = 2,
};

class Form : public QWidget, public ControlBase, public TwipsScale {
    Q_OBJECT
public:
    explicit Form(FormFrame frame = FormFrame::None);
    ~Form() override;

    // The name the registry knows the form by ("frmMain"); empty for a form
    // created outside the registry.
    const std::string& FormName() const { return name_; }
    bool IsUnloading() const { return unloading_; }

    // Runs Form_Load unless it ran already. The registry calls it.
    void RunLoad();
    // The classic Unload: Form_Unload, timers stopped, hidden, removed from
    // the registry (the next reference creates a fresh form) and deleted
    // when control returns to the event loop.
    void Unload();

    // --- window geometry, screen twips ------------------------------------
    // A fixed dialog's width and height are its outer size, the frame the
    // desktop gives it included, also when that frame comes after the call.
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void SetLeft(double v) override;
    void SetTop(double v) override;
    void SetWidth(double v) override;
    void SetHeight(double v) override;
    void Move(double left, double top) override;
    void Move(double left, double top, double width, double height) override;
    // Client area in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void CenterOnScreen();
    // Moves the window into the available area of its screen where its
    // place or size no longer fits there, its title bar within reach (see
    // FitInside). Show and ShowNoActivate do it for a form that was hidden
    // or minimised, so a window left beyond the screen, or grown past it,
    // comes back where it can be moved, sized and closed. Passive forms and
    // forms that keep to their own placement are left where they are.
    void BringOnScreen();
    // Off for the windows whose geometry follows rules of their own (the
    // canvas spans the desktop; the main window keeps a part on it).
    bool KeepsOnScreen() const { return keepsOnScreen_; }
    void SetKeepsOnScreen(bool on) { keepsOnScreen_ = on; }

    // --- showing -----------------------------------------------------------
    // Modeless. Shows and activates the form (it takes the keyboard focus)
    // and brings it to the front, unless the form is passive (below).
    void Show();
    void Hide();
    // Shows the form without activating it; a form that shows already
    // stays where it is in the stacking (no raise, no activation).
    void ShowNoActivate();
    // A passive form (drop-down menu, drag outline, tip) never takes the
    // focus: Show() behaves as ShowNoActivate(), so a hover menu shown at
    // every pointer move is not raised again each time. It still gets its
    // mouse events (the outline's double click).
    bool Passive() const { return passive_; }
    void SetPassive(bool on);
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool on) override { on ? Show() : Hide(); }
    int WindowState() const;
    void SetWindowState(int state);
    bool IsMinimized() const { return isMinimized(); }
    // 0: in front of the other windows, 1: behind them.
    void ZOrder(int position = 0) override;
    // The form this one stays in front of, as a transient window: the window
    // manager itself keeps it above its owner (also when the owner fills the
    // screen and counts as full screen), raises both together and iconifies
    // both together. Without a window manager a raise of the owner raises
    // its shown owned forms after it. nullptr drops the tie.
    void SetOwner(Form* owner);
    Form* Owner() const { return owner_; }
    // Without a window manager our own stacking keeps the bands in order.
    // With one, a drop-down is in the window manager's above layer (its
    // top-most flag unchanged) and raised when it comes to the screen, and a
    // question is transient for the FrontWindow() when shown.
    FormBand Band() const { return band_; }
    void SetBand(FormBand band);

    // --- window style -------------------------------------------------------
    int Alpha() const { return alpha_; }
    void SetAlpha(int alpha);  // 0..255, else 380
    bool TopMost() const { return topMost_; }
    // Also on a shown form, without hiding, moving or showing it: the
    // window manager's state message where one runs, our own stacking where
    // none does (top-most forms are kept above the others in the order they
    // were last shown or raised).
    void SetTopMost(bool on);
    // The fallback of a translucent form where no compositor runs (alpha
    // would only make it an opaque grey block): the form shows as a ring of
    // this many pixels along its edge (a shaped window), so what lies below
    // shows through its middle. 0 (the default) keeps the plain form.
    // Follows the form's size; alpha 255 or a compositor drops the ring.
    int RingFallback() const { return ringPx_; }
    void SetRingFallback(int px);  // 0..32767, else 380
    // True while the form shows as that ring.
    bool ShowsAsRing() const { return ringActive_; }
    // Off: the window carries the skip-task-bar and skip-pager states from
    // its first map on, through every re-creation of its native window.
    bool ShowInTaskbar() const { return inTaskbar_; }
    void SetShowInTaskbar(bool on);
    FormFrame Frame() const { return frame_; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Outline in client pixels; an empty region removes the outline.
    void SetShape(const QRegion& region);
    void SetShapeFromRegionData(const QByteArray& data);  // 380 on bad data
    void SetShapeFromMask(const QImage& image);
    QRegion Shape() const { return shape_; }

    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t c);
    // Background picture, drawn unscaled at the top-left corner.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    // --- the window system's close ----------------------------------------
    // A close request from the window system (Alt+F4, a window manager's
    // close button, a task bar or a window list) runs the form's own close,
    // which its constructor registers: the routine its close button, label
    // or picture runs. It decides whether the form hides, unloads or stays;
    // the window system never merely takes the window away. A form that
    // registers none refuses the request and stays as it was.
    // The rule runs once the close event has returned, from the event loop:
    // inside the event Qt counts the window as closing, and a second close
    // request that arrives in the rule's yields (a question waiting for its
    // answer) would make Qt take the native window away. Requests that come
    // before a queued rule has run make one run of it.
    void SetCloseRule(std::function<void()> rule) { closeRule_ = std::move(rule); }
    bool HasCloseRule() const { return static_cast<bool>(closeRule_); }
    // The event type of the queued rule (for a caller that must have the
    // rule run before it goes on: QCoreApplication::sendPostedEvents).
    static int CloseRuleEventType();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Resize() {}
    virtual void Form_Activate() {}
    virtual void Form_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void Form_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void setVisible(bool visible) override;

private:
    friend class FormRegistry;
    friend void KeepTopMostFormsClear();
    void applyFlags();
    void applyShape();
    void applyOwner();
    void raiseOwned();
    void restateOwned();
    void fitToFrame();
    void keepClearOfBand();
    QSize frameExtra() const;

    FormFrame frame_;
    std::string name_;
    std::function<void()> detach_;
    std::function<void()> closeRule_;
    bool closeRuleQueued_ = false;
    bool loaded_ = false;
    bool unloading_ = false;
    bool passive_ = false;
    bool keepsOnScreen_ = true;
    int ringPx_ = 0;
    bool ringActive_ = false;
    QPointer<Form> owner_;
    QPointer<QWidget> questionOwner_;  // what a question stands in front of
    FormBand band_ = FormBand::Plain;
    // A fixed dialog's asked outer size, frame included (pixels; -1 unset).
    int outerWidthPx_ = -1;
    int outerHeightPx_ = -1;
    QRegion shape_;  // the outline the program set, kept apart from the ring
    int alpha_ = 255;
    bool topMost_ = false;
    bool inTaskbar_ = true;
    std::uint32_t backColor_ = 0xF0F0F0;
    QImage picture_;
};

// The shown window of the program that a question stands in front of: the
// top-most form shown or raised last, else the active window; never
// `except`, a passive form or a tip. nullptr when none shows.
QWidget* FrontWindow(const QWidget* except = nullptr);

// Before a modal dialog's exec(): makes it stand in front of every shown
// window of the program. Under a window manager it becomes transient for the
// FrontWindow(), which keeps it above that window and in its layer (and Qt
// centres it there, inside the screen); without one our own stacking raises
// every shown modal window last.
void PrepareModalDialog(QWidget* dialog);

// True while the program asks a question: a modal dialog or a shown form of
// the Question band.
bool QuestionShowing();

// A screen rectangle in pixels (the main menu bar) that the program's shown
// top-most forms keep clear of, so that what it holds stays reachable: a
// top-most form (not a passive one, not a drop-down) that covers part of it
// when shown, or when KeepTopMostFormsClear() is called, moves down to just
// below it. An empty rectangle (or no function) keeps nothing clear.
void SetTopMostKeepOut(std::function<QRect()> band);
void KeepTopMostFormsClear();

// True while a form of the program shows, iconified or not; passive forms
// (drop-downs, the drag outline, tips) do not count, since none of them
// leads anywhere by itself.
bool AnyFormShown();
// What runs when a close request has left no form of the program shown
// (AnyFormShown() false after the form's close rule ran), so that the
// program never goes on with no window to reach it by. Unset: nothing.
void SetNoFormLeftRule(std::function<void()> rule);

}  // namespace platform
