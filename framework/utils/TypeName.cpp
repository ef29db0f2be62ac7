/*
 * Produces type names by demangling what typeid reports and then shortening known library
 * spellings by text replacement. SimpleTypeName starts from that readable name and strips the
 * scope and template arguments.
 */
#include "framework/utils/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace framework {
namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw typeid name is used.
    std::string out = status == 0 && demangled ? demangled.get() : type.name();
    // The last entry covers other names in the inline namespace, such as std::__cxx11::list.
    static const std::pair<const char*, const char*> kShort[] = {
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
        {"std::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
        {"std::basic_string_view<char, std::char_traits<char> >", "std::string_view"},
        {"std::__cxx11::", "std::"},
    };
    for (auto& [from, to] : kShort) ReplaceAll(out, from, to);
    return out;
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string full = ReadableTypeName(type);
    // The last "::" outside template arguments starts the simple name.
    int depth = 0;
    // For "a::Box<b::C>" start becomes 3; the "::" inside the brackets is at depth 1 and ignored,
    // leaving "Box<b::C>", which is cut to "Box".
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    std::string name = full.substr(start);
    if (size_t lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    return name;
}

}  // namespace framework
