#pragma once
// The data-protection consent dialog: made from the template "gdpr" on the UI canvas, with a
// privacy-policy link, a confirm and a cancel button. The manager tells its listeners when the
// dialog is shown, confirmed or cancelled and takes it away again; the answer is not stored
// and changes nothing else in the game.
//
//   GDPRManager::Instance().OnConfirm.AddListener(this, &Demo::GdprManagerOnOnConfirm);
//   GDPRManager::Instance().Show(Demo::PrivacyUrl());
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/events/Event.h"

struct GDPRModel {
    std::string privacy_url;
};

class GDPRManager {
public:
    static constexpr const char* PREFAB_PATH = "gdpr";

    static GDPRManager& Instance();

    // The events carry the manager as their sender.
    framework::Event<GDPRManager*> OnShow;
    framework::Event<GDPRManager*> OnConfirm;
    framework::Event<GDPRManager*> OnCancel;

    void Show(const GDPRModel& model);
    void Show(const std::string& privacyUrl);
    void Confirm();
    void Cancel();
    // Takes the dialog now on screen away.
    void Dismiss();

    // The dialog now on screen; null when none.
    engine::GameObject* gdprInstance() const { return m_instance.Get(); }

private:
    GDPRManager() = default;
    engine::Ref<engine::GameObject> m_instance;
};

// The dialog's component on the template's root.
class GDPRDialog : public engine::Cloneable<GDPRDialog> {
public:
    GDPRModel model;
    bool hasModel = false;
    // Set with the layout.
    engine::Ref<engine::Button> _PrivacyLink;
    engine::Ref<engine::Button> _ConfirmBtn;
    engine::Ref<engine::Button> _CancelBtn;

    void OnClickPrivacy();
    void OnClickConfirm();
    void OnClickCancel();

    template <class V>
    void Fields(V& v) {
        v("_PrivacyLink", _PrivacyLink);
        v("_ConfirmBtn", _ConfirmBtn);
        v("_CancelBtn", _CancelBtn);
    }

protected:
    void Start() override;
};

// The scene component that offers the dialog: its button shows it with the privacy address;
// its listeners only write to the log.
class Demo : public engine::Cloneable<Demo> {
public:
    // The privacy-policy address (a setting).
    static std::string PrivacyUrl();
    static void SetPrivacyUrl(std::string url);

    // Set with the layout.
    engine::Ref<engine::Button> show;

    void GdprManagerOnOnShow(GDPRManager* sender);
    void GdprManagerOnOnConfirm(GDPRManager* sender);
    void GdprManagerOnOnCancel(GDPRManager* sender);
    void OnClickShow();

    template <class V>
    void Fields(V& v) {
        v("show", show);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_subscribed = false;
};
