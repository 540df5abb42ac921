#pragma once
// The standard controls of the forms. Captions and texts are plain text
// everywhere: markup in a caption shows as written. Colours are &HBBGGRR,
// font sizes in points, positions in the container's scale (control.h).
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace platform {

// Classic Alignment values of labels and text boxes.
enum AlignmentValue : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

// Font and colour properties, shared by the text-bearing controls.
class TextStyle {
public:
    explicit TextStyle(QWidget* self) : self_(self) {}
    virtual ~TextStyle() = default;
    QString FontName() const { return self_->font().family(); }
    void SetFontName(const QString& name);
    double FontSize() const { return self_->font().pointSizeF(); }
    void SetFontSize(double points);
    bool FontBold() const { return self_->font().bold(); }
    void SetFontBold(bool bold);
    void SetFont(const QFont& font);
    std::uint32_t ForeColor() const { return fore_; }
    void SetForeColor(std::uint32_t c);
    std::uint32_t BackColor() const { return back_; }
    void SetBackColor(std::uint32_t c);

protected:
    virtual void StyleChanged() {}
    std::uint32_t fore_ = 0x000000;
    std::uint32_t back_ = 0xF0F0F0;

private:
    void applyPalette();
    QWidget* self_;
    bool paletteApplied_ = false;
};

// --- Label -------------------------------------------------------------------
// AutoSize fits the label to its caption: on one line per CR LF when
// WordWrap is off, wrapped at the current width (growing downwards) when it
// is on. Without AutoSize the caption wraps inside the fixed rectangle.
class Label : public QWidget, public ControlBase, public TextStyle {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    // 0 transparent, 1 opaque.
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);

protected:
    void paintEvent(QPaintEvent* event) override;
    void StyleChanged() override;
    void OnGeometryChanged() override;

private:
    int textFlags() const;
    void fit();

    // The opaque label as last painted, with what it was painted from.
    struct Painted {
        QImage image;
        QString caption;
        QFont font;
        QColor pen, back;
        QSize size;
        int flags = 0;
        qreal dpr = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };

    QString caption_;
    Painted painted_;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int alignment_ = AlignLeft;
    int backStyle_ = 1;
    bool fitting_ = false;
};

// --- Image -------------------------------------------------------------------
// Without Stretch the control takes the picture's size; with it the picture
// is scaled to the control.
class Image : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit Image(QWidget* parent);
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretch_ = false;
};

// --- Shape -------------------------------------------------------------------
// A rectangle with a border drawn inside its edge; the pointer passes
// through it to whatever lies below.
class Shape : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent);
    int BorderWidth() const { return borderWidth_; }  // pixels
    void SetBorderWidth(int px);
    std::uint32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(std::uint32_t c);
    // 0 transparent border, 1 solid.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    // 0 transparent inside, 1 opaque in BackColor.
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);
    std::uint32_t BackColor() const { return backColor_; }
    void SetBackColor(std::uint32_t c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int borderWidth_ = 1;
    std::uint32_t borderColor_ = 0;
    int borderStyle_ = 1;
    int backStyle_ = 0;
    std::uint32_t backColor_ = 0xFFFFFF;
};

// --- Line ----------------------------------------------------------------------
// A line between two points of the container; the pointer passes through.
class Line : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit Line(QWidget* parent);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetPoints(double x1, double y1, double x2, double y2);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int px);
    std::uint32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(std::uint32_t c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
    std::uint32_t borderColor_ = 0;
    QPoint p1_, p2_;  // in the widget's own pixels
};

// --- HScrollBar ----------------------------------------------------------------
// Change runs whenever the value changes, by the program or by the user
// (after a thumb drag ends); Scroll runs while the thumb is dragged.
class HScrollBar : public QScrollBar, public ControlBase {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent);
    std::function<void()> Change, Scroll;

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v);
    void SetMax(int v);
    int Value() const;
    // Outside Min..Max is error 380.
    void SetValue(int v);
    int LargeChange() const { return pageStep(); }
    void SetLargeChange(int v);

private:
    void applyRange();
    int min_ = 0, max_ = 32767;
};

// --- ListBox -------------------------------------------------------------------
// Items from 0; ListIndex -1 selects nothing. Click runs when the selection
// changes, also when the program sets ListIndex.
class ListBox : public QListWidget, public ControlBase, public TextStyle {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;  // "" outside the items
    void SetList(int index, const QString& text);
    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index);  // -1..ListCount-1, else 380
    QString Text() const;

protected:
    // A Click handler may move ListIndex while Qt handles the press or key
    // that raised it; the view would then still light the pressed row (or
    // the row the key moved to). The lit row is always ListIndex.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Adding, removing and clearing items is no Click, even when the
    // selected row moves with them.
    struct Quiet {
        explicit Quiet(ListBox& l) : list(l), was(l.quiet_) { l.quiet_ = true; }
        ~Quiet() { list.quiet_ = was; }
        ListBox& list;
        bool was;
    };

private:
    void selectListIndex();

    bool quiet_ = false;
};

// --- FileListBox -----------------------------------------------------------------
// The files of Path that match Pattern ("*.zrc"; several patterns separated
// by ";"), sorted by name. A folder that cannot be listed (missing, no
// folder, not readable) leaves the list empty.
class FileListBox : public ListBox {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent);
    std::string Path() const { return path_; }
    void SetPath(const std::string& path);
    std::string Pattern() const { return pattern_; }
    void SetPattern(const std::string& pattern);
    void Refresh();
    // The selected file's name, "" without a selection.
    std::string FileName() const;

private:
    std::string path_;
    std::string pattern_ = "*.*";
};

// --- TextBox -------------------------------------------------------------------
// One line or several (MultiLine, CR LF at the program's side of Text).
// MaxLength limits what the user brings in (typing, pasting by key or menu,
// dropping), counted as Text() holds it, a line break as the two characters
// CR LF; a longer text set by the program stays whole. Change runs on every
// change of the text, also by the program.
class TextBox : public QWidget, public ControlBase, public TextStyle {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    ~TextBox() override;
    std::function<void()> Change;

    QString Text() const;
    void SetText(const QString& text);
    void SetMultiLine(bool on);
    void SetMaxLength(int n);  // 0: no limit
    int SelStart() const;
    void SetSelStart(int pos);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    // 0 none, 2 vertical (multi-line only).
    void SetScrollBars(int bars);

    QWidget* editor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void StyleChanged() override;

private:
    void build();
    void onEdited();
    QString editorText() const;
    int room() const;
    // The length of an editor text as Text() gives it.
    int storedLength(const QString& editorText) const;
    // `now` with the part the last edit brought in cut to what the limit
    // leaves room for; the editor shows it.
    QString withinLimit(const QString& now);

    bool multiLine_ = false;
    int maxLength_ = 0;
    int alignment_ = AlignLeft;
    int borderStyle_ = 1;
    int scrollBars_ = 0;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    QString last_;
    bool settingText_ = false;
    bool setByProgram_ = false;
};

// --- CommandButton ---------------------------------------------------------------
class CommandButton : public QPushButton, public ControlBase, public TextStyle {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // 0 standard, 1 flat.
    void SetFlat(bool on) { setFlat(on); }

private:
    QString caption_;
};

// --- OptionButton ----------------------------------------------------------------
// Option buttons of one container exclude each other; Click runs when one
// becomes chosen, by the user or by the program.
class OptionButton : public QRadioButton, public ControlBase, public TextStyle {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Value() const { return isChecked(); }
    void SetValue(bool on);

private:
    QString caption_;
};

// --- CheckBox -------------------------------------------------------------------
// Value 0 clear, 1 checked, 2 grey; Click runs on every change of Value.
class CheckBox : public QCheckBox, public ControlBase, public TextStyle {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int Value() const;
    void SetValue(int value);  // 0..2, else 380

private:
    QString caption_;
};

// Caption for widgets that read "&" as a mnemonic: shown literally.
QString LiteralMnemonicText(const QString& caption);

}  // namespace platform
