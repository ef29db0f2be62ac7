#pragma once
// A one-line text entry. A click focuses it (it becomes the selected object);
// while focused it takes the frame's typed text (Input::inputString): "\b"
// deletes the last character, "\n" ends the edit. Losing the selection ends
// the edit too; Escape ends it with the text it had when focused. The text is
// shown in its text component, the placeholder while the text is empty.
// Typing appends at the end (there is no caret to move).
#include <string>

#include "engine/core/NotCopied.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Code points; 0 is no limit.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    Text* textComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* g);
    bool readOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    UIEvent<std::string>& onValueChanged() { return m_onValueChanged; }
    UIEvent<std::string>& onEndEdit() { return m_onEndEdit; }

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types text into the field as keys would (the desktop sends its text input here through Input).
    void ProcessText(const std::string& typed);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    template <class V>
    void Fields(V& v) {
        v("textComponent", m_textComponent);
        v("placeholder", m_placeholder);
        v("onValueChanged", m_onValueChanged);
        v("onEndEdit", m_onEndEdit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    std::string Limited(std::string text) const;
    void UpdateLabel();
    void EndEdit();

    std::string m_text;
    int m_characterLimit = 0;
    bool m_readOnly = false;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    UIEvent<std::string> m_onValueChanged;
    UIEvent<std::string> m_onEndEdit;
    // The edit under way; a copy is not being edited.
    NotCopied<bool> m_focused;
    NotCopied<std::string> m_originalText;
};

}  // namespace engine
