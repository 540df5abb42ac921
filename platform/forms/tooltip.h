#pragma once
// The tooltip service: one tip window for an owner form, with controls
// registered one by one, each with its text. A tip shows the initial delay
// after the pointer moved over a registered control, when it still rests
// on that control, hides after the auto-pop time or when the pointer leaves
// or presses, and wraps at the maximum width. Texts are
// plain; a header, once set, starts every text handed over afterwards.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <map>

class QLabel;

namespace platform {

// Classic delay kinds (the value And 3).
enum TipDelayKind : int { TipDelayAutomatic = 0, TipDelayReshow = 1, TipDelayAutoPop = 2, TipDelayInitial = 3 };

class ToolTip : public QObject {
    Q_OBJECT
public:
    ToolTip();
    ~ToolTip() override;

    // Creates the tip window for the owner; true when it exists.
    bool Create(QWidget* owner);
    bool Exists() const { return tip_ != nullptr; }

    // False without a tip window, for a missing control or one registered
    // already.
    bool AddTool(QWidget* control, const QString& text);
    bool RemoveTool(QWidget* control);
    bool HasToolTip(QWidget* control) const;
    int ToolCount() const;
    QString ToolText(QWidget* control) const;
    // Changes the text of a registered control only; an empty text removes
    // the control.
    void SetToolText(QWidget* control, const QString& text);

    int DelayTime(int kind) const;
    // Automatic sets the others from it: initial = t, auto-pop = 10 t,
    // reshow = t / 5.
    void SetDelayTime(int kind, int ms);
    // Pixels; without a limit 65535 (the low 16 bits of -1).
    int MaxTipWidth() const;
    // 0 or less removes the limit.
    void SetMaxTipWidth(int px);
    std::uint32_t BackColor() const { return back_; }
    void SetBackColor(std::uint32_t c);
    std::uint32_t ForeColor() const { return fore_; }
    void SetForeColor(std::uint32_t c);
    // Side 0 left, 1 top, 2 right, 3 bottom; other sides read 0 and change
    // nothing.
    int Margin(int side) const;
    void SetMargin(int side, int px);
    QString ToolTipHeader() const { return header_; }
    // Also switches the header on.
    void SetToolTipHeader(const QString& header);
    bool ToolTipHeaderShow() const { return headerShow_; }
    void SetToolTipHeaderShow(bool on) { headerShow_ = on; }

    // The control whose tip shows now (nullptr while none) and the window.
    QWidget* ShownTool() const;
    // The control whose tip waits for its delay (nullptr while none).
    QWidget* ArmedTool() const { return pending_; }
    QWidget* TipWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString withHeader(const QString& text) const;
    void arm(QWidget* control);
    bool pointerRestsOn(QWidget* control) const;
    void showTip();
    void hideTip();
    void applyStyle();

    QPointer<QWidget> owner_;
    QLabel* tip_ = nullptr;
    std::map<QWidget*, QString> tools_;
    QPointer<QWidget> pending_, shown_;
    QPoint pointer_;  // where the pointer was seen last over a control, global
    QTimer initial_, autoPop_;
    int initialMs_ = 500, autoPopMs_ = 5000, reshowMs_ = 100;
    int maxWidth_ = -1;
    std::uint32_t back_ = 0xE1FFFF, fore_ = 0x000000;
    int margins_[4] = {0, 0, 0, 0};
    QString header_;
    bool headerShow_ = false;
    qint64 lastHidden_ = 0;
};

}  // namespace platform
