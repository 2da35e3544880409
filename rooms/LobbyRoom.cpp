/*
 * Runs a lobby, which the rat crosses between two doors, on some levels past traps. BeginContact
 * only raises goKitchen, goBathroom or trapHit and hides a touched trap's picture; roomUpdate acts
 * on these flags frame by frame, then pans the camera and moves the rat. A sprung trap plays a
 * snap whose finished pass takes a life and, if one was left, leads to the hub.
 * afterLoadProcessing has to come first, since it tags the bodies and binds the pictures the rest
 * looks up. StaticInfo carries the entry route and the lives between scenes.
 */
#include "rooms/LobbyRoom.h"

#include <string>
#include <vector>

#include "app/GameSound.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Picture.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"

namespace {

constexpr float kTrapKillScale = 0.012f;
constexpr const char* kWallImage = "m_ImageWall";

std::string trapName(int k) {
    return "trap" + std::to_string(k);
}

std::vector<RequiredName> lobbyNames(const LobbyLevel& level) {
    std::vector<RequiredName> names = {requireBody("rat", b2_dynamicBody),
                                       requireBody("BathroomDoor"), requireBody("KitchenDoor")};
    // A level without traps skips this loop, so its scene file needs no trap bodies or pictures.
    for (int k = 1; k <= level.traps; ++k) {
        names.push_back(requireBody(trapName(k)));
        names.push_back(requireImage(trapName(k)));
    }
    if (level.wallPicture) names.push_back(requireImage(kWallImage));
    return names;
}

// Filled during static initialisation, one entry per scene file, and kept until the program ends.
const std::vector<SceneNamesRegistration> registrations = [] {
    std::vector<SceneNamesRegistration> all;
    for (int level = 1; level <= 8; ++level)
        all.emplace_back(lobbyLevel(level)->sceneFile, lobbyNames(*lobbyLevel(level)));
    return all;
}();

// The lobby's own rat: the controller's defaults, with the level-7 rat drawn among the room's
// pictures (local depth 1) rather than above them all.
TopDownConstants ratConstants(const LobbyLevel& level) {
    TopDownConstants constants;
    if (level.wallPicture) constants.globalDepth = 0;
    return constants;
}

}  // namespace

const b2Vec2 LobbyRoom::kFromKitchen{34.8463f, -14.223f};

LobbyRoom::LobbyRoom(const LobbyLevel& level) : rat(ratConstants(level)), level_(level) {}

engine::Vec2 LobbyRoom::initialWorldOffset() const {
    // The view starts on the left half; panCamera moves it in the first frame if the rat enters on
    // the right.
    return {kLeftHalfX, engine::Engine::instance().designSize().height / 1.2f};
}

float LobbyRoom::initialWorldScale() const {
    // Makes 23 world units fill the design height: a height of 1080 gives about 47 pixels a unit.
    return engine::Engine::instance().designSize().height / 23;
}

void LobbyRoom::afterLoadProcessing(b2dJson* json) {
    if (level_.hasTraps()) setUpTraps(*json);
    BodyTags::set(json->getBodyByName("KitchenDoor"), LobbyTag::KitchenDoor);

    // The lines below use rat.arms and may teleport the rat, so it is set up before them.
    rat.setUp(*this, *json);
    if (level_.startsJumpMovement && rat.arms.armJump)
        rat.arms.armJump->play(0, engine::LoopMode::AsAuthored);
    world->SetContactListener(this);
    directionCode = JoyNone;

    if (StaticInfo::fromWhere == EntryRoute::FromKitchenToLobby) {
        // The route is used up here, so a later entry isn't taken for a return from the kitchen
        // unless the route is set again.
        StaticInfo::fromWhere = EntryRoute::FromBathroomDoor;
        rat.teleport(kFromKitchen);
        arm::hide(rat.arms.armRight);
        arm::show(rat.arms.armLeft);
        // Facing the way it is drawn, so a jump's end shows the same walker.
        rat.facing = TopDownRat::kLeft;
        cameFromKitchen = true;
    }
    BodyTags::set(json->getBodyByName("BathroomDoor"), LobbyTag::BathroomDoor);

    bindImages(*json);
    for (int k = 1; k <= level_.traps; ++k) trapImages[k - 1] = imageInfoNamed(trapName(k));
    if (level_.wallPicture) bindWallPicture();
    // Comes last because the override also places wallMenu, which bindWallPicture has just made.
    setImagePositionsFromPhysicsBodies();
}

void LobbyRoom::setUpTraps(b2dJson& json) {
    for (int k = 1; k <= level_.traps; ++k)
        BodyTags::set(json.getBodyByName(trapName(k)), LobbyTag::FirstTrap + k - 1);
    trapBody1 = json.getBodyByName("trap1");
    trapBody2 = json.getBodyByName("trap2");
    // One snap armature serves all traps unless the level asks for one per trap, and then there
    // are two. A failed creation is skipped.
    for (size_t i = 0; i < (level_.trapKillPerTrap ? 2u : 1u); ++i) {
        auto armature = engine::Armature::create("TrapKill");
        if (!armature) continue;
        armature->setScale(kTrapKillScale);
        armature->setVisible(false);
        armature->setMovementHandler(
            [this](engine::Armature* a, engine::MovementEvent type, const std::string& movement) {
                animationEvenTrap(a, type, movement);
            });
        trapKill[i] = addChild(std::move(armature), 1);
    }
}

// Puts a tappable menu item in place of the drawn wall picture, copying its flip, tint and
// opacity. The record and its sprite are used without a test; lobbyNames requires the image on the
// levels that get here.
void LobbyRoom::bindWallPicture() {
    wallRecord_ = imageInfoNamed(kWallImage);
    engine::Picture* drawn = wallRecord_->sprite;
    // The record keeps its picture out of sight; the tappable item shows the same file.
    drawn->setVisible(false);
    auto picture = engine::Picture::create(drawn->file());
    auto pressed = engine::Picture::create(drawn->file());
    if (!picture || !pressed) return;
    for (engine::Picture* p : {picture.get(), pressed.get()}) {
        p->setFlipX(wallRecord_->flip);
        p->setColor({static_cast<uint8_t>(wallRecord_->colorTint[0]),
                     static_cast<uint8_t>(wallRecord_->colorTint[1]),
                     static_cast<uint8_t>(wallRecord_->colorTint[2])});
        p->setOpacity(static_cast<uint8_t>(wallRecord_->colorTint[3]));
    }
    // Read now, because the picture is moved into the item on the next line.
    const float height = picture->contentSize().height;
    auto item = engine::MenuItemPicture::create(std::move(picture), std::move(pressed),
                                                [this](engine::MenuItem*) { menuCloseCallback(); });
    item->setAnchor({0.5f, 0.5f});
    // The record's scale is the picture's height in world units, so a scale of 4 on a picture 200
    // high gives a factor of 0.02. A height of zero gives 0 instead of a division by zero.
    item->setScale(height > 0 ? wallRecord_->scale / height : 0);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addItem(std::move(item), 1);
    wallMenu = addChild(std::move(menu), 1);
}

void LobbyRoom::menuCloseCallback() {
    // Only a flag: WallPictureLobbyHost sees it in its own frame, opens the overlay and clears the
    // flag on closing.
    wallTapped = true;
}

void LobbyRoom::BeginContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    if (pair.ratWith(LobbyTag::BathroomDoor)) goKitchen = true;
    // This door counts only if the left walker is on show when the contact begins, so touching it
    // while walking another way doesn't leave the lobby.
    if (pair.ratWith(LobbyTag::KitchenDoor) && arm::visible(rat.arms.armLeft)) goBathroom = true;
    for (int k = 1; k <= level_.traps; ++k) {
        if (!pair.ratWith(LobbyTag::FirstTrap + k - 1)) continue;
        trapHit = true;
        // The hidden picture also tells springTrap which trap was touched.
        if (trapImages[k - 1]) trapImages[k - 1]->sprite->setVisible(false);
    }
}

// The bathroom exit is checked once a frame, before or after the trap and the jump as the level's
// table says. moveRat comes last, so it sees a trap hit that this frame has already handled.
void LobbyRoom::roomUpdate(float) {
    if (level_.bathroomExitFirst) checkBathroomExit();
    if (trapHit && !trapStarted) springTrap();
    rat.superviseJump(directionCode);
    if (!level_.bathroomExitFirst) checkBathroomExit();
    checkKitchenExit();
    panCamera();
    moveRat();
}

void LobbyRoom::checkBathroomExit() {
    if (!goBathroom || exitStarted) return;
    StaticInfo::fromWhere = EntryRoute::FromLobbyToBathroom;
    // goBathroom stays up, so this flag is what keeps goTo from being called again while the scene
    // fades.
    exitStarted = true;
    SceneFlow::goTo(SceneName::bathroomHost(level_.level), level_.bathroomFade);
}

void LobbyRoom::checkKitchenExit() {
    // Once only, also in level 1: the door is touched for many frames.
    if (!goKitchen || kitchenExitStarted) return;
    kitchenExitStarted = true;
    SceneFlow::goTo(level_.kitchenDoorLeadsTo, level_.kitchenFade);
}

void LobbyRoom::springTrap() {
    for (engine::Armature* a :
         {rat.arms.armJump, rat.arms.armLeft, rat.arms.armRight, rat.arms.armUp, rat.arms.armDown})
        arm::hide(a);
    // Set before the search, so a missing snap or body isn't looked for again on each frame.
    trapStarted = true;
    for (int k = 1; k <= level_.traps; ++k) {
        const RUBEImageInfo* image = trapImages[k - 1];
        // The first hidden picture in trap order decides; if two traps were touched together, the
        // lower number gets the snap.
        if (!image || image->sprite->isVisible()) continue;
        b2Body* body = k == 1 ? trapBody1 : k == 2 ? trapBody2 : image->body;
        // Trap 2 takes the second armature only with trapKillPerTrap. Trap 5, for example, uses
        // its picture's body and trapKill[0].
        engine::Armature* snap = trapKill[level_.trapKillPerTrap && k == 2 ? 1 : 0];
        if (!snap || !body) return;
        snap->setPosition(body->GetPosition().x, body->GetPosition().y);
        // The animation must loop, because animationEvenTrap waits for LoopComplete.
        snap->play(0, engine::LoopMode::On);
        snap->setVisible(true);
        return;
    }
}

void LobbyRoom::animationEvenTrap(engine::Armature*, engine::MovementEvent type,
                                  const std::string&) {
    if (type != engine::MovementEvent::LoopComplete) return;
    // Pausing here stops further LoopComplete events, each of which would take another life.
    for (engine::Armature* snap : trapKill) arm::pause(snap);
    if (level_.trapCostsSound) GameSound::playEffect(StaticInfo::lifelost);
    StaticInfo::cheeseAten = true;  // the countdown stops
    // On the last life the lobby stays; the HUD sees the lives run out and ends the game.
    if (StaticInfo::livesLeft-- < 1) return;
    // Reached when livesLeft was at least 1 before the decrement: 1 drops to 0 and still goes to
    // the hub, while 0 drops to -1 and has returned above.
    StaticInfo::fromWhere = EntryRoute::hubCodeForLevel(level_.level);
    SceneFlow::goTo(SceneName::kHub, 2.0f);
}

// Exactly at kCameraSwitchX neither branch runs and the view stays on the half it was showing.
void LobbyRoom::panCamera() {
    const float x = rat.arms.armUp ? rat.arms.armUp->position().x : rat.ratBody->GetPosition().x;
    if (x > kCameraSwitchX)
        setPositionX(kRightHalfX);
    else if (x < kCameraSwitchX)
        setPositionX(kLeftHalfX);
}

void LobbyRoom::moveRat() {
    // Caught in a trap: a held direction leaves the rat sliding; only letting go stops it.
    if (trapHit && isWalkDirection(directionCode)) return;
    // After a trap hit the jump code is replaced by JoyNone, so the jump button has no effect.
    rat.move(directionCode, trapHit ? JoyNone : jumpCode);
}

void LobbyRoom::setImagePositionsFromPhysicsBodies() {
    // The base call places the pictures first; the wall menu then copies its sprite's new
    // position.
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    rat.placeArmatures();
    if (wallMenu) wallMenu->setPosition(wallRecord_->sprite->position());
}
