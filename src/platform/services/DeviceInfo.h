#pragma once
// DeviceInfo: what the game may ask about the machine it runs on: the operating-system
// text, the system memory in megabytes, the application's version and identifier.
// Read from the real machine when made; tests and automation can override the first two.
//
// The operating-system text is the kernel's name and release (uname) followed by the
// distribution's PRETTY_NAME from /etc/os-release (else /usr/lib/os-release) in
// brackets: "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"; without an
// os-release file it is the kernel part alone. System memory is the physical memory the
// kernel manages, in MiB (sysconf, else MemTotal of /proc/meminfo); 0 if neither reads.
// Reading the machine never throws.
#include <string>
#include <string_view>

namespace vornask {

class DeviceInfo {
public:
    DeviceInfo(std::string appVersion, std::string appIdentifier);

    const std::string& OperatingSystem() const { return mOperatingSystem; } // e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"
    int SystemMemoryMB() const { return mSystemMemoryMB; }                  // megabytes
    const std::string& AppVersion() const { return mAppVersion; }
    const std::string& AppIdentifier() const { return mAppIdentifier; }

    void OverrideOperatingSystem(std::string text) { mOperatingSystem = std::move(text); }
    void OverrideSystemMemory(int megabytes) { mSystemMemoryMB = megabytes; }

    // Readers of the real machine, kept apart so tests can check them.
    static std::string ReadOperatingSystem();
    static int ReadSystemMemoryMB();

    // The pieces those readers put together, for tests of odd files.
    // "<kernel> <release> (<pretty name>)", the brackets left out when prettyName is empty.
    static std::string ComposeOperatingSystem(std::string_view kernel, std::string_view release,
                                              std::string_view prettyName);
    // PRETTY_NAME of an os-release text, quotes and escapes removed; empty when absent.
    static std::string PrettyName(std::string_view osRelease);
    // MemTotal of a /proc/meminfo text in MiB; 0 when absent.
    static int MemTotalMB(std::string_view meminfo);

private:
    std::string mOperatingSystem;
    int mSystemMemoryMB;
    std::string mAppVersion;
    std::string mAppIdentifier;
};

} // namespace vornask
