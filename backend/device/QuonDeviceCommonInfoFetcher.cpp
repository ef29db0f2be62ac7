/*
 * Static calls go to one process-wide IDeviceCommonInfo, created on first use unless SetCommonInfo
 * has supplied one. Most methods only forward to it, while toEmail is put together here from the
 * forwarded platform name, the app's version and the support address. The same shared state holds
 * that address, the share page and the share handler. Escaping runs in two stages: EscapeURL
 * encodes the bytes, then MyEscapeURL rewrites the spaces for mail links.
 */
#include "backend/device/QuonDeviceCommonInfoFetcher.h"

#include <cstring>

#include "backend/device/DeviceCommonInfoAndroid.h"
#include "engine/platform/AppInfo.h"

namespace tarvolen {

namespace {

struct State {
    std::shared_ptr<IDeviceCommonInfo> info;
    std::string supportEmail = "support@tarvolen.invalid";
    std::string sharePageUrl = "https://share.tarvolen.invalid/";
    std::function<void()> shareSuccess;
};

// Built on the first call, so a setter that runs during another file's static initialisation still
// finds the defaults in place.
State& S() {
    static State state;
    return state;
}

}  // namespace

// The Android implementation is built whenever none is set, so SetCommonInfo(nullptr) brings it
// back on the next call. The reference is good only while something owns the object: ask again
// after SetCommonInfo instead of keeping it.
IDeviceCommonInfo& QuonDeviceCommonInfoFetcher::commonInfo() {
    auto& s = S();
    if (!s.info) s.info = std::make_shared<DeviceCommonInfoAndroid>();
    return *s.info;
}

void QuonDeviceCommonInfoFetcher::SetCommonInfo(std::shared_ptr<IDeviceCommonInfo> info) {
    S().info = std::move(info);
}

void QuonDeviceCommonInfoFetcher::StartFetch(QuonDeviceFetchResult resultHandler) {
    commonInfo().StartFetch(std::move(resultHandler));
}
std::string QuonDeviceCommonInfoFetcher::CountryCode() {
    return commonInfo().CountryCode();
}
int QuonDeviceCommonInfoFetcher::TimeZone() {
    return commonInfo().TimeZone();
}
std::string QuonDeviceCommonInfoFetcher::DeviceId() {
    return commonInfo().DeviceId();
}
std::optional<std::string> QuonDeviceCommonInfoFetcher::AdvertiseId() {
    return commonInfo().AdvertiseId();
}
std::string QuonDeviceCommonInfoFetcher::LocalizedModel() {
    return commonInfo().LocalizedModel();
}
std::string QuonDeviceCommonInfoFetcher::DeviceModel() {
    return commonInfo().DeviceModel();
}
std::string QuonDeviceCommonInfoFetcher::OSTypeVersion() {
    return commonInfo().OSTypeVersion();
}
bool QuonDeviceCommonInfoFetcher::IsDeviceOutOfControl() {
    return commonInfo().IsDeviceOutOfControl();
}
std::string QuonDeviceCommonInfoFetcher::Platform() {
    return commonInfo().Platform();
}
std::string QuonDeviceCommonInfoFetcher::NewtworkConfig() {
    return commonInfo().NewtworkConfig();
}
std::optional<std::string> QuonDeviceCommonInfoFetcher::Carrier() {
    return commonInfo().Carrier();
}
std::string QuonDeviceCommonInfoFetcher::DeviceSavedUserName() {
    return commonInfo().DeviceSavedUserName();
}
void QuonDeviceCommonInfoFetcher::DeleteUserFromDevice() {
    commonInfo().DeleteUserFromDevice();
}
std::string QuonDeviceCommonInfoFetcher::LocalGroup() {
    return commonInfo().LocalGroup();
}
void QuonDeviceCommonInfoFetcher::shareContent(const ShareContent& content) {
    commonInfo().shareContent(content);
}
void QuonDeviceCommonInfoFetcher::showToast(const std::string& text) {
    commonInfo().showToast(text);
}
void QuonDeviceCommonInfoFetcher::Vibrate(int64_t milliseconds, int32_t max) {
    commonInfo().vibrate(milliseconds, max);
}
void QuonDeviceCommonInfoFetcher::VibrateCanel() {
    commonInfo().vibrateCanel();
}
void QuonDeviceCommonInfoFetcher::Quit() {
    commonInfo().Quit();
}

// Doesn't go through IDeviceCommonInfo::toEmail; the implementation supplies only the platform
// name.
void QuonDeviceCommonInfoFetcher::toEmail() {
    std::string subject = MyEscapeURL("Brenvika");
    // The body is escaped in one piece, so "\r\n" travels as "%0d%0a" and ":" as "%3a".
    std::string body = MyEscapeURL("My Version is " + engine::platform::AppInfo::Version() +
                                   " Platform : " + Platform() + "\r\n My Question is :");
    engine::platform::DeviceBridge::Instance().OpenUrl("mailto:" + SupportEmail() + "?subject=" + subject +
                                                       "&body=" + body);
}

std::string EscapeURL(const std::string& text) {
    static const char* forbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Read as unsigned: where char is signed, a byte from 0x80 up would be negative and index hex
    // out of bounds.
    for (unsigned char c : text) {
        if (c == ' ') {
            out.push_back('+');
        } else if (c > 0x20 && c < 0x7f && !std::strchr(forbidden, c)) {
            out.push_back(static_cast<char>(c));
        } else {
            // High half first: "é", the UTF-8 bytes C3 A9, becomes "%c3%a9". "%" is in the
            // forbidden set too, so text already escaped is escaped again: "%20" gives "%2520".
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string QuonDeviceCommonInfoFetcher::MyEscapeURL(const std::string& text) {
    std::string escaped = EscapeURL(text);
    std::string out;
    for (char c : escaped) {
        // A "+" of the input is already "%2b" by now, so one found here stands for a space: "a+b
        // c" becomes "a%2bb+c", then "a%2bb%20c". In a mail link a "+" would be read as a plus.
        if (c == '+')
            out += "%20";
        else
            out.push_back(c);
    }
    return out;
}

void QuonDeviceCommonInfoFetcher::SetSupportEmail(std::string address) {
    S().supportEmail = std::move(address);
}
std::string QuonDeviceCommonInfoFetcher::SupportEmail() {
    return S().supportEmail;
}
void QuonDeviceCommonInfoFetcher::SetSharePageUrl(std::string url) {
    S().sharePageUrl = std::move(url);
}
std::string QuonDeviceCommonInfoFetcher::SharePageUrl() {
    return S().sharePageUrl;
}
void QuonDeviceCommonInfoFetcher::SetShareSuccessHandler(std::function<void()> handler) {
    S().shareSuccess = std::move(handler);
}
// Empty until a handler is set, so test it before calling: an empty std::function throws. The
// reference is to the stored handler and sees later changes.
const std::function<void()>& QuonDeviceCommonInfoFetcher::ShareSuccessHandler() {
    return S().shareSuccess;
}

}  // namespace tarvolen
