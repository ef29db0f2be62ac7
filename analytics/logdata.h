#pragma once
// One line of the on-screen debug log: the message, its stack trace, and the style both draw in.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/GUILayout.h"

struct logdata {
    static constexpr int FONT_SIZE = 30;

    std::string output;
    std::string stack;
    engine::GUIStyle guiStyle;

    // A record of the two texts in a new style: font size 30, normal text colour `color`.
    static logdata Init(const std::string& output, const std::string& stack, engine::Color color);
    // Two labels, the output text and then the stack text.
    void Show(engine::GUILayoutArea& gui) const;
};
