/*
 * Groups fixed text keys by use in nested structs, beside one numeric factor; it holds no state.
 * Offer data spells these texts itself, so a changed value no longer matches the existing data,
 * while renaming a constant leaves the data unaffected.
 */
#pragma once
// Texts shared by the offers and scene loading: the names offer data uses for its actions, ad
// kinds and the parts of its views.

class Constants {
public:
    static constexpr float WEIGHT_CORRECTION_MULTIPLIER = 1.5f;

    // These are plain character pointers: comparing two of them with == compares addresses.
    // Compare through std::string or std::string_view to match the text.
    struct Action {
        static constexpr const char* AD = "Ad";
        static constexpr const char* BUY_COINS = "BuyCoins";
        static constexpr const char* CLOSE = "Close";
        static constexpr const char* CONFIRM = "Confirm";
        static constexpr const char* FACEBOOK_CONNECT = "FacebookConnect";
    };

    // The values differ from the constant names in case and underscores, so a text derived from
    // the identifier would not match: AD_MOB stands for "AdMob".
    struct AdProviders {
        static constexpr const char* AD_MOB = "AdMob";
        static constexpr const char* APP_LOVIN = "AppLovin";
        static constexpr const char* CHARTBOOST = "Chartboost";
        static constexpr const char* VUNGLE = "Vungle";
        static constexpr const char* TAP_JOY = "TapJoy";
        static constexpr const char* IRON_SOURCE = "IronSource";
    };

    struct AdTypes {
        static constexpr const char* INTERSTITIAL = "Interstitial";
        static constexpr const char* REWARDED_VIDEO = "RewardedVideo";
        static constexpr const char* OFFER_WALL = "OfferWall";
        static constexpr const char* MORE_APPS = "MoreApps";
    };

    // Unlike the other texts here, this value is spelled exactly like its constant.
    struct LoadingSource {
        // The holder name scene loading uses for the loading overlay.
        static constexpr const char* SCENE_LOADER = "SCENE_LOADER";
    };

    // Some keys begin with another whole key, so they must be matched in full: "RealProductWas" is
    // also the start of "RealProductWasLabelId", and a prefix test would take one for the other.
    struct ContextKeys {
        static constexpr const char* BUTTON_ID = "ButtonId";
        static constexpr const char* DISABLED_BUTTON_ID = "DisabledButtonId";
        static constexpr const char* LABEL_ID = "LabelId";
        static constexpr const char* LEVEL_LABEL_ID = "LavelLabelId";  // spelled so in offer data
        static constexpr const char* REAL_PRODUCT_IS_LABEL_ID = "RealProductIsLabelId";
        static constexpr const char* REAL_PRODUCT_WAS_LABEL_ID = "RealProductWasLabelId";
        static constexpr const char* REAL_PRODUCT_WAS = "RealProductWas";
        static constexpr const char* TEXTURE_ID = "TextureId";
        static constexpr const char* TITLE_LABEL_ID = "TitleLabelId";
        static constexpr const char* REWARD = "Reward";
        static constexpr const char* MULTIPLIER = "Multiplier";
        static constexpr const char* TITLE_TEXT = "TitleText";
        static constexpr const char* LABEL_TEXT = "LabelText";
        static constexpr const char* REWARD_VIEW = "RewardView";
        static constexpr const char* VIRTUAL_GAIN_MORE_PERCENTS_LABEL_ID = "VirtualGainMorePercentsLabelId";
        static constexpr const char* VIRTUAL_GAIN_PERCENTS_LABEL_ID = "VirtualGainPercentsLabelId";
        static constexpr const char* VIRTUAL_PRODUCT_IS_LABEL_ID = "VirtualProductIsLabelId";
        static constexpr const char* VIRTUAL_PRODUCT_WAS_LABEL_ID = "VirtualProductWasLabelId";
    };
};
