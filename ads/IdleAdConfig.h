#pragma once
// The idle-ad tuning of the tag "idle_ad_config".
class IdleAdConfig {
public:
    float TimeWithoutInput = 10;
    float TimeBetweenAttempts = 1;

    template <class V>
    void Members(V& v) {
        v("TimeWithoutInput", TimeWithoutInput);
        v("TimeBetweenAttempts", TimeBetweenAttempts);
    }
};
