#include "framework/content/UrlUtilities.h"

#include <cctype>

namespace {

// The length of "scheme:" at the start, or 0 when the text doesn't start with a scheme.
size_t schemeLength(std::string_view url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
    for (size_t i = 1; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return i + 1;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

}  // namespace

bool UrlUtilities::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string UrlUtilities::GetFileNameByUrl(std::string_view url) {
    std::string_view name = url;
    // One letter before the colon is a drive ("C:\..."), not a scheme.
    if (size_t scheme = schemeLength(url); scheme > 2) {
        std::string_view rest = url.substr(scheme);
        if (rest.substr(0, 2) == "//") {
            size_t pathStart = rest.find_first_of("/?#", 2);
            rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
        }
        std::string_view path = rest.substr(0, rest.find_first_of("?#"));
        size_t slash = path.find_last_of("/\\");
        name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    }
    return IsSafeFileName(name) ? std::string(name) : std::string();
}
