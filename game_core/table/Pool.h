#pragma once
// The pool package's plain spawn of a template by name.
#include <string>

namespace engine {
class Transform;
}

namespace Tollgrove::Pool {

class Pool {
public:
    static engine::Transform* Spawn(const std::string& poolName, const std::string& templateName);
};

}  // namespace Tollgrove::Pool
