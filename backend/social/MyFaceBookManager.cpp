/*
 * Manages the Facebook login from SDK start to logout: the token record, the profile, the picture
 * and what the game server is told of them. On start InitFBSDK leads to InitFBLocalInfo, which
 * checks the saved record's expiry and then queries the profile; the reply is stored and starts
 * the picture download. FBLogin only obtains and saves the token, so the profile query is a
 * separate call. The token and picture are held in static fields, the record and the picture also
 * in files, and the chosen name, icon and friends in PlayerPrefs.
 */
#include "backend/social/MyFaceBookManager.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/api/Networker.h"
#include "backend/social/HeadIconManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/SocialLogin.h"
#include "engine/resources/Paths.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/resources/AppConfig.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::platform::SocialLogin;

// Null until a download or GetNativeFile fills it, and null again after a logout.
tarvolen::WebPicturePtr MyFaceBookManager::m_FBImageIcon;
// Empty means that no token is held in memory; a saved record may still exist.
std::string MyFaceBookManager::FBaccessToken;

namespace {

// Name and id of a profile text; empty for what is missing or not a string.
struct Profile {
    std::string name;
    std::string id;
};

// Each field's type is tested before it is read, because reading a number as a string would throw
// and lose the other field too. {"name":"Ann","id":12} gives the name "Ann" and an empty id.
Profile ReadProfile(const std::string& json) {
    Profile p;
    try {
        auto j = nlohmann::json::parse(json);
        if (j.is_object()) {
            if (j.contains("name") && j["name"].is_string()) p.name = j["name"].get<std::string>();
            if (j.contains("id") && j["id"].is_string()) p.id = j["id"].get<std::string>();
        }
    } catch (const nlohmann::json::exception&) {
        // The profile's text stays out of the log: it is the player's personal data.
        engine::Log::Warning("Facebook profile reply is not JSON; it is ignored");
    }
    return p;
}

// The server fields carry "-1" where there is no token.
std::string TokenText() {
    return MyFaceBookManager::FBaccessToken.empty() ? "-1" : MyFaceBookManager::FBaccessToken;
}

}  // namespace

std::string& MyFaceBookManager::GraphHost() {
    // Returned by reference, so a host assigned here applies to each address built afterwards.
    static std::string host = "https://graph.social.invalid";
    return host;
}

std::string MyFaceBookManager::PictureUrlOf(const std::string& id) {
    // Only digits go into the address: an id from outside must not change its path or query.
    if (!tarvolen::IsDigitsOnly(id)) return "";
    return GraphHost() + "/" + id + "/picture?type=large";
}

// The record lies in the folder of the preferences file, or in the data folder when the store has
// no file path.
std::string MyFaceBookManager::AccessTokenFile() {
    const std::string& store = PlayerPrefs::Store().FilePath();
    fs::path folder = store.empty() ? fs::path(engine::Paths::DataDir()) : fs::path(store).parent_path();
    return (folder / ACCESS_TOKEN_KEY).string();
}

std::string MyFaceBookManager::ReadAccessTokenRecord() {
    // A record an older build kept in the plain store moves into the protected file.
    if (PlayerPrefs::HasKey(ACCESS_TOKEN_KEY)) {
        std::string plain = PlayerPrefs::GetString(ACCESS_TOKEN_KEY);
        PlayerPrefs::DeleteKey(ACCESS_TOKEN_KEY);
        // Saved at once, so the removal of the plain copy does not wait for some later save.
        PlayerPrefs::Save();
        if (!plain.empty()) WriteAccessTokenRecord(plain);
    }
    std::ifstream in(AccessTokenFile(), std::ios::binary);
    // A missing file reads as an empty record, which bIsFacebookLogin and InitFBLocalInfo take as
    // logged out.
    if (!in) return "";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An empty record deletes the file. Otherwise the text goes to a ".part" file that is then renamed
// over the real one, so an interrupted write does not leave half a record under the final name.
void MyFaceBookManager::WriteAccessTokenRecord(const std::string& record) {
    const std::string file = AccessTokenFile();
    std::error_code ec;
    if (record.empty()) {
        fs::remove(file, ec);
        return;
    }
    fs::create_directories(fs::path(file).parent_path(), ec);
    const std::string part = file + ".part";
    // Made readable by the user only before the secret goes in.
    fs::remove(part, ec);
    { std::ofstream touch(part, std::ios::binary | std::ios::trunc); }
    ::chmod(part.c_str(), S_IRUSR | S_IWUSR);
    {
        // Truncating an existing file keeps its permissions, so the mode set just above also holds
        // for the record.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << record;
        if (!out) {
            engine::Log::Warning("Facebook login record could not be written; the login lasts this run only");
            return;
        }
    }
    fs::rename(part, file, ec);
    if (ec) engine::Log::Warning("Facebook login record could not be written; the login lasts this run only");
}

// Tells only whether a record exists. Its expiry is not looked at here; InitFBLocalInfo does that
// and removes an expired record.
bool MyFaceBookManager::bIsFacebookLogin() {
    return !ReadAccessTokenRecord().empty();
}

void MyFaceBookManager::InitFBSDK() {
    auto& sdk = engine::platform::FacebookSdk::Instance();
    // With the SDK already running, only the activation is reported; the login is not restored a
    // second time.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Game time stands still while the SDK hides the game. The login is restored in the last
    // callback, since the profile query needs a working SDK.
    SocialLogin::Instance().Init(
        AppConfig::FaceBookId(), [](bool hidden) { engine::Time::SetTimeScale(hidden ? 0 : 1); },
        [] {
            auto& s = engine::platform::FacebookSdk::Instance();
            if (!s.IsInitialized()) {
                engine::Log::Warning("Failed to Initialize the Facebook SDK");
                return;
            }
            s.ActivateApp();
            InitFBLocalInfo();
        });
}

void MyFaceBookManager::InitFBLocalInfo() {
    // The memory state is cleared first, so each early return below leaves no token or picture
    // from before.
    FBaccessToken.clear();
    m_FBImageIcon = nullptr;
    const std::string record = ReadAccessTokenRecord();
    if (record.empty()) return;
    // Unix time in seconds, accepted as a number or as text: 1700000000 and "1700000000" give the
    // same value.
    int64_t expiry = 0;
    try {
        auto j = nlohmann::json::parse(record);
        if (!j.is_object() || !j.contains("expiration_timestamp")) return;
        const auto& e = j["expiration_timestamp"];
        if (e.is_string())
            expiry = std::stoll(e.get<std::string>());
        else if (e.is_number_integer())
            expiry = e.get<int64_t>();
        else
            return;
    } catch (const std::exception&) {
        // Broken JSON comes here, and so does expiry text such as "abc", because std::stoll throws
        // on it.
        engine::Log::Warning("Facebook login record is unreadable; the player is logged out");
        Logout();
        return;
    }
    // The clock gives milliseconds, so it is divided down to the record's unit: 1700000000999
    // becomes 1700000000. An expiry equal to the current second already counts as expired.
    const int64_t now = engine::Time::UtcNowMillis() / 1000;
    if (now >= expiry) {
        Logout();
        return;
    }
    FBGetUserInfo(&MyFaceBookManager::AfterRegainUserFacebookInfo);
}

void MyFaceBookManager::FBLogin(OnFBLoginSuccess onFbLoginSuccessed, OnFBLoginFailed onFBLoginFailed) {
    SocialLogin::Instance().LogInWithReadPermissions(
        {"public_profile", "email"},
        [onFbLoginSuccessed, onFBLoginFailed](const engine::platform::SocialLoginResult& r) {
            auto& sdk = SocialLogin::Instance();
            // Both the reported result and the SDK's own state must say logged in before a token
            // is read.
            if (!r.loggedIn || !sdk.IsLoggedIn()) {
                // The SDK's answer may carry the token or personal data: only its kind is logged.
                engine::Log::Info(std::string("Facebook login ended without a login (") +
                                  (r.cancelled ? "cancelled" : "failed") + ")");
                if (onFBLoginFailed) onFBLoginFailed(r.cancelled, r.error);
                return;
            }
            // The token and its record are in place before the success callback runs, so a profile
            // query made from that callback sends the new token to the server.
            FBaccessToken = sdk.AccessTokenText();
            WriteAccessTokenRecord(sdk.AccessTokenJson());
            for (const auto& p : sdk.Permissions()) engine::Log::Info("Facebook FbPermissions: " + p);
            if (onFbLoginSuccessed) onFbLoginSuccessed(FBaccessToken);
        });
}

// The callback runs only after a successful query. Without a login, or when the query fails, it is
// not called, so a caller must not wait for it.
void MyFaceBookManager::FBGetUserInfo(OnGotFBMyInfo onGotFBMyInfo) {
    auto& sdk = SocialLogin::Instance();
    if (!sdk.IsLoggedIn()) {
        engine::Log::Info("Facebook Need To Login In First");
        return;
    }
    sdk.GraphGet("me?fields=id,name,picture", [onGotFBMyInfo](const engine::platform::SocialGraphResult& r) {
        if (!r.error.empty()) {
            engine::Log::Warning("Facebook profile query failed");
            return;
        }
        // Stored before the callback, which can therefore rely on the saved name and picture
        // address.
        SaveFBPersonInfo(r.rawResult);
        if (onGotFBMyInfo) onGotFBMyInfo(r.rawResult);
    });
}

void MyFaceBookManager::SaveFBPersonInfo(const std::string& json) {
    Profile p = ReadProfile(json);
    // The profile name is taken only while no name is stored, so a name the player chose survives
    // a login. The stored copy is cut to the length limit; the server receives the full name
    // below.
    if (!p.name.empty() && PlayerPrefs::GetString(USER_NAME_KEY).empty())
        PlayerPrefs::SetString(USER_NAME_KEY, HeadIconManager::CutName(p.name));
    PlayerPrefs::SetString(FRIEND_LIST_KEY, FIXED_FRIENDS);
    if (p.id.empty()) return;
    const std::string url = PictureUrlOf(p.id);
    if (url.empty()) {
        engine::Log::Warning("Facebook profile id is not a number; no picture address is made");
        return;
    }
    NetToFBInfoToServer(p.name, url, TokenText(), FIXED_FRIENDS);
    PlayerPrefs::SetString(ICON_URL_KEY, url);
}

void MyFaceBookManager::AfterRegainUserFacebookInfo(const std::string& json) {
    Profile p = ReadProfile(json);
    PlayerPrefs::SetString(FRIEND_LIST_KEY, FIXED_FRIENDS);
    if (p.id.empty()) return;
    const std::string url = PictureUrlOf(p.id);
    if (url.empty()) return;
    // The picture loads in a routine run by HeadIconManager, and the server is given the address
    // without waiting for it.
    HeadIconManager::Instance()->StartCoroutine(UploadWebImage(url, &MyFaceBookManager::SuccessGetFBImage));
    NetToFBInfoToServer(p.name, url, TokenText(), FIXED_FRIENDS);
}

// The four fields are pushed first and leave with the one Send, which must stay last. No callbacks
// are passed, so the callers do not learn the outcome.
void MyFaceBookManager::NetToFBInfoToServer(const std::string& name, const std::string& url,
                                            const std::string& token, const std::string& friendList) {
    auto& net = tarvolen::Networker::Instance();
    net.PushSend("fbName", name);
    net.PushSend("fbUrl", url);
    net.PushSend("fbToken", token);
    net.PushSend("friends", friendList);
    net.Send(nullptr, nullptr);
}

// Turns the '#'-separated list into a JSON array, keeping the first of each repeated id: "7#9#7"
// gives ["7","9"]. An empty list or "-1" gives an empty array.
std::string MyFaceBookManager::GetFacebookFriend() {
    const std::string list =
        PlayerPrefs::HasKey(FRIEND_LIST_KEY) ? PlayerPrefs::GetString(FRIEND_LIST_KEY) : MISSING_FRIENDS;
    nlohmann::json ids = nlohmann::json::array();
    if (!list.empty() && list != "-1") {
        std::set<std::string> seen;
        size_t start = 0;
        // The end position itself is still allowed, so a trailing '#' yields an empty last entry:
        // "7#" gives "7" and "". After the last piece start is size + 1, which ends the loop.
        while (start <= list.size()) {
            size_t end = list.find('#', start);
            if (end == std::string::npos) end = list.size();
            std::string id = list.substr(start, end - start);
            if (seen.insert(id).second) ids.push_back(id);
            start = end + 1;
        }
    }
    return ids.dump();
}

engine::Task MyFaceBookManager::UploadWebImage(std::string url, SuccessGetFbImage successGetWebImage) {
    auto got = std::make_shared<tarvolen::WebPicturePtr>();
    // Named first: GCC 12 destroys a capturing lambda made inside a co_await twice.
    std::function<void(tarvolen::WebPicturePtr)> keep = [got](tarvolen::WebPicturePtr p) {
        *got = std::move(p);
    };
    co_await tarvolen::WebPictures::Download(url, keep);
    // The address is stored only when the picture arrived, but the callback runs either way and
    // gets null on failure.
    if (*got) PlayerPrefs::SetString(ICON_URL_KEY, url);
    if (successGetWebImage) successGetWebImage(*got);
}

engine::Task MyFaceBookManager::GetNativeFile(SuccessGetFbImage successGetFBImage) {
    if (!m_FBImageIcon) {
        co_await engine::NextFrame();
        // Tested again because another routine may have set the picture during the frame's wait.
        // If the file gives none, the field stays null and the next call tries again.
        if (!m_FBImageIcon) m_FBImageIcon = tarvolen::WebPictures::LoadFile(PICTURE_FILE);
    }
    if (successGetFBImage) successGetFBImage(m_FBImageIcon);
}

void MyFaceBookManager::SaveNativeFBImageFile(const tarvolen::WebPicturePtr& picture) {
    // A null picture leaves the saved file as it was.
    if (picture) tarvolen::WebPictures::SaveFile(picture, PICTURE_FILE);
}

void MyFaceBookManager::DeleteNativeFBImageFile() {
    tarvolen::WebPictures::DeleteFile(PICTURE_FILE);
}

void MyFaceBookManager::SuccessGetFBImage(const tarvolen::WebPicturePtr& picture) {
    if (!picture) return;
    m_FBImageIcon = picture;
    SaveNativeFBImageFile(picture);
    // Set after the file is saved, because this key sends HeadIconManager to that file on the next
    // start. It also replaces a preset chosen earlier.
    PlayerPrefs::SetString(ICON_KEY, FACEBOOK_ICON);
}

void MyFaceBookManager::Logout() {
    SocialLogin::Instance().LogOut();
    DeleteNativeFBImageFile();
    m_FBImageIcon = nullptr;
    FBaccessToken.clear();
    // Emptied, not deleted: with the key present GetFacebookFriend returns an empty array and does
    // not fall back to MISSING_FRIENDS.
    PlayerPrefs::SetString(FRIEND_LIST_KEY, "");
    WriteAccessTokenRecord("");
    PlayerPrefs::SetString(ICON_URL_KEY, "");
}

// Clears the memory state only; the preferences, the login record and the picture file stay.
void MyFaceBookManager::ResetForTest() {
    m_FBImageIcon = nullptr;
    FBaccessToken.clear();
}
