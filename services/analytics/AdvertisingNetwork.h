#pragma once
// Ad network named in the ad reports.
enum class AdvertisingNetwork : int { None = 0, AdMob = 1, AppLovin = 2, Chartboost = 3, Vungle = 4, Helium = 5 };
