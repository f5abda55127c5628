#pragma once
// The player's switches, kept in the saved record.

class Settings {
public:
    bool Sound = true;
    bool Music = true;
    bool Vibration = true;
    bool Notifications = true;

    template <class V>
    void Members(V& v) {
        v("Sound", Sound);
        v("Music", Music);
        v("Vibration", Vibration);
        v("Notifications", Notifications);
    }
};
