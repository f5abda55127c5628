#pragma once
// The offers manager's template (its view host, wait view and local offer views) and the shop's
// popups, registered by name; the popups by their kind's name for the pool "Popups".
class OffersTemplates {
public:
    // The local offer views, found by these names.
    static constexpr const char* PackView = "OfferPack";
    static constexpr const char* VideoView = "OfferVideo";
    static constexpr const char* ConfirmView = "OfferConfirm";
    // The tray icon of a running time-limited offer.
    static constexpr const char* TrayIcon = "OfferTrayIcon";

    static void Register();
};
