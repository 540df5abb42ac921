#pragma once
// The help viewer: shows a local HTML help page, optionally at an anchor
// ("...\SessionRef\index.htm#bands"). It follows links only to local pages
// inside its help folder, loads no remote resources and runs no scripts
// (the text browser has no script engine). A missing page shows a notice.
#include <QTextBrowser>

#include <string>

#include "platform/forms/control.h"

namespace platform {

class HelpViewer : public QTextBrowser, public ControlBase {
    Q_OBJECT
public:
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

    std::string root_;
    std::string page_;
    std::string anchor_;
};

}  // namespace platform
