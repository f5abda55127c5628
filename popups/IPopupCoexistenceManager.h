#pragma once
// One entry of a coexistence stack: the depth it was given and how it may be dismissed.
class IPopupCoexistenceManager {
public:
    virtual ~IPopupCoexistenceManager() = default;
    virtual int PopupDepth() const = 0;
    virtual bool IsHiddenOnLosingFocus() const = 0;
    virtual void HidePopup() = 0;
};
