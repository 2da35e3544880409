// The story played through to its end, scene after scene: Zovarivu in kitchen 7 asks for a
// rose, the rat picks the blue one in the garden and brings it, she asks for a cheese, the rat
// fetches the fifth from the level-8 table and brings it back, and the game is won. The walks
// the level tests already cover (from kitchen 7 down the pole, through lobby 7 and bathroom 7 to
// the hub, and back up) start from the state the previous scene leaves.

#include "app/MapHome.h"
#include "rooms/BathroomHost.h"
#include "rooms/DialoguePlay.h"
#include "rooms/KitchenScene8.h"
#include "rooms/KitchenTablePlay.h"
#include "story/GardenPlay.h"
#include "story/HubWorld.h"
#include "story/Level1.h"

namespace {

using engine::keys::Down;
using engine::keys::Enter;
using engine::keys::Left;
using engine::keys::Right;
using engine::keys::Space;
using engine::keys::Up;

// Where the hub's openings take the rat in: the rat placed beside one, the key that enters it.
struct HubOpeningSpot {
    b2Vec2 at;
    int key;
};
const HubOpeningSpot kGardenOpening{{-97.5f, 94.4155f}, Left};
const HubOpeningSpot kLevel7Opening{{-193.355f, 80.7408f}, Left};
const HubOpeningSpot kLevel8Opening{{-37.6841f, 98.5f}, Up};

struct StoryRun : ::testing::Test, HoldsGame {
    DialogueTalk talk{game};
    GardenWalk garden{game};
    TableWalk table{game};

    // Holds `key` until the scene `name` runs.
    bool holdInto(int key, const char* name, double seconds) {
        game.keyDown(key);
        const bool reached = game.runUntilScene(name, seconds);
        game.keyUp(key);
        game.runFrames(1);
        return reached;
    }
    void pressKey(int key) {
        game.keyDown(key);
        game.runFrames(2);
        game.keyUp(key);
        game.runFrames(1);
    }
    // The hub as the route `fromWhere` enters it.
    void enterHub(int fromWhere) {
        engine::Engine::instance().reset();
        StaticInfo::fromWhere = fromWhere;
        game.start(SceneName::kHub);
        ASSERT_NE(game.running<Level1>(), nullptr);
        game.runFrames(1);
    }
    // In the running hub, along the pipes to an opening and in: its cutscene, then `next`.
    void throughOpening(const HubOpeningSpot& opening, const char* next) {
        Level_1& hub = *game.running<Level1>()->hubWorld;
        hub.ratBody->SetTransform(opening.at, 0);
        hub.ratBody->SetLinearVelocity({0, 0});
        game.keyDown(opening.key);
        for (int i = 0; i < 120 && !hub.entering; ++i) game.runFrames(1);
        game.keyUp(opening.key);
        ASSERT_TRUE(hub.entering);
        ASSERT_TRUE(game.runUntilScene(next, 12)) << "running " << game.runningSceneName();
    }
    // In bathroom 8, out of the pipe and through the door.
    void throughBathroom8(const char* next) {
        auto* bathroom = game.running<BathroomHost>();
        ASSERT_NE(bathroom, nullptr);
        game.runFrames(5);
        pressKey(Space);
        for (int i = 0; i < 300 && bathroom->room()->rat.ratPhase != 4; ++i) game.runFrames(1);
        ASSERT_TRUE(holdInto(Right, next, 20));
    }
};

TEST_F(StoryRun, FromTheFirstMeetingThroughTheGardenAndTheTableToYouWonTheGame) {
    for (int level = 1; level <= 6; ++level) *MapHome::levelUnlocked(level) = true;

    // Kitchen 7: the first meeting, and the rose asked for.
    talk.enterKitchen();
    talk.walkUpToHer();
    EXPECT_FALSE(talk.room().onLowerLevel) << "met on the worktop";
    EXPECT_GT(talk.ratAt().x, 50) << "at her niche, stepped back from her";
    EXPECT_TRUE(talk.room().ratFrozen);
    EXPECT_FALSE(talk.host()->joystick->isVisible());
    talk.listen("Zovarivu : if u want to be my friend");
    talk.press();
    EXPECT_EQ(talk.line(), "Zovarivu : First bring me the rose that i like");
    talk.press();
    EXPECT_EQ(StaticInfo::whichShowing, 10);
    EXPECT_EQ(StaticInfo::GlobalTotalTime, StaticInfo::TotalValuefromLevel);

    // Down bathroom 7's drain to the hub, and into the garden.
    enterHub(EntryRoute::HubFromLevel7);
    throughOpening(kGardenOpening, SceneName::kGarden);
    garden.jumpIn();
    garden.pick(2);
    EXPECT_EQ(StaticInfo::whichRose, 2) << "the blue one";
    ASSERT_TRUE(garden.walk.walkTo(GardenWalk::kAboveExit));
    ASSERT_TRUE(holdInto(Down, SceneName::kHub, 10));
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromGarden);
    EXPECT_EQ(StaticInfo::whichShowing, 2);

    // From the hub into level 7, and on through bathroom 7 and lobby 7 to kitchen 7.
    game.runFrames(2);
    throughOpening(kLevel7Opening, SceneName::bathroomHost(7));
    StaticInfo::fromWhere = EntryRoute::FromBathroomDoor;
    talk.enterKitchen();
    talk.walkUpToHer();
    talk.listen("Thank you - I love it");
    EXPECT_TRUE(MapHome::Level7Unlocked);
    const int beforeRose = StaticInfo::Score;
    // By keys: the arrows that walked the rat here put the focus on PLAY/STOP; Enter presses it.
    pressKey(Enter);
    EXPECT_EQ(StaticInfo::Score, beforeRose + KitchenScene7::kGiftBonus);
    EXPECT_EQ(talk.line(), "Zovarivu : Second bring me the Cheese that i like");
    EXPECT_EQ(StaticInfo::whichShowing, 5);
    talk.press();
    EXPECT_FALSE(talk.dialogueOpen());
    EXPECT_EQ(StaticInfo::GlobalTotalTime, StaticInfo::TotalValuefromCheese);

    // The hub opens level 8: its bathroom, kitchen 8, the table and the fifth cheese.
    enterHub(EntryRoute::HubFromLevel7);
    throughOpening(kLevel8Opening, SceneName::bathroomHost(8));
    throughBathroom8(SceneName::kitchenHost(8));
    ASSERT_TRUE(holdInto(Right, SceneName::kKitchenTable, 10));
    table.upToTheNiche();
    table.toTheFifthCheese();
    pressKey(Enter);  // and the grab button, likewise
    EXPECT_EQ(StaticInfo::whichCheese, 5);
    EXPECT_EQ(StaticInfo::whichShowing, 7);
    table.downToTheFloor();
    ASSERT_TRUE(holdInto(Left, SceneName::kitchenHost(8), 15));
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::Handover);
    auto* kitchen8 = game.running<KitchenScene8>();
    ASSERT_NE(kitchen8, nullptr);
    EXPECT_NEAR(kitchen8->room()->rat.ratBody->GetPosition().x, Kitchen8::kFromTable.x, 1e-3);

    // Back by kitchen 8's doorway into bathroom 8, down its toilet to the hub, and to level 7.
    ASSERT_TRUE(holdInto(Left, SceneName::bathroomHost(8), 8));
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::FromLobbyToBathroom);
    auto* bathroom = game.running<BathroomHost>();
    ASSERT_NE(bathroom, nullptr);
    game.keyDown(Left);
    for (int i = 0; i < 600 && bathroom->room()->rat.ratPhase != 3; ++i) game.runFrames(1);
    game.keyUp(Left);
    game.runFrames(2);
    pressKey(Space);
    ASSERT_TRUE(game.runUntilScene(SceneName::kHub, 12));
    EXPECT_EQ(StaticInfo::fromWhere, EntryRoute::HubFromLevel8);
    game.runFrames(2);
    throughOpening(kLevel7Opening, SceneName::bathroomHost(7));

    // Kitchen 7: the cheese judged right, and the end.
    StaticInfo::fromWhere = EntryRoute::FromBathroomDoor;
    talk.enterKitchen();
    talk.walkUpToHer();
    talk.listen("Ahhh, i love you. My hero");
    EXPECT_TRUE(MapHome::Level8Unlocked);
    talk.press();
    EXPECT_TRUE(probe::showsText(game, KitchenScene7::kWon));
    EXPECT_EQ(StaticInfo::Score, beforeRose + 2 * KitchenScene7::kGiftBonus);
    talk.press();
    EXPECT_FALSE(talk.dialogueOpen());
    EXPECT_EQ(StaticInfo::whichShowing, 7);
    EXPECT_EQ(StaticInfo::livesLeft, 2) << "no life lost on the way";
}

}  // namespace
