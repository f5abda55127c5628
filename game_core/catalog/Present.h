#pragma once
// One kind of table object: a category and a sort. It also names the object's template.
#include <cstdint>
#include <functional>
#include <string>

#include "game_core/catalog/Sort.h"

namespace Tollgrove::Store {

class Present {
public:
    std::string Category;  // an empty category stands for none
    Enums::Sort Sort = Enums::Sort::Blue;

    Present() = default;
    Present(std::string category, Enums::Sort sort) : Category(std::move(category)), Sort(sort) {}

    // Ordinal: categories differing only in letter case are different.
    bool Equals(const Present& other) const { return Category == other.Category && Sort == other.Sort; }
    bool operator==(const Present& other) const { return Equals(other); }
    std::int32_t GetHashCode() const;

    // Category followed by the sort's member name; the category alone for None.
    static std::string GetTemplateName(const std::string& category, Enums::Sort sort);
    std::string GetTemplateName() const { return GetTemplateName(Category, Sort); }

    template <class V>
    void Members(V& v) {
        v("Category", Category);
        v("Sort", Sort);
    }
};

}  // namespace Tollgrove::Store

template <>
struct std::hash<Tollgrove::Store::Present> {
    std::size_t operator()(const Tollgrove::Store::Present& p) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};
