#pragma once
// Number parsing of the ad documents and the stored cap period: the same on every device
// (a "." decimal point, whatever the device's language), a fraction to the nearest whole
// number with halves to the even one. Empty or non-numeric text raises
// framework::FormatException; a value too large raises framework::OverflowException.
#include <cstdint>
#include <string_view>

namespace tarvolen::Mediation {

class ConvertUtil {
public:
    static int64_t Str2Long(std::string_view text);
    static int32_t Str2Int(std::string_view text);
};

}  // namespace tarvolen::Mediation
