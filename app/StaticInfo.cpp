#include "app/StaticInfo.h"

#include "story/MapHome.h"

int StaticInfo::livesLeft;
int StaticInfo::vibrateVal;
int StaticInfo::vibrateValButton;
int StaticInfo::timerSound;
int StaticInfo::LevelTimer1;
int StaticInfo::LevelTimer2;
int StaticInfo::LevelTimer3;
int StaticInfo::LevelTimer4;
int StaticInfo::LevelTimer5;
int StaticInfo::LevelTimer6;
int StaticInfo::TotalValuefromLevel;
int StaticInfo::TotalValuefromCheese;
int StaticInfo::Score;
int StaticInfo::GlobalTimer;
int StaticInfo::GlobalTotalTime;
bool StaticInfo::isPause;
int StaticInfo::fromWhere;
int StaticInfo::whichLevelToLoad;
int StaticInfo::mapVisible;
int StaticInfo::whichShowing;
bool StaticInfo::isVisibleIam;
bool StaticInfo::isrotated;
bool StaticInfo::cheeseAten;
bool StaticInfo::HideCheese;
int StaticInfo::whichCheese;
int StaticInfo::whichRose;
bool StaticInfo::RoseDeRezo;
bool StaticInfo::CheeseDeRezo;
bool StaticInfo::cheeseScoreDerezo;
bool StaticInfo::roseScoreDerezo;
bool StaticInfo::OnStepRose;
bool StaticInfo::HideSceneLevel7;
bool StaticInfo::showImageButton;
bool StaticInfo::dontPlayMusic;

const std::string StaticInfo::cheeseSound = "EatCheese.ogg";
const std::string StaticInfo::goesToilet = "GoesOutFromToilet.ogg";
const std::string StaticInfo::Jump = "jump.ogg";
const std::string StaticInfo::ladyScream = "girlScream.ogg";
const std::string StaticInfo::timeStarted = "TimeStarted.ogg";
const std::string StaticInfo::catsleeping = "catsleeps.mp3";
const std::string StaticInfo::lifelost = "lifeLost.ogg";
const std::string StaticInfo::catMeow = "catmeow.ogg";

namespace {
// The start values are set by one function so that a fresh start and a test reset agree.
[[maybe_unused]] const bool startValuesSet = (StaticInfo::resetAll(), true);
}  // namespace

void StaticInfo::resetStory() {
    RoseDeRezo = false;
    CheeseDeRezo = false;
    cheeseScoreDerezo = false;
    roseScoreDerezo = false;
    OnStepRose = false;
    whichCheese = -1;
    whichRose = 0;
}

void StaticInfo::resetAll() {
    livesLeft = 2;
    vibrateVal = 50;
    vibrateValButton = 20;
    timerSound = -1;
    LevelTimer1 = 70;
    LevelTimer2 = 120;
    LevelTimer3 = 130;
    LevelTimer4 = 130;
    LevelTimer5 = 130;
    LevelTimer6 = 130;
    TotalValuefromLevel = 400;
    TotalValuefromCheese = 600;
    Score = 0;
    GlobalTimer = 0;
    GlobalTotalTime = 0;
    isPause = false;
    fromWhere = 0;
    whichLevelToLoad = 0;
    mapVisible = 0;
    whichShowing = 0;
    isVisibleIam = false;
    isrotated = false;
    cheeseAten = false;
    HideCheese = false;
    whichRose = 0;
    whichCheese = -1;
    resetStory();
    HideSceneLevel7 = false;
    showImageButton = false;
    dontPlayMusic = false;
    MapHome::resetProgress();
}

int EntryRoute::hubCodeForLevel(int level) {
    static constexpr int codes[] = {HubFromLevel1, HubFromLevel2, HubFromLevel3, HubFromLevel4,
                                    HubFromLevel5, HubFromLevel6, HubFromLevel7, HubFromLevel8};
    return level >= 1 && level <= 8 ? codes[level - 1] : HubFromLevel1;
}
