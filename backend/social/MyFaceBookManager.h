#pragma once
// The game's door to the social network's SDK: start-up, login, the player's profile and
// picture, the report of the identity to the game server, and logout. Static only; its
// routines run on a component of the caller's and end with it.
//
// The access-token record is a credential: it lives in a file of its own beside the preference
// store, readable only by the user, and never reaches the log or the screen.
#include <functional>
#include <string>

#include "backend/social/WebPicture.h"
#include "engine/core/Task.h"

class MyFaceBookManager {
public:
    using OnFBLoginSuccess = std::function<void(const std::string& accessToken)>;
    using OnFBLoginFailed = std::function<void(bool isCancel, const std::string& errorInfo)>;
    using OnGotFBMyInfo = std::function<void(const std::string& resultJsonStr)>;
    using SuccessGetFbImage = std::function<void(tarvolen::WebPicturePtr t2d)>;

    static constexpr const char* ACCESS_TOKEN_KEY = "FBAccessToken";
    static constexpr const char* FRIEND_LIST_KEY = "FBFriendList";
    static constexpr const char* ICON_URL_KEY = "SettingFBIconUrl";
    static constexpr const char* ICON_KEY = "SettingIcon";
    static constexpr const char* USER_NAME_KEY = "SettingUserName";
    static constexpr const char* FACEBOOK_ICON = "FacebookIcon";
    static constexpr const char* PICTURE_FILE = "1.png";
    static constexpr const char* FIXED_FRIENDS = "1#2#3#4#5#6#7#8#9#10";
    static constexpr const char* MISSING_FRIENDS = "1#2#3#4#5#6#7#8#9";

    // The social network's graph host for picture addresses; the operator sets the real one.
    static std::string& GraphHost();

    // The player's picture once loaded; null otherwise.
    static tarvolen::WebPicturePtr m_FBImageIcon;
    // Set by a successful login in this run; empty at start and after the start-up check.
    static std::string FBaccessToken;

    static void InitFBSDK();
    static bool bIsFacebookLogin();
    static void FBLogin(OnFBLoginSuccess onFbLoginSuccessed, OnFBLoginFailed onFBLoginFailed);
    static void FBGetUserInfo(OnGotFBMyInfo onGotFBMyInfo);
    static std::string GetFacebookFriend();
    // The picture address of a profile id; empty unless the id is all digits.
    static std::string PictureUrlOf(const std::string& id);

    static engine::Task UploadWebImage(std::string url, SuccessGetFbImage successGetWebImage);
    static engine::Task GetNativeFile(SuccessGetFbImage successGetFBImage);
    static void SaveNativeFBImageFile(const tarvolen::WebPicturePtr& picture);
    static void DeleteNativeFBImageFile();
    static void SuccessGetFBImage(const tarvolen::WebPicturePtr& picture);
    static void NetToFBInfoToServer(const std::string& name, const std::string& url, const std::string& token,
                                    const std::string& friendList);
    static void Logout();

    // The access-token record (moved out of the preference store on first read).
    static std::string ReadAccessTokenRecord();
    static void WriteAccessTokenRecord(const std::string& record);
    // The file that holds it.
    static std::string AccessTokenFile();

    // Forgets the in-memory state (tests).
    static void ResetForTest();

private:
    static void InitFBLocalInfo();
    static void SaveFBPersonInfo(const std::string& json);
    static void AfterRegainUserFacebookInfo(const std::string& json);
};
