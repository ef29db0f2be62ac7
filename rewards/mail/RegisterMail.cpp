/*
 * Connects the mail feature to the layouts and the home window, once per process however often it
 * is called.
 */
#include "rewards/mail/RegisterMail.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FeatureHooks.h"
#include "rewards/RegisterRewards.h"
#include "rewards/mail/EmailManager.h"
#include "rewards/mail/EmailRewardWindow.h"

void RegisterMail() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterRewards();
        engine::ComponentRegistry::Register<EmailRewardWindow>("EmailRewardWindow", "BaseUIWindow");
        // False tells the caller that no window opened, either for want of an unread mail or
        // because the page could not be shown. The mail is handed over after ShowWindow, which
        // supplies the window to fill.
        FeatureHooks::SetMailOpener([] {
            auto mail = EmailManager::Instance()->GetOneUnreadEmail();
            if (!mail) return false;
            auto* window = UIManager::Instance()->ShowWindow<EmailRewardWindow>(UIWindowType::Email_Page);
            if (window) window->ShowEmailRewardWindow(*mail);
            return window != nullptr;
        });
        FeatureHooks::SetMailCountQuery([] { return EmailManager::Instance()->UnreadCount(); });
    });
}
