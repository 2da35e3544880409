#pragma once

#include <array>
#include <memory>
#include <vector>

#include "controls/RoomInput.h"
#include "physics/BasicRUBELayer.h"
#include "story/HubScreenPixels.h"
#include "story/HubTables.h"

namespace engine {
class Armature;
class Picture;
}  // namespace engine

// The hub world: the house's pipes in cross-section, seven screens seen one at a time. The rat
// glides at set speeds in the joystick's four directions; an opening whose level is open takes
// it to the cutscene (or the garden), and every way back puts it at its level's opening.
class Level_1 : public BasicRUBELayer, public RoomInput {
  public:
    static constexpr const char* kSceneFile = "Level1/GridPipes.json";
    static constexpr const char* kGardenIconFile = "Level1/GardenIcon.png";
    static constexpr float kCruiseAcross = 7;
    static constexpr float kCruiseAlong = 4;  // up and down the risers
    static const b2Vec2 kLevel8Lock;

    static std::unique_ptr<Level_1> create() { return createRoom<Level_1>(); }

    std::string getFilename() const override { return kSceneFile; }
    engine::Vec2 initialWorldOffset() const override;
    float initialWorldScale() const override;
    void afterLoadProcessing(b2dJson* json) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    // The screen whose pictures show (the first, should several).
    int shownScreen() const;
    engine::Armature* walker(HubWalker which) const;

    b2Body* ratBody = nullptr;
    engine::Armature* armRight = nullptr;
    engine::Armature* armLeft = nullptr;
    engine::Armature* armUp = nullptr;
    engine::Armature* armDown = nullptr;
    // Pictures of screens 1 .. 7 by their "whichLevel" (index 0 unused).
    hubpixels::Screens screenImages;
    RUBEImageInfo* gardenIconInfo = nullptr;
    engine::Picture* gardenLockIcon = nullptr;
    engine::Picture* gardenUnlockIcon = nullptr;
    engine::Picture* level8LockIcon = nullptr;
    engine::Picture* level8UnlockIcon = nullptr;
    int screenSensor = -1;
    bool screenSwitched = false;
    bool entering = false;
    bool goToLevel = false;
    bool sceneChangeStarted = false;

  protected:
    void roomUpdate(float dt) override;
    void setImagePositionsFromPhysicsBodies() override;
    void imageBound(RUBEImageInfo& record) override;

  private:
    void addWalkers();
    void addLockIcons();
    void sortScreens();
    void arrive(const HubArrival& row);
    void glide(int direction);
    void switchView(const HubTransition& row);
    void stand();
    void showOnly(HubWalker which);
    void showScreen(int screen, bool shown);
    void moveView(const HubView& view);
    void placeLockIcons();
    void enter(const HubOpening& opening);

    // The first picture of a screen and the measures the view formulas read from it.
    engine::Picture* firstPicture(int screen) const;
    float width(int screen) const;
    float pictureY(int screen) const;
    float anchorOffsetY(int screen) const;

    // The screens decoded while the pictures are made: those the arrival shows, and their
    // neighbours.
    hubpixels::Reach bindReach_{};
};
