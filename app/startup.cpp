#include "app/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/analysis/state.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/feedback/feedback.h"
#include "app/feedback/state.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/panels.h"
#include "app/reports/frm_report.h"
#include "app/reports/state.h"
#include "app/commands/apply_settings.h"
#include "app/commands/settings_table.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/commands/recording_io.h"
#include "app/session/reasons.h"
#include "app/session/sentences.h"
#include "app/session/save_leftovers.h"
#include "app/commands/session_buffers.h"
#include "app/commands/wiring.h"
#include "app/reports/document_window.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "app/look/skin_table.h"
#include "app/shell/state.h"
#include "app/shell/tooltip_window.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {
// rwxr-xr-x: launchers start only an entry marked executable.
constexpr int kDesktopEntryMode = 0755;
}  // namespace

namespace session {
namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

std::string ConfigHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return config;
    return platform::JoinPath(HomeFolder(), ".config");
}

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether the folder is the home folder or one in it, as xdg-user-dirs
// writes a desktop ("$HOME/..."), by its name alone: a desktop elsewhere
// (a system folder such as /dev, named in a file or variable another
// program set) is no place the program writes into, and a ".." could lead
// anywhere.
bool UnderHome(const std::string& folder) {
    const std::string home = WithoutTrailingSeparator(HomeFolder());
    if (home == "/" || folder.compare(0, home.size(), home) != 0) return false;
    if (folder.size() > home.size() && folder[home.size()] != '/') return false;
    return (folder + "/").find("/../") == std::string::npos;
}

}  // namespace

std::string DesktopFromUserDirs(const std::string& file) {
    const std::string text = platform::ReadBoundedFile(file, kMaxUserDirsBytes);
    std::string_view rest = text;
    std::string found;
    while (!rest.empty()) {
        const auto eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        // No folder name is that long: such a line is no assignment.
        if (line.size() > kMaxUserDirsLine) continue;
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        static constexpr std::string_view key = "XDG_DESKTOP_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value(line.substr(start + key.size()));
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value == "$HOME")
            found = HomeFolder();
        else if (value.rfind("$HOME/", 0) == 0)
            found = platform::JoinPath(HomeFolder(), value.substr(6));
        else if (!value.empty() && value.front() == '/')
            found = value;
        // The last assignment wins, as when the file is sourced.
    }
    return found;
}

std::string UserDirsFile() { return platform::JoinPath(ConfigHome(), "user-dirs.dirs"); }

std::string DesktopFolder(std::string* whyNone) {
    std::string folder;
    try {
        folder = DesktopFromUserDirs(UserDirsFile());
    } catch (const platform::Error& e) {
        // No file is the usual case; one that is there but cannot be read
        // leaves the desktop unknown, and no guess is written to.
        if (e.number() != platform::ErrFileNotFound) {
            if (whyNone) *whyNone = session::ReasonText(e);
            return {};
        }
    }
    if (folder.empty()) {
        const char* env = std::getenv("XDG_DESKTOP_DIR");
        if (env && *env == '/') folder = env;
    }
    folder = WithoutTrailingSeparator(folder);
    if (folder.empty() || !UnderHome(folder)) folder = WithoutTrailingSeparator(platform::JoinPath(HomeFolder(), "Desktop"));
    return folder;
}

std::string DesktopEntryExec(std::string_view executable) {
    // One quoted argument: inside the quotes a double quote, backquote,
    // dollar and backslash take a backslash; a percent sign is doubled so it
    // is no field code. Then the value as a whole gets the string escapes,
    // which double every backslash again and spell out control characters.
    std::string quoted = "\"";
    for (char c : executable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

std::string DesktopEntryText(std::string_view executable) {
    std::string text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Version=1.5\n";
    text += "Name=Cortaviq\n";
    text += "Comment=";
    text += kProductVersionName;
    text += "\n";
    text += "Exec=" + DesktopEntryExec(executable) + "\n";
    text += "Terminal=false\n";
    text += "Categories=Science;MedicalSoftware;\n";
    return text;
}

std::string RunningExecutablePath() {
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (!ec) return self.string();
    return fs::weakly_canonical(QCoreApplication::applicationFilePath().toStdString(), ec).string();
}

}  // namespace session

void ProductBranding() {
    FrmCanvas& canvas = frmCanvas();
    canvas.SetCaption(QStringLiteral("Cortaviq"));
    canvas.picTopBarCanvas.SetPicture(canvas.picTopBarQuomSrc.Picture());
    Session.ProductName = "Cortaviq";
    // The name only: a display name would be appended to every window
    // title ("Language Editor — Cortaviq"), and each title is the program's own.
    QCoreApplication::setApplicationName(QStringLiteral("Cortaviq"));
}

void CreateDesktopShortcut() {
    // Made once: a machine without a desktop folder, or one whose entry
    // cannot be written, is not asked again at every start.
    Session.ShortcutCreated = true;
    std::string why;
    const std::string folder = session::DesktopFolder(&why);
    if (!why.empty()) {
        session::ShowMessageText(session::SentenceText(session::Sentence::DesktopFileUnreadable) + "\n" + why, session::MsgOk);
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    const std::string path = platform::JoinPath(folder, session::kDesktopEntryName);
    // The entry's name is the program's own: a link found there is no choice
    // of the user's, so it is replaced as a file would be, and the file it
    // names keeps its text and mode. Desktops start only entries that are
    // marked executable; the mode comes with the file, never after it.
    platform::AtomicWriteOptions options;
    options.replaceLink = true;
    options.mode = kDesktopEntryMode;
    try {
        platform::WriteFileAtomically(path, session::DesktopEntryText(session::RunningExecutablePath()), options);
    } catch (const platform::Error&) {
    }
}

bool EnsureConfigFolder() {
    const std::string folder = platform::ConfigFolder();
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    // Only where nothing is: a file, a pipe or a link of the user's in its
    // place stays as it is, and a link's missing target is not made.
    const bool nothingThere = ::lstat(folder.c_str(), &st) != 0 && errno == ENOENT;
    int err = EEXIST;
    if (nothingThere) {
        if (::mkdir(folder.c_str(), 0777) == 0) return true;
        err = errno;
    }
    struct stat target {};
    const bool linkToNothing = S_ISLNK(st.st_mode) && ::stat(folder.c_str(), &target) != 0;
    const std::string why = err != EEXIST ? std::strerror(err) : linkToNothing ? "a link to nothing" : "not a folder";
    session::ShowMessageText(session::SentenceText(session::Sentence::ConfigFolderNotMade) + "\n" + folder + ": " + why, session::MsgOk);
    return false;
}

bool LoadSentences() {
    const std::string path = session::SentencesPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(platform::ConfigFolder(), ec)) return false;
    try {
        session::ReadSentences(path, Session.Sentences);
        return true;
    } catch (const platform::Error& e) {
        if (e.number() == platform::ErrFileNotFound) return false;
        const std::string reason = session::ReasonShown(session::ReasonText(e), path);
        session::ShowMessageDetail(session::kMsgLanguagePackUnreadable, reason, session::MsgOk);
        shell::SetStatusText(session::kTxtStatusError);
    }
    return false;
}

void InitializeApplication() {
    // From here on a kill during any write leaves only a file the next start
    // knows of and clears, the settings, a layout, the pack and the marker
    // as well as a session.
    session::NoteEveryWrite();
    commands::WireCommands();
    ProductBranding();

    FrmMain& main = frmMain();
    if (!main.hsHB.Change) main.hsHB.Change = [&main] { evaluation::hsHB_Change(main.hsHB.Value()); };
    if (!main.hsGCEM.Change) main.hsGCEM.Change = [&main] { evaluation::hsGCEM_Change(main.hsGCEM.Value()); };
    Evaluation.SuppressQuickScanRedraw = true;
    main.hsHB.SetValue(4110);
    main.hsGCEM.SetValue(50);
    Evaluation.SuppressQuickScanRedraw = false;

    // The other start values are the state objects' own initial values: the
    // program starts on fresh objects, and so does every test of it.
    Shell.StartingUp = true;
    Shell.MinModuleWidth = platform::PixelsToTwipsX(160);
    Shell.MinModuleHeight = platform::PixelsToTwipsY(80);
    Shell.MinCanvasWidth = platform::PixelsToTwipsX(480);
    Shell.MinCanvasHeight = platform::PixelsToTwipsY(240);

    look::FillSkinTable();
    // The main window's panels were made above, from an empty table.
    panels::MakeWaterfallStrips();

    // Applied first in language 0; the stored language follows the settings.
    session::LoadLanguagePack();
    LoadSentences();
    commands::ApplyLanguage();

    reports::ClearSessionDocument();
    frmReport().SetActionActive(frmReport().labPasteDoc, false);

    platform::PaintSpriteTile(main.picReplay, look::Art(look::ArtKind::ReplayButtons, Look.SkinIndex), 4);
    platform::PaintSpriteTile(main.picStop, look::Art(look::ArtKind::ReplayButtons, Look.SkinIndex), 5);
    ReplayEntry.ReplayButtonCell = 4;  // the face just painted

    evaluation::InitSuitePanels();

    commands::SetDefaultAppSettings();
    commands::LoadAppSettings();

    // The stored language becomes current as a choice in the settings window
    // makes it current, so captions, messages and status texts all follow it
    // and the language editor, made at the first application above, edits it.
    feedback::ChooseSettingsLanguage(Session.LanguageIndex);

    if (Shell.AutoLoadPreviousConfig)
        shell::LoadConfiguration(shell::kLayoutPrevious, false);
    else
        shell::SetDefaultLayout();
    for (int m = 0; m <= 4; ++m) main.picModule(m).SetVisible(false);

    feedback::LoadSettingsWindow();
    panels::SetCoherenceXMapping();

    // The exit keeps the settings and the layout in config/: a folder that
    // is gone is made again for them. A folder that cannot be listed gives
    // an empty list of layouts.
    EnsureConfigFolder();
    main.fileList.SetPattern("*.zrc");
    main.fileList.SetPath(platform::ConfigFolder());
    // Paths are built from the program folder, never from the current
    // directory; it is set all the same for the dialogs' first folder.
    std::error_code ec;
    fs::current_path(platform::ProgramFolder(), ec);

    shell::ClearPopUps(session::kCloseAll);
    // The language editor, made when the texts were first applied, built its
    // palette then; it is built again, in the edited language's code page,
    // when the editor first comes to the screen.
    Feedback.CharPaletteBuilt = false;
    shell::ResetStoredLayouts();

    if (!Session.ShortcutCreated) {
        CreateDesktopShortcut();
        FrmFrame& frame = frmFrame();
        frame.Move((platform::ScreenWidthTwips() - frame.Width()) / 2,
                   (platform::ScreenHeightTwips() - frame.Height()) / 2);
    }

    session::ClearKilledSaveLeftovers();
    const std::string sessions = platform::ProgramFolder() + "/Sessions/";
    Session.LoadFolder = sessions;
    Session.SaveFolder = sessions;
    Session.ReportBrowseFolder = sessions;
    Session.SessionFolder = sessions;

    commands::ClearMainBuffers();

    shell::CreateMainToolTip();
}
