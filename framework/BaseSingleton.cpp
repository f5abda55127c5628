#include "framework/BaseSingleton.h"

bool BaseSingleton::IsUnique() const {
    BaseSingleton* live = GetInstance();
    return live == nullptr || live == this;
}

void BaseSingleton::Awake() {
    if (!IsUnique()) {
        // Nothing else may run for a duplicate: switch the object off and let it go.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    StoreInstance();
    engine::DontDestroyOnLoad(gameObject());
    UniqueAwake();
}
