#pragma once
// Depth bounds of one row of the pour grid.
namespace Tollgrove::Config {

struct RowDescription {
    float Z1 = 0;
    float Z2 = 0;
};

}  // namespace Tollgrove::Config
