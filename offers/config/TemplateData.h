#pragma once
// Where an offer view's template comes from: a local template by name, or an asset inside the
// bundle at assetBundleUrl (checked against crc when loaded).
#include <cstdint>
#include <optional>
#include <string>

namespace Offers {

class TemplateData {
public:
    std::optional<std::string> assetBundleUrl;
    std::string templateName;
    std::uint32_t crc = 0;

    // With a bundle URL (even an empty one) two records are the same when their URLs are; without
    // one, when the other has none either and the names match. Templates of one bundle count once.
    bool Equals(const TemplateData* other) const;

    template <class V>
    void Members(V& v) {
        v("assetBundleUrl", assetBundleUrl);
        v("prefabName", templateName);
        v("crc", crc);
    }
};

}  // namespace Offers
