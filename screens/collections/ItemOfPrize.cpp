/*
 * Looks up the four colour holders by child name once. Without a bundle object the map stays
 * empty, so readers must allow for a missing colour.
 */
#include "screens/collections/ItemOfPrize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void ItemOfPrize::Awake() {
    using Tollgrove::Enums::Sort;
    engine::GameObject* holder = ObjectOfBundle.Get();
    if (!holder) return;
    const std::pair<Sort, const char*> colours[] = {{Sort::Blue, "Blue"}, {Sort::Green, "Green"}, {Sort::Red, "Red"}, {Sort::Purple, "Purple"}};
    for (const auto& [sort, name] : colours) ColorToTransform[sort] = holder->transform()->Find(name);
}
