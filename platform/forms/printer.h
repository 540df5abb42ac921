#pragma once
// The printer as the program uses it: a page is a picture painted stretched
// over the printable area, and a document ends with EndDoc. Positions on the
// printer are in its scale: twips of the printable area from its top-left
// corner, or a user scale set by the caller.
//
// The printer dialog sits behind a handler so that tests can answer it; the
// program uses Qt's print dialog. A cancelled dialog is error 32755.
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace platform {

// The classic "Printer error" number, for failures of the print system.
constexpr int ErrPrinter = 482;

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    QPrinter& qprinter() { return *printer_; }

    // Paper size in twips (the orientation applied).
    int Width() const;
    int Height() const;
    // 1 portrait, 2 landscape; anything else is 380. Only between documents.
    int Orientation() const;
    void SetOrientation(int orientation);

    // Scale of the printable area: twips from its top-left corner until the
    // caller sets a user scale (a zero width or height is 380).
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // Back to twips of the printable area.
    void Scale();

    // The name the print system shows for the next document (a queue's job
    // title, a PDF's title). Only between documents.
    void SetDocName(const QString& name);
    QString DocName() const;

    // Kept for the callers that set them; nothing prints text directly.
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& name) { fontName_ = name; }
    double FontSize() const { return fontSize_; }
    void SetFontSize(double points) { fontSize_ = points; }

    // Paints the picture stretched over (x, y, w, h) in printer scale units;
    // the first drawing starts the document. Throws ErrPrinter when the
    // print system cannot start it.
    void PaintPicture(const QImage& picture, double x, double y, double w, double h);
    // The picture over the whole printable area.
    void PaintPictureFullPage(const QImage& picture);
    // Ends the page and starts a new one (nothing before the first drawing).
    void NewPage();
    // Ends the document and hands it to the print system; nothing when
    // nothing was drawn. The scale goes back to twips.
    void EndDoc();
    // Pages of the document being built (0 before the first drawing).
    int Page() const { return pages_; }

private:
    void begin();
    double deviceX(double x) const;
    double deviceY(double y) const;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    QString fontName_;
    double fontSize_ = 0;
};

// The program's printer.
Printer& ThePrinter();

// Answers the printer dialog: true to print (it may change the printer's
// settings), false to cancel.
using PrinterDialogHandler = std::function<bool(QPrinter&)>;
// Installs the handler; an empty one restores Qt's print dialog.
void SetPrinterDialogHandler(PrinterDialogHandler handler);
// Shows the printer dialog for ThePrinter(); throws Error(ErrCancelled)
// when it is cancelled.
void ShowPrinterDialog();

}  // namespace platform
