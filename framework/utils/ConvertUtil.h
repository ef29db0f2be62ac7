#pragma once
// Number parsing that reads the same on every device: blanks around the text, a leading sign,
// digits with "," group separators, and a "." decimal point. A fraction goes to the nearest
// integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Text that is not a number raises
// framework::FormatException, a value that does not fit framework::OverflowException.
//
// A null text (nullptr) reads as 0 everywhere; an empty text is 0 for Str2Long and a format
// error for Str2Int and Str2Double.
#include <cstdint>
#include <string_view>

#include "framework/utils/Exceptions.h"

class ConvertUtil {
public:
    static int64_t Str2Long(std::string_view str);
    static int64_t Str2Long(const char* str);
    static int32_t Str2Int(std::string_view str);
    static int32_t Str2Int(const char* str);
    static double Str2Double(std::string_view str);
    static double Str2Double(const char* str);
};
