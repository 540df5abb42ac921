/*
 * Implements the classic controls on Qt widgets: labels, images, shapes, lines, a horizontal
 * scroll bar, list and file list boxes, text boxes, and command, option and check buttons. Each
 * control class pairs a Qt widget with ControlBase for geometry and mouse routing, and text
 * controls also with TextStyle, whose font and colour setters all end in the virtual StyleChanged
 * so that each control can refit, repaint or pass the style on. The Click, DblClick, Change and
 * Scroll handlers are called from Qt signals or event overrides, and each call copies the handler
 * first, so a handler that replaces itself while it runs keeps its own callable alive. A bad
 * property value throws Error with ErrInvalidValue.
 */
#include "platform/forms/controls.h"

#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {
// QColor::fromRgb of a QRgb ignores its alpha byte, so every colour drawn here is opaque.
QColor Colour(std::uint32_t c) { return QColor::fromRgb(ToQRgb(c)); }

// Any value other than AlignRight or AlignCenter, out-of-range ones included, gives left
// alignment; setters call CheckAlignment first.
Qt::Alignment HorizontalAlignment(int alignment) {
    switch (alignment) {
    case AlignRight: return Qt::AlignRight;
    case AlignCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Accepts every value from AlignLeft to AlignCenter inclusive, so it relies on those constants
// bounding the valid range.
void CheckAlignment(int alignment) {
    if (alignment < AlignLeft || alignment > AlignCenter) throw Error(ErrInvalidValue, "Invalid alignment");
}
}  // namespace

// Doubles each ampersand so that Qt shows it as written instead of taking it as a mnemonic marker:
// "Save & Exit" becomes "Save && Exit", shown as "Save & Exit" with no shortcut.
QString LiteralMnemonicText(const QString& caption) {
    QString out = caption;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

// --- TextStyle -------------------------------------------------------------------

void TextStyle::SetFontName(const QString& name) {
    // Starts from the widget's current font, so size and weight are kept and only the family
    // changes.
    QFont f = self_->font();
    f.setFamily(name);
    SetFont(f);
}

void TextStyle::SetFontSize(double points) {
    // Zero and negative sizes are rejected before the font is touched.
    if (points <= 0) throw Error(ErrInvalidValue, "Invalid font size");
    QFont f = self_->font();
    f.setPointSizeF(points);
    SetFont(f);
}

void TextStyle::SetFontBold(bool bold) {
    // Returns early only when the widget already has a font of its own with that weight; an
    // inherited font is always replaced by an explicit one, and StyleChanged then runs.
    if (self_->testAttribute(Qt::WA_SetFont) && self_->font().bold() == bold) return;
    QFont f = self_->font();
    f.setBold(bold);
    SetFont(f);
}

// Every font setter ends here, so StyleChanged lets a label refit its size and a text box copy the
// font onto its editor.
void TextStyle::SetFont(const QFont& font) {
    self_->setFont(font);
    StyleChanged();
}

// The first call always applies, even for the colour already stored, because paletteApplied_ is
// false until applyPalette runs.
void TextStyle::SetForeColor(std::uint32_t c) {
    // A palette change is sent on to every child and repaints the control.
    if (c == fore_ && paletteApplied_) return;
    fore_ = c;
    applyPalette();
}

void TextStyle::SetBackColor(std::uint32_t c) {
    if (c == back_ && paletteApplied_) return;
    back_ = c;
    applyPalette();
}

// The fore colour goes on the three text roles and the back colour on the three fill roles, so
// plain widgets, editors and buttons all show them.
void TextStyle::applyPalette() {
    // Set first, so that later calls with unchanged colours return at the guards in the setters.
    paletteApplied_ = true;
    QPalette pal = self_->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, Colour(fore_));
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, Colour(back_));
    self_->setPalette(pal);
    StyleChanged();
    self_->update();
}

// --- Label -----------------------------------------------------------------------

Label::Label(QWidget* parent) : QWidget(parent), ControlBase(this), TextStyle(this) {
    // Passive routing: mouse events end at the label, and a press and release over it is a Click.
    RouteMouse(this, true);
    // The default size is 1215 by 255 twips, turned into pixels.
    resize(TwipsToPixelsX(1215), TwipsToPixelsY(255));
}

void Label::SetCaption(const QString& caption) {
    // Replay and the panels set their captions every second, mostly to the
    // text already shown: a repaint there is a full text layout for nothing.
    if (caption == caption_) {
        // The size is still refit for an unchanged caption; only the repaint is skipped.
        fit();
        return;
    }
    caption_ = caption;
    fit();
    update();
}

// Turning AutoSize on resizes at once; turning it off leaves the current size, since fit returns
// without AutoSize.
void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    fit();
}

void Label::SetWordWrap(bool on) {
    wordWrap_ = on;
    fit();
    update();
}

void Label::SetAlignment(int alignment) {
    CheckAlignment(alignment);
    alignment_ = alignment;
    update();
}

// Only 0 and 1 are accepted; paintEvent fills the background only for 1, and for 0 it draws the
// text alone.
void Label::SetBackStyle(int style) {
    if (style != 0 && style != 1) throw Error(ErrInvalidValue, "Invalid back style");
    backStyle_ = style;
    update();
}

// A new font or colour can change the text extents, so the size is refit before the repaint.
void Label::StyleChanged() {
    fit();
    update();
}

// Only a wrapping AutoSize label depends on its width: a new width moves the line breaks, so its
// height is refit.
void Label::OnGeometryChanged() {
    if (autoSize_ && wordWrap_) fit();
}

// The text is always aligned to the top; the horizontal part comes from Alignment.
int Label::textFlags() const {
    int flags = static_cast<int>(HorizontalAlignment(alignment_)) | Qt::AlignTop;
    // Without AutoSize a label wraps its caption inside its rectangle.
    if (wordWrap_ || !autoSize_) flags |= Qt::TextWordWrap;
    return flags;
}

// CR LF pairs and lone CRs become LF, so "A\r\nB\rC" becomes "A\nB\nC": three lines for both the
// split in fit and drawText.
static QString DisplayText(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// fitting_ blocks a nested call while this one resizes the widget.
void Label::fit() {
    if (!autoSize_ || fitting_) return;
    fitting_ = true;
    // Classic text extents: advance widths, one font height per line.
    const QFontMetrics fm(font());
    const QString text = DisplayText(caption_);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (wordWrap_) {
        // Keeps the current width (at least 1 pixel) and measures against a height of 1 << 20 so
        // that no line is clipped; the height is at least one font height, so with three wrapped
        // lines of 16 pixels it becomes 48.
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width()), 1 << 20), textFlags(), text);
        resize(width(), std::max(fm.height(), r.height()));
    } else {
        // The width is the widest line's advance; the height is one font height plus one line
        // spacing per extra line, so three lines with height 13 and spacing 15 give 13 + 2 * 15 =
        // 43, and an empty caption gives width 0 and one font height.
        int w = 0;
        for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
        resize(w, fm.height() + static_cast<int>(lines.size() - 1) * fm.lineSpacing());
    }
    fitting_ = false;
}

void Label::paintEvent(QPaintEvent*) {
    // A disabled label takes the palette's disabled text colour instead of its ForeColor.
    const QColor pen = isEnabled() ? Colour(fore_) : palette().color(QPalette::Disabled, QPalette::WindowText);
    QPainter p(this);
    if (backStyle_ != 1) {
        p.setFont(font());
        p.setPen(pen);
        p.drawText(rect(), textFlags(), DisplayText(caption_));
        return;
    }
    // An opaque label is repainted whenever the picture under it is, every
    // second in a replay; laying out its text each time costs more than the
    // whole copy of the same pixels drawn once.
    const qreal dpr = devicePixelRatioF();
    const QColor back = Colour(back_);
    const int flags = textFlags();
    // The cached image is redrawn when the caption, font, pen, back colour, size, flags, pixel
    // ratio or layout direction differs from the values it was drawn with; otherwise it is drawn
    // as it is.
    Painted& c = painted_;
    if (c.image.isNull() || c.caption != caption_ || c.font != font() || c.pen != pen || c.back != back ||
        c.size != size() || c.flags != flags || c.dpr != dpr || c.direction != layoutDirection()) {
        // The image is sized in device pixels: a 100 by 20 label at a ratio of 1.5 gets a 150 by
        // 30 image.
        c.image = QImage((QSizeF(size()) * dpr).toSize(), QImage::Format_RGB32);
        // A null image, as an empty size gives, is not cached; the label is painted directly.
        if (c.image.isNull()) {
            p.fillRect(rect(), back);
            p.setFont(font());
            p.setPen(pen);
            p.drawText(rect(), flags, DisplayText(caption_));
            return;
        }
        c.image.setDevicePixelRatio(dpr);
        // The widget's resolution, so that point sizes give the same pixels.
        c.image.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
        c.image.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
        QPainter ip(&c.image);
        ip.setLayoutDirection(layoutDirection());
        // With the image's pixel ratio set, the painter works in logical units, so rect() covers
        // the whole image.
        ip.fillRect(rect(), back);
        ip.setFont(font());
        ip.setPen(pen);
        ip.drawText(rect(), flags, DisplayText(caption_));
        c.caption = caption_;
        c.font = font();
        c.pen = pen;
        c.back = back;
        c.size = size();
        c.flags = flags;
        c.dpr = dpr;
        c.direction = layoutDirection();
    }
    p.drawImage(0, 0, c.image);
}

// --- Image -----------------------------------------------------------------------

Image::Image(QWidget* parent) : QWidget(parent), ControlBase(this) { RouteMouse(this, true); }

// Without Stretch the control takes the picture's pixel size; with Stretch or an empty picture its
// size is kept.
void Image::SetPicture(const QImage& picture) {
    picture_ = picture;
    if (!stretch_ && !picture_.isNull()) resize(picture_.size());
    update();
}

// Turning Stretch off brings back the picture's size; turning it on keeps the current size and
// scales the picture to it.
void Image::SetStretch(bool on) {
    stretch_ = on;
    if (!stretch_ && !picture_.isNull()) resize(picture_.size());
    update();
}

void Image::paintEvent(QPaintEvent*) {
    // An empty picture paints nothing.
    if (picture_.isNull()) return;
    QPainter p(this);
    if (stretch_)
        p.drawImage(rect(), picture_);
    else
        p.drawImage(0, 0, picture_);
}

// --- Shape -----------------------------------------------------------------------

Shape::Shape(QWidget* parent) : QWidget(parent), ControlBase(this) {
    // Qt passes mouse events through to the widget beneath, so a shape never gets mouse events of
    // its own.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A width of zero is allowed; it draws no border.
void Shape::SetBorderWidth(int px) {
    if (px < 0) throw Error(ErrInvalidValue, "Invalid border width");
    borderWidth_ = px;
    update();
}
void Shape::SetBorderColor(std::uint32_t c) {
    borderColor_ = c;
    update();
}
void Shape::SetBorderStyle(int style) {
    borderStyle_ = style;
    update();
}
void Shape::SetBackStyle(int style) {
    backStyle_ = style;
    update();
}
void Shape::SetBackColor(std::uint32_t c) {
    backColor_ = c;
    update();
}

// The back is filled only for BackStyle 1, and no border is drawn for BorderStyle 0 or a width of
// zero.
void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backStyle_ == 1) p.fillRect(rect(), Colour(backColor_));
    if (borderStyle_ == 0 || borderWidth_ <= 0) return;
    // The border is four bands drawn inside the rectangle, each at most half the size rounded up:
    // a 5 by 3 shape with border width 4 gets bands 2 pixels wide.
    const int w = std::min({borderWidth_, (width() + 1) / 2, (height() + 1) / 2});
    const QColor c = Colour(borderColor_);
    p.fillRect(0, 0, width(), w, c);
    p.fillRect(0, height() - w, width(), w, c);
    p.fillRect(0, 0, w, height(), c);
    p.fillRect(width() - w, 0, w, height(), c);
}

// --- Line ------------------------------------------------------------------------

Line::Line(QWidget* parent) : QWidget(parent), ControlBase(this) {
    // A line never gets mouse events; they reach the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The end points are in the container's scale units and are placed in pixels at once.
void Line::SetPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::SetBorderWidth(int px) {
    // A line needs a pen at least one pixel wide.
    if (px < 1) throw Error(ErrInvalidValue, "Invalid border width");
    borderWidth_ = px;
    place();
}

void Line::SetBorderColor(std::uint32_t c) {
    borderColor_ = c;
    update();
}

// The widget is the box around both ends, padded by the border width so that the pen fits, with
// the ends stored relative to it: ends (10,20) and (40,5) with width 2 give the box from (8,3) to
// (43,23) and ends (2,17) and (32,2).
void Line::place() {
    const ScaleContainer* c = container();
    // Rounding half to even maps container units to whole pixels.
    const QPoint a(static_cast<int>(RoundHalfEven(c->ContainerToPixelX(x1_))),
                   static_cast<int>(RoundHalfEven(c->ContainerToPixelY(y1_))));
    const QPoint b(static_cast<int>(RoundHalfEven(c->ContainerToPixelX(x2_))),
                   static_cast<int>(RoundHalfEven(c->ContainerToPixelY(y2_))));
    const int pad = borderWidth_;
    const QRect box = QRect(a, b).normalized().adjusted(-pad, -pad, pad + 1, pad + 1);
    setGeometry(box);
    p1_ = a - box.topLeft();
    p2_ = b - box.topLeft();
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(Colour(borderColor_));
    pen.setWidth(borderWidth_);
    // Flat caps end the line exactly at its end points.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(p1_, p2_);
}

// --- HScrollBar ----------------------------------------------------------------------

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent), ControlBase(this) {
    // Without tracking, valueChanged (Change) comes only when a drag ends or on a click or key,
    // while sliderMoved (Scroll) comes during the drag; the range starts at 0 to 32767 with both
    // changes 1.
    RouteMouse(this, false);
    setTracking(false);
    setRange(0, 32767);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (Change) {
            auto handler = Change;
            handler();
        }
    });
    connect(this, &QScrollBar::sliderMoved, this, [this] {
        if (Scroll) {
            auto handler = Scroll;
            handler();
        }
    });
}

// Qt needs the minimum below the maximum, so Min 100 and Max 0 become the range 0 to 100 drawn
// inverted.
void HScrollBar::applyRange() {
    // A Min above Max reverses the bar.
    setInvertedAppearance(min_ > max_);
    setRange(std::min(min_, max_), std::max(min_, max_));
}

void HScrollBar::SetMin(int v) {
    min_ = v;
    applyRange();
}
void HScrollBar::SetMax(int v) {
    max_ = v;
    applyRange();
}

// During a drag the slider's position is returned; with tracking off, value() keeps the old value
// until release.
int HScrollBar::Value() const { return isSliderDown() ? sliderPosition() : value(); }

// The check uses the ordered range, so it holds also for a reversed bar; Qt signals valueChanged,
// and so Change, only when the value differs.
void HScrollBar::SetValue(int v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_))
        throw Error(ErrInvalidValue, "Scroll bar value out of range");
    setValue(v);
}

void HScrollBar::SetLargeChange(int v) {
    if (v < 1) throw Error(ErrInvalidValue, "Invalid large change");
    setPageStep(v);
}

// --- ListBox ---------------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : QListWidget(parent), ControlBase(this), TextStyle(this) {
    // Item views get their mouse events on the viewport, so both it and the widget are routed.
    RouteMouse(this, false);
    RouteMouse(viewport(), false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Click comes from any change of the current row, by the user or by the program, except while
    // a Quiet is held.
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (Click && !quiet_) {
            auto handler = Click;
            handler();
        }
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (DblClick) {
            auto handler = DblClick;
            handler();
        }
    });
}

// Quiet keeps Click silent while items move; an index below zero appends, one equal to the count
// inserts at the end, and a larger one throws.
void ListBox::AddItem(const QString& item, int index) {
    Quiet quiet(*this);
    if (index > count()) throw Error(ErrInvalidValue, "List index out of range");
    if (index < 0) {
        addItem(item);
    } else {
        insertItem(index, item);
    }
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) throw Error(ErrInvalidValue, "List index out of range");
    Quiet quiet(*this);
    // takeItem gives up the item, so it is deleted here.
    delete takeItem(index);
}

void ListBox::Clear() {
    Quiet quiet(*this);
    clear();
}

// An index out of range gives an empty string, so Text with no current row (-1) is empty.
QString ListBox::List(int index) const {
    if (index < 0 || index >= count()) return {};
    return item(index)->text();
}

void ListBox::SetList(int index, const QString& text) {
    // An index at or past the end appends one item at the end: with 3 items, SetList(7, "x") puts
    // "x" at index 3.
    if (index < 0) throw Error(ErrInvalidValue, "List index out of range");
    if (index >= count())
        addItem(text);
    else
        item(index)->setText(text);
}

// -1 clears the current row and the selection; a change of row raises Click.
void ListBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) throw Error(ErrInvalidValue, "List index out of range");
    setCurrentRow(index);
    if (index < 0) clearSelection();
}

QString ListBox::Text() const { return List(currentRow()); }

// Run after Qt's own handling of each mouse and key event, so that the one selected item is always
// the current row.
void ListBox::selectListIndex() {
    const int row = currentRow();
    if (row < 0) return;
    QListWidgetItem* current = item(row);
    if (current->isSelected() && selectedItems().size() == 1) return;
    // The same row again: no change of ListIndex, so no Click.
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    selectListIndex();
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    // Moves count only while a button is held, as in a drag over the list.
    if (event->buttons() != Qt::NoButton) selectListIndex();
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    selectListIndex();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    QListWidget::keyPressEvent(event);
    selectListIndex();
}

// --- FileListBox ----------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) {}

// A new path always refreshes; a new pattern refreshes only once a path is set.
void FileListBox::SetPath(const std::string& path) {
    path_ = path;
    Refresh();
}

void FileListBox::SetPattern(const std::string& pattern) {
    pattern_ = pattern;
    if (!path_.empty()) Refresh();
}

// The pattern is split at each ';' and each non-empty part is listed, "*.*" as "*"; the set sorts
// the names by byte order and keeps a name found by two parts once, so "*.txt;;*.txt" lists each
// file once. An empty pattern lists nothing, and an Error from any part empties the whole list.
void FileListBox::Refresh() {
    Quiet quiet(*this);
    Clear();
    std::set<std::string> names;
    std::string::size_type start = 0;
    while (start <= pattern_.size()) {
        auto end = pattern_.find(';', start);
        if (end == std::string::npos) end = pattern_.size();
        const std::string one = pattern_.substr(start, end - start);
        // A folder that is gone, no folder at all or one that may be entered
        // but not read lists nothing: the list shows what can be opened.
        if (!one.empty()) try {
                for (auto& name : ListFiles(path_, one == "*.*" ? "*" : one)) names.insert(name);
            } catch (const Error&) {
                names.clear();
                break;
            }
        start = end + 1;
    }
    for (const auto& name : names) addItem(QString::fromStdString(name));
}

// The selected file's name, or an empty string with none selected.
std::string FileListBox::FileName() const { return Text().toStdString(); }

// --- TextBox -------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QWidget(parent), ControlBase(this), TextStyle(this) {
    // White is stored before build, so the first StyleChanged gives the editor a white base.
    back_ = 0xFFFFFF;
    build();
}

TextBox::~TextBox() = default;

// After build exactly one of the two editors exists.
QWidget* TextBox::editor() const {
    if (line_) return line_;
    return plain_;
}

// Rebuilds the editor whenever MultiLine changes, carrying over last_ as the text; the old editor
// is deleted, and the new one gets the MaxLength filters, mouse routing, the saved border,
// alignment and scroll bar settings, and the font and colours.
void TextBox::build() {
    const QString text = last_;
    delete line_;
    delete plain_;
    line_ = nullptr;
    plain_ = nullptr;
    if (multiLine_) {
        plain_ = new QPlainTextEdit(this);
        plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        plain_->setVerticalScrollBarPolicy(scrollBars_ & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain_->setFrameShape(borderStyle_ ? QFrame::StyledPanel : QFrame::NoFrame);
        plain_->installEventFilter(this);
        plain_->viewport()->installEventFilter(this);
        RouteMouse(plain_->viewport(), false);
        connect(plain_, &QPlainTextEdit::textChanged, this, &TextBox::onEdited);
    } else {
        line_ = new QLineEdit(this);
        line_->setFrame(borderStyle_ != 0);
        line_->setAlignment(HorizontalAlignment(alignment_) | Qt::AlignVCenter);
        line_->installEventFilter(this);
        RouteMouse(line_, false);
        connect(line_, &QLineEdit::textChanged, this, &TextBox::onEdited);
    }
    editor()->setGeometry(rect());
    editor()->show();
    // settingText_ makes onEdited record the carried text without a Change.
    settingText_ = true;
    if (line_)
        line_->setText(text);
    else
        plain_->setPlainText(text);
    settingText_ = false;
    StyleChanged();
}

QString TextBox::editorText() const { return line_ ? line_->text() : plain_->toPlainText(); }

// In multi-line mode each LF goes back to CR LF: the editor's "a\nb" is returned as "a\r\nb", four
// characters.
QString TextBox::Text() const {
    QString t = editorText();
    if (multiLine_) t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// Unchanged text returns before the editor is touched, so it raises no Change; a set text is
// exempt from MaxLength, and the flag is restored, not cleared, so that a set made from inside
// another keeps it.
void TextBox::SetText(const QString& text) {
    QString t = text;
    if (multiLine_) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    if (t == editorText()) return;
    const bool wasSetByProgram = setByProgram_;
    setByProgram_ = true;
    if (line_)
        line_->setText(t);
    else
        plain_->setPlainText(t);
    setByProgram_ = wasSetByProgram;
    if (plain_) plain_->moveCursor(QTextCursor::Start);
}

// Counts each LF twice in multi-line mode, as the program sees it as CR LF: "ab\nc" is 5.
int TextBox::storedLength(const QString& editorText) const {
    return static_cast<int>(editorText.size() + (multiLine_ ? editorText.count(QLatin1Char('\n')) : 0));
}

// With last_ "abcd", the edit "abXYZcd" and MaxLength 5 in one line: the kept prefix is 2, the
// kept suffix 2, "XYZ" was inserted, room is 5 - 4 = 1, so the text becomes "abXcd" with the
// cursor at 3.
QString TextBox::withinLimit(const QString& now) {
    // What the edit put in lies between what it kept of the old text at the
    // start and at the end; only that part is cut, so an edit in the middle
    // of the text never loses its end.
    const qsizetype shorter = std::min(now.size(), last_.size());
    qsizetype prefix = 0;
    while (prefix < shorter && now[prefix] == last_[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && now[now.size() - 1 - suffix] == last_[last_.size() - 1 - suffix]) ++suffix;
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix);
    int room = maxLength_ - storedLength(now.left(prefix) + now.right(suffix));
    qsizetype take = 0;
    while (take < inserted.size()) {
        // A surrogate pair goes in whole or not at all.
        const qsizetype units = inserted[take].isHighSurrogate() && take + 1 < inserted.size() ? 2 : 1;
        // In multi-line mode an LF costs 2, as the program stores it as CR LF.
        const int cost = multiLine_ && inserted[take] == QLatin1Char('\n') ? 2 : static_cast<int>(units);
        if (cost > room) break;
        room -= cost;
        take += units;
    }
    const QString limited = now.left(prefix) + inserted.left(take) + now.right(suffix);
    // settingText_ makes the textChanged from this set only record the limited text.
    settingText_ = true;
    if (line_) {
        line_->setText(limited);
        line_->setCursorPosition(static_cast<int>(prefix + take));
    } else {
        plain_->setPlainText(limited);
        QTextCursor c = plain_->textCursor();
        c.setPosition(static_cast<int>(prefix + take));
        plain_->setTextCursor(c);
    }
    settingText_ = false;
    return limited;
}

void TextBox::onEdited() {
    QString now = editorText();
    // The same text, or text set while settingText_ is on, is only recorded.
    if (now == last_ || settingText_) {
        last_ = now;
        return;
    }
    // Whatever brought the text (typing, a paste by key or menu, a drop), it
    // stays within the limit as the program will store it.
    if (!setByProgram_ && maxLength_ > 0 && storedLength(now) > maxLength_ && storedLength(now) > storedLength(last_)) {
        now = withinLimit(now);
        if (now == last_) return;
    }
    last_ = now;
    if (Change) {
        auto handler = Change;
        handler();
    }
}

void TextBox::SetMultiLine(bool on) {
    if (on == multiLine_) return;
    multiLine_ = on;
    build();
}

// Zero means no limit: room then returns 1 << 30 and onEdited skips the cut.
void TextBox::SetMaxLength(int n) {
    if (n < 0) throw Error(ErrInvalidValue, "Invalid maximum length");
    maxLength_ = n;
}

int TextBox::SelStart() const {
    if (line_) return line_->cursorPosition();
    // Count CR LF as two characters, as the program sees the text.
    const QTextCursor c = plain_->textCursor();
    const QString before = plain_->toPlainText().left(c.position());
    return static_cast<int>(before.size() + before.count(QLatin1Char('\n')));
}

// Walks the text counting each LF as two until pos is reached: in "a\nb" a pos of 2 lands after
// the line break, as does 3; a pos past the end puts the cursor at the end, and a line edit clamps
// pos to its length.
void TextBox::SetSelStart(int pos) {
    if (pos < 0) throw Error(ErrInvalidValue, "Invalid selection start");
    if (line_) {
        line_->setCursorPosition(std::min<int>(pos, static_cast<int>(line_->text().size())));
        return;
    }
    const QString text = plain_->toPlainText();
    int at = 0, seen = 0;
    while (at < text.size() && seen < pos) {
        seen += text[at] == QLatin1Char('\n') ? 2 : 1;
        ++at;
    }
    QTextCursor c = plain_->textCursor();
    c.setPosition(at);
    plain_->setTextCursor(c);
}

void TextBox::SetAlignment(int alignment) {
    CheckAlignment(alignment);
    alignment_ = alignment;
    // Only a line edit is aligned; the value is kept and applied when build makes one.
    if (line_) line_->setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TextBox::SetBorderStyle(int style) {
    borderStyle_ = style;
    if (line_) line_->setFrame(style != 0);
    // Any nonzero style draws a frame.
    if (plain_) plain_->setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextBox::SetScrollBars(int bars) {
    scrollBars_ = bars;
    // Bit 2 turns on the vertical bar; lines wrap at the widget's width, so there is never a
    // horizontal one.
    if (plain_) plain_->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (editor()) editor()->setGeometry(rect());
}

// The editor holds its own font and palette, so TextStyle's changes are copied onto it; no editor
// exists until build makes one.
void TextBox::StyleChanged() {
    if (!editor()) return;
    editor()->setFont(font());
    QPalette pal = editor()->palette();
    pal.setColor(QPalette::Text, QColor::fromRgb(ToQRgb(fore_)));
    pal.setColor(QPalette::Base, QColor::fromRgb(ToQRgb(back_)));
    editor()->setPalette(pal);
}

// How many characters still fit, with the selection counted as replaced: MaxLength 10, length 8
// and 3 selected give 5. In multi-line mode the text is counted as Text(), and each line break in
// the selection, given as a paragraph separator, counts twice.
int TextBox::room() const {
    if (maxLength_ <= 0) return 1 << 30;
    int length = 0, selected = 0;
    if (line_) {
        length = static_cast<int>(line_->text().size());
        selected = static_cast<int>(line_->selectedText().size());
    } else {
        length = static_cast<int>(Text().size());
        QString sel = plain_->textCursor().selectedText();
        selected = static_cast<int>(sel.size() + sel.count(QChar::ParagraphSeparator));
    }
    return std::max(0, maxLength_ - (length - selected));
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
    // Only with a limit, and only for events on the editors themselves.
    if (maxLength_ > 0 && (watched == line_ || watched == plain_)) {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // A paste key is replaced by inserting the clipboard text cut to the room left; in one
            // line CRs are dropped and LFs become spaces. Returning true keeps the editor from
            // pasting again.
            if (ke->matches(QKeySequence::Paste)) {
                QString clip = QApplication::clipboard()->text();
                if (line_) clip.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
                clip = clip.left(room());
                if (line_)
                    line_->insert(clip);
                else
                    plain_->insertPlainText(clip);
                return true;
            }
            const QString typed = ke->text();
            const bool newline = plain_ && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter);
            const bool printable = !typed.isEmpty() && typed[0].isPrint();
            const int needed = newline ? 2 : static_cast<int>(typed.size());
            // Printable text, or Enter in multi-line mode at a cost of 2, is refused when it needs
            // more than the room left; other keys pass.
            if ((printable || newline) && needed > room()) return true;
        }
        // Input method text is blocked only when no room is left.
        if (event->type() == QEvent::InputMethod) return room() <= 0;
    }
    return QWidget::eventFilter(watched, event);
}

// --- CommandButton -------------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent), ControlBase(this), TextStyle(this) {
    RouteMouse(this, false);
    // Tab focus only, so a mouse click does not move the focus to the button.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click) {
            auto handler = Click;
            handler();
        }
    });
}

void CommandButton::SetCaption(const QString& caption) {
    caption_ = caption;
    // The caption is kept as given and shown with its ampersands literal.
    setText(LiteralMnemonicText(caption));
}

// --- OptionButton --------------------------------------------------------------------

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent), ControlBase(this), TextStyle(this) {
    RouteMouse(this, false);
    // toggled comes for both the button turned on and the one turned off; only the one turned on
    // raises Click, also when the program checks it.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && Click) {
            auto handler = Click;
            handler();
        }
    });
}

void OptionButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setText(LiteralMnemonicText(caption));
}

void OptionButton::SetValue(bool on) { setChecked(on); }

// --- CheckBox -------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), ControlBase(this), TextStyle(this) {
    RouteMouse(this, false);
    // Clicks cycle only between unchecked and checked; the program can still set 2 (grey).
    setTristate(false);
    // Every change of state raises Click, also one made by SetValue.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (Click) {
            auto handler = Click;
            handler();
        }
    });
}

void CheckBox::SetCaption(const QString& caption) {
    caption_ = caption;
    setText(LiteralMnemonicText(caption));
}

int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// 0 unchecked, 1 checked, 2 grey; any other value throws.
void CheckBox::SetValue(int value) {
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: throw Error(ErrInvalidValue, "Invalid check box value");
    }
}

}  // namespace platform
