#pragma once
// A purchase that failed or was refused.
#include <string>

class PurchaseErrorArgs {
public:
    std::string ProductId;
};
