// Zovarivu's dialogue, step by step: what opens when the rat touches her, and what the PLAY/STOP
// button does next, by the story's step (StaticInfo::whichShowing).
#include "app/MapHome.h"
#include "app/StaticInfo.h"
#include "controls/GUILayer.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "rooms/KitchenScene7.h"

namespace Step {
// The numbers do not follow the story's order. Opening the first line takes 0 to 1, the first
// press 1 to 2, closing the request 2 to 10, and an accepted rose leads to 5. KitchenScene8Table
// sets 6 or 7 when a cheese is taken; the right one then runs 7, 8, 9 and back to 7.
constexpr int NeverMet = 0;
constexpr int FirstLine = 1;
constexpr int RoseAsked = 2;
constexpr int CheeseAsked = 5;
constexpr int WrongCheese = 6;
constexpr int RightCheese = 7;
constexpr int HeroLine = 8;
constexpr int Won = 9;
constexpr int RoseAwaited = 10;
}  // namespace Step

namespace {

constexpr int kRightRose = 2;
constexpr int kHero = 1, kRefusal = 2, kThanks = 3;  // the conversation's movements

}  // namespace

// A step with its own case opens its line and clears the touch flag, so the next frame does not
// restart the fade. The other steps go to judgeRose and leave the flag set.
void KitchenScene7::openByStep() {
    switch (StaticInfo::whichShowing) {
        case Step::NeverMet:
            open({"Zovarivu : if u want to be my friend", Button::Play, requestArmature,
                  kRequestMovement},
                 true);
            StaticInfo::whichShowing = Step::FirstLine;
            break;
        case Step::RoseAwaited:
            open({"Zovarivu : First bring me the rose that i like", Button::Stop, requestArmature,
                  kRequestMovement},
                 true);
            break;
        case Step::CheeseAsked:
            open({"Zovarivu : Second bring me the Cheese that i like", Button::Stop,
                  requestArmature, kRequestMovement},
                 false);
            arm::hide(roseThanksArmature);
            break;
        // The step stays at WrongCheese, so another touch repeats this line until a newly taken
        // cheese changes it.
        case Step::WrongCheese:
            open({"Zovarivu : This is not the right cheese", Button::Stop, refusalArmature,
                  kRefusal},
                 true);
            arm::hide(requestArmature);
            hud->SetTimerGarden(StaticInfo::TotalValuefromCheese);
            break;
        // The unlock comes with the opening, but the bonus waits for the press at HeroLine.
        case Step::RightCheese:
            open({"Ahhh, i love you. My hero", Button::Unchanged, heroArmature, kHero, true}, true);
            MapHome::Level8Unlocked = true;
            StaticInfo::whichShowing = Step::HeroLine;
            break;
        default:
            // A rose brought back is judged once; the touch stays reported until the button.
            judgeRose();
            return;
    }
    StaticInfo::HideSceneLevel7 = false;
}

// May run on many frames for one touch: whichRose 0 means there is nothing to judge, and
// OnStepRose lets only the first call through. The rat steps back here, so open gets false; true
// would move it by 4 instead of 2.
void KitchenScene7::judgeRose() {
    if (StaticInfo::whichRose == 0 || StaticInfo::OnStepRose) return;
    StaticInfo::OnStepRose = true;
    stepRatBack();
    if (StaticInfo::whichRose == kRightRose) {
        // While this figure is visible, ImageButton takes the rose as accepted.
        open({"Thank you - I love it", Button::Unchanged, roseThanksArmature, kThanks}, false);
        MapHome::Level7Unlocked = true;
        return;
    }
    if (arm::visible(refusalArmature)) return;
    StaticInfo::RoseDeRezo = false;
    open({"Zovarivu : This is not the right color", Button::Stop, refusalArmature, kRefusal},
         false);
    hud->SetTimerGarden(StaticInfo::TotalValuefromLevel);
}

// given is the gift's own flag in StaticInfo, so repeated presses add 1000 once per gift. The
// cache call receives the bonus, not the new total.
void KitchenScene7::giveBonus(bool& given) {
    if (given) return;
    StaticInfo::Score += kGiftBonus;
    StaticInfo::saveScoreCache(kGiftBonus);
    given = true;
}

void KitchenScene7::roseAccepted() {
    giveBonus(StaticInfo::roseScoreDerezo);
    showButton(Button::Stop);
    arm::hide(roseThanksArmature);
    StaticInfo::whichShowing = Step::CheeseAsked;
    dialogueLabel->setText("Zovarivu : Second bring me the Cheese that i like");
    // Still set, the flag would send the next frame to the CheeseAsked case, which would fade in
    // the line already showing.
    StaticInfo::HideSceneLevel7 = false;
    showRequest();
    textBox->setVisible(true);
    dialogueLabel->setVisible(true);
    if (dialogueBackground) dialogueBackground->setVisible(true);
}

void KitchenScene7::ImageButton(engine::MenuItem*) {
    // Not before the dialogue has faded in.
    if (!playMenu || !playMenu->isVisible() || textBox->opacity() != 255) return;
    switch (StaticInfo::whichShowing) {
        case Step::FirstLine:
            showRequest();
            dialogueLabel->setText("Zovarivu : First bring me the rose that i like");
            showButton(Button::Stop);
            StaticInfo::HideSceneLevel7 = false;
            StaticInfo::whichShowing = Step::RoseAsked;
            return;
        case Step::CheeseAsked:
        case Step::WrongCheese:
            close();
            StaticInfo::CheeseDeRezo = false;
            // The value -1 is not 0, so the test in KitchenScene8::addFamilyParts still counts it
            // as set.
            StaticInfo::whichCheese = -1;
            hud->SetTimerGarden(StaticInfo::TotalValuefromCheese);
            return;
        case Step::HeroLine:
            // The right cheese earns what the right rose did, once, with the win.
            giveBonus(StaticInfo::cheeseScoreDerezo);
            showButton(Button::Stop);
            dialogueLabel->setText(kWon);
            StaticInfo::whichShowing = Step::Won;
            return;
        case Step::Won:
            close();
            // A later touch replays the hero line, and the bonus flag keeps that from paying
            // twice.
            StaticInfo::whichShowing = Step::RightCheese;
            return;
        default:
            break;
    }
    // With no rose under judgement, the press just closes the request and the next touch repeats
    // it. Once OnStepRose is set, the same button answers the verdict below.
    const bool roseAsked = StaticInfo::whichShowing == Step::RoseAsked ||
                           StaticInfo::whichShowing == Step::RoseAwaited;
    if (roseAsked && !StaticInfo::OnStepRose) {
        if (StaticInfo::whichShowing == Step::RoseAsked) LOG_DEBUG("dialogue", "Debugged");
        close();
        hud->SetTimerGarden(StaticInfo::TotalValuefromLevel);
        StaticInfo::whichShowing = Step::RoseAwaited;
        return;
    }
    if (!StaticInfo::OnStepRose) return;
    if (arm::visible(roseThanksArmature)) {
        roseAccepted();
        return;
    }
    // A wrong rose: back to the kitchen, and another may be brought.
    stepRatBack();
    close();
    dialogueLabel->setText("");
    // Until this is cleared, judgeRose returns at once and no further rose is judged.
    StaticInfo::OnStepRose = false;
}
