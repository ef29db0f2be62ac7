#pragma once
// Errors the framework raises to its callers, named after what went wrong.
#include <stdexcept>
#include <string>

namespace framework {

// Text that is not a number where a number is required.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& msg) : std::runtime_error(msg) {}
};

// A number outside the range of the type it must fit.
class OverflowException : public std::runtime_error {
public:
    explicit OverflowException(const std::string& msg) : std::runtime_error(msg) {}
};

// An argument the operation cannot work with.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& msg) : std::invalid_argument(msg) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& msg) : ArgumentException(msg) {}
};

}  // namespace framework
