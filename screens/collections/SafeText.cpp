/*
 * Checks a format's braces and argument numbers before handing it to StringFormat, and otherwise
 * falls back to the text with its placeholders cut out.
 */
#include "screens/collections/SafeText.h"

#include <cctype>
#include <set>

#include "framework/log/Logger.h"

bool SafeText::IsWellFormed(const std::string& format, size_t argumentCount) {
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') continue;
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            // Stops a long run of digits well before index could overflow.
            if (index > 1000) return false;
            digits = true;
            ++j;
        }
        // With one argument "{0}" passes, while "{1}" and "{}" fail. What follows the digits, as
        // in "{0:N2}", is skipped unchecked.
        if (!digits || index >= argumentCount) return false;
        while (j < format.size() && format[j] != '}' && format[j] != '{') ++j;
        if (j >= format.size() || format[j] != '}') return false;
        i = j;
    }
    return true;
}

std::string SafeText::Format(const std::string& format, const std::vector<StringFormat::Arg>& args) {
    if (IsWellFormed(format, args.size())) return StringFormat::Format(format, args);
    static std::set<std::string> reported;
    if (reported.insert(format).second) Logger::LogError("Malformed text format from the configuration: \"" + format + "\"");
    std::string plain;
    int depth = 0;
    for (char c : format) {
        // Text is kept only at depth 0: "Level {5}!" becomes "Level !". A stray '}' can't take the
        // depth below 0, so the text after it survives, while an unclosed '{' drops the rest.
        if (c == '{') ++depth;
        else if (c == '}') depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0) plain += c;
    }
    return plain;
}
