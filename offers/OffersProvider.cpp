/*
 * Builds a queue of offers for a location from configuration, attaches packs with real and virtual
 * amounts to an offer, and moves a stored price tier up or down as offers are bought or passed
 * over. Construction loads offer records, price flows, tiers and localizations, then settles the
 * price flow. GetLocationScenario fills one ScenarioLocationConfig, SetOfferTiers prices an item
 * from its record, and OnOfferDisplay reports a showing. The current tier, last bought tier and
 * showing count live in PersistenceManager, so pricing depends on earlier OnOfferDisplay calls.
 * Failures are generally caught, reported through Fail and replaced by a fallback.
 */
#include "offers/OffersProvider.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/persistence/JSONDataSerializer.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/MathUtility.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/StringFormat.h"
#include "offers/OffersUtils.h"
#include "services/analytics/Analytic.h"

namespace {
// Lowers the text byte by byte. The cast to unsigned char is needed because std::tolower is
// undefined for negative values, which a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

OffersProvider::OffersProvider(OffersConfigurationProvider configprovider, IOffersDatabase& database, std::string locale)
    : database(database), locale(std::move(locale)), configProvider(std::move(configprovider)) {
    // Must run before GetPriceFlow, which draws from priceFlowsConfig and corrects the first tier
    // with localeConfig and tiersConfig.
    InitOffersConfig();
    priceFlow = GetPriceFlow();
}

// Sends the analytics event and the error log for one failure. The event format receives just the
// message as {0}, while the log format takes logArgs in order, so a log line can name an offer id
// or a group as well as the error.
void OffersProvider::Fail(const std::string& eventFormat, const std::string& logFormat,
                          const std::vector<std::string>& logArgs, const std::string& message) {
    std::vector<StringFormat::Arg> args(logArgs.begin(), logArgs.end());
    Analytic::SendEvent(StringFormat::Format(eventFormat, message));
    Logger::LogError(StringFormat::Format(logFormat, args), LoggerGroups::OFFERS_PROVIDER);
}

void OffersProvider::Fail(const std::string& eventFormat, const std::string& logFormat, const std::string& message) {
    Fail(eventFormat, logFormat, {message}, message);
}

// ---- reading the configuration ----

void OffersProvider::InitOffersConfig() {
    // One try covers the whole load, so the first exception skips the steps after it. If
    // InitProdOffers throws, the price flows, tiers and localizations are not read; GetPriceFlow
    // can then still return a stored flow but cannot draw a new one.
    try {
        for (size_t i = 0; i < EnumNames<ScenarioLocation>::Names.size(); ++i) {
            // The index is cast straight to the enum, so the enum values must run from 0 without
            // gaps in the order of Names.
            auto location = static_cast<ScenarioLocation>(i);
            // A location without configuration gets no map entry, which GetRawLocationConfig later
            // reports as nullptr.
            if (auto raw = configProvider.GetOdLc(ScenarioLocationName(location))) entryPointsConfig.entryPoints[location] = raw;
        }
        InitProdOffers();
        priceFlowsConfig = configProvider.GetPriceFlows();
        tiersConfig = configProvider.GetTiersConfig();
        localeConfig = configProvider.GetPriceLocalizations();
    } catch (const std::exception& e) {
        InitDataError = true;
        Fail("InitOffersConfig{0}", "FAILURE InitOffersConfig error: {0}", e.what());
    }
}

void OffersProvider::InitProdOffers() {
    // Stays empty when the pool is absent or reading it throws. Both cases end in the throw below,
    // after OffersConfig has been created, so later lookups find an empty table instead of a null
    // pointer.
    std::optional<std::vector<std::string>> pool;
    try {
        pool = configProvider.GetOffersPool();
        if (pool) offerIDs_Pool = *pool;
    } catch (const std::exception& e) {
        Fail("InitProdOffers - Invalid Offers Pool{0}", "FAILURE InitProdOffers error - - Invalid Offers Pool: {0}", e.what());
    }
    OffersConfig = std::make_shared<::OffersConfig>();
    if (!pool) throw std::runtime_error("the offer list \"od_oplconfig\" is missing or unreadable");
    for (const auto& id : offerIDs_Pool) {
        auto record = configProvider.GetOfferData(id);
        // A listed id without a record is reported and left out; the remaining ids still load.
        if (!record) {
            Analytic::SendEvent(StringFormat::Format("InitOffersConfig - Invalid Offer ID {0}", id));
            Logger::LogErrorFormat("FAILURE InitOffersConfig  - Invalid Offer ID {0}", LoggerGroups::OFFERS_PROVIDER, id);
            continue;
        }
        // A repeated id aborts the load through InitOffersConfig. Records added before the
        // duplicate stay in the table, and the ids after it are not read.
        if (OffersConfig->items.ContainsKey(id)) throw std::runtime_error("offer id listed twice: " + id);
        OffersConfig->items.Set(id, record);
    }
}

// ---- building a location's queue ----

ScenarioLocationConfig OffersProvider::GetLocationScenario(ScenarioLocation location) {
    // Runs the steps in a fixed order: pick the scenario group, draw one scenario from it, then
    // fill the queue from that scenario's categories. A location with no configuration or an empty
    // scenario list gives an empty result without ProcessingError; a failed step sets the flag and
    // stops before the queue is built.
    ScenarioLocationConfig result;
    auto raw = GetRawLocationConfig(location);
    if (!raw) return result;
    // The returned pointer refers into raw, so the local shared pointer also keeps the group alive
    // until the function ends.
    const Sequences* group = ParseScenarios(*raw, result);
    if (group) ParseScenarioGroup(*group, result);
    if (result.ProcessingError || !group) return result;
    ParseOfferCategories(*raw, result);
    return result;
}

std::shared_ptr<RawLocationConfig> OffersProvider::GetRawLocationConfig(ScenarioLocation location) const {
    auto it = entryPointsConfig.entryPoints.find(location);
    return it == entryPointsConfig.entryPoints.end() ? nullptr : it->second;
}

// Takes the first scenario group in configuration order and uses its key as the reporting
// category. A null return means either an empty list, which is no error, or a failure, which sets
// ProcessingError.
const OffersProvider::Sequences* OffersProvider::ParseScenarios(const RawLocationConfig& raw, ScenarioLocationConfig& result) {
    try {
        if (!raw.scenarios) throw std::runtime_error("the location has no \"scenarios\"");
        if (raw.scenarios->empty()) return nullptr;
        const auto& first = raw.scenarios->entries.front();
        result.ReportingCategory = first.first;
        return &first.second;
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("ParseScenarios_{0}", "FAILURE: ParseScenarios error: {0}", e.what());
        return nullptr;
    }
}

void OffersProvider::ParseScenarioGroup(const Sequences& group, ScenarioLocationConfig& result) {
    try {
        // Checked before the draw, because an empty group would otherwise make the upper bound -1.
        if (group.empty()) throw std::out_of_range("the scenario group is empty");
        int index = MathUtility::GetRandom(0, static_cast<int>(group.size()) - 1);
        result.Scenario = group.at(static_cast<size_t>(index));
        result.ScenarioName = GetReadableName(result.Scenario);
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("parse_scenario_group_failure_{0}", "Failed to parse scenario group {0} error: {1}",
             {result.ReportingCategory, e.what()}, e.what());
    }
}

// Joins the names with " + " and cuts the last separator: {"a", "b"} becomes "a + b + " and then
// "a + b". An empty list gives an empty text. The result also serves as the identity of a default
// sequence in IsDefaultOfferSequenceInQueue, so changing the format must keep both uses in step.
std::string OffersProvider::GetReadableName(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + " + ";
    if (text.size() > 3) text.erase(text.size() - 3);
    return text;
}

// Categories are handled in scenario order, and that order becomes the queue order. Later
// categories see what earlier ones queued, which is how the duplicate checks work across
// categories. A category that fails sets ProcessingError, yet the ones after it are still tried.
void OffersProvider::ParseOfferCategories(const RawLocationConfig& raw, ScenarioLocationConfig& result) {
    for (const auto& categoryName : result.Scenario) ParseOfferCategory(raw, categoryName, result);
}

void OffersProvider::ParseOfferCategory(const RawLocationConfig& raw, const std::string& categoryName,
                                        ScenarioLocationConfig& result) {
    try {
        if (!raw.offersCategories) throw std::runtime_error("the location has no \"offersCategories\"");
        const auto* category = raw.offersCategories->Find(categoryName);
        if (!category) throw std::out_of_range("no offer category " + categoryName);
        // Entries are tried in configuration order and at most one of them fills the category. A
        // special entry that is already queued or not allowed is passed over for the next, while a
        // default entry ends the search even when none of its sequences could be added. Entries
        // placed after the default one are therefore not reached.
        for (const auto& [entryKey, sequences] : *category) {
            if (IsDefaultOfferItem(entryKey)) {
                TryAddDefaultOfferToResultQueue(categoryName, sequences, result);
                return;
            }
            if (IsSpecialOfferAlreadyInQueue(entryKey, result) || !IsSpecialOfferAllowed(sequences)) continue;
            AddSpecialOfferToResultQueue(categoryName, entryKey, sequences, result);
            return;
        }
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("ParseOfferCategory_{0}", "FAILURE: ParseOfferCategory error: {0}", e.what());
    }
}

bool OffersProvider::IsDefaultOfferItem(const std::string& entryKey) {
    try {
        // Only the key is lowered, so DEFAULT_POOL_NAME itself has to be lower case for a match.
        return Lower(entryKey) == DEFAULT_POOL_NAME;
    } catch (const std::exception& e) {
        Fail("IsDefaultOfferItem_{0}", "FAILURE: IsDefaultOfferItem error: {0}", e.what());
        return false;
    }
}

void OffersProvider::TryAddDefaultOfferToResultQueue(const std::string& categoryName, const Sequences& sequences,
                                                     ScenarioLocationConfig& result) {
    try {
        // Adds the first sequence in listed order that is neither queued yet nor ruled out. If the
        // first category took sequence 1, a second category that lists the same sequences moves on
        // to sequence 2.
        for (const auto& sequence : sequences) {
            if (IsDefaultOfferSequenceInQueue(sequence, result) || !IsOfferSequenceAllowed(sequence)) continue;
            AddDefaultOfferSequenceToQueue(categoryName, sequence, result);
            return;
        }
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("TryAddDefaultOfferToResultQueue_{0}", "FAILURE: TryAddDefaultOfferToResultQueue error: {0}", e.what());
    }
}

// Compares the joined names of whole sequences, so two sequences that share some offers still
// count as different. Special items are excluded by the category test, even if their sequence text
// is the same.
bool OffersProvider::IsDefaultOfferSequenceInQueue(const std::vector<std::string>& sequence, ScenarioLocationConfig& result) {
    try {
        std::string name = GetReadableName(sequence);
        for (const auto& item : result.OffersQueue)
            if (Lower(item.Category) == DEFAULT_POOL_NAME && item.Sequence == name) return true;
        return false;
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("IsDefaultOfferSequenceInQueue_{0}", "FAILURE: IsDefaultOfferSequenceInQueue error: {0}", e.what());
        return false;
    }
}

bool OffersProvider::IsOfferSequenceAllowed(const std::vector<std::string>& sequence) {
    try {
        // The first offer decides for the whole sequence: its record must exist, its locale must
        // fit and its conditions must hold. The later offers are not tested here or in
        // AddDefaultOfferSequenceToQueue.
        if (sequence.empty()) return false;
        auto record = GetOfferDataFromConfig(sequence.front());
        return record && IsAllowedLocale(*record) && CheckOfferConditions(*record);
    } catch (const std::exception& e) {
        Fail("IsDefaultOfferSequenceAllowed _{0}", "FAILURE: IsDefaultOfferSequenceAllowed error: {0}", e.what());
        return false;
    }
}

// Asks the database about one condition at a time and stops at the first that fails. An empty list
// passes. A database exception counts as not met, so the offer is held back.
bool OffersProvider::CheckOfferConditions(const OfferData& record) {
    try {
        for (const auto& condition : record.conditions)
            if (!database.CheckOfferCondition(condition)) return false;
        return true;
    } catch (const std::exception& e) {
        Fail("CheckOfferConditions _{0}", "FAILURE: CheckOfferConditions error: {0}", e.what());
        return false;
    }
}

void OffersProvider::AddDefaultOfferSequenceToQueue(const std::string& categoryName, const std::vector<std::string>& sequence,
                                                    ScenarioLocationConfig& result) {
    try {
        std::string name = GetReadableName(sequence);
        for (const auto& id : sequence) {
            OfferItem item;
            item.Id = id;
            // Every item of a default sequence carries the pool name as its category, whatever
            // category asked for it; IsDefaultOfferSequenceInQueue depends on that. The asking
            // category survives in CategoryType.
            item.Category = DEFAULT_POOL_NAME;
            item.Sequence = name;
            // This can be null when the id has no record. The item is queued all the same, and
            // Record throws if its data is needed for pricing.
            item.Data = GetOfferDataFromConfig(id);
            // Throws for a category missing from offerCategoriesMap. That happens on the first
            // item, before anything is pushed, so an unknown category adds nothing.
            item.CategoryType = CategoryType(categoryName);
            result.OffersQueue.push_back(std::move(item));
        }
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("AddDefaultOfferSequenceToQueue_{0}", "FAILURE: AddDefaultOfferSequenceToQueue error: {0}", e.what());
    }
}

// Special items keep their entry key as category, so one entry key can fill the queue once per
// location result, regardless of letter case.
bool OffersProvider::IsSpecialOfferAlreadyInQueue(const std::string& entryKey, ScenarioLocationConfig& result) {
    try {
        std::string key = Lower(entryKey);
        for (const auto& item : result.OffersQueue)
            if (Lower(item.Category) == key) return true;
        return false;
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("IsSpecialOfferAlreadyInQueue_{0}", "FAILURE: IsSpecialOfferAlreadyInQueue error: {0}", e.what());
        return false;
    }
}

// Tests the first offer of the first sequence and lets it stand for the entry. An empty entry, or
// one whose first sequence is empty, is refused, which also keeps both front() calls valid.
bool OffersProvider::IsSpecialOfferAllowed(const Sequences& sequences) {
    if (sequences.empty() || sequences.front().empty()) return false;
    auto record = GetOfferDataFromConfig(sequences.front().front());
    return record && IsAllowedSpecialOfferLocale(*record) && IsQueriesConditionMet(*record);
}

bool OffersProvider::IsAllowedSpecialOfferLocale(const OfferData& record) {
    try {
        return IsAllowedLocale(record);
    } catch (const std::exception& e) {
        Fail("IsAllowedSpecialOfferLocale _{0}", "FAILURE: IsAllowedSpecialOfferLocale error: {0}", e.what());
        return false;
    }
}

// Unlike CheckOfferConditions, this hands the whole list to the database in one call. An offer
// without conditions passes without asking the database.
bool OffersProvider::IsQueriesConditionMet(const OfferData& record) {
    try {
        if (record.conditions.empty()) return true;
        return database.IsQueriesListAllowed(record.conditions);
    } catch (const std::exception& e) {
        Fail("IsQueriesConditionMet _{0}", "FAILURE: IsQueriesConditionMet error: {0}", e.what());
        return false;
    }
}

// Looks the record up by id first; an id without a record counts as not met, so
// AddSpecialOfferToResultQueue leaves such an offer out when it comes after the first position.
bool OffersProvider::IsQueriesConditionMet(const std::string& offerId) {
    try {
        auto record = GetOfferDataFromConfig(offerId);
        return record && IsQueriesConditionMet(*record);
    } catch (const std::exception& e) {
        Fail("IsQueriesConditionMet _{0}", "FAILURE: IsQueriesConditionMet error: {0}", e.what());
        return false;
    }
}

void OffersProvider::AddSpecialOfferToResultQueue(const std::string& categoryName, const std::string& entryKey,
                                                  const Sequences& sequences, ScenarioLocationConfig& result) {
    try {
        if (sequences.empty()) return;
        // The bounds cover the valid indexes, from 0 to size - 1. The draw is made once, so all
        // queued items of this entry come from the same sequence.
        int index = MathUtility::GetRandom(0, static_cast<int>(sequences.size()) - 1);
        const auto& sequence = sequences.at(static_cast<size_t>(index));
        std::string name = GetReadableName(sequence);
        for (size_t i = 0; i < sequence.size(); ++i) {
            // Position 0 is queued without a condition check here. Each later offer is tested on
            // its own and skipped when it fails, so a sequence of three may put one, two or three
            // items in the queue. The Sequence text still names all three.
            if (i > 0 && !IsQueriesConditionMet(sequence[i])) continue;
            OfferItem item;
            item.Id = sequence[i];
            item.Category = entryKey;
            item.Sequence = name;
            item.Data = GetOfferDataFromConfig(sequence[i]);
            item.CategoryType = CategoryType(categoryName);
            result.OffersQueue.push_back(std::move(item));
        }
    } catch (const std::exception& e) {
        result.ProcessingError = true;
        Fail("AddOfferToResultQueue_{0}", "FAILURE: AddOfferToResultQueue error: {0}", e.what());
    }
}

bool OffersProvider::IsAllowedLocale(const OfferData& record) {
    try {
        // A missing locale, an empty one or "*" means the offer fits everywhere. Otherwise the
        // whole code must match apart from case: "EN-us" fits "en-US", but "en" does not.
        if (!record.locale || record.locale->empty() || *record.locale == "*") return true;
        return Lower(locale) == Lower(*record.locale);
    } catch (const std::exception& e) {
        Fail("IsAllowedLocale_{0}", "FAILURE: IsAllowedLocale error: {0}", e.what());
        return false;
    }
}

std::shared_ptr<OfferData> OffersProvider::GetOfferDataFromConfig(const std::string& offerId) {
    try {
        // The table can still be null if InitOffersConfig failed before reaching InitProdOffers.
        if (!OffersConfig) return nullptr;
        const auto* record = OffersConfig->items.Find(offerId);
        return record ? *record : nullptr;
    } catch (const std::exception& e) {
        Fail("GetOfferDataFromConfig_{0}", "FAILURE: GetOfferDataFromConfig {0} error: {1}", {offerId, e.what()}, e.what());
        return nullptr;
    }
}

// Throws for an unknown name instead of returning a marker value, so it must be called inside a
// try block, as the callers here do.
int OffersProvider::CategoryType(const std::string& categoryName) const {
    const int* type = offerCategoriesMap.map.Find(categoryName);
    if (!type) throw std::out_of_range("no category type for " + categoryName);
    return *type;
}

// ---- the manager's other questions ----

std::vector<std::shared_ptr<OfferData>> OffersProvider::GetAdOffers(const std::string& adProvider) {
    std::vector<std::shared_ptr<OfferData>> offers;
    try {
        if (!OffersConfig) return offers;
        // Records without ad data or a provider list are passed over. The break after a match
        // keeps an offer from being listed twice when it names the same provider for several
        // placements.
        for (const auto& [id, record] : OffersConfig->items) {
            if (!record || !record->ad_data || !record->ad_data->adProviders) continue;
            for (const auto& provider : *record->ad_data->adProviders) {
                if (provider.provider != adProvider) continue;
                offers.push_back(record);
                break;
            }
        }
    } catch (const std::exception& e) {
        Analytic::SendEvent(StringFormat::Format("GetAdOffers {0} {1}", adProvider, e.what()));
        Logger::LogErrorFormat("FAILURE: GetAdOffers {0} error: {1}", LoggerGroups::OFFERS_PROVIDER, adProvider, e.what());
    }
    return offers;
}

// Groups placements by provider and merges those with the same name. If two offers use provider
// "p" and placement "x" with ad types "a" and "b", the result holds one placement "x" under "p"
// with both types. The tag comes from the first offer that mentions the placement; later tags are
// ignored.
OffersProvider::Placements OffersProvider::GetAdPlacementsByProviders() {
    Placements result;
    try {
        if (!OffersConfig) return result;
        for (const auto& [id, record] : OffersConfig->items) {
            if (!record || !record->ad_data || !record->ad_data->adProviders) continue;
            for (const auto& element : *record->ad_data->adProviders) {
                // Looked up again for each element, so the pointer is not held across a later Set
                // on the result.
                auto* placements = result.Find(element.provider);
                if (!placements) placements = &result.Set(element.provider, {});
                std::shared_ptr<Offers::PlacementData> placement;
                for (const auto& p : *placements)
                    if (p->Name == element.placement) placement = p;
                if (!placement) {
                    placement = std::make_shared<Offers::PlacementData>();
                    placement->Name = element.placement;
                    placement->Tag = element.tag;
                    placements->push_back(placement);
                }
                const std::string& adType = record->ad_data->adType;
                // Keeps each ad type once per placement, in the order the offers bring them.
                if (std::find(placement->AdTypes.begin(), placement->AdTypes.end(), adType) == placement->AdTypes.end())
                    placement->AdTypes.push_back(adType);
            }
        }
    } catch (const std::exception& e) {
        Logger::LogError(e.what(), LoggerGroups::OFFERS_PROVIDER);
    }
    return result;
}

// Collects distinct templates, judged by Equals. Main templates go to the end and confirm popup
// templates to the front: with mains A and B and popups P and Q on two offers, the list grows from
// A to P A, then P A B, then Q P A B. A template already listed keeps its place.
std::vector<Offers::TemplateData> OffersProvider::GetAssetBundlesConfig() {
    std::vector<Offers::TemplateData> templates;
    auto listed = [&](const Offers::TemplateData& t) {
        return std::any_of(templates.begin(), templates.end(), [&](const auto& other) { return other.Equals(&t); });
    };
    try {
        if (!OffersConfig) return templates;
        for (const auto& [id, record] : OffersConfig->items) {
            if (!record || !record->ui_data) continue;
            const auto& ui = *record->ui_data;
            if (ui.templateData && !listed(*ui.templateData)) templates.push_back(*ui.templateData);
            if (ui.confirmPopup && ui.confirmPopup->templateData && !listed(*ui.confirmPopup->templateData))
                templates.insert(templates.begin(), *ui.confirmPopup->templateData);
        }
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("FAILURE: GetAssetBundlesConfig error: {0}", LoggerGroups::OFFERS_PROVIDER, e.what());
    }
    return templates;
}

bool OffersProvider::IsMonetizationOffer(const OfferItem& offerItem) {
    try {
        return offerItem.CategoryType == CategoryType("monetization");
    } catch (const std::exception& e) {
        Fail("IsMonetizationOffer{0}", "FAILURE: IsMonetizationOffer error: {0}", e.what());
        return false;
    }
}

void OffersProvider::OnOfferDisplay(const OfferItem& offerItem, ScenarioLocation locationID, const ProductInfo* product,
                                    long long gameBalance, int userAction, int converted) {
    // A showing in the tray, or of an offer outside the monetization category, leaves the price
    // tiers alone. The tiers are updated before the events go out, so anything reading stored
    // tiers afterwards sees the state that follows this showing.
    if (locationID != ScenarioLocation::Tray && IsMonetizationOffer(offerItem)) {
        UpdateTiersState(offerItem, product, converted);
        RecordPriceFlowPerspective(offerItem, locationID, product, gameBalance, userAction, converted);
    }
    // Runs for every showing. If the database call throws, the Offer event after it is not sent.
    try {
        database.RecordOfferShow(offerItem, locationID, product, gameBalance, userAction, converted);
        Analytic::Offer(&offerItem, locationID, product, gameBalance, userAction, converted);
    } catch (const std::exception& e) {
        Fail("RecordOfferShow{0}", "FAILURE: RecordOfferShow error: {0}", e.what());
    }
}

void OffersProvider::RecordPriceFlowPerspective(const OfferItem& offerItem, ScenarioLocation locationID,
                                                const ProductInfo* product, long long gameBalance, int userAction,
                                                int converted) {
    try {
        Analytic::PriceFlowPerspective(&offerItem, locationID, product, gameBalance, userAction, converted);
    } catch (const std::exception& e) {
        Fail("RecordPriceFlowPerspective{0}", "FAILURE: RecordPriceFlowPerspective error: {0}", e.what());
    }
}

// ---- price flow ----

const OfferData& OffersProvider::Record(const OfferItem& item) {
    if (!item.Data) throw std::runtime_error("offer " + item.Id + " has no record");
    return *item.Data;
}

// Joins category and tier with an underscore, so category "c" and tier "t5" give "c_t5". Without a
// category the tier is the product id by itself.
std::string OffersProvider::TierToProductID(const std::optional<std::string>& tierCategory, const std::string& currTier) {
    if (!tierCategory || tierCategory->empty()) return currTier;
    return *tierCategory + "_" + currTier;
}

std::optional<PriceFlow> OffersProvider::GetPriceFlow() {
    try {
        // A stored flow wins over the configuration, so a draw is made once and kept for later
        // runs. New configuration does not replace it.
        if (auto stored = GetStoredPriceFlow()) return stored;
        std::string name;
        PriceFlow flow;
        if (!GetPriceFlowFromConfig(name, flow)) return std::nullopt;
        // The locale shift is applied before storing, so a stored flow already contains it and
        // must not be corrected again on load. If no tier can be found, the drawn first tier is
        // kept.
        if (auto corrected = PriceTierLocaleCorrection(flow.firstOffer)) flow.firstOffer = *corrected;
        StorePriceFlowItem(name, flow);
        return flow;
    } catch (const std::exception& e) {
        InitDataError = true;
        Fail("GetPriceFlow{0}", "FAILURE: GetPriceFlow error: {0}", e.what());
        return std::nullopt;
    }
}

// Returns nothing both when no flow is stored and when the stored text cannot be read. In the
// second case GetPriceFlow draws a new flow and, if that succeeds, overwrites the old text.
std::optional<PriceFlow> OffersProvider::GetStoredPriceFlow() {
    try {
        std::string stored = PersistenceManager::GetString(PRICE_FLOW_CONFIG_KEY, "");
        if (stored.empty()) return std::nullopt;
        return JSONDataSerializer().Deserialize<PriceFlow>(stored);
    } catch (const std::exception& e) {
        Fail("GetStoredPriceFlow_{0}", "FAILURE: GetStoredPriceFlow error: {0}", e.what());
        return std::nullopt;
    }
}

// Draws one of the configured flows at random and hands back its key and a copy of its values.
// False means there was nothing to draw or the draw failed; callers must not use the outputs then.
bool OffersProvider::GetPriceFlowFromConfig(std::string& name, PriceFlow& flow) {
    try {
        if (!priceFlowsConfig || !priceFlowsConfig->flows || priceFlowsConfig->flows->empty()) return false;
        const auto& flows = *priceFlowsConfig->flows;
        int index = MathUtility::GetRandom(0, static_cast<int>(flows.size()) - 1);
        const auto& drawn = flows.entries.at(static_cast<size_t>(index));
        name = drawn.first;
        flow = drawn.second;
        return true;
    } catch (const std::exception& e) {
        Fail("GetPriceFlowFromConfig{0}", "FAILURE: GetPriceFlowFromConfig error: {0}", e.what());
        return false;
    }
}

void OffersProvider::StorePriceFlowItem(const std::string& name, const PriceFlow& flow) {
    try {
        PersistenceManager::SetString(PRICE_FLOW_NAME_KEY, name);
        PersistenceManager::SetString(PRICE_FLOW_CONFIG_KEY, JSONDataSerializer::SerializeObject(flow));
        PersistenceManager::Save();
    } catch (const std::exception& e) {
        Fail("StorePriceFlowItem{0}", "FAILURE: StorePriceFlowItem error: {0}", e.what());
    }
}

// Moves a tier by the number set for the player's locale and snaps the result to an existing tier.
// With tier number 3 and a shift of -5, the sum -2 is raised to 1 before the search. A locale
// without an entry leaves the tier as it is. The lookup uses the locale text as given, without
// lowering it. An empty result means GetClosestTier found no tier.
std::optional<std::string> OffersProvider::PriceTierLocaleCorrection(const std::string& tier) {
    try {
        if (!localeConfig || !localeConfig->localizations) return tier;
        const int* shift = localeConfig->localizations->Find(locale);
        if (!shift) return tier;
        return GetClosestTier(std::max(1, *shift + GetTierNum(tier)));
    } catch (const std::exception& e) {
        Fail("PriceFlowLocaleCorrection{0}", "FAILURE: PriceFlowLocaleCorrection error: {0}", e.what());
        return tier;
    }
}

std::string OffersProvider::GetCurrentTier() {
    std::string tier;
    try {
        tier = PersistenceManager::GetString(CURR_STEP_TIER_KEY, "");
        // On first use the price flow's first tier becomes the current tier and is saved, so this
        // getter can write to storage. With nothing stored and no price flow the result is empty,
        // which SetRealTier checks for.
        if (tier.empty() && priceFlow) {
            tier = priceFlow->firstOffer;
            PersistenceManager::SetString(CURR_STEP_TIER_KEY, tier);
            PersistenceManager::Save();
        }
    } catch (const std::exception& e) {
        Fail("GetCurrentTier{0}", "FAILURE: GetCurrentTier error: {0}", e.what());
    }
    return tier;
}

// Returns the first tier whose number is at least the candidate, or the last tier if none is. With
// tier numbers 1, 3 and 5, candidate 4 gives 5 and candidate 9 also gives 5. The table must be
// listed in ascending order. An empty or missing table gives no tier.
std::optional<std::string> OffersProvider::GetClosestTier(int newTierCandidate) {
    try {
        if (!tiersConfig || !tiersConfig->items) throw std::runtime_error("no price tiers (\"od_tconfig\")");
        const auto& items = *tiersConfig->items;
        size_t count = 0;
        for (const auto& [tier, amount] : items) {
            // The count is tested before the comparison, so the last entry is returned without
            // looking at its number.
            if (++count == items.size()) return tier;
            if (IsClosestTier(tier, newTierCandidate)) return tier;
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        Fail("GetClosestTier{0}", "FAILURE: GetClosestTier error: {0}", e.what());
        return std::nullopt;
    }
}

bool OffersProvider::IsClosestTier(const std::string& tier, int newTierCandidate) {
    try {
        return GetTierNum(tier) >= newTierCandidate;
    } catch (const std::exception& e) {
        Fail("IsClosestTier{0}", "FAILURE: IsClosestTier error: {0}", e.what());
        return false;
    }
}

int OffersProvider::GetTierNum(const std::optional<std::string>& tier) {
    try {
        return OffersUtils::GetTierNum(tier);
    } catch (const std::exception& e) {
        Fail("GetTierNum{0}", "FAILURE: GetTierNum error: {0}", e.what());
        // A tier that cannot be parsed gets -1, below the minimum of 1 that the step and locale
        // code use, so the search in GetClosestTier skips it unless it is the last entry.
        return -1;
    }
}

// An unknown tier has amount 0, while a missing tier table throws. Callers need to expect both.
int OffersProvider::GetPriceTierAmount(const std::string& currTier) {
    if (!tiersConfig || !tiersConfig->items) throw std::runtime_error("no price tiers (\"od_tconfig\")");
    const int* amount = tiersConfig->items->Find(currTier);
    return amount ? *amount : 0;
}

// An offer that lists its own products gets one pack per product; any other offer gets a single
// pack from the player's tier. Packs are appended and nothing here clears item.Products, so a
// second call on the same item adds them again.
void OffersProvider::SetOfferTiers(OfferItem& item) {
    if (item.Data && !item.Data->products.empty()) SetPredefinedTier(item);
    else SetRealTier(item);
}

void OffersProvider::SetPredefinedTier(OfferItem& item) {
    try {
        const auto products = Record(item).products;
        // A product whose pack could not be built is left out, and the others are still added.
        for (const auto& product : products)
            if (auto pack = SetPreDefinedTierToUse(product, item)) item.Products.push_back(*pack);
    } catch (const std::exception& e) {
        Fail("SetPredefinedTier{0}", "FAILURE: SetPredefinedTier error: {0}", e.what());
    }
}

// Builds a pack from a product that names its tier. With a tier amount of 1000, no overrides and a
// virt_bonus of 50, virtual_product_is becomes 1500, virtual_product_was stays 1000, and the gain
// is 150 percent, or 50 percent more. The product's tier goes through the locale shift first.
std::optional<ProductInfo> OffersProvider::SetPreDefinedTierToUse(const PredefinedProduct& predefinedProduct,
                                                                  const OfferItem& item) {
    try {
        const OfferData& record = Record(item);
        auto tier = PriceTierLocaleCorrection(predefinedProduct.id);
        if (!tier) throw std::runtime_error("no tier for the product " + predefinedProduct.id);
        int amount = GetPriceTierAmount(*tier);
        int current = GetCurrentVirtualTier(item, amount);
        ProductInfo info;
        info.real_product_is = TierToProductID(record.category, *tier);
        // The bonus is taken from the amount after the step overrides, and its fraction is cut
        // off. It has to be added before real_product_was is looked up, since that tier is chosen
        // from the final amount.
        current += static_cast<int>(static_cast<double>(predefinedProduct.virt_bonus) / 100.0 * current);
        info.virtual_product_is = current;
        info.virtual_gain_percents = GetVirtualGainPercents(item, &predefinedProduct, false);
        info.virtual_gain_more_percents = GetVirtualGainPercents(item, &predefinedProduct, true);
        info.virtual_product_was = amount;
        info.real_product_was = GetClosestRealForVirtual(current);
        return info;
    } catch (const std::exception& e) {
        Fail("SetPreDefinedTierToUse{0}", "FAILURE: SetPreDefinedTierToUse error: {0}", e.what());
        return std::nullopt;
    }
}

void OffersProvider::SetRealTier(OfferItem& item) {
    try {
        std::optional<ProductInfo> pack;
        // An offer with prev_step_override is priced from the last bought tier; the others use the
        // current tier.
        if (IsPrevRealOverride(Record(item))) {
            pack = OverridePrevStepTier(item);
        } else {
            std::string tier = GetCurrentTier();
            pack = tier.empty() ? UseErrorTierScenario(item) : SetTierToUse(tier, item, false);
        }
        if (pack) item.Products.push_back(*pack);
    } catch (const std::exception& e) {
        Fail("SetRealTier{0}", "FAILURE: SetRealTier error: {0}", e.what());
    }
}

bool OffersProvider::IsPrevRealOverride(const OfferData& record) {
    try {
        return record.prev_step_override != 0;
    } catch (const std::exception& e) {
        Fail("IsPrevRealOverride{0}", "FAILURE: IsPrevRealOverride error: {0}", e.what());
        return false;
    }
}

std::optional<ProductInfo> OffersProvider::OverridePrevStepTier(const OfferItem& item) {
    try {
        std::string last = PersistenceManager::GetString(PREV_STEP_TIER_KEY, "");
        // PREV_STEP_TIER_KEY is written by RecordPrevTiers after a purchase. Before the first one
        // there is nothing to scale, so the pack falls back to the current tier.
        if (last.empty()) return UseErrorTierScenario(item);
        auto tier = CalculateUsedTierOvveride(Record(item).prev_step_override, last);
        if (!tier) return UseErrorTierScenario(item);
        return SetTierToUse(*tier, item, true);
    } catch (const std::exception& e) {
        Fail("OverridePrevStepTier{0}", "FAILURE: OverridePrevStepTier error: {0}", e.what());
        return std::nullopt;
    }
}

// Prices the offer at the current tier but keeps its own override setting, so an offer with
// prev_step_override still shows its former values from the previous step.
std::optional<ProductInfo> OffersProvider::UseErrorTierScenario(const OfferItem& item) {
    return SetTierToUse(GetCurrentTier(), item, IsPrevRealOverride(Record(item)));
}

std::optional<std::string> OffersProvider::CalculateUsedTierOvveride(float prevStepOverride, const std::string& lastTier) {
    try {
        // Scales the number of the last bought tier and rounds to the nearest whole number by
        // adding 0.5 before the cast. An override of 1.5 on tier number 5 gives 7.5, then 8, and
        // the search starts at 8.
        float product = prevStepOverride * static_cast<float>(GetTierNum(lastTier));
        return GetClosestTier(static_cast<int>(product + 0.5f));
    } catch (const std::exception& e) {
        Fail("CalculateUsedTierOvveride{0}", "FAILURE: CalculateUsedTierOvveride error: {0}", e.what());
        return std::nullopt;
    }
}

// Fills the pack for one tier. The flag chooses what the offer is compared with: the values stored
// at the last purchase, or else the tier's normal amount and the regular tier closest to the new
// amount. The gain percentages follow the same choice so that they match the values beside them.
std::optional<ProductInfo> OffersProvider::SetTierToUse(const std::string& currTier, const OfferItem& item,
                                                        bool prevRealOverride) {
    try {
        const OfferData& record = Record(item);
        int amount = GetPriceTierAmount(currTier);
        ProductInfo info;
        info.real_product_is = TierToProductID(record.category, currTier);
        info.virtual_product_is = GetCurrentVirtualTier(item, amount);
        if (prevRealOverride) {
            info.real_product_was = GetPrevRealTier();
            info.virtual_product_was = GetPrevVirtualAmount();
            info.virtual_gain_percents = GetVirtualGainPercentsPrevOverride(item, false);
            info.virtual_gain_more_percents = GetVirtualGainPercentsPrevOverride(item, true);
        } else {
            info.real_product_was = GetClosestRealForVirtual(info.virtual_product_is);
            info.virtual_product_was = amount;
            info.virtual_gain_percents = GetVirtualGainPercents(item, nullptr, false);
            info.virtual_gain_more_percents = GetVirtualGainPercents(item, nullptr, true);
        }
        return info;
    } catch (const std::exception& e) {
        Fail("SetTierToUse{0}", "FAILURE: SetTierToUse error: {0}", e.what());
        return std::nullopt;
    }
}

// Works out the virtual amount from the normal one. A prev_step_virtual_override replaces the
// calculation: 2.0 with a previous amount of 500 gives 1000. Otherwise the special factor and the
// current step override are applied in turn, each cut to a whole number: 101 with 1.5 gives 151,
// and then 2.0 gives 302. Zero factors are skipped, and a failure returns the amount reached so
// far.
int OffersProvider::GetCurrentVirtualTier(const OfferItem& item, int normalVirtual) {
    int result = normalVirtual;
    try {
        const OfferData& record = Record(item);
        if (record.prev_step_virtual_override != 0) {
            result = static_cast<int>(record.prev_step_virtual_override * static_cast<float>(GetPrevVirtualAmount()));
            return result;
        }
        if (record.category == std::optional<std::string>(SPECIAL_PRICE_TIER_KEY) && priceFlow && priceFlow->specialFactor != 0)
            result = static_cast<int>(static_cast<float>(result) * priceFlow->specialFactor);
        if (record.curr_step_virtual_override != 0)
            result = static_cast<int>(static_cast<float>(result) * record.curr_step_virtual_override);
    } catch (const std::exception& e) {
        Fail("SetCurrentVirtualTier{0}", "FAILURE: SetCurrentVirtualTier error: {0}", e.what());
    }
    return result;
}

int OffersProvider::GetErrorCurrVirtTier() {
    try {
        return GetPriceTierAmount(GetCurrentTier());
    } catch (const std::exception& e) {
        Fail("SetCurrentVirtualTier{0}", "FAILURE: SetCurrentVirtualTier error: {0}", e.what());
        return ERR_VIRTUAL_PRICE_DEFAULT;
    }
}

int OffersProvider::GetPrevVirtualAmount() {
    // INT_MIN marks that nothing is stored, so a stored amount of 0 is still used. Without a
    // stored amount the current tier's amount stands in.
    int stored = PersistenceManager::GetInt(PREV_STEP_VIRT_TIER_KEY, INT_MIN);
    return stored == INT_MIN ? GetErrorCurrVirtTier() : stored;
}

std::optional<std::string> OffersProvider::GetPrevRealTier() {
    try {
        std::string stored = PersistenceManager::GetString(PREV_STEP_TIER_KEY, "");
        // The stored value is the full product id saved at purchase, category included, so it is
        // returned unchanged. The fallback has a bare tier and must add the regular category
        // itself.
        if (!stored.empty()) return stored;
        return TierToProductID(REGULAR_PRICE_TIER_KEY, GetCurrentTier());
    } catch (const std::exception& e) {
        Fail("GetPrevRealTier{0}", "FAILURE: GetPrevRealTier error: {0}", e.what());
        return std::nullopt;
    }
}

// Finds the regular tier whose amount equals the virtual amount, or the nearest one below it. With
// amounts 100, 200 and 500, a value of 300 gives the 200 tier, 900 gives the 500 tier and 50 gives
// the 100 tier, because nothing lies below it. The search stops at the first larger amount, so
// amounts must be in ascending order.
std::optional<std::string> OffersProvider::GetClosestRealForVirtual(int currentVirtual) {
    try {
        if (!tiersConfig || !tiersConfig->items) throw std::runtime_error("no price tiers (\"od_tconfig\")");
        const auto& items = *tiersConfig->items;
        std::string taken;
        const std::string* previous = nullptr;
        bool found = false;
        for (const auto& [tier, amount] : items) {
            if (amount == currentVirtual) {
                taken = tier;
                found = true;
                break;
            }
            if (amount > currentVirtual) {
                taken = previous ? *previous : tier;
                found = true;
                break;
            }
            previous = &tier;
        }
        if (!found && previous) taken = *previous;
        return TierToProductID(REGULAR_PRICE_TIER_KEY, taken);
    } catch (const std::exception& e) {
        Fail("GetCLosestRealForVirtual{0}", "FAILURE: GetCLosestRealForVirtual error: {0}", e.what());
        return std::nullopt;
    }
}

// Expresses the gain as a percentage of the normal amount, or as the part above 100 when deltaOnly
// is set. A special factor of 1.5, a step override of 2 and a virt_bonus of 20 give 3.0 + 0.2 =
// 3.2, hence 320 or 220. The bonus is added after the factors are multiplied. predefinedProduct is
// null for packs built from the player's tier.
int OffersProvider::GetVirtualGainPercents(const OfferItem& item, const PredefinedProduct* predefinedProduct, bool deltaOnly) {
    try {
        const OfferData& record = Record(item);
        double factor = 1;
        if (record.category == std::optional<std::string>(SPECIAL_PRICE_TIER_KEY)) {
            if (!priceFlow) throw std::runtime_error("no price flow");
            factor = priceFlow->specialFactor;
        }
        // An override of 0 means none is set; multiplying by it would wipe out the factor.
        if (std::fabs(record.curr_step_virtual_override) > std::numeric_limits<float>::denorm_min())
            factor *= record.curr_step_virtual_override;
        if (predefinedProduct)
            factor += static_cast<float>(static_cast<double>(predefinedProduct->virt_bonus) / 100.0);
        // Nearest tenth, halves to even (1.25 -> 1.2, 1.35 -> 1.4).
        factor = std::nearbyint(factor * 10.0) / 10.0;
        // Rounded, not truncated: a factor of 2.3 is 230 %, whatever its binary form.
        int percent = static_cast<int>(std::lround(factor * 100.0));
        return deltaOnly ? percent - 100 : percent;
    } catch (const std::exception& e) {
        Fail("GetVirtualGainPercents{0}", "FAILURE: GetVirtualGainPercents error: {0}", e.what());
        return 100;
    }
}

int OffersProvider::GetVirtualGainPercentsPrevOverride(const OfferItem& item, bool deltaOnly) {
    try {
        // Rounding matters because the override is a float: 1.15 is held slightly below its value,
        // and truncating would give 114 instead of 115. There is no rounding to tenths here.
        int percent = static_cast<int>(std::lround(static_cast<double>(Record(item).prev_step_virtual_override) * 100.0));
        return deltaOnly ? percent - 100 : percent;
    } catch (const std::exception& e) {
        Fail("GetVirtualGainPercents{0}", "FAILURE: GetVirtualGainPercents error: {0}", e.what());
        return 100;
    }
}

void OffersProvider::UpdateTiersState(const OfferItem& offerItem, const ProductInfo* product, int converted) {
    try {
        // Offers priced from the previous step do not move the current tier, the showing count or
        // the record of the last purchase.
        if (Record(offerItem).prev_step_override != 0) return;
        // A purchase raises the tier, restarts the count and records the pack as the previous
        // step. Any other value of converted counts as a showing without a purchase.
        if (converted == 1) {
            PriceUp(product);
            ResetPriceExpiration();
            RecordPrevTiers(product);
            return;
        }
        if (!priceFlow) throw std::runtime_error("no price flow");
        int displays = PersistenceManager::GetInt(PRICE_FLOW_EXPIRATION_KEY, 0);
        // Counts showings without a purchase. With an expiration of 3 the stored count goes to 1,
        // then 2, and the third showing lowers the tier and sets the count back to 0. An
        // expiration of 1 or less lowers the tier at each such showing.
        if (displays + 1 < priceFlow->expiration) {
            IncrementPriceExpiration(displays + 1);
        } else {
            PriceDown();
            ResetPriceExpiration();
        }
    } catch (const std::exception& e) {
        Fail("UpdateTiersState{0}", "FAILURE: UpdateTiersState error: {0}", e.what());
    }
}

// Steps up by upStep or down by downStep, not below 1, and takes the first existing tier from
// there. With tier numbers 1, 3 and 5, a step up of 1 from 3 asks for 4 and gets 5. On failure it
// returns NEW_ERROR_TIER, which PriceUp and PriceDown then save as the current tier.
std::string OffersProvider::GetNewTier(const std::optional<std::string>& tier, bool upStep) {
    try {
        if (!priceFlow) throw std::runtime_error("no price flow");
        int step = upStep ? priceFlow->upStep : -priceFlow->downStep;
        auto newTier = GetClosestTier(std::max(1, GetTierNum(tier) + step));
        if (!newTier) throw std::runtime_error("no tier to step to");
        return *newTier;
    } catch (const std::exception& e) {
        Fail("GetNewTier{0}", "FAILURE: GetNewTier error: {0}", e.what());
        return NEW_ERROR_TIER;
    }
}

void OffersProvider::PriceUp(const ProductInfo* product) {
    try {
        // Without a pack the stored tier stays as it was. The exception is caught here, so
        // UpdateTiersState still restarts the showing count.
        if (!product) throw std::runtime_error("a purchase without its pack");
        // The step starts from the product that was bought, not from the stored current tier, so
        // buying a predefined product sets the price level from that product.
        PersistenceManager::SetString(CURR_STEP_TIER_KEY, GetNewTier(product->real_product_is, true));
        PersistenceManager::Save();
    } catch (const std::exception& e) {
        Fail("PriceUp{0}", "FAILURE: PriceUp error: {0}", e.what());
    }
}

void OffersProvider::PriceDown() {
    try {
        // Starts from the stored current tier, or from the price flow's first tier when nothing is
        // stored yet.
        PersistenceManager::SetString(CURR_STEP_TIER_KEY, GetNewTier(GetCurrentTier(), false));
        PersistenceManager::Save();
    } catch (const std::exception& e) {
        Fail("PriceDown{0}", "FAILURE: PriceDown error: {0}", e.what());
    }
}

void OffersProvider::RecordPrevTiers(const ProductInfo* product) {
    try {
        if (!product) throw std::runtime_error("a purchase without its pack");
        // A pack without a product id is stored as empty text, which OverridePrevStepTier and
        // GetPrevRealTier treat as no previous step. The id and the amount belong to the same pack
        // and should be changed together.
        PersistenceManager::SetString(PREV_STEP_TIER_KEY, product->real_product_is.value_or(""));
        PersistenceManager::SetInt(PREV_STEP_VIRT_TIER_KEY, product->virtual_product_is);
        PersistenceManager::Save();
    } catch (const std::exception& e) {
        Fail("RecordPrevTiers{0}", "FAILURE: RecordPrevTiers error: {0}", e.what());
    }
}

void OffersProvider::ResetPriceExpiration() {
    try {
        // Zero is also the default UpdateTiersState reads when the key is missing, so a reset
        // count and a fresh start behave alike.
        PersistenceManager::SetInt(PRICE_FLOW_EXPIRATION_KEY, 0);
        PersistenceManager::Save();
    } catch (const std::exception& e) {
        Fail("ResetPriceExpiration{0}", "FAILURE: ResetPriceExpiration error: {0}", e.what());
    }
}

// Stores the value it is given and adds nothing itself; the caller passes the count already raised
// by one.
void OffersProvider::IncrementPriceExpiration(int value) {
    try {
        PersistenceManager::SetInt(PRICE_FLOW_EXPIRATION_KEY, value);
        PersistenceManager::Save();
    } catch (const std::exception& e) {
        Fail("IncrementPriceExpiration{0}", "FAILURE: IncrementPriceExpiration error: {0}", e.what());
    }
}
