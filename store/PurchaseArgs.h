#pragma once
// A completed purchase.
#include <string>

class PurchaseArgs {
public:
    std::string ProductId;
};
