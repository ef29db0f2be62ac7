#pragma once
// Whether a text is JSON the reader can take (used to test stored configurations).
#include <string_view>

class U2JsonUtils {
public:
    // False for a null or empty text and for anything the JSON reader refuses.
    static bool IsJson(std::string_view JsonStr);
    static bool IsJson(const char* JsonStr) { return JsonStr && IsJson(std::string_view(JsonStr)); }
};
