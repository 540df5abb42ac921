#pragma once
// The help viewer: shows a local HTML help page, optionally at an anchor
// ("...\SessionRef\index.htm#bands"). It follows links only to local pages
// inside its help folder, loads no remote resources and runs no scripts
// (the text browser has no script engine). A missing page shows a notice.
// A page's pictures together take at most kPictureBudgetBytes, decoded and
// as the bytes the page keeps of them: a picture beyond it shows as a blank
// dot, as one that cannot be read or decoded does.
#include <QTextBrowser>

#include <string>

#include "platform/forms/control.h"

namespace platform {

class HelpViewer : public QTextBrowser, public ControlBase {
    Q_OBJECT
public:
    // Far above the help's own pictures, and far below what a folder of
    // large ones would otherwise take.
    static constexpr qint64 kPictureBudgetBytes = qint64{64} << 20;

    explicit HelpViewer(QWidget* parent);

    // The folder whose pages may be shown; the program folder by default.
    void SetHelpRoot(const std::string& folder);
    const std::string& HelpRoot() const { return root_; }

    // Shows the page, "\" or "/" separated, with an optional "#anchor".
    // Returns false (and shows a notice) when the page is missing or lies
    // outside the help folder.
    bool Navigate(const std::string& location);
    // The local file shown, "" while a notice is shown.
    std::string CurrentPage() const { return page_; }
    std::string CurrentAnchor() const { return anchor_; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);
    bool allowed(const QString& file) const;
    bool showPage(const QString& file, const QString& anchor);
    void showNotice(const QString& location);
    QVariant picture(const QByteArray& bytes);

    qint64 picturesBytes_ = 0;  // charged to the page shown

    std::string root_;
    std::string page_;
    std::string anchor_;
};

}  // namespace platform
