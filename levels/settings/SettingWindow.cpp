/*
 * Runs the settings page: sound and vibration switches, the player's name and picture, the
 * Facebook login and the ways to other pages. Name and icon live in PlayerPrefs, and the picture
 * from Facebook in a static of MyFaceBookManager. The handlers that change them write the store
 * first, then call InitDefaultIcons to redraw the page from it and SendUserInfo to pass the stored
 * value to the server. Replies that come later hold a reference to the window and check it before
 * touching the page.
 */
#include "levels/settings/SettingWindow.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "backend/api/Networker.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/rating/RateApp.h"
#include "backend/social/HeadIconManager.h"
#include "backend/social/MyFaceBookManager.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/debug/Debugger.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/SureWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "levels/settlement/ThirdController.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kNamePanel = "Panel/background/ChangeNamePanel";
constexpr const char* kPicPanel = "Panel/background/ChangeIconPanel";
constexpr const char* kUserIcons = "Sprites/UserIcons/";

// Passes null through, so a lookup of a path the layout lacks can be chained without a check in
// between.
template <class T>
T* ComponentAt(engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

engine::Button* ButtonAt(engine::GameObject* go) {
    return ComponentAt<engine::Button>(go);
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

std::string Translate(const std::string& term) {
    return LanguagesController::Instance()->GetTermTranslation(term);
}

// The stored time of the last rename, in UTC milliseconds; none when empty or unreadable.
std::optional<int64_t> StoredRenameTime() {
    const std::string text = PlayerPrefs::GetString(SettingWindow::CHANGE_NAME_TIME_KEY);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll reports overflow only through errno, which has to be cleared beforehand.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number: "123" is taken, while "12x" stops at the x and "x" yields
    // no digits, so both count as no stored time.
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        engine::Log::Warning(
            "SettingWindow: the stored \"LastChangeNameTime\" is not a time; the name may change now");
        return std::nullopt;
    }
    return static_cast<int64_t>(v);
}

}  // namespace

// Built from the server's user name, so it stays the same when the player picks another name.
std::string SettingWindow::DefaultDisplayName() {
    return std::string(HeadIconManager::PREFIX) +
           HeadIconManager::ShortServerName(tarvolen::ServerGameData::Instance()->user().UserName);
}

// An empty stored name means none was chosen, which is also what a first start gives.
std::string SettingWindow::DisplayName() {
    const std::string chosen = PlayerPrefs::GetString(USER_NAME_KEY);
    return chosen.empty() ? DefaultDisplayName() : chosen;
}

void SettingWindow::Awake() {
    BaseUIWindow::Awake();
    if (!closeButton || !languageButton || !changeNameBut || !changePicBut || !facebookBut || !musicSwitch ||
        !voiceSwitch || !vibrateSwitch || !versionText)
        engine::Log::Error("SettingWindow: the layout lacks one of its buttons, switches or versionText");
    FindPanels();
}

// Looks up only what is not yet held. OnShow calls it again, so a panel not found in Awake gets
// another try.
void SettingWindow::FindPanels() {
    if (!m_ChangeNameTrans) m_ChangeNameTrans = gameObject()->Find(kNamePanel);
    if (!m_ChangePicTrans) m_ChangePicTrans = gameObject()->Find(kPicPanel);
}

// The Facebook button is absent here because its action depends on whether a picture is held;
// InitDefaultIcons connects it.
void SettingWindow::OnEnable() {
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickClose);
    if (auto* b = rateButton.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickRate);
    if (auto* b = shareButton.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickShare);
    if (auto* b = conuactButton.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickContact);
    if (auto* b = languageButton.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickLanguage);
    if (auto* b = changeNameBut.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickChangeName);
    if (auto* b = changePicBut.Get()) b->onClick().AddListener(this, &SettingWindow::OnClickChangePic);
    using L = ButtonSwitchController::Listener;
    if (auto* s = musicSwitch.Get()) s->AddOnClickListener(L::Bind(this, &SettingWindow::OnClickMusic));
    if (auto* s = voiceSwitch.Get()) s->AddOnClickListener(L::Bind(this, &SettingWindow::OnClickVoice));
    if (auto* s = vibrateSwitch.Get()) s->AddOnClickListener(L::Bind(this, &SettingWindow::OnClickVibrate));
}

void SettingWindow::OnDisable() {
    // Takes in the Facebook button too, although InitDefaultIcons and not OnEnable gave it its
    // listener.
    for (auto* b : {closeButton.Get(), rateButton.Get(), shareButton.Get(), conuactButton.Get(),
                    languageButton.Get(), changeNameBut.Get(), changePicBut.Get(), facebookBut.Get()})
        if (b) b->onClick().RemoveAllListeners();
    for (auto* s : {musicSwitch.Get(), voiceSwitch.Get(), vibrateSwitch.Get()})
        if (s) s->RemoveAllOnClickListeners();
}

void SettingWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* t = versionText.Get()) t->SetText("Ver." + engine::platform::AppInfo::Version());
    ShowSwitches();
    FindPanels();
    // Closes a panel that was left open when the window was last closed.
    HideNamePanel();
    HidePicPanel();
    engine::Ref<SettingWindow> self(this);
    // The picture file may arrive after the window is gone, hence the reference instead of this.
    StartCoroutine(MyFaceBookManager::GetNativeFile([self](tarvolen::WebPicturePtr) {
        if (auto* w = self.Get()) w->InitDefaultIcons();
    }));
    // Draws at once with what is known now; the callback above draws again when the file has been
    // dealt with.
    InitDefaultIcons();
}

// The switches are set from the controllers' own state. The click handlers call this after each
// change, so a switch cannot drift from the setting it shows.
void SettingWindow::ShowSwitches() {
    if (auto* s = musicSwitch.Get()) s->Switch(AudioManager::Instance()->GetMusicIsOpen());
    if (auto* s = voiceSwitch.Get()) s->Switch(AudioManager::Instance()->GetVoiceIsOpen());
    if (auto* s = vibrateSwitch.Get()) s->Switch(HandheldVibrateController::Instance()->GetVibrateIsOpen());
}

// Card, NamePanel and PicPanel look up a path below their own root; the latter two give null while
// their panel is not found.
engine::GameObject* SettingWindow::Card(const std::string& path) const {
    return gameObject()->Find("Panel/background/" + path);
}

engine::GameObject* SettingWindow::NamePanel(const std::string& path) const {
    return m_ChangeNameTrans ? m_ChangeNameTrans->Find(path) : nullptr;
}

engine::GameObject* SettingWindow::PicPanel(const std::string& path) const {
    return m_ChangePicTrans ? m_ChangePicTrans->Find(path) : nullptr;
}

// Redraws all that depends on the stored name, the icon or the Facebook picture. It may run many
// times in one showing, so each listener it adds replaces the earlier ones.
void SettingWindow::InitDefaultIcons() {
    if (auto* t = ComponentAt<engine::Text>(Card("userid_Name"))) t->SetText(DisplayName());
    // The id line shows the default name even when the player has chosen another.
    if (auto* t = ComponentAt<engine::Text>(Card("userid_Text"))) t->SetText("Id:" + DefaultDisplayName());
    if (auto* b = ButtonAt(Card("ImageHeadIcon"))) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(this, &SettingWindow::OnClickChangePic);
    }
    // The stored choice becomes a sprite path only when it is one the game knows.
    const std::string icon = PlayerPrefs::GetString(ICON_KEY, "1");
    // The Facebook choice counts only while its picture is held. Otherwise the stored text has to
    // be a known preset, and whatever else is stored ends as picture 1.
    engine::SpritePtr sprite;
    if (icon == MyFaceBookManager::FACEBOOK_ICON && MyFaceBookManager::m_FBImageIcon)
        sprite = tarvolen::WebPictures::ToSprite(MyFaceBookManager::m_FBImageIcon, icon);
    else if (HeadIconManager::IsPresetId(icon))
        sprite = engine::Sprites::Load(kUserIcons + icon);
    else
        sprite = engine::Sprites::Load(std::string(kUserIcons) + "1");
    if (auto* img = ComponentAt<engine::Image>(Card("ImageHeadIcon/Panel/ImageIcon"))) img->SetSprite(sprite);
    // Hands over the same sprite as on the card, so that the two agree.
    HeadIconManager::Instance()->SetSelfHeadIcon(sprite);

    if (auto* b = facebookBut.Get()) {
        b->onClick().RemoveAllListeners();
        // A held picture is taken as the sign of being logged in: it decides both the label and
        // what a tap does.
        const bool held = MyFaceBookManager::m_FBImageIcon != nullptr;
        if (auto* t = ComponentAt<engine::Text>(b->gameObject()->Find("Panel/Text")))
            t->SetText(Translate(held ? "Setting_LogOut" : "Setting_Login"));
        if (held)
            b->onClick().AddListener(this, &SettingWindow::FacebookLogout);
        else
            b->onClick().AddListener(this, &SettingWindow::FacebookLogin);
    }
}

void SettingWindow::OnClickClose() {
    PlayWindowClickSound();
    CloseWithAnimation();
}

void SettingWindow::OnClickLanguage() {
    PlayWindowClickSound();
    UIManager::Instance()->ShowWindow(UIWindowType::Language_Page);
    // Closes at once, without the animation that OnClickClose uses, since the language window
    // takes its place; that window opens this one again on closing.
    CloseSelf();
}

void SettingWindow::OnClickMusic() {
    AudioManager::Instance()->SwitchMusic();
    ShowSwitches();
}

void SettingWindow::OnClickVoice() {
    AudioManager::Instance()->SwitchVoice();
    ShowSwitches();
}

void SettingWindow::OnClickVibrate() {
    HandheldVibrateController::Instance()->SwitchVibrate();
    ShowSwitches();
}

void SettingWindow::OnClickRate() {
    RateApp::RateUs();
}

void SettingWindow::OnClickShare() {
    AnalyticsEvents::LogEventTotal("share_app", "action", "show");
    ThirdController::Instance()->ShareContent();
}

void SettingWindow::OnClickContact() {
    tarvolen::QuonDeviceCommonInfoFetcher::toEmail();
}

void SettingWindow::ShowToast(const std::string& term) {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(Translate(term));
}

// Only hides the panel; text typed into it is cleared by the next OnClickChangeName.
void SettingWindow::HideNamePanel() {
    SetActive(m_ChangeNameTrans.Get(), false);
}

void SettingWindow::HidePicPanel() {
    SetActive(m_ChangePicTrans.Get(), false);
}

// Opens the rename panel unless the last rename is too recent. A name then passes through three
// handlers: OnNameChanged while typing, OnNameEndEdit when the field is left, ConfirmName on the
// button.
void SettingWindow::OnClickChangeName() {
    PlayWindowClickSound();
    if (auto last = StoredRenameTime()) {
        // Milliseconds become whole seconds: 3,600,000 ms since the rename gives 3600, and a clock
        // set back by an hour gives -3600. Both are less than a day in size, so both get the
        // toast.
        const int64_t elapsed = (engine::Time::UtcNowMillis() - *last) / 1000;
        // A clock set back by less than a day waits as well.
        if (std::llabs(elapsed) < RENAME_WAIT_SECONDS) {
            ShowToast("Setting_ChangeNameTime");
            return;
        }
    }
    if (!m_ChangeNameTrans) return;
    m_ChangeNameTrans->SetActive(true);
    if (auto* b = ButtonAt(NamePanel("closeButton"))) {
        // The panel is reused, so listeners of an earlier opening go first; otherwise one tap
        // would run them all.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(engine::UIEvent<>::Listener(this, [this] {
            PlayWindowClickSound();
            HideNamePanel();
        }));
    }
    if (auto* field = ComponentAt<engine::InputField>(NamePanel("Image/InputField"))) {
        // Cleared without notice, because OnNameChanged may still be attached from an earlier
        // opening and would switch the confirm button's look.
        field->SetTextWithoutNotify("");
        // The current name appears as the placeholder, so the field itself starts empty.
        if (auto* ph = ComponentAt<engine::Text>(NamePanel("Image/InputField/Placeholder")))
            ph->SetText(DisplayName());
        if (auto* typed = ComponentAt<engine::Text>(NamePanel("Image/InputField/Text"))) typed->SetText("");
        field->onValueChanged().RemoveAllListeners();
        field->onValueChanged().AddListener(this, &SettingWindow::OnNameChanged);
        field->onEndEdit().RemoveAllListeners();
        field->onEndEdit().AddListener(this, &SettingWindow::OnNameEndEdit);
    }
    if (auto* look = ComponentAt<engine::Image>(NamePanel("Continue_Button/Panel/back_Image")))
        look->SetSprite(std::string(kUserIcons) + "ButChangeName");
    // The confirm button does nothing until OnNameEndEdit gives it a text to confirm.
    if (auto* b = ButtonAt(NamePanel("Continue_Button"))) b->onClick().RemoveAllListeners();
}

// The length check only warns and blocks nothing; ConfirmName does the cutting. Any change also
// gives the confirm button its active look.
void SettingWindow::OnNameChanged(std::string text) {
    if (engine::utf8::Length(text) >= NAME_WARN_LENGTH) ShowToast("Setting_NameLength");
    if (auto* look = ComponentAt<engine::Image>(NamePanel("Continue_Button/Panel/back_Image")))
        look->SetSprite(std::string(kUserIcons) + "button");
}

void SettingWindow::OnNameEndEdit(std::string text) {
    if (auto* b = ButtonAt(NamePanel("Continue_Button"))) {
        // Replaces the listener with one that carries the latest text by value. After two edits, a
        // tap confirms the second text alone.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(engine::UIEvent<>::Listener(this, [this, text] { ConfirmName(text); }));
    }
}

void SettingWindow::ConfirmName(const std::string& text) {
    PlayWindowClickSound();
    // An empty text changes nothing: the panel stays open and no waiting time begins.
    if (text.empty()) return;
    // Stored and sent at most 30 characters long, whatever the field let through.
    PlayerPrefs::SetString(USER_NAME_KEY, HeadIconManager::CutName(text));
    // Runs after the name is stored, since it reads the name back from there.
    InitDefaultIcons();
    HideNamePanel();
    // Written only for a confirmed name, so opening and closing the panel costs no wait. The
    // decimal milliseconds are the form StoredRenameTime reads.
    PlayerPrefs::SetString(CHANGE_NAME_TIME_KEY, std::to_string(engine::Time::UtcNowMillis()));
    PlayerPrefs::Save();
    // Sends the stored name, already cut, and not the typed text.
    SendUserInfo(1);
}

// Fills the picture panel and shows it. OnClickAvatar calls it as well, to redraw the panel after
// a choice.
void SettingWindow::OnClickChangePic() {
    tarvolen::Debugger::LogTest("点击改变头像");
    PlayWindowClickSound();
    if (!m_ChangePicTrans) return;
    if (auto* b = ButtonAt(PicPanel("ImageTransparentBG"))) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(engine::UIEvent<>::Listener(this, [this] {
            PlayWindowClickSound();
            HidePicPanel();
        }));
    }
    const auto& picture = MyFaceBookManager::m_FBImageIcon;
    // The frame is taller, 730 instead of 492, when the seventh picture is on offer.
    if (auto* frame = engine::RectTransform::Of(PicPanel("Image")))
        frame->SetSizeDelta({770, picture ? 730.f : 492.f});
    if (engine::GameObject* seven = PicPanel("ImageIcon_7")) {
        // The seventh place belongs to the Facebook picture and is hidden while none is held.
        seven->SetActive(picture != nullptr);
        if (picture)
            if (auto* img = seven->GetComponent<engine::Image>())
                img->SetSprite(tarvolen::WebPictures::ToSprite(picture, MyFaceBookManager::FACEBOOK_ICON));
    }
    const std::string icon = PlayerPrefs::GetString(ICON_KEY, "1");
    for (int n = 1; n <= 7; ++n) {
        engine::GameObject* button = PicPanel("ImageIcon_" + std::to_string(n));
        if (!button) continue;
        // Places 1 to 6 compare their number with the stored text, so "3" marks only the third.
        // Place 7 needs both the Facebook choice and a held picture.
        const bool chosen =
            n == 7 ? (picture && icon == MyFaceBookManager::FACEBOOK_ICON) : icon == std::to_string(n);
        if (auto* frame = ComponentAt<engine::Image>(button->Find("Image")))
            frame->SetSprite(std::string(kUserIcons) + (chosen ? "Selected" : "Purple_2"));
        if (auto* b = button->GetComponent<engine::Button>()) {
            b->onClick().RemoveAllListeners();
            // The number is captured by value, so each button keeps its own and not the loop's
            // last.
            b->onClick().AddListener(engine::UIEvent<>::Listener(this, [this, n] { OnClickAvatar(n); }));
        }
    }
    m_ChangePicTrans->SetActive(true);
}

// Stores the choice before the two calls that read it back: one sends it, the other draws it on
// the card.
void SettingWindow::OnClickAvatar(int number) {
    tarvolen::Debugger::LogTest("ImageIcon_" + std::to_string(number));
    PlayerPrefs::SetString(ICON_KEY, number == 7 ? MyFaceBookManager::FACEBOOK_ICON : std::to_string(number));
    SendUserInfo(2);
    InitDefaultIcons();
    // Moves the selection frame to the new choice. The click sound of this tap comes from here as
    // well.
    OnClickChangePic();
}

// Type 1 sends the stored name and type 2 the stored icon, so the caller has to write PlayerPrefs
// first. Any other type adds nothing and still calls Send.
void SettingWindow::SendUserInfo(int nType) {
    auto& net = tarvolen::Networker::Instance();
    if (nType == 2)
        net.PushSend("newPicture", PlayerPrefs::GetString(ICON_KEY));
    else if (nType == 1)
        net.PushSend("newName", PlayerPrefs::GetString(USER_NAME_KEY));
    net.Send(nullptr, nullptr);
}

// Two steps that each answer later: the login, then the profile, which goes to OnProfile. The
// window is checked after each, and if it is gone after the login the profile is not asked for.
void SettingWindow::FacebookLogin() {
    tarvolen::Debugger::LogTest("Facebook登录按钮");
    PlayWindowClickSound();
    engine::Ref<SettingWindow> self(this);
    MyFaceBookManager::FBLogin(
        [self](const std::string&) {
            if (!self.Get()) return;
            tarvolen::Debugger::LogTest("Facebook登录成功！");
            MyFaceBookManager::FBGetUserInfo([self](const std::string& raw) {
                if (auto* w = self.Get()) w->OnProfile(raw);
            });
        },
        [](bool isCancel, const std::string&) {
            // The SDK's error text stays out of the log: it may name the account.
            tarvolen::Debugger::LogTest(std::string("Facebook登录失败！") + (isCancel ? "True" : "False"));
        });
}

void SettingWindow::OnProfile(const std::string& raw) {
    tarvolen::Debugger::LogTest("Facebook成功获取用户信息");
    // Both stay empty when the reply is not JSON, is not an object or lacks the fields, and the
    // checks below then end the work quietly.
    std::string name, id;
    try {
        auto j = nlohmann::json::parse(raw);
        if (j.is_object()) {
            // The type is tested before reading, because reading a number as text throws. With a
            // name given as text and an id of 5, the name is kept and the id stays empty, so no
            // picture is fetched.
            if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
            if (j.contains("id") && j["id"].is_string()) id = j["id"].get<std::string>();
        }
    } catch (const nlohmann::json::exception&) {
    }
    if (!name.empty() && HeadIconManager::CutName(name) == PlayerPrefs::GetString(USER_NAME_KEY)) {
        SendUserInfo(1);
        InitDefaultIcons();
    }
    if (id.empty()) return;
    const std::string url = MyFaceBookManager::PictureUrlOf(id);
    if (url.empty()) return;
    engine::Ref<SettingWindow> self(this);
    // OnPicture gets the result when the transfer ends, provided the window still exists.
    StartCoroutine(MyFaceBookManager::UploadWebImage(url, [self](tarvolen::WebPicturePtr picture) {
        if (auto* w = self.Get()) w->OnPicture(picture);
    }));
    // Logged once the transfer has been started, whatever its result.
    AnalyticsEvents::LogEventTotal("FacebookLogin", "action", "show");
}

// A null picture leaves the held picture and the stored icon as they were.
void SettingWindow::OnPicture(const tarvolen::WebPicturePtr& picture) {
    if (!picture) return;
    // The picture and the stored icon both have to be set before InitDefaultIcons, which shows the
    // Facebook picture only when it finds the two together.
    MyFaceBookManager::m_FBImageIcon = picture;
    MyFaceBookManager::SaveNativeFBImageFile(picture);
    PlayerPrefs::SetString(ICON_KEY, MyFaceBookManager::FACEBOOK_ICON);
    SendUserInfo(2);
    InitDefaultIcons();
}

// Nothing is logged out until the player agrees in the confirmation window.
void SettingWindow::FacebookLogout() {
    PlayWindowClickSound();
    engine::Ref<SettingWindow> self(this);
    if (auto* sure = UIManager::Instance()->ShowWindow<SureWindow>(UIWindowType::Sure_Page))
        sure->HandleShow(Translate("Setting_SureLogOut"), [self] {
            // The logout and the clearing of the stored address happen even if this window has
            // gone; only the redraw needs it. The redraw comes last, so that label and picture
            // follow the new state.
            MyFaceBookManager::Logout();
            PlayerPrefs::SetString(FB_ICON_URL_KEY, "");
            if (auto* w = self.Get()) w->InitDefaultIcons();
        });
}
