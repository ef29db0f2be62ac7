#pragma once
// Marks a layout's text as localised: it shows the translation of `Term` and follows every
// change of language at once (before the layout components re-fit at the end of the frame).
// A term that no table holds leaves the layout's own text in place.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class Localize : public engine::Cloneable<Localize> {
public:
    std::string Term;

    void SetTerm(std::string term);
    // Shows the term's text in the current language.
    void OnLocalize();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("Term", Term);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Its registration with the localisation service; a copy registers itself once it wakes.
    engine::NotCopied<int> m_listener;
};
