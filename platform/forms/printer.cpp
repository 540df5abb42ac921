/*
 * Wraps one high-resolution QPrinter behind a process-wide Printer. Page sizes and the default
 * scale are reported in twips (points times 20), and a user scale maps onto the device pixels of
 * the page's printable rectangle. A document starts at the first PaintPicture, which opens a
 * painter; NewPage counts pages, and EndDoc closes the painter, reports failure and resets the
 * scale. Orientation and document name may change only between documents. ShowPrinterDialog
 * configures the shared printer, either through an installed handler or through the print dialog.
 */
#include "platform/forms/printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

#include "platform/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/toolkit.h"

namespace platform {

namespace {

constexpr double kTwipsPerPoint = 20.0;

PrinterDialogHandler& dialogHandler() {
    static PrinterDialogHandler handler;
    return handler;
}

}  // namespace

Printer::Printer() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Printer::~Printer() {
    // An unfinished document is abandoned rather than half printed.
    if (painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
    }
}

// Full paper width, margins included; for example, a 612-point page gives 12240 twips.
int Printer::Width() const {
    return static_cast<int>(std::lround(printer_->pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint));
}

int Printer::Height() const {
    return static_cast<int>(
        std::lround(printer_->pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint));
}

int Printer::Orientation() const {
    // Returns 1 for portrait and 2 for landscape, the same values SetOrientation accepts.
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Printer::SetOrientation(int orientation) {
    if (orientation != 1 && orientation != 2) throw Error(ErrInvalidValue, "Invalid orientation");
    if (painter_ && painter_->isActive()) throw Error(ErrPrinter, "The orientation cannot change inside a document");
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Printer::SetDocName(const QString& name) {
    if (painter_ && painter_->isActive()) throw Error(ErrPrinter, "The document's name cannot change inside it");
    printer_->setDocName(name);
}

QString Printer::DocName() const { return printer_->docName(); }

// The default extent is the printable paint rect, not the full paper, so default units leave out
// the margins.
double Printer::ScaleWidth() const {
    if (userScale_) return scaleWidth_;
    return printer_->pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double Printer::ScaleHeight() const {
    if (userScale_) return scaleHeight_;
    return printer_->pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

void Printer::SetScaleLeft(double v) {
    // Switching to the user scale first freezes the current default extent, so moving the origin
    // keeps the units the same size.
    if (!userScale_) {
        scaleWidth_ = ScaleWidth();
        scaleHeight_ = ScaleHeight();
        userScale_ = true;
    }
    scaleLeft_ = v;
}

void Printer::SetScaleTop(double v) {
    if (!userScale_) {
        scaleWidth_ = ScaleWidth();
        scaleHeight_ = ScaleHeight();
        userScale_ = true;
    }
    scaleTop_ = v;
}

void Printer::SetScaleWidth(double v) {
    if (v == 0 || !std::isfinite(v)) throw Error(ErrInvalidValue, "Invalid scale width");
    // Only the other axis needs freezing, because this one is set just below.
    if (!userScale_) scaleHeight_ = ScaleHeight();
    userScale_ = true;
    scaleWidth_ = v;
}

void Printer::SetScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) throw Error(ErrInvalidValue, "Invalid scale height");
    if (!userScale_) scaleWidth_ = ScaleWidth();
    userScale_ = true;
    scaleHeight_ = v;
}

void Printer::Scale() {
    userScale_ = false;
    scaleLeft_ = 0;
    scaleTop_ = 0;
}

// Maps scale units across the printable rect; for example, ScaleWidth 1000 over a 4800-pixel page
// puts x = 250 (left 0) at pixel 1200.
double Printer::deviceX(double x) const {
    const double w = printer_->pageRect(QPrinter::DevicePixel).width();
    return (x - scaleLeft_) * w / ScaleWidth();
}

double Printer::deviceY(double y) const {
    const double h = printer_->pageRect(QPrinter::DevicePixel).height();
    return (y - scaleTop_) * h / ScaleHeight();
}

void Printer::begin() {
    // Repeated calls inside a document do nothing, so every drawing call can open the document
    // this way.
    if (painter_ && painter_->isActive()) return;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        throw Error(ErrPrinter, "The printer cannot start the document");
    }
    // A PDF would otherwise keep a painted picture as JPEG: the page must be
    // what the window showed, pixel for pixel.
    painter_->setRenderHint(QPainter::LosslessImageRendering);
    // An open painter already has its first page, so the count starts at one.
    pages_ = 1;
}

void Printer::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
    if (picture.isNull()) return;
    begin();
    const double x1 = deviceX(x), y1 = deviceY(y);
    const double x2 = deviceX(x + w), y2 = deviceY(y + h);
    QImage img = picture;
    // A negative width or height flips the image, so the destination rect can always be drawn with
    // a positive size.
    if (x2 < x1 || y2 < y1) img = img.mirrored(x2 < x1, y2 < y1);
    const QRectF dest(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
    painter_->drawImage(dest, img);
}

void Printer::PaintPictureFullPage(const QImage& picture) {
    PaintPicture(picture, ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight());
}

void Printer::NewPage() {
    // Outside a document there is no page to end, so nothing happens.
    if (!painter_ || !painter_->isActive()) return;
    if (!printer_->newPage()) throw Error(ErrPrinter, "The printer cannot start a new page");
    ++pages_;
}

void Printer::EndDoc() {
    // The scale is reset even when no document is open.
    Scale();
    if (!painter_ || !painter_->isActive()) return;
    const bool ok = painter_->end();
    painter_.reset();
    pages_ = 0;
    if (!ok || printer_->printerState() == QPrinter::Error)
        throw Error(ErrPrinter, "The printer could not finish the document");
}

Printer& ThePrinter() {
    static Printer printer;
    return printer;
}

void SetPrinterDialogHandler(PrinterDialogHandler handler) { dialogHandler() = std::move(handler); }

void ShowPrinterDialog() {
    QPrinter& printer = ThePrinter().qprinter();
    bool ok;
    // An installed handler replaces the dialog entirely; a false result counts as cancelling, just
    // like rejecting the dialog.
    if (dialogHandler()) {
        ok = dialogHandler()(printer);
    } else {
        QPrintDialog dialog(&printer);
        PrepareModalDialog(&dialog);
        const YieldScope yielding;
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!ok) throw Error(ErrCancelled, "Printing cancelled");
}

}  // namespace platform
