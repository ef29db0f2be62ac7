#pragma once
// One entry of "Config/UIWindowConfig" and the asset itself (its class name is spelled so).
//
//   { "uiWindowConfig": [
//       { "windowType": "Lock_Page", "windowPath": "Windows/Lock_Page", "windowStyle": "PopUpWindow" },
//       ... ] }
//
// Types and styles are written as their member names, so the file reads without a table.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/UIWindowType.h"

struct UIWindowModel {
    UIWindowType windowType = UIWindowType::None;
    std::string windowPath;  // asset path of the window's layout
    UIWindowStyle windowStyle = UIWindowStyle::NormalWindow;
};

struct UIWinodwConfig {
    std::vector<UIWindowModel> uiWindowConfig;

    // Every well-formed entry in document order. A malformed entry (not an object, an unknown
    // type or style name, no path) is left out with a line in `errors`; so is the whole list
    // when the document is not an object holding a "uiWindowConfig" array.
    static UIWinodwConfig FromJson(const nlohmann::ordered_json& doc, std::vector<std::string>& errors);
};
