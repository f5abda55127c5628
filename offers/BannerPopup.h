#pragma once
// Base of the banner popups (ad banner, free coins and gold bars, side banners). The popup
// manager tells nobody when one of them is shown.
#include "popups/AnimatorPopup.h"

class BannerPopup : public AnimatorPopup {};
