/*
 * Drives the dialogue in kitchen 7 as a sequence of steps kept in StaticInfo::whichShowing. A test
 * sets the gifts and flags, calls start with a step, and then meet or hear to report the rat's
 * touch through HideSceneLevel7. The host picks the line for that step, freezes the rat and fades
 * the dialogue in; the button responds after that fade, so a press comes after fadeIn or hear.
 * Pressing moves to the next line or closes the dialogue, and the step it leaves decides what a
 * later touch opens.
 */
#include "DialoguePlay.h"

#include "app/MapHome.h"
#include "controls/GUILayer.h"

namespace {

// The steps run 0, then 1 at the touch, 2 at the first press and 10 at the second. Each press is
// checked together with the button picture, which turns from play to stop on the last line.
TEST_F(DialoguePlay, TheFirstMeetingAsksForTheRoseAndStopOpensTheGarden) {
    start(0);
    const b2Vec2 before = ratAt();
    meet();
    EXPECT_TRUE(dialogueOpen());
    EXPECT_EQ(StaticInfo::whichShowing, 1);
    // The host has taken the touch back, so the same touch cannot open the dialogue a second time.
    EXPECT_FALSE(StaticInfo::HideSceneLevel7);
    EXPECT_NEAR(ratAt().x, before.x - 2, 1e-4) << "the rat steps back from her";
    EXPECT_EQ(buttonPicture(), KitchenScene7::kPlay);
    // Pressed too early on purpose: the step must stay at 1, or her first line would be skipped.
    press();
    EXPECT_EQ(StaticInfo::whichShowing, 1) << "the button waits for the fade-in";
    fadeIn();
    EXPECT_EQ(line(), "Zovarivu : if u want to be my friend");
    EXPECT_TRUE(host()->requestArmature->isVisible());
    EXPECT_FALSE(room().isVisible()) << "the kitchen has faded out behind her";
    screenshot("dialogue.png");

    press();
    EXPECT_EQ(line(), "Zovarivu : First bring me the rose that i like");
    EXPECT_EQ(buttonPicture(), KitchenScene7::kStop);
    EXPECT_EQ(StaticInfo::whichShowing, 2);
    press();
    EXPECT_FALSE(dialogueOpen());
    EXPECT_EQ(StaticInfo::whichShowing, 10) << "the garden is open now";
    EXPECT_EQ(StaticInfo::GlobalTimer, StaticInfo::TotalValuefromLevel) << "the rose's countdown";
    EXPECT_TRUE(room().isVisible());
    EXPECT_FALSE(room().ratFrozen);

    // Meeting her again before the rose is brought repeats the request.
    game.runSeconds(2);
    // At step 10 the dialogue goes straight to the request, so a single press closes it and the
    // step remains 10.
    hear("Zovarivu : First bring me the rose that i like");
    press();
    EXPECT_FALSE(dialogueOpen());
    EXPECT_EQ(StaticInfo::whichShowing, 10);
}

TEST_F(DialoguePlay, WhileSheTalksTheRatIsFrozenAndTheJoystickHidden) {
    start(0);
    game.runFrames(2);
    EXPECT_TRUE(host()->joystick->isVisible());
    meet();
    fadeIn();
    EXPECT_TRUE(room().ratFrozen);
    EXPECT_FALSE(host()->joystick->isVisible());
    const b2Vec2 at = ratAt();
    // Holds walking and jumping keys in turn; the position is compared once at the end, with the
    // jumping flag checked as well.
    for (int key : {engine::keys::Right, engine::keys::Left, engine::keys::Space}) hold(key, 30);
    EXPECT_NEAR(ratAt().x, at.x, 1e-4) << "no walk, no jump";
    EXPECT_NEAR(ratAt().y, at.y, 1e-4);
    EXPECT_FALSE(room().rat.jumping);

    // Two presses are needed from step 0: one for the second line and one to close.
    press();
    press();
    EXPECT_FALSE(room().ratFrozen);
    // The rat is freed by the press itself, while the joystick is given one more frame to
    // reappear.
    game.runFrames(1);
    EXPECT_TRUE(host()->joystick->isVisible()) << "back with the kitchen";
    hold(engine::keys::Right, 20);
    EXPECT_GT(ratAt().x, at.x + 1) << "walking again";
}

// A touch opens nothing at the steps between her lines, unless a rose waits to be judged.
TEST_F(DialoguePlay, TouchesBetweenHerLinesOpenNothing) {
    // Step 2 is silent here because no rose is waiting; with RoseDeRezo set, the same step opens
    // the refusal tested below.
    for (int step : {1, 2, 3, 4, 8, 9}) {
        SCOPED_TRACE("step " + std::to_string(step));
        start(step);
        meet();
        game.runFrames(3);
        EXPECT_FALSE(dialogueOpen());
        EXPECT_FALSE(room().ratFrozen);
        EXPECT_EQ(StaticInfo::whichShowing, step);
        // No dialogue opened to take the touch back, so it is lowered by hand; otherwise it would
        // still be pending when the next step starts.
        StaticInfo::HideSceneLevel7 = false;
    }
}

TEST_F(DialoguePlay, AWrongRoseIsRefusedOnceAndTheGardenOpensForAnother) {
    StaticInfo::whichRose = 4;  // red
    // Marks a rose as brought and waiting for her judgement; whichRose alone tells just which one
    // it is.
    StaticInfo::RoseDeRezo = true;
    start(2);
    hear("Zovarivu : This is not the right color");
    EXPECT_TRUE(host()->refusalArmature->isVisible());
    EXPECT_EQ(buttonPicture(), KitchenScene7::kStop);
    EXPECT_FALSE(StaticInfo::RoseDeRezo) << "she does not keep it";
    EXPECT_FALSE(MapHome::Level7Unlocked);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, StaticInfo::TotalValuefromLevel);
    // Taken after the refusal opened, so the comparison below shows that closing it adds no
    // points.
    const int score = StaticInfo::Score;
    press();
    EXPECT_FALSE(dialogueOpen());
    EXPECT_FALSE(StaticInfo::OnStepRose) << "another rose may be brought";
    EXPECT_EQ(StaticInfo::whichShowing, 2) << "the garden stays open";
    EXPECT_EQ(StaticInfo::Score, score);
}

// The refusal keeps the step at 6 and clears the choice: after the press CheeseDeRezo is false and
// whichCheese is -1. Level 8 stays locked, and the countdown's total is set to the cheese's
// allowance, not the rose's.
TEST_F(DialoguePlay, AWrongCheeseIsRefusedAndTheTableOpensAgain) {
    StaticInfo::whichCheese = 3;
    StaticInfo::CheeseDeRezo = true;
    MapHome::Level7Unlocked = true;
    start(6);
    hear("Zovarivu : This is not the right cheese");
    EXPECT_TRUE(host()->refusalArmature->isVisible());
    EXPECT_FALSE(host()->requestArmature->isVisible());
    EXPECT_EQ(StaticInfo::GlobalTotalTime, StaticInfo::TotalValuefromCheese);
    EXPECT_FALSE(StaticInfo::HideSceneLevel7);
    press();
    EXPECT_FALSE(dialogueOpen());
    EXPECT_FALSE(StaticInfo::CheeseDeRezo);
    EXPECT_EQ(StaticInfo::whichCheese, -1) << "another cheese may be taken";
    EXPECT_EQ(StaticInfo::whichShowing, 6);
    EXPECT_FALSE(MapHome::Level8Unlocked);
}

// The steps run 7, then 8 at the touch, 9 at the first press and back to 7 at the second.
// Returning to 7 is what lets her say it again later.
TEST_F(DialoguePlay, TheRightCheeseWinsTheGameWithItsBonusOnceAndAfterwardsSheSaysItAgain) {
    StaticInfo::whichCheese = 5;
    StaticInfo::CheeseDeRezo = true;
    start(7);
    hear("Ahhh, i love you. My hero");
    // The win is recorded as soon as she is met, before a button is pressed.
    EXPECT_TRUE(MapHome::Level8Unlocked);
    EXPECT_EQ(StaticInfo::whichShowing, 8);
    EXPECT_TRUE(host()->heroArmature->isVisible());
    // Must be read before the press, because the bonus is added when the winning line appears.
    const int score = StaticInfo::Score;
    press();
    EXPECT_EQ(line(), KitchenScene7::kWon);
    EXPECT_TRUE(probe::showsText(game, KitchenScene7::kWon));
    EXPECT_EQ(StaticInfo::whichShowing, 9);
    EXPECT_EQ(StaticInfo::Score, score + KitchenScene7::kGiftBonus) << "the cheese's bonus";
    game.runSeconds(1);
    screenshot("won.png");
    press();
    EXPECT_FALSE(dialogueOpen());
    EXPECT_EQ(StaticInfo::whichShowing, 7);

    game.runSeconds(2);
    hear("Ahhh, i love you. My hero");
    press();
    EXPECT_EQ(line(), KitchenScene7::kWon);
    // Compared with the score from before the first bonus: a second one would make it score + 2 *
    // kGiftBonus.
    EXPECT_EQ(StaticInfo::Score, score + KitchenScene7::kGiftBonus) << "given once";
}

}  // namespace
