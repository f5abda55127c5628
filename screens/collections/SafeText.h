#pragma once
// Texts from the remote configuration formatted with their numbers. A format that names an
// argument it was not given, or whose braces don't pair, is logged once per text and shown
// without its placeholders rather than with stray braces.
#include <string>
#include <vector>

#include "framework/StringFormat.h"

class SafeText {
public:
    static std::string Format(const std::string& format, const std::vector<StringFormat::Arg>& args);
    static bool IsWellFormed(const std::string& format, size_t argumentCount);
};
