#pragma once
// The device bridge of the desktop build. It answers from the machine: country
// and language from the locale, time zone from the system clock, model and OS
// from uname, and a device id made once and kept in the preference store.
// What only a phone knows (carrier, saved user name, local group, advertising
// id) gets the editor's fixed answers. Links open with the desktop's opener,
// only when asked; a toast is a log line.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DeviceBridge.h"

namespace engine::platform {

class DesktopDeviceBridge : public DeviceBridge {
public:
    // Preference key of the device id made on first use.
    static constexpr const char* kDeviceIdKey = "desktop_device_id";
    // The editor's answer for the saved user name.
    static constexpr const char* kSavedUserName = "5f3e.com.tarvolen.venda";

    // Starts a program with an argument vector (never a shell line); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopDeviceBridge();

    std::string CountryCode() override;
    int TimeZone() override;
    std::string DeviceId() override;
    std::string DeviceModel() override;
    std::string OSTypeVersion() override;
    std::optional<std::string> Carrier() override { return std::nullopt; }
    std::string DeviceSavedUserName() override { return kSavedUserName; }
    std::string LocalGroup() override { return "0"; }
    std::string UniqueIdentifier() override { return DeviceId(); }
    std::string LanguageCode() override;
    // No advertising id on a desktop: unsupported.
    bool RequestAdvertisingId(AdIdCallback) override { return true; }

    // Only mailto:, http: and https: links are opened.
    void OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& text) override;
    void Vibrate(int64_t, int) override {}
    void VibrateCancel() override {}
    void Quit() override;
    void OpenStorePage() override;
    using DeviceBridge::Share;
    // Opens the link; the share counts as done, not cancelled, without a post id.
    void Share(const ShareRequest& request, ShareCallback onDone) override;
    std::string CallNative(const std::string& method, const std::vector<std::string>& args) override;

    // Tests replace the program starter; the default forks and execs xdg-open.
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    // "de_AT.UTF-8" -> {"de", "AT"}; "C" and "POSIX" give {"en", "US"}.
    struct LocaleParts {
        std::string language, country;
    };
    static LocaleParts ParseLocale(const std::string& locale);
    // The locale the user set: LC_ALL, else LC_MESSAGES, else LANG.
    static std::string UserLocale();
    static bool IsOpenableUrl(const std::string& url);
    static bool LaunchDetached(const std::vector<std::string>& argv);

private:
    Launcher m_launcher;
};

}  // namespace engine::platform
