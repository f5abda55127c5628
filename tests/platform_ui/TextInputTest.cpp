// Text input: selecting by touch, typing through the validation, deleting, submitting.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"

using namespace engine;

class TextInputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* field = AddRect("field", root, {0, 0}, 200, 40);
        field->gameObject()->AddComponent<UIBoxCollider>();
        field->autoResizeBoxCollider = true;
        // The collider takes the field's 200 x 40 size, so a tap at the origin hits it and one at
        // (0, 300) misses.
        field->ResizeCollider();
        auto* labelObject = GameObject::Create("label", field->transform());
        label = labelObject->AddComponent<UILabel>();
        label->SetDimensions(200, 40);
        input = field->gameObject()->AddComponent<UIInput>();
        input->validation = UIInput::Validation::Integer;
        input->defaultText = "coins";
        // UIInput::current names the sending input while its handlers run, so the value is read
        // inside the handler.
        input->onSubmit.Add([this] { submitted.push_back(UIInput::current->Value()); });
        Frames(1);
    }
    void Type(const std::string& text) {
        // Fed text waits for the next frame to be handled.
        Input::FeedText(text);
        Frames(1);
    }
    void Key(const std::string& name) {
        Input::FeedKey(name, true);
        // Down and up go in separate frames, so that each change of the key is seen.
        Frames(1);
        Input::FeedKey(name, false);
        Frames(1);
    }
    UILabel* label = nullptr;
    UIInput* input = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(TextInputTest, TypingGoesInOnlyWhileSelectedAndThroughTheValidation) {
    EXPECT_EQ(label->Text(), "coins");
    Type("55");
    EXPECT_EQ(input->Value(), "");

    Tap({0, 0});
    EXPECT_TRUE(input->IsSelected());
    // The filter works character by character: the leading minus and the digits pass, "a" and "."
    // are dropped, and the rest still goes in.
    Type("-12a3.");
    EXPECT_EQ(input->Value(), "-123");
    Key("backspace");
    EXPECT_EQ(input->Value(), "-12");
    Key("return");
    EXPECT_EQ(submitted, (std::vector<std::string>{"-12"}));

    Tap({0, 300});  // elsewhere: no longer selected
    EXPECT_FALSE(input->IsSelected());
    EXPECT_EQ(label->Text(), "-12");
    input->SetValue("");
    // The default text is only shown by the label. An empty field brings it back, while Value
    // stays empty.
    EXPECT_EQ(label->Text(), "coins");
}

TEST_F(TextInputTest, SetValueFiltersAndLimitsLikeTyping) {
    input->characterLimit = 4;
    input->SetValue("98x7654");
    // Filtered first, then cut to four: "987654" becomes "9876". Cutting first would leave "98x7"
    // and then "987".
    EXPECT_EQ(input->Value(), "9876");
    input->validation = UIInput::Validation::None;
    // The limit of four still applies, but the three letters that remain fit in it.
    input->SetValue("a\tb\nc");  // control characters never go in
    EXPECT_EQ(input->Value(), "abc");
}
