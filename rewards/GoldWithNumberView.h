#pragma once
// A gold amount beside a coin picture: of its items (one per picture, from a few coins to a
// heap) only those of the asked picture show, with the amount.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

enum class GoldIconState { One = 0, Two = 1, Three = 2, Much = 3 };

class GoldWithNumberItem : public engine::Cloneable<GoldWithNumberItem> {
public:
    int _iconState = 0;  // a GoldIconState
    engine::Ref<engine::Text> _goldNumber;

    void SetGoldNumber(const std::string& number);

    template <class V>
    void Fields(V& v) {
        v("_iconState", _iconState);
        v("_goldNumber", _goldNumber);
    }
};

class GoldWithNumberView : public engine::Cloneable<GoldWithNumberView> {
public:
    std::vector<engine::Ref<GoldWithNumberItem>> _items;

    void SetGoldShow(GoldIconState iconState, int number);
    void SetGoldShow(GoldIconState iconState, const std::string& number);

    template <class V>
    void Fields(V& v) {
        v("_items", _items);
    }
};
