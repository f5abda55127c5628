#pragma once
// The offers engine: turns a place of play into a queue of offers from the tag configuration and
// the statistics database, lists the ad offers, placements and views, records displays, and
// prices purchase offers through the player's price flow (kept in the preferences). Every step
// catches its own failures, reports them ("OFFERS_PROVIDER" log group and an analytics event)
// and returns a neutral value. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "offers/IOffersDatabase.h"
#include "offers/config/LocaleConfig.h"
#include "offers/config/OfferCategoriesMap.h"
#include "offers/config/OffersConfig.h"
#include "offers/config/OffersConfigurationProvider.h"
#include "offers/config/PlacementData.h"
#include "offers/PriceFlow.h"
#include "offers/config/PriceFlowsConfig.h"
#include "offers/config/ScenarioLocationConfig.h"
#include "offers/config/ScenariosConfig.h"
#include "offers/config/TemplateData.h"
#include "offers/config/TiersConfig.h"

class OffersProvider {
public:
    static constexpr const char* CURR_STEP_TIER_KEY = "price_flow_curr_step";
    static constexpr const char* DEFAULT_POOL_NAME = "default";
    static constexpr int ERR_VIRTUAL_PRICE_DEFAULT = 1000;
    static constexpr const char* NEW_ERROR_TIER = "tier_3";
    static constexpr const char* PREV_STEP_TIER_KEY = "price_flow_prev_step";
    static constexpr const char* PREV_STEP_VIRT_TIER_KEY = "price_flow_prev_virt_step";
    static constexpr const char* PRICE_FLOW_CONFIG_KEY = "price_flow_config";
    static constexpr const char* PRICE_FLOW_EXPIRATION_KEY = "price_flow_expiration";
    static constexpr const char* PRICE_FLOW_NAME_KEY = "price_flow_category_name";
    static constexpr const char* REGULAR_PRICE_TIER_KEY = "regular";
    static constexpr const char* SPECIAL_PRICE_TIER_KEY = "special";

    using Placements = OrderedDictionary<std::vector<std::shared_ptr<Offers::PlacementData>>>;

    // Reads the whole configuration and chooses the price flow. The database must outlive the engine.
    OffersProvider(OffersConfigurationProvider configprovider, IOffersDatabase& database, std::string locale);

    bool InitDataError = false;
    // Every configured offer by id; none until the offer list was read.
    std::shared_ptr<::OffersConfig> OffersConfig;

    // A new selection for the location, drawn afresh at every call.
    ScenarioLocationConfig GetLocationScenario(ScenarioLocation location);
    std::vector<std::shared_ptr<OfferData>> GetAdOffers(const std::string& adProvider);
    Placements GetAdPlacementsByProviders();
    // Distinct view templates, confirmation views first.
    std::vector<Offers::TemplateData> GetAssetBundlesConfig();
    // One finished display: moves the price flow (monetization offers, not at Tray), records it in
    // the database and analytics.
    void OnOfferDisplay(const OfferItem& offerItem, ScenarioLocation locationID, const ProductInfo* product,
                        long long gameBalance, int userAction, int converted);
    // Appends the offer's priced packs to its Products.
    void SetOfferTiers(OfferItem& item);
    bool IsMonetizationOffer(const OfferItem& offerItem);

    // The pricing steps, open for the manager's debug tools and tests.
    const std::optional<PriceFlow>& CurrentPriceFlow() const { return priceFlow; }
    std::string GetCurrentTier();
    std::optional<std::string> GetClosestTier(int newTierCandidate);
    std::optional<std::string> GetClosestRealForVirtual(int currentVirtual);
    int GetVirtualGainPercents(const OfferItem& item, const PredefinedProduct* predefinedProduct, bool deltaOnly);
    int GetVirtualGainPercentsPrevOverride(const OfferItem& item, bool deltaOnly);
    void UpdateTiersState(const OfferItem& offerItem, const ProductInfo* product, int converted);

    static std::string GetReadableName(const std::vector<std::string>& names);
    static std::string TierToProductID(const std::optional<std::string>& tierCategory, const std::string& currTier);

private:
    using Sequences = RawLocationConfig::Sequences;

    // Sends the event (format with the message) and writes the log line (format with args).
    static void Fail(const std::string& eventFormat, const std::string& logFormat, const std::vector<std::string>& logArgs,
                     const std::string& message);
    static void Fail(const std::string& eventFormat, const std::string& logFormat, const std::string& message);

    void InitOffersConfig();
    void InitProdOffers();

    std::shared_ptr<RawLocationConfig> GetRawLocationConfig(ScenarioLocation location) const;
    const Sequences* ParseScenarios(const RawLocationConfig& raw, ScenarioLocationConfig& result);
    void ParseScenarioGroup(const Sequences& group, ScenarioLocationConfig& result);
    void ParseOfferCategories(const RawLocationConfig& raw, ScenarioLocationConfig& result);
    void ParseOfferCategory(const RawLocationConfig& raw, const std::string& categoryName, ScenarioLocationConfig& result);
    bool IsDefaultOfferItem(const std::string& entryKey);
    void TryAddDefaultOfferToResultQueue(const std::string& categoryName, const Sequences& sequences,
                                         ScenarioLocationConfig& result);
    bool IsDefaultOfferSequenceInQueue(const std::vector<std::string>& sequence, ScenarioLocationConfig& result);
    bool IsOfferSequenceAllowed(const std::vector<std::string>& sequence);
    bool CheckOfferConditions(const OfferData& record);
    void AddDefaultOfferSequenceToQueue(const std::string& categoryName, const std::vector<std::string>& sequence,
                                        ScenarioLocationConfig& result);
    bool IsSpecialOfferAlreadyInQueue(const std::string& entryKey, ScenarioLocationConfig& result);
    bool IsSpecialOfferAllowed(const Sequences& sequences);
    bool IsAllowedSpecialOfferLocale(const OfferData& record);
    bool IsQueriesConditionMet(const OfferData& record);
    bool IsQueriesConditionMet(const std::string& offerId);
    void AddSpecialOfferToResultQueue(const std::string& categoryName, const std::string& entryKey,
                                      const Sequences& sequences, ScenarioLocationConfig& result);
    bool IsAllowedLocale(const OfferData& record);
    std::shared_ptr<OfferData> GetOfferDataFromConfig(const std::string& offerId);
    int CategoryType(const std::string& categoryName) const;
    void RecordPriceFlowPerspective(const OfferItem& offerItem, ScenarioLocation locationID, const ProductInfo* product,
                                    long long gameBalance, int userAction, int converted);

    // Price flow.
    std::optional<PriceFlow> GetPriceFlow();
    std::optional<PriceFlow> GetStoredPriceFlow();
    bool GetPriceFlowFromConfig(std::string& name, PriceFlow& flow);
    void StorePriceFlowItem(const std::string& name, const PriceFlow& flow);
    std::optional<std::string> PriceTierLocaleCorrection(const std::string& tier);
    bool IsClosestTier(const std::string& tier, int newTierCandidate);
    int GetTierNum(const std::optional<std::string>& tier);
    int GetPriceTierAmount(const std::string& currTier);
    void SetPredefinedTier(OfferItem& item);
    std::optional<ProductInfo> SetPreDefinedTierToUse(const PredefinedProduct& predefinedProduct, const OfferItem& item);
    void SetRealTier(OfferItem& item);
    std::optional<ProductInfo> OverridePrevStepTier(const OfferItem& item);
    std::optional<ProductInfo> UseErrorTierScenario(const OfferItem& item);
    std::optional<std::string> CalculateUsedTierOvveride(float prevStepOverride, const std::string& lastTier);
    bool IsPrevRealOverride(const OfferData& record);
    std::optional<ProductInfo> SetTierToUse(const std::string& currTier, const OfferItem& item, bool prevRealOverride);
    int GetCurrentVirtualTier(const OfferItem& item, int normalVirtual);
    int GetErrorCurrVirtTier();
    int GetPrevVirtualAmount();
    std::optional<std::string> GetPrevRealTier();
    std::string GetNewTier(const std::optional<std::string>& tier, bool upStep);
    void PriceUp(const ProductInfo* product);
    void PriceDown();
    void RecordPrevTiers(const ProductInfo* product);
    void ResetPriceExpiration();
    void IncrementPriceExpiration(int value);
    static const OfferData& Record(const OfferItem& item);

    IOffersDatabase& database;
    std::string locale;
    OfferCategoriesMap offerCategoriesMap;
    std::optional<PriceFlow> priceFlow;
    ScenariosConfig entryPointsConfig;
    std::optional<LocaleConfig> localeConfig;
    std::optional<PriceFlowsConfig> priceFlowsConfig;
    std::optional<TiersConfig> tiersConfig;
    std::vector<std::string> offerIDs_Pool;
    OffersConfigurationProvider configProvider;
};
