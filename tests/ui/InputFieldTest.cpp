/*
 * Types into a text field through injected input and checks its value, its label and its change
 * and submit events. The field takes text only while focused; a tap on it gives the focus, and
 * Enter or a press elsewhere ends it. The last test covers the UTF-8 helpers on plain strings,
 * without an engine.
 */
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/Utf8.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        label = &widget<UILabel>("Name", {600, 80}); // canvas rect (660, 500, 600, 80)
        field = &label->gameObject().addComponent<UIInput>();
        field->placeholder = "Map name";
        field->onChange.add(this, [this](const std::string& v) { changes.push_back(v); });
        field->onSubmit.add(this, [this](const std::string& v) { submitted.push_back(v); });
        frame();
    }
    void type(std::string_view text) {
        Input::injectText(text);
        frame();
    }
    // Down and up go in together; two frames leave room for a release that arrives a frame after
    // the press.
    void press(Key key) {
        Input::injectKey(key, true);
        Input::injectKey(key, false);
        frames(2);
    }
    UILabel* label;
    UIInput* field;
    std::vector<std::string> changes, submitted;
};

} // namespace

TEST_F(InputFieldTest, TypingNeedsFocusAndBackspaceRemovesWholeCharacters) {
    type("ignored");
    EXPECT_EQ(field->value(), "");
    EXPECT_EQ(label->text, "Map name");

    tap({900, 540});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui().focus(), field);
    type("Größe ");
    type("🙂");
    EXPECT_EQ(field->value(), "Größe 🙂");
    press(Key::Backspace); // four bytes
    EXPECT_EQ(field->value(), "Größe ");
    press(Key::Backspace);
    press(Key::Backspace);
    press(Key::Backspace); // two bytes
    EXPECT_EQ(field->value(), "Grö");
    EXPECT_EQ(changes.back(), "Grö");
    // rfind at position 0 is a starts-with test, as the caret may follow the value.
    EXPECT_EQ(label->text.rfind("Grö", 0), 0u) << "the label shows the value (and the caret)";
}

TEST_F(InputFieldTest, MaxLengthCountsCharactersAndControlBytesAreDropped) {
    field->maxLength = 4;
    tap({900, 540});
    type("ab\x01\x7f\xff");
    // Two of the four places are left, so ç and d fit and the rest is cut. The result has 5 bytes
    // but 4 characters.
    type("çdef");
    EXPECT_EQ(field->value(), "abçd");
    EXPECT_EQ(Utf8::length(field->value()), 4u);
}

TEST_F(InputFieldTest, EnterSubmitsAndAPressElsewhereTakesTheFocus) {
    tap({900, 540});
    type("Ramp");
    press(Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ramp"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(label->text, "Ramp");

    tap({900, 540});
    tap({100, 100}); // empty space
    EXPECT_FALSE(field->isFocused());
    type("x");
    EXPECT_EQ(field->value(), "Ramp");
    // Losing the focus to a press elsewhere does not submit: the one entry is from Enter.
    EXPECT_EQ(submitted.size(), 1u);

    field->setValue("");
    EXPECT_EQ(label->text, "Map name");
}

TEST(Utf8Test, EditingHelpers) {
    std::string s = "aé";
    Utf8::popBack(s);
    EXPECT_EQ(s, "a");
    Utf8::popBack(s);
    Utf8::popBack(s); // empty stays empty
    EXPECT_EQ(s, "");
    EXPECT_EQ(Utf8::prefix("héllo", 2), "hé");
    EXPECT_EQ(Utf8::prefix("hé", 5), "hé");
    // Overlong, surrogate and truncated sequences go; tabs and newlines are not typed into one line.
    EXPECT_EQ(Utf8::printable("a\xC0\xAF"
                              "b\xED\xA0\x80"
                              "c\tq\n\xE2\x82"),
              "abcq");
}
