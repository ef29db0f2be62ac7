/*
 * Registers the sign-in components with the code that reads their layout properties, and installs
 * two hooks that other features call. All of it runs once per process, after the shared reward
 * registrations.
 */
#include "rewards/sign/RegisterSign.h"

#include <mutex>

#include "backend/sync/NetLinkManager.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutProps.h"
#include "levels/catalogue/FeatureHooks.h"
#include "rewards/RegisterRewards.h"
#include "rewards/sign/SignButton.h"
#include "rewards/sign/SignManager.h"
#include "rewards/sign/SignWindow.h"

void RegisterSign() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterRewards();
        using R = engine::ComponentRegistry;
        // BindOwnFields covers what the class lists in Fields; itemCountList is not listed there,
        // so it is read by name here.
        R::Register<SignButton>("SignButton", [](SignButton& b, engine::LayoutProps& p) {
            engine::BindOwnFields(b, p);
            p.Get("itemCountList", b.itemCountList);
        });
        // unClick_color is likewise missing from Fields, so a new property of this kind needs its
        // own line here.
        R::Register<SignButtonEx>("SignButtonEx", [](SignButtonEx& b, engine::LayoutProps& p) {
            engine::BindOwnFields(b, p);
            p.Get("unClick_color", b.unClick_color);
        });
        R::Register<SignWindow>(
            "SignWindow",
            [](SignWindow& w, engine::LayoutProps& p) {
                engine::BindOwnFields(w, p);
                p.GetSprite("pink", w.pink);
                p.GetSprite("blue", w.blue);
                p.GetSprite("purple", w.purple);
                p.Get("normalTextColor", w.normalTextColor);
                p.Get("signedTextColor", w.signedTextColor);
            },
            "BaseUIWindow");
        // Both hooks fetch the SignManager when called, not at registration.
        NetLinkManager::GetHooks().loadLocalSignData = [] { SignManager::Instance()->SaveSignData(false); };
        FeatureHooks::SetSignBadgeQuery([] { return SignManager::Instance()->NeedShowNew(); });
    });
}
