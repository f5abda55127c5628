#pragma once
// One of the shake meter's reactions to its count.
class ILogic {
public:
    virtual ~ILogic() = default;
    // Refresh from the meter's count.
    virtual void Logic() = 0;
    // The meter was clicked.
    virtual void Clicked() = 0;
};
