#pragma once
// The continue popup (LastPlay_Page): offers at start-up the level the player left off at and,
// on OK, starts it. The record is read into a level that can start right now; one that names
// a style the catalogue no longer has, or a level out of reach, offers nothing (logged).
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"
#include "levels/catalogue/LastPlayInfo.h"

class LastPlayWindow : public engine::Cloneable<LastPlayWindow, BaseUIWindow> {
public:
    LastPlayWindow() { AnswerBackKey(&LastPlayWindow::Close); }
    LastPlayWindow(const LastPlayWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Image> gameSprite;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> tittle;
    // The record shown, as it will start: a level of -1 already moved on to the next style.
    LastPlayInfo info;

    // The stored record as a level that can start: nullopt for none stored, one that does not
    // parse (logged by the reader), a style that is gone or a level out of reach (logged), and
    // a -1 after the last style of its game type.
    static std::optional<LastPlayInfo> ContinueTarget();

    void OnShow() override;
    void OpenGame();
    void Close();

    template <class V>
    void Fields(V& v) {
        v("gameSprite", gameSprite);
        v("closeButton", closeButton);
        v("noButton", noButton);
        v("okButton", okButton);
        v("tittle", tittle);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_hasTarget = false;
};
