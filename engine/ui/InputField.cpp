/*
 * Filters typed or assigned text, keeps the label and placeholder in step with it, and tracks one
 * edit from focus to end. All changes to m_text pass through Set, which limits the text, refreshes
 * the label and only then tells listeners. While the field is selected, OnUpdateSelected feeds the
 * frame's typed string to ProcessText. Focus and selection call into each other, and m_focused
 * stops that from starting or ending an edit twice.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Limited(std::string text) const {
    // Only valid UTF-8 is kept; a line break ends the line.
    std::string out;
    // Counts code points kept, not bytes. Dropped characters use none of the limit: with a limit
    // of 3, "a\tbcd" gives "abc".
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = utf8::Next(text, i);
        if (cp == 0xFFFD || cp == '\n' || cp == '\r' || cp < 0x20) continue;
        if (m_characterLimit > 0 && count >= static_cast<size_t>(m_characterLimit)) break;
        utf8::Append(out, cp);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    std::string t = Limited(std::move(text));
    // Text that is unchanged after limiting raises no event, but the label is still refreshed.
    if (t == m_text) {
        UpdateLabel();
        return;
    }
    m_text = std::move(t);
    UpdateLabel();
    if (notify) m_onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    // Runs the present text through the new limit: going from 5 to 3 turns "hello" into "hel" and
    // notifies.
    Set(m_text, true);
}

void InputField::SetTextComponent(Text* t) {
    m_textComponent = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = m_textComponent.Get()) t->SetText(m_text);
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() != gameObject() && !es->alreadySelecting())
        es->SetSelectedGameObject(gameObject());
    // Selecting the object above can come back here through OnSelect and start the edit, so the
    // flag is tested only now.
    if (m_focused) return;
    m_focused = true;
    m_originalText = m_text;
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that deactivates the field finds no edit left to
    // end.
    m_focused = false;
    m_onEndEdit.Invoke(m_text);
}

void InputField::ProcessText(const std::string& typed) {
    if (!m_focused || m_readOnly) return;
    // Edits a copy, so one batch of typing raises at most one change event.
    std::string t = m_text;
    for (size_t i = 0; i < typed.size();) {
        char32_t cp = utf8::Next(typed, i);
        if (cp == '\b') {
            utf8::PopBack(t);
        } else if (cp == '\n' || cp == '\r') {
            // Stores the text before ending the edit, so onEndEdit receives the final text.
            // Whatever was typed after the return is dropped.
            Set(t, true);
            DeactivateInputField();
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
            return;
        } else if (cp >= 0x20 && cp != 0x7F && cp != 0xFFFD) {
            // Skips the character rather than stopping, so later keys still count: with limit 3
            // and "abc", typing "d\be" gives "abe".
            if (m_characterLimit > 0 && utf8::Length(t) >= static_cast<size_t>(m_characterLimit)) continue;
            utf8::Append(t, cp);
        }
    }
    Set(t, true);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!m_focused) return;
    // Tested before the typed text, so anything typed in the same frame as Escape is discarded.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Set(m_originalText, true);
        DeactivateInputField();
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        return;
    }
    std::string typed = Input::inputString();
    if (!typed.empty()) ProcessText(typed);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (m_focused) EndEdit();
    Selectable::OnDisable();
}

}  // namespace engine
