/*
 * Builds one log record with its own style and draws it as two labels, both in the font size and
 * colour set here.
 */
#include "analytics/logdata.h"

logdata logdata::Init(const std::string& output, const std::string& stack, engine::Color color) {
    logdata line;
    line.output = output;
    line.stack = stack;
    line.guiStyle.fontSize = FONT_SIZE;
    line.guiStyle.normalTextColor = color;
    return line;
}

void logdata::Show(engine::GUILayoutArea& gui) const {
    gui.Label(output, guiStyle);
    gui.Label(stack, guiStyle);
}
