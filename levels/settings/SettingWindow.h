#pragma once
// The settings window (Setting_Page): the player's profile card (name, id line, avatar), the
// music, effects and vibration switches, and the language, rate, share, contact and social
// login buttons. Two panels open inside it: the name change (once per 24 hours) and the avatar
// choice. Profile changes go to the server as key/value updates.
#include <string>

#include "backend/social/WebPicture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/ButtonSwitchController.h"

class SettingWindow : public engine::Cloneable<SettingWindow, BaseUIWindow> {
public:
    static constexpr const char* USER_NAME_KEY = "SettingUserName";
    static constexpr const char* CHANGE_NAME_TIME_KEY = "LastChangeNameTime";
    static constexpr const char* ICON_KEY = "SettingIcon";
    static constexpr const char* FB_ICON_URL_KEY = "SettingFBIconUrl";
    static constexpr int64_t RENAME_WAIT_SECONDS = 86400;
    static constexpr size_t NAME_WARN_LENGTH = 30;

    SettingWindow() { AnswerBackKey(&SettingWindow::OnClickClose); }
    SettingWindow(const SettingWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> closeButton, rateButton, shareButton, conuactButton, languageButton,
        changeNameBut, changePicBut, facebookBut;
    engine::Ref<ButtonSwitchController> musicSwitch, voiceSwitch, vibrateSwitch;
    engine::Ref<engine::Text> userText, versionText;
    engine::Ref<engine::GameObject> m_ChangeNameTrans, m_ChangePicTrans;

    void OnShow() override;
    // Fills the profile card: name, id line, avatar and what the social button offers.
    void InitDefaultIcons();
    // 1: the name, 2: the avatar; anything else sends nothing new.
    void SendUserInfo(int nType);

    void OnClickClose();
    void OnClickLanguage();
    void OnClickMusic();
    void OnClickVoice();
    void OnClickVibrate();
    void OnClickRate();
    void OnClickShare();
    void OnClickContact();
    void OnClickChangeName();
    void OnClickChangePic();
    void OnClickAvatar(int number);

    // "tamberosk_" and the short server name; the id line the same after "Id:".
    static std::string DefaultDisplayName();
    static std::string DisplayName();

    template <class V>
    void Fields(V& v) {
        v("closeButton", closeButton);
        v("rateButton", rateButton);
        v("shareButton", shareButton);
        v("conuactButton", conuactButton);
        v("languageButton", languageButton);
        v("changeNameBut", changeNameBut);
        v("changePicBut", changePicBut);
        v("facebookBut", facebookBut);
        v("musicSwitch", musicSwitch);
        v("voiceSwitch", voiceSwitch);
        v("vibrateSwitch", vibrateSwitch);
        v("userText", userText);
        v("versionText", versionText);
        v("m_ChangeNameTrans", m_ChangeNameTrans);
        v("m_ChangePicTrans", m_ChangePicTrans);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindPanels();
    void ShowSwitches();
    void HideNamePanel();
    void HidePicPanel();
    void OnNameChanged(std::string text);
    void OnNameEndEdit(std::string text);
    void ConfirmName(const std::string& text);
    void FacebookLogin();
    void FacebookLogout();
    void OnProfile(const std::string& raw);
    void OnPicture(const tarvolen::WebPicturePtr& picture);
    void ShowToast(const std::string& term);
    engine::GameObject* Card(const std::string& path) const;
    engine::GameObject* NamePanel(const std::string& path) const;
    engine::GameObject* PicPanel(const std::string& path) const;
};
