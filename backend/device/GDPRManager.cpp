/*
 * Shows the consent dialog, carries its button clicks back to the manager and tells listeners what
 * happened. Show builds the dialog from the template, stores it as the current one and hands it
 * the model. The dialog's buttons then call Confirm or Cancel, which raise their event and dismiss
 * the dialog. Demo opens it from a button and listens to the three events, all through the one
 * manager instance.
 */
#include "backend/device/GDPRManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layouts.h"
#include "framework/ui/UIManager.h"

// ---- GDPRManager ----

GDPRManager& GDPRManager::Instance() {
    // A function-local static is made once, under the runtime's own lock.
    static GDPRManager instance;
    return instance;
}

void GDPRManager::Show(const GDPRModel& model) {
    // Looked up at each show: the assets root is a setting that may change before the first one.
    if (!engine::Resources::Exists(PREFAB_PATH)) {
        engine::Log::Error(std::string("GDPRManager: no dialog to show, the template \"") + PREFAB_PATH +
                           "\" is missing");
        return;
    }
    UIManager* ui = UIManager::Instance();
    // Without a canvas the dialog is made with no parent.
    engine::GameObject* parent = ui->canvas ? ui->canvas->gameObject() : nullptr;
    engine::GameObject* dialog = engine::Layouts::Instantiate(PREFAB_PATH, parent);
    if (!dialog) return;  // the layout logged why
    m_instance = dialog;
    if (auto* d = dialog->GetComponent<GDPRDialog>()) {
        // Until hasModel is true, a click on the privacy link does nothing.
        d->model = model;
        d->hasModel = true;
    } else {
        engine::Log::Error("GDPRManager: the dialog template has no GDPRDialog");
    }
    // Raised after m_instance is set, so a listener can already reach the dialog through
    // gdprInstance(). The early returns above skip it.
    OnShow.Invoke(this);
}

void GDPRManager::Show(const std::string& privacyUrl) {
    Show(GDPRModel{privacyUrl});
}

void GDPRManager::Confirm() {
    // The event goes first, while the dialog is still there for listeners to reach.
    OnConfirm.Invoke(this);
    Dismiss();
}

void GDPRManager::Cancel() {
    OnCancel.Invoke(this);
    Dismiss();
}

void GDPRManager::Dismiss() {
    // With nothing stored no dialog is destroyed, so a second call changes nothing.
    if (engine::GameObject* dialog = m_instance.Get()) engine::GameObject::Destroy(dialog);
    m_instance = nullptr;
}

// ---- GDPRDialog ----

void GDPRDialog::Start() {
    // Each button is optional: one the layout left unset just gets no handler.
    if (auto* b = _PrivacyLink.Get()) b->onClick().AddListener(this, &GDPRDialog::OnClickPrivacy);
    if (auto* b = _ConfirmBtn.Get()) b->onClick().AddListener(this, &GDPRDialog::OnClickConfirm);
    if (auto* b = _CancelBtn.Get()) b->onClick().AddListener(this, &GDPRDialog::OnClickCancel);
}

void GDPRDialog::OnClickPrivacy() {
    if (!hasModel) return;
    engine::platform::DeviceBridge::Instance().OpenUrl(model.privacy_url);
}

void GDPRDialog::OnClickConfirm() {
    GDPRManager::Instance().Confirm();
}

void GDPRDialog::OnClickCancel() {
    GDPRManager::Instance().Cancel();
}

// ---- Demo ----

namespace {
// The string is made on first use, so it is ready whichever of the getter and setter runs first.
std::string& PrivacyAddress() {
    static std::string url = "https://privacy.tarvolen.invalid/";
    return url;
}
}  // namespace

std::string Demo::PrivacyUrl() {
    return PrivacyAddress();
}

void Demo::SetPrivacyUrl(std::string url) {
    PrivacyAddress() = std::move(url);
}

void Demo::Start() {
    GDPRManager& gdpr = GDPRManager::Instance();
    gdpr.OnShow.AddListener(this, &Demo::GdprManagerOnOnShow);
    gdpr.OnConfirm.AddListener(this, &Demo::GdprManagerOnOnConfirm);
    gdpr.OnCancel.AddListener(this, &Demo::GdprManagerOnOnCancel);
    m_subscribed = true;
    if (auto* b = show.Get()) b->onClick().AddListener(this, &Demo::OnClickShow);
}

void Demo::OnDestroy() {
    // If Start never ran there is nothing to remove. Otherwise the listeners must go, since the
    // manager outlives this component and still holds them.
    if (!m_subscribed) return;
    GDPRManager& gdpr = GDPRManager::Instance();
    gdpr.OnShow.RemoveListener(this, &Demo::GdprManagerOnOnShow);
    gdpr.OnConfirm.RemoveListener(this, &Demo::GdprManagerOnOnConfirm);
    gdpr.OnCancel.RemoveListener(this, &Demo::GdprManagerOnOnCancel);
}

void Demo::OnClickShow() {
    // The address is read at each click, so a changed setting applies to the next dialog.
    GDPRManager::Instance().Show(PrivacyUrl());
}

void Demo::GdprManagerOnOnShow(GDPRManager*) {
    engine::Log::Info("GdprManagerOnOnShow");
}

void Demo::GdprManagerOnOnConfirm(GDPRManager*) {
    engine::Log::Info("GdprManagerOnOnConfirm");
}

void Demo::GdprManagerOnOnCancel(GDPRManager*) {
    engine::Log::Info("GdprManagerOnOnCancel");
}
