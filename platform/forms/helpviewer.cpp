#include "platform/forms/helpviewer.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
bool IsHtml(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}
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
    return canonical.startsWith(root + QLatin1Char('/')) && QFileInfo(canonical).isFile() && IsHtml(canonical);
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
    const QUrl resolved = source().isValid() ? source().resolved(name) : name;
    if (!resolved.isLocalFile()) return {};
    const QString file = resolved.toLocalFile();
    const std::string rootFolder = root_.empty() ? ProgramFolder() : root_;
    const QString root = QFileInfo(QString::fromStdString(NativePath(rootFolder))).canonicalFilePath();
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/'))) return {};
    return QTextBrowser::loadResource(type, QUrl::fromLocalFile(canonical));
}

}  // namespace platform
