/*
 * Tests the printer by having its dialog handler send output to a PDF file in a temporary folder,
 * then checking page counts, image fidelity, cancel, empty documents, orientation and write
 * errors. The fixture's handler counts dialogs and returns answer_, so a test sets answer_ or
 * path_ before ShowPrinterDialog. ThePrinter() is one shared object across tests, and output is
 * read back from path_ only after EndDoc.
 */
#include "platform/forms/printer.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "fixtures/pdf_images.h"
#include "fixtures/recording_maker.h"
#include "platform/errors.h"

using namespace platform;

namespace {

// Counts page objects by matching "/Type /Page" not followed by "s", so the "/Type /Pages" tree
// node is left out. Latin-1 maps each byte to one character, so binary streams don't break the
// scan.
int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int n = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// A white 80×113 image, close to a portrait page's proportions, with a red 60×20 block that makes
// a blank or misplaced page show.
QImage pageImage() {
    QImage img(80, 113, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 70; ++x) img.setPixel(x, y, qRgb(200, 30, 30));
    return img;
}

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = QString::fromStdString(fixtures::TempDir()) + QStringLiteral("/page.pdf");
        // Stands in for the user's dialog: it aims the printer at path_ as a PDF and returns
        // answer_, where false means the dialog was cancelled.
        SetPrinterDialogHandler([this](QPrinter& p) {
            ++dialogs_;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path_);
            return answer_;
        });
    }
    // Clears the handler so no later test calls back into this destroyed fixture.
    void TearDown() override { SetPrinterDialogHandler({}); }
    QByteArray output() const {
        QFile f(path_);
        // A missing file gives an empty array, which the tests read as nothing printed.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    QString path_;
    bool answer_ = true;
    int dialogs_ = 0;
};

}  // namespace

TEST_F(PrinterTest, PrintedPagesLandInAPdf) {
    ShowPrinterDialog();
    EXPECT_EQ(dialogs_, 1);
    Printer& pr = ThePrinter();
    ASSERT_GT(pr.Width(), 0);
    ASSERT_GT(pr.Height(), pr.Width());  // portrait by default
    EXPECT_LE(pr.ScaleWidth(), pr.Width());
    EXPECT_EQ(pr.Page(), 0);
    pr.NewPage();  // nothing to end yet
    pr.PaintPictureFullPage(pageImage());
    // The first paint opens page 1; the NewPage before it added none.
    EXPECT_EQ(pr.Page(), 1);
    pr.NewPage();
    // The report pages' way: a user scale 1.1 times the page, painted over it.
    pr.SetScaleWidth(1.1 * 11906);
    pr.SetScaleHeight(1.1 * 16838);
    pr.SetScaleLeft(0);
    pr.SetScaleTop(0);
    pr.PaintPicture(pageImage(), 0, 0, pr.ScaleWidth(), pr.ScaleHeight());
    EXPECT_EQ(pr.Page(), 2);
    pr.EndDoc();
    EXPECT_EQ(pr.Page(), 0);
    EXPECT_NE(pr.ScaleWidth(), 1.1 * 11906);  // back to twips after the document

    const QByteArray pdf = output();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Two pages: the second NewPage ended page 1, and EndDoc ended page 2.
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST_F(PrinterTest, APrintedPictureIsStoredLosslessly) {
    // Sharp edges and single-pixel detail that JPEG would smear.
    QImage picture = pageImage();
    for (int x = 0; x < picture.width(); x += 2) picture.setPixel(x, 50, qRgb(0, 0, 255));
    picture.setPixel(40, 90, qRgb(0, 255, 0));
    ShowPrinterDialog();
    ThePrinter().PaintPictureFullPage(picture);
    ThePrinter().EndDoc();
    const std::vector<QImage> images = fixtures::ExtractPdfImages(path_);
    // Exactly one embedded image, compared pixel by pixel; an empty string means no pixel differs.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(fixtures::FirstPixelDifference(images[0], picture), QString());
}

TEST_F(PrinterTest, CancelRaises32755AndPrintsNothing) {
    // The handler refuses, so ShowPrinterDialog must throw ErrCancelled and leave no file.
    answer_ = false;
    try {
        ShowPrinterDialog();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrCancelled);
    }
    EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(PrinterTest, EndDocWithoutDrawingWritesNothing) {
    ShowPrinterDialog();
    ThePrinter().EndDoc();
    EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(PrinterTest, LandscapeSwapsThePageAndBadValuesAreRefused) {
    Printer& pr = ThePrinter();
    const int w = pr.Width(), h = pr.Height();
    // Orientation 2 swaps width and height; only 1 and 2 are accepted.
    pr.SetOrientation(2);
    EXPECT_EQ(pr.Orientation(), 2);
    EXPECT_EQ(pr.Width(), h);
    EXPECT_EQ(pr.Height(), w);
    pr.SetOrientation(1);
    EXPECT_THROW(pr.SetOrientation(3), Error);
    EXPECT_THROW(pr.SetScaleWidth(0), Error);
}

TEST_F(PrinterTest, AnUnwritableTargetIsAPrinterError) {
    // The dialog still succeeds here; the error must come from painting or ending the document.
    path_ = QStringLiteral("/nonexistent-folder/x/page.pdf");
    ShowPrinterDialog();
    try {
        ThePrinter().PaintPictureFullPage(pageImage());
        ThePrinter().EndDoc();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrPrinter);
    }
    // Called again after the error; it must not throw, or the test fails.
    ThePrinter().EndDoc();
}
