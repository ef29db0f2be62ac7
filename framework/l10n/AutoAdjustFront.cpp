/*
 * Looks up its text and rectangle once on waking, for the getters.
 */
#include "framework/l10n/AutoAdjustFront.h"

void AutoAdjustFront::Awake() {
    m_text = GetComponent<engine::Text>();
    m_rectTransform = engine::RectTransform::Of(this);
}
