/*
 * Swaps environment variables and temporary folders in on construction and puts them back on
 * destruction. The environment belongs to the whole process, so overlapping objects must be
 * destroyed in reverse order of creation, or an older value is restored too early.
 */
#include "FakeZenity.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace vornask::test {
namespace {

std::string MakeTempDir(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so `pattern` then holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// The result tells an unset variable from one set to empty, so Restore can unset it again instead
// of leaving it empty.
bool Save(const char* name, std::string& value) {
    const char* current = std::getenv(name);
    if (current) value = current;
    return current != nullptr;
}

void Restore(const char* name, bool had, const std::string& value) {
    if (had) setenv(name, value.c_str(), 1);
    else unsetenv(name);
}

} // namespace

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

FakeZenity::FakeZenity(const std::string& body) : mDir(MakeTempDir("vornask-zenity")) {
    const std::string script = mDir + "/zenity";
    {
        // The inner scope closes the stream, so the script is fully written before anything can
        // start it.
        std::ofstream out(script);
        out << "#!/bin/sh\nDIR=" << ShellQuote(mDir) << "\n" << body << "\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    mHadPath = Save("PATH", mOldPath);
    mHadDisplay = Save("DISPLAY", mOldDisplay);
    setenv("PATH", (mDir + ":/usr/bin:/bin").c_str(), 1);
    setenv("DISPLAY", ":99", 1);
}

FakeZenity::~FakeZenity() {
    Restore("PATH", mHadPath, mOldPath);
    Restore("DISPLAY", mHadDisplay, mOldDisplay);
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(mDir, ec);
}

std::string FakeZenity::Answering(const std::string& path) {
    // Arguments are appended, so several runs of one script add up in the same file.
    return "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$DIR/args\"; done\nprintf '%s\\n' " + ShellQuote(path);
}

NoDisplay::NoDisplay() {
    mHadDisplay = Save("DISPLAY", mDisplay);
    mHadWayland = Save("WAYLAND_DISPLAY", mWayland);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

NoDisplay::~NoDisplay() {
    Restore("DISPLAY", mHadDisplay, mDisplay);
    Restore("WAYLAND_DISPLAY", mHadWayland, mWayland);
}

TempFolder::TempFolder() : mPath(MakeTempDir("vornask-files")) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = mPath + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace vornask::test
