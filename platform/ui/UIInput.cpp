/*
 * Both typed text and SetValue pass through Filter, which extends a base string character by
 * character; a changed result is stored before the change list runs, so callbacks read the new
 * value. Selection is kept by UICamera, which reports back through OnSelect, and Update reads the
 * keyboard only while selected. `current` names the field whose list is running and is put back
 * afterwards, so lists may nest.
 */
#include "platform/ui/UIInput.h"

#include <cctype>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"

namespace engine {

namespace {
// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t characterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Removes bytes from the end up to and including a lead byte, so a multi-byte character goes as a
// whole.
void popCharacter(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

std::string UIInput::Filter(const std::string& base, const std::string& typed) const {
    std::string out = base;
    for (size_t i = 0; i < typed.size();) {
        unsigned char c = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray byte is taken
        // alone, so the loop advances.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::string ch = typed.substr(i, len);
        i += len;
        if (c < 0x20 || c == 0x7F) continue;  // control characters never go in
        if (characterLimit > 0 && characterCount(out) >= static_cast<size_t>(characterLimit)) break;
        bool ok = true;
        switch (validation) {
            case Validation::None: break;
            case Validation::Integer: ok = std::isdigit(c) || (c == '-' && out.empty()); break;
            case Validation::Float:
                ok = std::isdigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
                break;
            case Validation::Alphanumeric: ok = c < 0x80 && std::isalnum(c); break;
            case Validation::Name: ok = c >= 0x80 || std::isalpha(c) || (c == ' ' && !out.empty() && out.back() != ' '); break;
        }
        if (ok) out += ch;
    }
    return out;
}

void UIInput::SetValue(const std::string& text) {
    std::string v = Filter("", text);
    if (v == value_) {
        ShowValue();
        return;
    }
    value_ = v;
    ShowValue();
    UIInput* before = current;
    current = this;
    onChange.Execute();
    current = before;
}

void UIInput::Start() {
    if (!label) label = GetComponentInChildren<UILabel>(true);
    ShowValue();
}

// Deselecting a field the camera doesn't hold as selected goes straight to OnSelect, as clearing
// the camera's selection would deselect another object.
void UIInput::SetSelected(bool selected) {
    if (selected)
        UICamera::SetSelectedObject(gameObject());
    else if (UICamera::SelectedObject() == gameObject())
        UICamera::SetSelectedObject(nullptr);
    else
        OnSelect(false);
}

void UIInput::OnSelect(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected && IsActiveAndEnabled();
    ShowValue();
}

void UIInput::Submit() {
    UIInput* before = current;
    current = this;
    onSubmit.Execute();
    current = before;
}

void UIInput::Update() {
    if (!selected_) return;
    std::string v = value_;
    // Backspace acts before the frame's typed text, and return after it, so a submit sees
    // everything typed.
    if (Input::GetKeyDown("backspace")) popCharacter(v);
    v = Filter(v, Input::InputString());
    if (v != value_) {
        value_ = v;
        UIInput* before = current;
        current = this;
        onChange.Execute();
        current = before;
    }
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) Submit();
    bool caret = std::fmod(Time::UnscaledTime(), 1.0) < 0.5;
    if (caret != caretShown_ || v == value_) ShowValue();
}

void UIInput::ShowValue() {
    if (!label) label = GetComponentInChildren<UILabel>(true);
    UILabel* l = label.Get();
    // The caret shows in the first half of each unscaled second and is added to the label only,
    // never to the value.
    caretShown_ = selected_ && std::fmod(Time::UnscaledTime(), 1.0) < 0.5;
    if (!l) return;
    if (value_.empty() && !selected_)
        l->SetText(defaultText);
    else
        l->SetText(value_ + (caretShown_ ? "|" : ""));
}

}  // namespace engine
