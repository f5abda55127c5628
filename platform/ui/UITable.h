#pragma once
// Lays its children out by their widget sizes: `columns` to a row (0: one row), each column as
// wide as its widest cell, each row as tall as its tallest, with padding; rows go down (or up).
#include "platform/ui/UILayout.h"

namespace engine {

class UITable : public UILayout {
public:
    enum class Direction { Down, Up };

    int columns = 0;
    Direction direction = Direction::Down;
    Vector2 padding{};

protected:
    void Arrange(const std::vector<Transform*>& children) override;
};

}  // namespace engine
