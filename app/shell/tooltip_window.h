#pragma once
// The program's tooltip window: one tip window for an owner form, with the
// controls registered with it and their texts. Every member that needs the
// window does nothing and gives its empty value until Create succeeded.
#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace platform {
class ToolTip;
}

namespace shell {

class clsToolTip {
public:
    clsToolTip();
    ~clsToolTip();
    clsToolTip(const clsToolTip&) = delete;
    clsToolTip& operator=(const clsToolTip&) = delete;

    // Makes the tip window for the owner once; whether it exists. Without an
    // owner there is none.
    bool Create(QWidget* owner);
    // Lets go of the tip window, its tools and every setting, as before
    // Create.
    void Forget();
    // False without a window, for a missing control and for one registered
    // already. An empty text registers the control without a tip.
    bool AddTool(QWidget* control, const QString& text);
    bool RemoveTool(QWidget* control);
    bool HasToolTip(QWidget* control) const;
    bool fIsWindow(QWidget* control) const;
    int ToolCount() const;
    QString ToolText(QWidget* control) const;
    // Changes the text of a registered control only, never registers one; an
    // empty text removes the control.
    void SetToolText(QWidget* control, const QString& text);

    std::uint32_t BackColor() const;
    void SetBackColor(std::uint32_t colour);
    std::uint32_t ForeColor() const;
    void SetForeColor(std::uint32_t colour);
    // Kind And 3: 0 automatic, 1 reshow, 2 auto-pop, 3 initial.
    int DelayTime(int kind) const;
    void SetDelayTime(int kind, int ms);
    // Side 0 left, 1 top, 2 right, 3 bottom; other sides read 0, write nothing.
    int Margin(int side) const;
    void SetMargin(int side, int px);
    // Without a limit 65535; setting 0 or less removes the limit.
    int MaxTipWidth() const;
    void SetMaxTipWidth(int px);
    QString ToolTipHeader() const;
    // Also switches the header on; texts handed over later start with it.
    void SetToolTipHeader(const QString& header);
    bool ToolTipHeaderShow() const;
    void SetToolTipHeaderShow(bool on);

    // The tip window, nullptr until Create succeeded.
    QWidget* hWnd() const;
    platform::ToolTip* platformTip() const { return tip_.get(); }

private:
    bool exists() const;
    std::unique_ptr<platform::ToolTip> tip_;
};

// The program's one tooltip window, owned by the main window.
clsToolTip& MainToolTip();

// The four panels' tip lines, joined by CR LF.
QString PanelTipText(const char* picture);

// Creates MainToolTip for the main window: tips stay 5000 ms, wrap at
// 250 px, and the input-trace and history pictures of both channels carry
// their tips.
void CreateMainToolTip();

}  // namespace shell
