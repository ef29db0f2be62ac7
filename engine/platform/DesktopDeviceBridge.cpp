/*
 * Answers device questions from the environment, system calls and the preference store, and opens
 * links by starting a separate process. Country and language both come from one locale text, found
 * by UserLocale and split by ParseLocale. Links from OpenUrl and Share pass the IsOpenableUrl
 * check before the launcher sees them. The launcher is replaceable, and LaunchDetached is the
 * default.
 */
#include "engine/platform/DesktopDeviceBridge.h"

#include <sys/types.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine::platform {

namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values other than EOF, which a plain
    // char can hold for non-ASCII bytes.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool AllAlpha(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isalpha(c)) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() % 16]);
    return id;
}

}  // namespace

DesktopDeviceBridge::DesktopDeviceBridge() : m_launcher(&DesktopDeviceBridge::LaunchDetached) {}

// Splits at the first underscore or hyphen and normalises case: "EN-gb" gives {"en", "GB"}. An
// unusable language discards the country too, while an unusable country alone becomes US:
// "zh_Hans_CN" leaves "Hans_CN" as country, which is not two letters, so the result is {"zh",
// "US"}.
DesktopDeviceBridge::LocaleParts DesktopDeviceBridge::ParseLocale(const std::string& locale) {
    LocaleParts fallback{"en", "US"};
    std::string s = locale;
    // Drop ".codeset" and "@modifier".
    if (auto cut = s.find_first_of(".@"); cut != std::string::npos) s = s.substr(0, cut);
    if (s.empty() || s == "C" || s == "POSIX") return fallback;
    std::string language = s, country;
    if (auto sep = s.find_first_of("_-"); sep != std::string::npos) {
        language = s.substr(0, sep);
        country = s.substr(sep + 1);
    }
    if (!AllAlpha(language) || language.size() < 2 || language.size() > 3) return fallback;
    LocaleParts out{Lower(language), fallback.country};
    if (AllAlpha(country) && country.size() == 2) out.country = Upper(country);
    return out;
}

std::string DesktopDeviceBridge::UserLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, so the search moves on to the next
        // one.
        if (v && *v) return v;
    }
    return "C";
}

std::string DesktopDeviceBridge::CountryCode() {
    return ParseLocale(UserLocale()).country;
}
std::string DesktopDeviceBridge::LanguageCode() {
    return ParseLocale(UserLocale()).language;
}

int DesktopDeviceBridge::TimeZone() {
    // Whole hours east of UTC, as the phone reports it.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // Integer division drops the part hour towards zero: 19800 seconds (+5:30) gives 5, and -12600
    // (-3:30) gives -3.
    return static_cast<int>(local.tm_gmtoff / 3600);
}

std::string DesktopDeviceBridge::DeviceId() {
    std::string id = PlayerPrefs::GetString(kDeviceIdKey, "");
    if (id.empty()) {
        id = NewDeviceId();
        PlayerPrefs::SetString(kDeviceIdKey, id);
        // Saved at once so that the next run finds the same id instead of making another.
        PlayerPrefs::Save();
    }
    return id;
}

std::string DesktopDeviceBridge::DeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "Desktop";
    return std::string("Desktop ") + u.machine;
}

std::string DesktopDeviceBridge::OSTypeVersion() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

bool DesktopDeviceBridge::IsOpenableUrl(const std::string& url) {
    std::string lower = Lower(url.substr(0, 8));
    if (lower.rfind("mailto:", 0) != 0 && lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
        return false;
    // Control characters, including line breaks and DEL, are refused anywhere in the link.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool DesktopDeviceBridge::LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer. The vector is built before the
    // fork so that the children need not allocate memory.
    args.push_back(nullptr);
    // Fork twice so the opener is nobody's zombie; only exec-safe calls in the children.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // inherited from the parent process.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the first child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means that the second fork succeeded. An exec failure happens later in the grandchild,
    // whose exit code is not collected here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DesktopDeviceBridge::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device bridge: refused to open a link that is not mailto, http or https");
        return;
    }
    if (!m_launcher || !m_launcher({"xdg-open", url}))
        Log::Warning("Device bridge: could not start xdg-open");
}

void DesktopDeviceBridge::ShowToast(const std::string& text) {
    Log::Info("Toast: " + text);
}

void DesktopDeviceBridge::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

void DesktopDeviceBridge::OpenStorePage() {
    Log::Info("Device bridge: the store page has no desktop counterpart");
}

// The result does not depend on whether the link opened. The callback travels through the current
// engine's dispatcher, so it needs a running engine to arrive.
void DesktopDeviceBridge::Share(const ShareRequest& request, ShareCallback onDone) {
    OpenUrl(request.linkUrl);
    if (!onDone) return;
    // Ends like a share that went through, on a later frame as the phone's does.
    if (Engine* e = Engine::Current()) e->dispatcher().Post([onDone] { onDone(ShareResult{}); });
}

std::string DesktopDeviceBridge::CallNative(const std::string& method, const std::vector<std::string>&) {
    Log::Info("Device bridge: native call \"" + method + "\" has no desktop counterpart");
    return {};
}

}  // namespace engine::platform
