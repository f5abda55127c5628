/*
 * Keeps one table of levels, built on first use, and the index into it that the renderer reads
 * through Current(). Names() is made from the same table in the same order, so a position in that
 * list is also a level index.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
const std::vector<QualityLevel>& levels() {
    static const std::vector<QualityLevel> all = [] {
        const QualityLevel steps[5] = {
            {"Fast", 1, false, false, false, 0},
            {"Simple", 1, true, false, false, 0},
            {"Good", 2, true, true, true, 512},
            {"Beautiful", 4, true, true, true, 512},
            {"Fantastic", 8, true, true, true, 2048},
        };
        std::vector<QualityLevel> v(steps, steps + 5);
        // The HD bank repeats the steps in order, so step i is also at i + 5: 3 is "Beautiful", 8
        // is "Beautiful HD".
        for (const auto& s : steps) v.push_back({s.name + " HD", s.pixelLightCount, s.linearFiltering, s.mipmaps, s.richShading, s.shadowMapSize});
        return v;
    }();
    return all;
}
}  // namespace

// With ten levels 12 becomes 9 and -1 becomes 0, so Current() can index without a check.
void QualitySettings::SetQualityLevel(int index, bool) { level_ = std::clamp(index, 0, Count() - 1); }

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& l : levels()) n.push_back(l.name);
        return n;
    }();
    return names;
}

const QualityLevel& QualitySettings::Current() { return levels()[level_]; }

int QualitySettings::Count() { return static_cast<int>(levels().size()); }

}  // namespace engine
