#pragma once

#include <memory>
#include <string>

#include "controls/SceneHost.h"
#include "rooms/KitchenRoom.h"

namespace engine {
class Armature;
class Label;
class Menu;
class MenuItem;
class MenuItemPicture;
class Picture;
}  // namespace engine

// Kitchen 7 with Zovarivu's dialogue. The kitchen is hosted as every kitchen is; when the rat
// touches her (StaticInfo::HideSceneLevel7) the room fades out behind her line and one of four
// conversation animations, and the PLAY/STOP button moves the talk on. The story's step lives in
// StaticInfo::whichShowing: she asks for a rose, judges it, asks for a cheese, judges it, and
// the right cheese wins the game.
class KitchenScene7 : public RoomHost<KitchenRoom> {
  public:
    static const HostSetup kSetup;
    static constexpr const char* kConversation = "RatsConvoIDLE";
    static constexpr const char* kPlay = "PLAYSYMBOL.png";
    static constexpr const char* kStop = "STOPSYMBOL.png";
    static constexpr const char* kWon = "YOU WON THE GAME";
    // The dialogue's fades in and out, and the points for a right gift.
    static constexpr float kFade = 2.0f;
    static constexpr int kGiftBonus = 1000;
    // The conversation's movement for her requests.
    static constexpr int kRequestMovement = 0;

    using RoomHost<KitchenRoom>::RoomHost;
    static std::unique_ptr<engine::Scene> createScene();

    // PLAY/STOP pressed: moves the talk on, once the dialogue has faded in.
    void ImageButton(engine::MenuItem* item);

    engine::Picture* dialogueBackground = nullptr;
    engine::Menu* playMenu = nullptr;
    engine::MenuItemPicture* playItem = nullptr;
    engine::Picture* playButtonSprite = nullptr;
    engine::Armature* requestArmature = nullptr;
    engine::Armature* refusalArmature = nullptr;
    engine::Armature* roseThanksArmature = nullptr;
    engine::Armature* heroArmature = nullptr;
    engine::Label* dialogueLabel = nullptr;
    engine::Picture* textBox = nullptr;

  protected:
    void addFamilyParts() override;
    void familyFrame() override;
    // The joystick stays away while the rat stands frozen in a dialogue.
    bool joystickMayShow() const override { return !room()->ratFrozen; }

  private:
    enum class Button { Play, Stop, Unchanged };
    struct Line {
        const char* text;
        Button button;
        engine::Armature* armature;
        int movement;
        bool once = false;
    };

    void addDialogue();
    engine::Armature* addConversation(bool withOrder);
    // One step of the dialogue by the story's step, while the touch is reported.
    void openByStep();
    void judgeRose();
    void open(const Line& line, bool ratMovedBack);
    void close();
    void showButton(Button button);
    void showRequest();
    void centre(engine::Armature& talk);
    // The rat steps back from her, so closing the dialogue does not open it again.
    void stepRatBack();
    void roseAccepted();
    void giveBonus(bool& given);
};
