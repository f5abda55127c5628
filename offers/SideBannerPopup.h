#pragma once
// Base of the side banners beside the table.
#include "offers/BannerPopup.h"

class SideBannerPopup : public BannerPopup {};
