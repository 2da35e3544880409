#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "menus/ScoreTable.h"

namespace engine {
class Armature;
class EditBox;
class Label;
class Menu;
class MenuItem;
class MenuItemLabel;
class Picture;
}  // namespace engine

// The game's home screen and its sub-screens (name entry, options, help, credits, high scores).
// Sub-screens are nodes of this one layer, built the first time they open and then only shown
// and hidden. Building the menu enters the last game's score into the stored table.
class MainMenu : public engine::Layer {
  public:
    using chooseIts = ScoreRow;
    static bool waytoSort(const chooseIts& a, const chooseIts& b) {
        return ScoreTable::isHigher(a, b);
    }

    static constexpr const char* kMusic = "tip_toe_synth_strings_loop_.mp3";
    static constexpr int kNameLength = 15;

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<MainMenu> create();

    // printf-style formatting into a new text.
    static std::string string_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Button handlers, each given the pressed item.
    void playButton(engine::MenuItem* item);
    void optionsMenu(engine::MenuItem* item);
    void creditsMenu(engine::MenuItem* item);
    void HighScore(engine::MenuItem* item);
    void helpButton(engine::MenuItem* item);
    void backButton(engine::MenuItem* item);
    void backButton_Credit(engine::MenuItem* item);
    void backButton_HighScore(engine::MenuItem* item);
    void backButton_HelpScreen(engine::MenuItem* item);
    void openURL(engine::MenuItem* item);
    void menuSounds(engine::MenuItem* item);
    void SkipInput(engine::MenuItem* item);
    void saveInput(engine::MenuItem* item);

  private:
    bool init();
    void buildMainScreen();
    // The main screen's buttons and backdrop, which every sub-screen covers.
    void showMainScreen(bool shown);
    // The title picture and the yellow panel behind a sub-screen.
    void showFrame(bool title, bool panel);
    void buildNameEntry();
    void buildOptions();
    void showOptions(bool shown);
    void buildHelp();
    void buildCredits();
    void showCredits(bool shown);
    void fillHighScoreTable();
    // Ok and Skip: the new game starts with `name` as the player.
    void startGame(const std::string& name);

    engine::Picture* titleSprite = nullptr;
    engine::Picture* panelSprite = nullptr;
    engine::Armature* ratIdle = nullptr;
    engine::Picture* backdrop = nullptr;
    std::string resourcePrefix;
    engine::MenuItemLabel* helpItem = nullptr;
    engine::Label* websiteLabel = nullptr;  // a caption only: touching it does nothing
    engine::MenuItemLabel* helpMovementItem = nullptr;
    engine::MenuItemLabel* helpGrabItem = nullptr;
    engine::MenuItemLabel* helpClimbItem = nullptr;
    engine::MenuItemLabel* helpJumpItem = nullptr;
    engine::Menu* highScoreMenu = nullptr;
    engine::Node* highScoreTable = nullptr;
    std::vector<chooseIts> scoreRows;
    engine::Menu* optionsMenuNode = nullptr;
    engine::Label* optionsTitle = nullptr;
    engine::Label* soundLabel = nullptr;
    engine::Menu* creditsMenuNode = nullptr;
    engine::Label* creditsLabel = nullptr;
    engine::Label* makerLabel = nullptr;
    engine::Label* soundCreditsLabel = nullptr;
    engine::Label* helpTitle = nullptr;
    engine::Menu* helpMenuNode = nullptr;
    engine::EditBox* nameEditBox = nullptr;
    engine::Menu* mainMenuNode = nullptr;
    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* optionsItem = nullptr;
    engine::MenuItem* creditsItem = nullptr;
    bool leaving = false;  // a new game is on its way; Ok and Skip act once
};
