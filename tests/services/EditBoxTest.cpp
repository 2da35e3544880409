/*
 * Checks what a text field accepts: its length limit, focus, input filters and the keys that edit
 * it. A test taps the field to give it focus, sends text or keys through the headless game, runs a
 * frame and compares the field's UTF-8 text. The scene owns the layer and the layer owns the
 * field, so `box` is valid only while that scene lives.
 */
#include "engine/EditBox.h"

#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Utf8.h"
#include "support/HeadlessGame.h"

using engine::EditBox;

namespace {

// The name field as the main menu builds it, alone on a screen.
class EditBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine& engine = engine::Engine::instance();
        engine.setDesignResolution({800, 480});
        GameApplication::applyResourceSet();
        auto layer = engine::Layer::create();
        auto field = EditBox::create({350, 70}, "orange_edit.png");
        field->setPlaceholder("Enter your name");
        field->setPlaceholderFont("snap-itc.ttf", 30);
        field->setPlaceholderFontColor(engine::colors::black);
        field->setFont("snap-itc.ttf", 30);
        field->setFontColor(engine::colors::black);
        field->setMaxLength(15);
        field->setPosition(400, 240);
        box = layer->addChild(std::move(field), 3);
        engine.runWithScene(engine::Scene::holding(std::move(layer)));
        game.runFrames(1);
    }

    // Taps the field's position first, so it has focus whatever happened before. New text goes to
    // the end: "ty" after "Rat" gives "Ratty".
    void typeIntoBox(const std::string& text) {
        game.tap(400, 240);
        game.type(text);
        game.runFrames(1);
    }

    // Does not tap first, so the keys go wherever the focus is. The focus test uses this to show
    // that an unfocused field loses nothing.
    void pressBackspace(int times) {
        for (int i = 0; i < times; ++i) {
            game.keyDown(engine::keys::Backspace);
            game.keyUp(engine::keys::Backspace);
            game.runFrames(1);
        }
    }

    HeadlessGame game;
    EditBox* box = nullptr;
};

// The limit counts characters, not bytes: 15 characters of three bytes each make 45 bytes and
// still fit. The last three rows type 16 characters and must lose exactly the last one.
TEST_F(EditBoxTest, FifteenCharactersAtMostWithoutCuttingOne) {
    struct Case {
        std::string typed, kept;
    };
    const Case cases[] = {
        {"Daduvo", "Daduvo"},
        {"Bartholomew Rattenfänger", "Bartholomew Rat"},
        {"ÄÖÜäöüßéèêëñçåøœ", "ÄÖÜäöüßéèêëñçåø"},                                 // two bytes each
        {"鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠", "鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠鼠"},  // three bytes each
        {"🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀",
         "🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀🐀🧀🐀"},  // four bytes each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText("");
        typeIntoBox(c.typed);
        EXPECT_EQ(box->text(), c.kept);
        // Cutting inside a character would leave broken bytes, which valid would not return
        // unchanged.
        EXPECT_EQ(engine::utf8::valid(box->text()), box->text());
        // Only a full field can refuse the extra letter, so the short name skips this step.
        if (engine::utf8::length(c.kept) < 15) continue;
        typeIntoBox("x");
        EXPECT_EQ(box->text(), c.kept) << "a full box takes nothing more";
    }
}

TEST_F(EditBoxTest, TypingSpreadOverEventsStopsAtTheLimit) {
    typeIntoBox("Zoë");
    // "Zoë" takes 3 of the 15 places, so 12 of the 20 letters fit and the other 8 are dropped.
    for (int i = 0; i < 20; ++i) game.type("ñ");
    game.runFrames(1);
    EXPECT_EQ(box->text(), "Zoëññññññññññññ");
}

TEST_F(EditBoxTest, BackspaceRemovesOneWholeCharacter) {
    struct Case {
        int presses;
        std::string left;
    };
    // The typed characters take 1, 2, 3 and 4 bytes, so each press must remove a different number
    // of bytes. Six presses are two more than there are characters, and the field simply stays
    // empty.
    const Case cases[] = {{1, "aé€"}, {2, "aé"}, {3, "a"}, {4, ""}, {6, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        box->setText("");
        typeIntoBox("aé€🐀");
        pressBackspace(c.presses);
        EXPECT_EQ(box->text(), c.left);
    }
    typeIntoBox("Rat");
    EXPECT_EQ(box->text(), "Rat") << "typing goes on after emptying the box";
}

TEST_F(EditBoxTest, OnlyTheFocusedBoxReceivesTyping) {
    game.type("ignored");
    game.runFrames(1);
    EXPECT_EQ(box->text(), "") << "no tap yet";

    typeIntoBox("Rat");
    EXPECT_TRUE(box->hasFocus());
    game.tap(50, 50);  // elsewhere
    EXPECT_FALSE(box->hasFocus());
    game.type("tail");
    pressBackspace(1);
    EXPECT_EQ(box->text(), "Rat");

    typeIntoBox("ty");
    game.keyDown(engine::keys::Enter);
    game.runFrames(1);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->text(), "Ratty");
}

TEST_F(EditBoxTest, OnlyWellFormedPrintableTextGetsIn) {
    // 0xFF never occurs in UTF-8, 0xC3 lacks its second byte, and the rest are control characters.
    // The literal is split after \xFF because the "a" would otherwise be read as another hex
    // digit.
    typeIntoBox(
        "R\xFF"
        "a\xC3t\n\t\x7F"
        "!");
    EXPECT_EQ(box->text(), "Rat!");
}

TEST_F(EditBoxTest, InputModesFilterCharacters) {
    box->setInputMode(engine::InputMode::Numeric);
    // Numeric mode drops the point as well as the letter. Decimal mode below keeps the first point
    // and drops the second, so "3.1.4x" becomes "3.14".
    typeIntoBox("4a2.5");
    EXPECT_EQ(box->text(), "425");
    box->setText("");
    box->setInputMode(engine::InputMode::Decimal);
    typeIntoBox("3.1.4x");
    EXPECT_EQ(box->text(), "3.14");
}

TEST_F(EditBoxTest, SetTextIsCutToTheLimitAndReadBack) {
    box->setText("Ünterwäschegeschäft");
    EXPECT_EQ(box->text(), "Ünterwäschegesc");
    // A lower limit cuts the text already in the field at once, while a limit of 0 lets all 19
    // characters in.
    box->setMaxLength(3);
    EXPECT_EQ(box->text(), "Ünt");
    box->setMaxLength(0);
    box->setText("Ünterwäschegeschäft");
    EXPECT_EQ(box->text(), "Ünterwäschegeschäft");
}

TEST_F(EditBoxTest, LeavingTheScreenEndsTyping) {
    typeIntoBox("Rat");
    ASSERT_TRUE(box->hasFocus());
    // The field still has focus when its scene goes away, so the typing below would reach it if
    // the focus outlived it.
    engine::Engine::instance().replaceScene(engine::Scene::create());
    game.runFrames(2);
    game.type("more");
    game.runFrames(1);  // must not reach the destroyed box
    // There is no text left to compare; getting this far without a crash is the result.
    SUCCEED();
}

}  // namespace
