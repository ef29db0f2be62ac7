/*
 * Keeps the sign-in status usable before the server answers and turns it into the home window's
 * badge. SaveSignData(false) marks the statuses unknown with -1 and then guesses from the stored
 * date; SaveSignData(true) writes the date that a later guess reads. CheckBadge polls the same
 * shared statuses, so a change made by the sign-in window is picked up at the next check.
 */
#include "rewards/sign/SignManager.h"

#include "ads/AdMediationManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "online/TimeHelper.h"
#include "rewards/sign/SignRules.h"

using engine::PlayerPrefs;

void SignManager::SaveSignData(bool bSave) {
    if (bSave) {
        const auto now = TimeHelper::GetDateTimeNow().time_since_epoch().count();
        PlayerPrefs::SetString(LAST_SIGN_DATE, sign::FormatSignDate(now));
        PlayerPrefs::SetInt(ALL_SIGN_COUNT, allSignCount());
        return;
    }
    currCanAd() = -1;
    receiveNetInfo() = -1;
    currCanSign() = -1;
    allSignCount() = PlayerPrefs::GetInt(ALL_SIGN_COUNT, 0);
    std::optional<int32_t> last;
    if (PlayerPrefs::HasKey(LAST_SIGN_DATE)) {
        const std::string text = PlayerPrefs::GetString(LAST_SIGN_DATE, "");
        last = sign::ParseSignDay(text);
        if (!last)
            engine::Log::Warning("SignManager: the stored \"" + std::string(LAST_SIGN_DATE) + "\" (" + text +
                                 ") is not a date; it counts as never signed");
    }
    // The guess leaves receiveNetInfo at -1, so the sign-in window still asks the server first. A
    // stored day 20454 blocks today 20454 and allows 20455.
    if (sign::MaySignLocally(last, TimeHelper::GetDays())) {
        currCanSign() = 1;
        currCanAd() = 0;
    }
}

void SignManager::OnOpenWin() {
    UIManager* ui = UIManager::Instance();
    if (ui->GetWindowIsOpen(UIWindowType::Home_Page) && !ui->GetWindowIsCovered(UIWindowType::Home_Page))
        ui->ShowWindow(UIWindowType::Sign_Page);
}

void SignManager::Start() {
    StartCoroutine(BadgeLoop());
}

engine::Task SignManager::BadgeLoop() {
    while (true) {
        co_await engine::RealSeconds(1);
        if (UIManager::Instance()->IsLoaded()) CheckBadge();
    }
}

void SignManager::CheckBadge() {
    const bool listened = Messenger<bool>::CheckListener(MessageDefines::ShowSignNewIcon);
    if (currCanSign() == 1 || currCanAd() == 0) {
        // An open plain sign-in is enough for the badge; with just the video open, an ad must be
        // ready too.
        const bool wanted = currCanSign() == 1 || AdMediationManager::Instance()->IsCanShow();
        if (!isShowNew && listened) Messenger<bool>::Broadcast<MessageDefines::ShowSignNewIcon>(wanted);
        // Updated even when nobody listens, so NeedShowNew can tell a view that registers later.
        isShowNew = wanted;
        return;
    }
    if (isShowNew && listened) Messenger<bool>::Broadcast<MessageDefines::ShowSignNewIcon>(false);
    isShowNew = false;
}
