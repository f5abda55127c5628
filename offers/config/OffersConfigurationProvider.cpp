/*
 * Turns tag names into typed offer records. The getters build a tag, most from a fixed constant,
 * and read it through Get, so an absent tag comes back as nullptr or nullopt. The one piece of
 * state is the cached group, which LocationTag folds into the tag that GetOdLc reads.
 */
#include "offers/config/OffersConfigurationProvider.h"

#include "framework/config/Configuration.h"

OffersConfigurationProvider::OffersConfigurationProvider(const ITagConfigProvider& tagConfigProvider)
    : tagConfigProvider(tagConfigProvider) {}

const std::string& OffersConfigurationProvider::Group() {
    if (!group) {
        const Configuration* configuration = Configuration::Instance();
        std::string bundle = configuration ? configuration->bundleIdentifier : std::string();
        std::string value;
        // A missing tag is cached as an empty group, so the lookup isn't repeated and a tag that
        // turns up later goes unnoticed by this object. With no Configuration instance the bare
        // prefix is looked up.
        if (!tagConfigProvider.TryGetObjectByTag(GROUP_TAG_PREFIX + bundle, value)) value.clear();
        group = value;
    }
    return *group;
}

std::string OffersConfigurationProvider::LocationTag(const std::string& location) {
    const std::string& g = Group();
    return g.empty() ? LOCATION_TAG_PREFIX + location : LOCATION_TAG_PREFIX + location + "_" + g;
}

// Nothing falls back to the plain location tag: a group without its own tag gets nullptr here.
std::shared_ptr<RawLocationConfig> OffersConfigurationProvider::GetOdLc(const std::string& location) {
    auto value = Get<RawLocationConfig>(LocationTag(location));
    return value ? std::make_shared<RawLocationConfig>(std::move(*value)) : nullptr;
}

std::shared_ptr<OfferData> OffersConfigurationProvider::GetOfferData(const std::string& offerId) const {
    auto value = Get<OfferData>(OFFER_TAG_PREFIX + offerId);
    return value ? std::make_shared<OfferData>(std::move(*value)) : nullptr;
}

std::optional<std::vector<std::string>> OffersConfigurationProvider::GetOffersPool() const {
    return Get<std::vector<std::string>>(OFFERS_POOL_TAG);
}

std::optional<PriceFlowsConfig> OffersConfigurationProvider::GetPriceFlows() const {
    return Get<PriceFlowsConfig>(PRICE_FLOWS_TAG);
}

std::optional<TiersConfig> OffersConfigurationProvider::GetTiersConfig() const { return Get<TiersConfig>(TIERS_TAG); }

std::optional<LocaleConfig> OffersConfigurationProvider::GetPriceLocalizations() const {
    return Get<LocaleConfig>(LOCALIZATIONS_TAG);
}
