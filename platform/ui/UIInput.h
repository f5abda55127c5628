#pragma once
// A text field: a touch selects it, typed text (engine::Input's text of the frame) goes in, filtered
// by `validation` and cut at `characterLimit`; backspace deletes, return submits. Its label shows the
// value, or `defaultText` while empty and not selected.
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/DelegateList.h"
#include "platform/ui/UIEventHandler.h"

namespace engine {

class UILabel;

class UIInput : public Behaviour, public UIEventHandler {
public:
    enum class Validation { None, Integer, Float, Alphanumeric, Name };

    inline static UIInput* current = nullptr;

    Ref<UILabel> label;  // the label on the object or below it, unless set
    std::string defaultText;
    int characterLimit = 0;  // 0: no limit (counted in characters)
    Validation validation = Validation::None;
    DelegateList onChange;
    DelegateList onSubmit;

    const std::string& Value() const { return value_; }
    // Filters the text like typing does; runs the change list when the value changes.
    void SetValue(const std::string& text);
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected);
    void Submit();

    void OnSelect(bool selected) override;

protected:
    void Start() override;
    void Update() override;

private:
    std::string Filter(const std::string& current, const std::string& typed) const;
    void ShowValue();
    std::string value_;
    bool selected_ = false;
    bool caretShown_ = false;
};

}  // namespace engine
