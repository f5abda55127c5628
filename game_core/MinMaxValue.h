#pragma once
// An integer range with both ends included.

namespace Tollgrove::Config {

class MinMaxValue {
public:
    int Min = 0;
    int Max = 0;

    // Uniform from Min to Max, both included.
    int GetRandom() const;

    template <class V>
    void Members(V& v) {
        v("Min", Min);
        v("Max", Max);
    }
};

}  // namespace Tollgrove::Config
