#pragma once
// Type names for messages: readable (std::string instead of its template spelling) and simple
// (the class name without its namespace, as objects made for singletons are named).
#include <string>
#include <typeindex>
#include <typeinfo>

namespace framework {

// Demangled, with the standard library's long spellings shortened.
std::string ReadableTypeName(const std::type_info& type);
// The last name of a qualified type: "tarvolen::TimeHelper" -> "TimeHelper".
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}
template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

namespace detail {
template <class Sig>
struct SignatureText;
template <class R, class... Args>
struct SignatureText<R(Args...)> {
    static std::string Get() {
        std::string out = ReadableTypeName<R>() + "(";
        bool first = true;
        ((out += (first ? "" : ", ") + ReadableTypeName<Args>(), first = false), ...);
        return out + ")";
    }
};
}  // namespace detail

// "void(int, bool)" for a listener signature.
template <class Sig>
std::string SignatureName() {
    return detail::SignatureText<Sig>::Get();
}

}  // namespace framework
