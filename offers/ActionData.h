#pragma once
// One action of an offer view: its kind and its settings as read.
#include <string>

#include "platform/data/Json.h"

namespace Offers {

class ActionData {
public:
    engine::Json context = engine::Json::object();
    std::string name;

    template <class V>
    void Members(V& v) {
        v("context", context);
        v("name", name);
    }
};

}  // namespace Offers
