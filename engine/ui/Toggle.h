#pragma once
// An on/off switch: a click flips it (within a group, turning one on turns
// the others off); its graphic (the check mark) shows while it is on.
#include "engine/ui/Delegate.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& onValueChanged() { return m_onValueChanged; }

    Graphic* graphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    template <class V>
    void Fields(V& v) {
        v("graphic", m_graphic);
        v("group", m_group);
        v("onValueChanged", m_onValueChanged);
    }
    ~Toggle() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    UIEvent<bool> m_onValueChanged;
};

}  // namespace engine
