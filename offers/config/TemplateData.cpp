/*
 * Compares two template records by bundle URL or by name; crc takes no part, and null equals
 * nothing.
 */
#include "offers/config/TemplateData.h"

namespace Offers {

bool TemplateData::Equals(const TemplateData* other) const {
    if (!other) return false;
    if (assetBundleUrl) return other->assetBundleUrl == assetBundleUrl;
    return !other->assetBundleUrl && other->templateName == templateName;
}

}  // namespace Offers
