#pragma once
// DeviceInfo: what the game may ask about the machine it runs on: the operating-system
// text, the system memory in megabytes, the application's version and identifier.
// Read from the real machine when made; tests and automation can override the first two.
#include <string>

namespace vornask {

class DeviceInfo {
public:
    DeviceInfo(std::string appVersion, std::string appIdentifier);

    const std::string& OperatingSystem() const { return mOperatingSystem; } // e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12)"
    int SystemMemoryMB() const { return mSystemMemoryMB; }                  // megabytes
    const std::string& AppVersion() const { return mAppVersion; }
    const std::string& AppIdentifier() const { return mAppIdentifier; }

    void OverrideOperatingSystem(std::string text) { mOperatingSystem = std::move(text); }
    void OverrideSystemMemory(int megabytes) { mSystemMemoryMB = megabytes; }

    // Readers of the real machine, kept apart so tests can check them.
    static std::string ReadOperatingSystem();
    static int ReadSystemMemoryMB();

private:
    std::string mOperatingSystem;
    int mSystemMemoryMB;
    std::string mAppVersion;
    std::string mAppIdentifier;
};

} // namespace vornask
