/*
 * Turns the parsed configuration document into window models. FromJson checks each entry's type,
 * then its style, then its path, and the first failure adds one error line and moves on to the
 * next entry. A bad entry therefore costs only itself. Two entries of the same type are both kept,
 * in document order.
 */
#include "framework/ui/UIWindowModel.h"
#include <nlohmann/json.hpp>

namespace {

// The index is the zero-based place in the document's list, so skipped entries count too.
std::string Where(size_t index) {
    return "entry " + std::to_string(index) + ": ";
}

}  // namespace

UIWinodwConfig UIWinodwConfig::FromJson(const nlohmann::ordered_json& doc, std::vector<std::string>& errors) {
    UIWinodwConfig config;
    // The order matters: indexing a const document by a key it lacks is undefined, so the key is
    // checked before its value is read.
    if (!doc.is_object() || !doc.contains("uiWindowConfig") || !doc["uiWindowConfig"].is_array()) {
        errors.push_back("the asset is not an object with a \"uiWindowConfig\" list");
        return config;
    }
    const auto& list = doc["uiWindowConfig"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        if (!entry.is_object()) {
            errors.push_back(Where(i) + "not an object");
            continue;
        }
        // A missing key yields a null value, which fails the string test below and prints as null
        // in the error. value() throws on anything but an object, hence the check above.
        const auto type = entry.value("windowType", nlohmann::ordered_json());
        const auto path = entry.value("windowPath", nlohmann::ordered_json());
        const auto style = entry.value("windowStyle", nlohmann::ordered_json());

        UIWindowModel model;
        auto parsedType = type.is_string() ? ParseUIWindowType(type.get<std::string>()) : std::nullopt;
        // None is a member of the name table and parses, so it has to be refused here: "None" is
        // reported just like an unknown name.
        if (!parsedType || *parsedType == UIWindowType::None) {
            errors.push_back(Where(i) + "\"windowType\" " + type.dump() + " names no window type");
            continue;
        }
        model.windowType = *parsedType;
        auto parsedStyle = style.is_string() ? ParseUIWindowStyle(style.get<std::string>()) : std::nullopt;
        if (!parsedStyle) {
            errors.push_back(Where(i) + ToString(model.windowType) + ": \"windowStyle\" " + style.dump() +
                             " names no window style");
            continue;
        }
        model.windowStyle = *parsedStyle;
        if (!path.is_string() || path.get<std::string>().empty()) {
            errors.push_back(Where(i) + ToString(model.windowType) + ": \"windowPath\" is missing or empty");
            continue;
        }
        model.windowPath = path.get<std::string>();
        config.uiWindowConfig.push_back(std::move(model));
    }
    return config;
}
