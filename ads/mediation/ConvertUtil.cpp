#include "ads/mediation/ConvertUtil.h"

#include <string>

#include "framework/utils/ConvertUtil.h"

namespace tarvolen::Mediation {

namespace {
void RequireText(std::string_view text) {
    // The framework's Str2Long reads empty text as 0; here it is no number.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw framework::FormatException("'" + std::string(text) + "' is not a number");
}
}  // namespace

int64_t ConvertUtil::Str2Long(std::string_view text) {
    RequireText(text);
    return ::ConvertUtil::Str2Long(text);
}

int32_t ConvertUtil::Str2Int(std::string_view text) {
    RequireText(text);
    return ::ConvertUtil::Str2Int(text);
}

}  // namespace tarvolen::Mediation
