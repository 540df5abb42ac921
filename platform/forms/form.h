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
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace platform {

enum class FormFrame {
    None,         // borderless
    FixedDialog,  // title bar with a close button, not resizable
};

// Classic WindowState values.
enum WindowStateValue : int {
    StateNormal = 0,
    StateMinimized = 1,
    StateMaximized = 2,
};

class Form : public QWidget, public ControlBase, public ScaleContainer {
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
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    // Client area in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void CenterOnScreen();

    // --- showing -----------------------------------------------------------
    void Show();  // modeless
    void Hide();
    bool Visible() const { return isVisible(); }
    void SetVisible(bool on) { on ? Show() : Hide(); }
    int WindowState() const;
    void SetWindowState(int state);
    bool IsMinimized() const { return isMinimized(); }
    // 0: in front of the other windows, 1: behind them.
    void ZOrder(int position = 0);

    // --- window style -------------------------------------------------------
    int Alpha() const { return alpha_; }
    void SetAlpha(int alpha);  // 0..255, else 380
    bool TopMost() const { return topMost_; }
    void SetTopMost(bool on);
    bool ShowInTaskbar() const { return inTaskbar_; }
    void SetShowInTaskbar(bool on);
    FormFrame Frame() const { return frame_; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Outline in client pixels; an empty region removes the outline.
    void SetShape(const QRegion& region);
    void SetShapeFromRegionData(const QByteArray& data);  // 380 on bad data
    void SetShapeFromMask(const QImage& image);
    QRegion Shape() const { return mask(); }

    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t c);
    // Background picture, drawn unscaled at the top-left corner.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    // ScaleContainer: controls on a form are placed in twips.
    double ContainerToPixelX(double x) const override;
    double ContainerToPixelY(double y) const override;
    double ContainerFromPixelX(double px) const override;
    double ContainerFromPixelY(double py) const override;
    double ContainerLengthToPixelsX(double w) const override;
    double ContainerLengthToPixelsY(double h) const override;
    double ContainerLengthFromPixelsX(double px) const override;
    double ContainerLengthFromPixelsY(double py) const override;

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
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FormRegistry;
    void applyFlags();
    QSize frameExtra() const;

    FormFrame frame_;
    std::string name_;
    std::function<void()> detach_;
    bool loaded_ = false;
    bool unloading_ = false;
    int alpha_ = 255;
    bool topMost_ = false;
    bool inTaskbar_ = true;
    std::uint32_t backColor_ = 0xF0F0F0;
    QImage picture_;
};

}  // namespace platform
