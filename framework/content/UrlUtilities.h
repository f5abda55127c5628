#pragma once
// Turns a bundle URL into the file name under which the cache and the result log know it.
#include <string>
#include <string_view>

class UrlUtilities {
public:
    // For an absolute URL, the text after the last "/" of its path (percent-escapes kept, query
    // and fragment left out); any other text unchanged. A name that could not be used as one file
    // in the cache folder (empty, ".", "..", or holding "/" or "\") comes back empty: the caller
    // treats the bundle as bad.
    static std::string GetFileNameByUrl(std::string_view url);
    static bool IsSafeFileName(std::string_view name);
};
