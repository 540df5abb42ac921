#pragma once
// The open and save file dialogs, with the classic properties: a filter
// string "description|*.ext|description|*.ext" (several patterns of one
// entry separated by ";"), the first folder, the file name and the title.
// A cancelled dialog raises Error 32755.
//
// Every dialog goes through one provider: the program's shows Qt's file
// dialog; tests install a scripted one that answers with a path or cancels.
#include <memory>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FilterEntry {
    std::string description;
    std::vector<std::string> patterns;  // "*.zri"
};

// Error 380 for an odd number of parts or an empty pattern list.
std::vector<FilterEntry> ParseDialogFilter(const std::string& filter);
// The extension a save appends when the typed name has none: that of the
// entry's first pattern when it names one concrete extension ("*.zri" ->
// "zri"), else "".
std::string DefaultSuffixOf(const FilterEntry& entry);
// The entry as a Qt name filter: the description with the patterns once, in
// parentheses, whether or not the description already listed them.
QString QtNameFilterOf(const FilterEntry& entry);

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::vector<FilterEntry> filters;
    int filterIndex = 1;  // 1-based, as the classic property
    std::string initDir;
    std::string fileName;
    std::string defaultExt;  // the DefaultExt property; wins over the filter's
};

struct FileDialogAnswer {
    std::string path;
    int filterIndex = 1;
};

class FileDialogProvider {
public:
    virtual ~FileDialogProvider() = default;
    // The chosen file, or nothing for a cancel.
    virtual std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) = 0;
};

// Installs the provider every dialog uses; nullptr goes back to Qt's dialog.
void SetFileDialogProvider(std::shared_ptr<FileDialogProvider> provider);
FileDialogProvider& CurrentFileDialogProvider();

// The classic common dialog object of a form.
class CommonDialog {
public:
    std::string Filter;
    int FilterIndex = 1;
    std::string InitDir;
    std::string FileName;  // in: the proposed name; out: the chosen path
    std::string DialogTitle;
    std::string DefaultExt;

    // Both raise Error 32755 when cancelled (FileName unchanged).
    void ShowOpen();
    void ShowSave();

private:
    void show(bool save);
};

}  // namespace platform
