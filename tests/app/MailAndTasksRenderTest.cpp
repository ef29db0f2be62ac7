// The daily task window and the mail window as drawn, in English and in simplified Chinese: not
// blank, the task rows in their card colour with the go and claim faces, the mail's attachments.
// The pictures are kept in the build folder (tasks_*.png, mail_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "framework/l10n/LanguagesController.h"
#include "levels/home/StartWindow.h"
#include "rewards/AchievementController.h"
#include "rewards/gift/GiftManager.h"
#include "rewards/gift/RegisterGift.h"
#include "rewards/mail/EmailManager.h"
#include "rewards/mail/EmailRewardWindow.h"
#include "rewards/mail/RegisterMail.h"
#include "rewards/wheel/DiscspinningManager.h"
#include "rewards/wheel/RegisterWheel.h"
#include "tests/ads/AdTestKit.h"
#include "tests/app/UiPicture.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/levels/home/HomeTestSupport.h"

namespace {

using T = UIWindowType;

// The parameter is a language name, used both to switch the game's texts and to name the pictures,
// so the runs don't overwrite each other's files. The language controller is shared, which is why
// a test that reaches its end puts English back.
class MailAndTasksRenderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MailAndTasksRenderTest, TheTaskAndMailWindowsAreDrawn) {
    hometest::HomeEnv env;
    RegisterMail();
    const std::string lang = GetParam();
    LanguagesController::Instance()->ChangeLanguage(lang);
    // Stored before any window is shown, so the task window opens on these five rows. Their last
    // number takes the values 0, 1 and 2, which gives the picture rows in differing states.
    engine::PlayerPrefs::SetString(AchievementController::TASK_DATA,
                                   "1-1-1-1,2-101-1-0,8-801-1-2,3-301-1-0,9-901-1-0");
    env.ui().ShowWindow(T::BackGround_Page);
    ASSERT_NE(env.ui().ShowWindow<StartWindow>(T::Home_Page), nullptr);
    env.driver().Frame(2);
    ASSERT_TRUE(env.driver().Tap(env.P(T::Home_Page, "Dock/AchieveButton")));
    env.driver().Frame(2);
    uipicture::Picture tasks = uipicture::Draw("tasks_" + lang);
    EXPECT_GT(tasks.DistinctColours(), 8u) << "not a blank picture";
    env.ui().CloseWindow(T::Achievement_Page);

    // The mail is handed straight to the manager in the form of a server reply, so no network is
    // needed. It arrives while home is already open, and the dock's mail button is checked two
    // frames later, before it is tapped.
    EmailManager::Instance()->NetFromEmailData(nlohmann::ordered_json::parse(
        R"({"UserEmail":{"eList":[{"_id":"m1","title":"Contest reward","content":"You placed third in the weekly contest. Well played!","coin":"300","tool":"2","fromType":2}]}})"));
    env.driver().Frame(2);
    ASSERT_TRUE(env.driver().IsActive(env.P(T::Home_Page, "Dock/EmailButton")));
    uipicture::Picture home = uipicture::Draw("mail_home_" + lang);
    ASSERT_TRUE(env.driver().Tap(env.P(T::Home_Page, "Dock/EmailButton")));
    env.driver().Frame(2);
    uipicture::Picture mail = uipicture::Draw("mail_" + lang);
    EXPECT_GT(mail.DistinctColours(), 8u) << "not a blank picture";
    env.ui().CloseWindow(T::Email_Page);
    // No frame follows in this test, so the manager's object is destroyed at once and its mail
    // isn't carried into the next one.
    if (auto* m = engine::GameObject::FindObjectOfType<EmailManager>())
        engine::GameObject::DestroyImmediate(m->gameObject());
    LanguagesController::Instance()->ChangeLanguage("English");
}

// Follows the wheel from the video button to the paid reward, then opens the gift window from the
// same home. Each window is closed before the dock is tapped again, so that the next button can be
// reached.
TEST_P(MailAndTasksRenderTest, TheWheelAndGiftWindowsAreDrawn) {
    hometest::HomeEnv env;
    fwtest::RecordedDeviceServices device;  // the reward popup vibrates
    adtest::VendaKit kit;
    RegisterWheel();
    RegisterGift();
    const std::string lang = GetParam();
    LanguagesController::Instance()->ChangeLanguage(lang);
    env.ui().ShowWindow(T::BackGround_Page);
    ASSERT_NE(env.ui().ShowWindow<StartWindow>(T::Home_Page), nullptr);
    env.driver().Frame(2);
    ASSERT_TRUE(env.driver().Tap(env.P(T::Home_Page, "Dock/WheelButton")));
    env.driver().Frame(2);
    EXPECT_GT(uipicture::Draw("wheel_" + lang).DistinctColours(), 8u) << "not a blank picture";
    // The ad is scripted before the video button is tapped: it is ready and ends with a reward,
    // which is what lets the wheel spin.
    kit.Ready(true);
    kit.Ends(engine::platform::AdShowOutcome::Reward);
    env.driver().Seconds(1.1);  // the facade asks the network again
    ASSERT_TRUE(env.driver().Tap(env.P(T::Discspinning_Page, "Panel/VideoButton")));
    env.driver().Frame(2);
    // A moment partway through the spin, before the stop button is tapped, so the picture catches
    // the wheel turning.
    env.driver().Seconds(0.37);
    uipicture::Draw("wheel_spinning_" + lang);
    ASSERT_TRUE(env.driver().Tap(env.P(T::Discspinning_Page, "Panel/StopButton")));
    // Long enough for the wheel to come to rest and pay; the reward popup must be open by then.
    env.driver().Seconds(8);
    uipicture::Draw("wheel_paid_" + lang);
    ASSERT_TRUE(env.ui().GetWindowIsOpen(T::Reward_Page));
    env.ui().CloseWindow(T::Reward_Page);
    env.ui().CloseWindow(T::Discspinning_Page);
    env.driver().Frame(2);
    ASSERT_TRUE(env.driver().Tap(env.P(T::Home_Page, "Dock/GiftButton")));
    env.driver().Frame(2);
    EXPECT_GT(uipicture::Draw("gift_" + lang).DistinctColours(), 8u) << "not a blank picture";
    // Both managers are looked up before the loop body first runs, and one that was never created
    // gives a null that is skipped. Destroying them here keeps their state out of the next test.
    for (auto* go : {engine::GameObject::FindObjectOfType<DiscspinningManager>()
                         ? engine::GameObject::FindObjectOfType<DiscspinningManager>()->gameObject()
                         : nullptr,
                     engine::GameObject::FindObjectOfType<GiftManager>()
                         ? engine::GameObject::FindObjectOfType<GiftManager>()->gameObject()
                         : nullptr})
        if (go) engine::GameObject::DestroyImmediate(go);
    LanguagesController::Instance()->ChangeLanguage("English");
}

// Two tests in two languages make four runs.
INSTANTIATE_TEST_SUITE_P(Languages, MailAndTasksRenderTest,
                         ::testing::Values("English", "ChineseSimplified"));

}  // namespace
