/*
 * Turns script text into a list of steps, one line at a time. A bad line adds an error and no
 * step, and reading goes on, so the good lines keep their order. The ranges are enforced here,
 * before numbers are narrowed to int, and ScriptPlayer uses the steps without checking them again.
 */
#include "app/headless/InputScript.h"

#include <cmath>
#include <sstream>

namespace headless {

std::string EscapeControlBytes(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test,
        // so UTF-8 text would be escaped too. Byte 0x1b becomes "\x1b": high half 1, low half b.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
    return out;
}

// Succeeds only for exactly `n` finite numbers with nothing after them. On failure `out` may hold
// fewer than `n`, so callers test the result before they index it.
static bool ReadNumbers(std::istringstream& in, std::vector<double>& out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        double v;
        if (!(in >> v) || !std::isfinite(v)) return false;
        out.push_back(v);
    }
    std::string rest;
    return !(in >> rest);
}

ParsedScript ParseInputScript(const std::string& text) {
    ParsedScript result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the numbers in the errors match the script file.
        ++number;
        // The cut comes before the words are split, so a '#' inside a screenshot path also starts
        // a comment.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb)) continue;
        std::vector<double> v;
        ScriptStep step{};
        bool ok = true;
        if (verb == "wait") {
            ok = ReadNumbers(in, v, 1) && v[0] >= 0 && v[0] <= 3600;
            step.kind = ScriptStep::Kind::Wait;
            if (ok) step.seconds = v[0];
        } else if (verb == "frames") {
            // A fraction is cut off: 2.9 gives 2 frames. The upper bound keeps the cast within
            // int.
            ok = ReadNumbers(in, v, 1) && v[0] >= 0 && v[0] <= 1e6;
            step.kind = ScriptStep::Kind::Frames;
            if (ok) step.frames = static_cast<int>(v[0]);
        } else if (verb == "tap") {
            ok = ReadNumbers(in, v, 2);
            step.kind = ScriptStep::Kind::Tap;
            if (ok) step.x = static_cast<float>(v[0]), step.y = static_cast<float>(v[1]);
        } else if (verb == "drag") {
            ok = ReadNumbers(in, v, 5) && v[4] >= 0 && v[4] <= 60;
            step.kind = ScriptStep::Kind::Drag;
            if (ok) {
                step.x = static_cast<float>(v[0]);
                step.y = static_cast<float>(v[1]);
                step.x2 = static_cast<float>(v[2]);
                step.y2 = static_cast<float>(v[3]);
                step.seconds = v[4];
            }
        } else if (verb == "advance") {
            // Up to a year: enough for any day change, and a bound on the clock a script can set.
            ok = ReadNumbers(in, v, 1) && v[0] >= 0 && v[0] <= 366.0 * 86400;
            step.kind = ScriptStep::Kind::Advance;
            if (ok) step.seconds = v[0];
        } else if (verb == "net") {
            ok = ReadNumbers(in, v, 1) && v[0] > 0 && v[0] <= 600;
            step.kind = ScriptStep::Kind::Net;
            if (ok) step.seconds = v[0];
        } else if (verb == "key" || verb == "shot") {
            // Takes a single word, so a path with a space is refused. Key names are not checked
            // here; the player looks them up.
            ok = static_cast<bool>(in >> step.text);
            std::string rest;
            if (in >> rest) ok = false;
            step.kind = verb == "key" ? ScriptStep::Kind::Key : ScriptStep::Kind::Shot;
        } else if (verb == "pref") {
            // A key of letters, digits and '_' only, and a whole number that fits an int.
            std::string rest;
            double value = 0;
            // Read as a double so that the range can be tested before the cast; a double holds
            // every 32-bit int exactly. 1.5 and 2147483648 are refused, -2147483648 is accepted.
            ok = (in >> step.text) && (in >> value) && !(in >> rest) && value == std::floor(value) &&
                 value >= -2147483648.0 && value <= 2147483647.0 &&
                 step.text.find_first_not_of(
                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
            step.kind = ScriptStep::Kind::Pref;
            if (ok) step.frames = static_cast<int>(value);
        } else {
            // This word comes from the script as it stands, so it is escaped. The message for bad
            // arguments needs no escaping, as its verb is one of the known ones.
            result.errors.push_back("line " + std::to_string(number) + ": unknown action '" +
                                    EscapeControlBytes(verb) + "'");
            continue;
        }
        if (!ok) {
            result.errors.push_back("line " + std::to_string(number) + ": bad arguments for '" + verb + "'");
            continue;
        }
        result.steps.push_back(step);
    }
    return result;
}

}  // namespace headless
