/*
 * Turns the classic common-dialog properties into a request, runs it through one replaceable
 * provider and writes the answer back. ParseDialogFilter splits the filter string into entries,
 * which QtNameFilterOf and DefaultSuffixOf then shape for Qt's dialog and for save suffixes. The
 * provider lives in a function-local static and is created lazily as the Qt dialog when none is
 * installed. CommonDialog::show raises ErrCancelled when the provider answers nothing or an empty
 * path.
 */
#include "platform/forms/dialogs.h"

#include "platform/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/toolkit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// Empty parts are kept: "a||b" gives "a", "", "b", and "" gives one empty part.
// ParseDialogFilter's even-count check depends on this.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Only spaces are trimmed; an all-space string gives "".
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

class QtFileDialogs : public FileDialogProvider {
public:
    std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) override {
        QFileDialog dialog(nullptr, QString::fromStdString(request.title));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The save dialog asks before replacing a file (Qt's default).
        QStringList filters;
        for (const auto& f : request.filters) filters << QtNameFilterOf(f);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        // An index outside 1..filters is treated as 1, so FilterIndex 5 with two filters selects
        // the first.
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        if (!filters.isEmpty()) dialog.selectNameFilter(filters[index - 1]);
        // DefaultExt wins over the filter's own suffix; an index outside the filters gives an
        // empty suffix, and Qt then appends none.
        auto suffixFor = [&](int i) {
            if (!request.defaultExt.empty()) return QString::fromStdString(request.defaultExt);
            if (i < 1 || i > static_cast<int>(request.filters.size())) return QString();
            return QString::fromStdString(DefaultSuffixOf(request.filters[static_cast<std::size_t>(i - 1)]));
        };
        dialog.setDefaultSuffix(suffixFor(index));
        // Keeps the default suffix in step with the filter the user picks; a filter text not in
        // the list gives indexOf -1, so i is 0 and the suffix is empty unless DefaultExt is set.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& f) {
            dialog.setDefaultSuffix(suffixFor(static_cast<int>(filters.indexOf(f)) + 1));
        });
        if (!request.initDir.empty()) dialog.setDirectory(QString::fromStdString(request.initDir));
        if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
        PrepareModalDialog(&dialog);
        const YieldScope yielding;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        FileDialogAnswer answer;
        answer.path = dialog.selectedFiles().front().toStdString();
        // A selected filter not found in the list, or no filters at all, reports index 1.
        answer.filterIndex = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
        return answer;
    }
};

std::shared_ptr<FileDialogProvider>& Provider() {
    static std::shared_ptr<FileDialogProvider> provider;
    return provider;
}

}  // namespace

QString QtNameFilterOf(const FilterEntry& entry) {
    QStringList patterns;
    for (const auto& p : entry.patterns) patterns << QString::fromStdString(p);
    // Descriptions usually show their patterns already ("Cortaviq demo
    // (*.zrd)"); Qt reads the patterns from the last parentheses, so those are
    // replaced by the entry's own list instead of a second one being added.
    QString description = QString::fromStdString(entry.description).trimmed();
    // Example: "Demo (*.zrd)" with patterns {"*.zrd"} drops the parentheses and yields "Demo
    // (*.zrd)"; "Demo (all)" does not match and yields "Demo (all) (*.zrd)". Sorting makes the
    // pattern order irrelevant.
    if (description.endsWith(QLatin1Char(')'))) {
        const auto open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0) {
            // Takes the text between the last '(' and the final ')'.
            QStringList shown = description.mid(open + 1, description.size() - open - 2)
                                    .split(QRegularExpression(QStringLiteral("[;, ]+")), Qt::SkipEmptyParts);
            QStringList own = patterns;
            shown.sort();
            own.sort();
            if (shown == own) description = description.left(open).trimmed();
        }
    }
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::vector<FilterEntry> ParseDialogFilter(const std::string& filter) {
    std::vector<FilterEntry> entries;
    if (filter.empty()) return entries;
    const auto parts = Split(filter, '|');
    // For example "Text|*.txt|Extra" has three parts and throws.
    if (parts.size() % 2 != 0) throw Error(ErrInvalidValue, "Dialog filter needs description|pattern pairs");
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FilterEntry entry;
        entry.description = parts[i];
        for (const auto& p : Split(parts[i + 1], ';'))
            if (!Trim(p).empty()) entry.patterns.push_back(Trim(p));
        if (entry.patterns.empty()) throw Error(ErrInvalidValue, "Dialog filter entry without a pattern");
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string DefaultSuffixOf(const FilterEntry& entry) {
    if (entry.patterns.empty()) return {};
    const std::string& p = entry.patterns.front();
    // Needs "*." and at least one more character; "*.*" leaves "*" and "*.tar.gz" leaves "tar.gz",
    // and both are rejected below.
    if (p.size() < 3 || p.compare(0, 2, "*.") != 0) return {};
    const std::string ext = p.substr(2);
    if (ext.find_first_of("*?.") != std::string::npos) return {};
    return ext;
}

void SetFileDialogProvider(std::shared_ptr<FileDialogProvider> provider) { Provider() = std::move(provider); }

FileDialogProvider& CurrentFileDialogProvider() {
    // After SetFileDialogProvider(nullptr) this creates a fresh Qt provider.
    if (!Provider()) Provider() = std::make_shared<QtFileDialogs>();
    return *Provider();
}

void CommonDialog::ShowOpen() { show(false); }
void CommonDialog::ShowSave() { show(true); }

void CommonDialog::show(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = DialogTitle.empty() ? (save ? "Save As" : "Open") : DialogTitle;
    request.filters = ParseDialogFilter(Filter);
    request.filterIndex = FilterIndex;
    request.initDir = InitDir;
    request.fileName = FileName;
    request.defaultExt = DefaultExt;
    const std::optional<FileDialogAnswer> answer = CurrentFileDialogProvider().Run(request);
    // FileName and FilterIndex are assigned only below, so a cancel leaves them unchanged.
    if (!answer || answer->path.empty()) throw Error(ErrCancelled, "Cancel was selected");
    std::string path = answer->path;
    const int index = answer->filterIndex;
    if (save) {
        // A name typed without an extension gets the chosen filter's.
        const QFileInfo info(QString::fromStdString(path));
        // A name ending in '.' has an empty suffix too; the check below then adds no second dot,
        // so "report." becomes "report.zri".
        if (info.suffix().isEmpty() && !info.fileName().isEmpty()) {
            std::string suffix = DefaultExt;
            // Uses the filter index the dialog answered with, not the one requested.
            if (suffix.empty() && index >= 1 && index <= static_cast<int>(request.filters.size()))
                suffix = DefaultSuffixOf(request.filters[static_cast<std::size_t>(index - 1)]);
            if (!suffix.empty()) path += (path.back() == '.' ? "" : ".") + suffix;
        }
    }
    FileName = path;
    // Writing the index back makes the next dialog open on the filter chosen last.
    FilterIndex = index;
}

}  // namespace platform
