#pragma once
// Reads the offer tags of the tag configuration. A tag that is present but doesn't convert to its
// record throws JsonRecords::ReadError; the offers engine handles it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/ITagConfigProvider.h"
#include "offers/config/LocaleConfig.h"
#include "offers/OfferData.h"
#include "offers/config/PriceFlowsConfig.h"
#include "offers/config/RawLocationConfig.h"
#include "offers/config/TiersConfig.h"

class OffersConfigurationProvider {
public:
    static constexpr const char* GROUP_TAG_PREFIX = "app_gr_";
    static constexpr const char* LOCATION_TAG_PREFIX = "lc_";
    static constexpr const char* OFFERS_POOL_TAG = "od_oplconfig";
    static constexpr const char* OFFER_TAG_PREFIX = "itm_";
    static constexpr const char* PRICE_FLOWS_TAG = "od_pfconfig";
    static constexpr const char* TIERS_TAG = "od_tconfig";
    static constexpr const char* LOCALIZATIONS_TAG = "od_plconfig";

    // The provider must outlive this reader.
    explicit OffersConfigurationProvider(const ITagConfigProvider& tagConfigProvider);

    // The group named by "app_gr_" + the bundle identifier, read once; empty without the tag.
    const std::string& Group();
    // "lc_{location}", or "lc_{location}_{group}" (and only that) when there is a group.
    std::string LocationTag(const std::string& location);
    std::shared_ptr<RawLocationConfig> GetOdLc(const std::string& location);
    std::shared_ptr<OfferData> GetOfferData(const std::string& offerId) const;
    std::optional<std::vector<std::string>> GetOffersPool() const;
    std::optional<PriceFlowsConfig> GetPriceFlows() const;
    std::optional<TiersConfig> GetTiersConfig() const;
    std::optional<LocaleConfig> GetPriceLocalizations() const;

private:
    template <class T>
    std::optional<T> Get(const std::string& key) const {
        T value{};
        if (!tagConfigProvider.TryGetObjectByTag(key, value)) return std::nullopt;
        return value;
    }

    const ITagConfigProvider& tagConfigProvider;
    std::optional<std::string> group;
};
