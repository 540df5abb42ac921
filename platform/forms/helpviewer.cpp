#include "platform/forms/helpviewer.h"

#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/paths.h"

#include <cstdint>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace platform {

namespace {
// Far beyond any page or picture of the help: a file past it is shown as
// missing rather than read whole.
constexpr std::size_t kMaxHelpFileBytes = std::size_t{16} << 20;

bool IsHtml(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

// What stands in for a picture the page does not get.
QImage BlankPicture() {
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// A decoded picture's size: four bytes a pixel, as the screen holds it.
qint64 DecodedBytes(QSize size) { return qint64{size.width()} * size.height() * 4; }
}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QTextBrowser(parent), ControlBase(this) {
    RouteMouse(viewport(), false);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::follow);
}

void HelpViewer::SetHelpRoot(const std::string& folder) { root_ = folder; }

bool HelpViewer::allowed(const QString& file) const {
    const std::string rootFolder = root_.empty() ? ProgramFolder() : root_;
    const QString root = QFileInfo(QString::fromStdString(NativePath(rootFolder))).canonicalFilePath();
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty()) return false;
    const QFileInfo info(canonical);
    return canonical.startsWith(root + QLatin1Char('/')) && info.isFile() &&
           static_cast<std::uint64_t>(info.size()) <= kMaxHelpFileBytes && IsHtml(canonical);
}

bool HelpViewer::Navigate(const std::string& location) {
    const QString loc = QString::fromStdString(NativePath(location));
    const auto hash = loc.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? loc : loc.left(hash);
    const QString anchor = hash < 0 ? QString() : loc.mid(hash + 1);
    if (!allowed(file)) {
        showNotice(loc);
        return false;
    }
    return showPage(QFileInfo(file).absoluteFilePath(), anchor);
}

bool HelpViewer::showPage(const QString& file, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath());
    if (!anchor.isEmpty()) url.setFragment(anchor);
    page_ = QFileInfo(file).canonicalFilePath().toStdString();
    anchor_ = anchor.toStdString();
    setSource(url, QTextDocument::HtmlResource);
    if (!anchor.isEmpty()) scrollToAnchor(anchor);
    return true;
}

void HelpViewer::showNotice(const QString& location) {
    picturesBytes_ = 0;
    page_.clear();
    anchor_.clear();
    clear();
    setPlainText(QStringLiteral("The help page cannot be shown:\n") + location);
}

void HelpViewer::follow(const QUrl& link) {
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        anchor_ = link.fragment().toStdString();
        scrollToAnchor(link.fragment());
        return;
    }
    // Only links to local pages are followed; web links are ignored.
    const QUrl resolved = source().resolved(link);
    if (!resolved.isLocalFile()) return;
    const QString file = resolved.toLocalFile();
    if (!allowed(file)) return;
    showPage(file, resolved.fragment());
}

QVariant HelpViewer::loadResource(int type, const QUrl& name) {
    // A page is read before its pictures: they count afresh from it.
    if (type == QTextDocument::HtmlResource) picturesBytes_ = 0;
    const QUrl resolved = source().isValid() ? source().resolved(name) : name;
    if (resolved.isLocalFile()) {
        const QString file = resolved.toLocalFile();
        const std::string rootFolder = root_.empty() ? ProgramFolder() : root_;
        const QString root = QFileInfo(QString::fromStdString(NativePath(rootFolder))).canonicalFilePath();
        const QString canonical = QFileInfo(file).canonicalFilePath();
        // Read as the program reads any file: a pipe or device among the
        // pictures would hold the window for ever, a huge file fill the
        // memory.
        if (!root.isEmpty() && !canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/'))) try {
                const std::string bytes = ReadBoundedFile(canonical.toStdString(), kMaxHelpFileBytes);
                QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
                return type == QTextDocument::ImageResource ? picture(data) : QVariant(data);
            } catch (const Error&) {
            }
    }
    if (type != QTextDocument::ImageResource) return {};
    // A picture given no data is opened by the text document itself, as a
    // plain file wherever it is: a blank dot stands in its place instead.
    return BlankPicture();
}

QVariant HelpViewer::picture(const QByteArray& bytes) {
    // The size from the picture's header, before anything is decoded; a
    // format without one is decoded to learn it. Bytes handed on stay with
    // the page beside their picture, and for good when they turn out not to
    // decode after all: they are charged too.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    QVariant shown = bytes;
    qint64 cost = DecodedBytes(size) + bytes.size();
    if (!size.isValid()) {
        // What does not decode here would not decode in the document either,
        // which would keep its bytes: the blank dot takes its place at once.
        const QImage image = reader.read();
        if (image.isNull()) return BlankPicture();
        cost = DecodedBytes(image.size());
        shown = image;
    }
    if (cost > kPictureBudgetBytes - picturesBytes_) return BlankPicture();
    picturesBytes_ += cost;
    return shown;
}

}  // namespace platform
