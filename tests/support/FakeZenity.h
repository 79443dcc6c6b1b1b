#pragma once
// FakeZenity: a stand-in for the desktop's file chooser. It writes an executable shell
// script named "zenity" into a fresh temporary folder, puts that folder first on PATH
// and names a display, so the game's gallery picker finds and starts it; everything is
// put back when the object goes. The script's body decides what the "player" chooses;
// ArgumentsFile() is where a script may write the arguments it was given.
#include <string>

namespace vornask::test {

class FakeZenity {
public:
    // `body`: shell lines run by /bin/sh; "$DIR" is the script's folder.
    explicit FakeZenity(const std::string& body);
    ~FakeZenity();
    FakeZenity(const FakeZenity&) = delete;

    const std::string& Dir() const { return mDir; }
    std::string ArgumentsFile() const { return mDir + "/args"; }
    // A script body that writes its arguments, one a line, to ArgumentsFile() and
    // answers `path` as the choice.
    static std::string Answering(const std::string& path);

private:
    std::string mDir;
    std::string mOldPath;
    std::string mOldDisplay;
    bool mHadPath = false;
    bool mHadDisplay = false;
};

// While it lives: no display, so no file chooser can be shown (the picker asks in game).
class NoDisplay {
public:
    NoDisplay();
    ~NoDisplay();
    NoDisplay(const NoDisplay&) = delete;

private:
    std::string mDisplay, mWayland;
    bool mHadDisplay = false, mHadWayland = false;
};

// A fresh temporary folder, removed with what it holds when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    const std::string& Path() const { return mPath; }
    // Writes `bytes` to `name` in the folder and returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string mPath;
};

// Shell-quoted, for a script body.
std::string ShellQuote(const std::string& text);

} // namespace vornask::test
