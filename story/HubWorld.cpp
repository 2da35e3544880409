/*
 * Runs the hub from loading to leaving. Loading tags the bodies, sorts the pictures by screen and
 * applies the arrival row for the route taken. After that, roomUpdate turns the joystick code into
 * a glide, a view switch or a stop. Contacts merely record a sensor or a chosen opening in fields,
 * and roomUpdate acts on them, so no scene change starts inside the physics callback. Every change
 * of visible screen ends with keepInReach, which reads the sprites' visibility to choose what
 * stays decoded.
 */
#include "story/HubWorld.h"

#include "app/MapHome.h"
#include "app/SceneFlow.h"
#include "app/StaticInfo.h"
#include "controls/JoystickCodes.h"
#include "engine/Armature.h"
#include "engine/ArmatureStore.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "physics/SceneNames.h"
#include "rooms/BodyTags.h"

namespace {

constexpr const char* kTag = "hub";
constexpr float kLeaveFade = 2.0f;
constexpr float kAcrossScale = 0.012f;
constexpr float kAlongScale = 0.01f;
constexpr float kLockScale = 0.1f;
constexpr int kLockDepth = 5;

struct NamedTag {
    const char* body;
    int tag;
};

// Used twice: hubNames lists these bodies as required, and afterLoadProcessing tags them. A body
// added here must therefore exist in the scene file.
constexpr NamedTag kTags[] = {
    {"rat", HubTag::Rat},         {"UP", HubTag::Up},
    {"Level1", HubTag::Level1},   {"Level2", HubTag::Level2},
    {"Level3", HubTag::Level3},   {"Level4", HubTag::Level4},
    {"Level5", HubTag::Level5},   {"Level6", HubTag::Level6},
    {"Level7", HubTag::Level7},   {"Level8", HubTag::Level8},
    {"Ground", HubTag::Ground},   {"Screen2", HubTag::Screen2},
    {"Screen3", HubTag::Screen3}, {"Screen6", HubTag::Screen6},
    {"Screen7", HubTag::Screen7}, {"Screen1UP", HubTag::Screen1UP},
    {"Screen8", HubTag::Screen8},
};

std::vector<RequiredName> hubNames() {
    std::vector<RequiredName> names;
    for (const NamedTag& named : kTags)
        names.push_back(named.tag == HubTag::Rat ? requireBody(named.body, b2_dynamicBody)
                                                 : requireBody(named.body));
    names.push_back(requireImageFile(Level_1::kGardenIconFile));
    return names;
}

// Runs during static initialisation; hubNames can be called this early because kTags is constexpr.
SceneNamesRegistration names(Level_1::kSceneFile, hubNames());

// Screen 1 shows until the arrival shows its own screen and hides another.
std::vector<int> shownOnArrival(const HubArrival& row) {
    // Must predict what arrive will leave visible. Coming from level 3 (screen 3, hides 1) gives
    // {3}; the Handover row (screen 1, hides 0) gives {1}.
    std::vector<int> shown;
    if (row.hides != 1) shown.push_back(1);
    if (row.screen != 1 && row.screen != row.hides) shown.push_back(row.screen);
    return shown;
}

float originY() {
    return engine::Engine::instance().visibleOrigin().y;
}

}  // namespace

const b2Vec2 Level_1::kLevel8Lock{-37.6841f, 104.63f};

engine::Vec2 Level_1::initialWorldOffset() const {
    return {416, originY() + 296};
}

// Makes 50 world units span the design height: a height of 480 gives a scale of 9.6.
float Level_1::initialWorldScale() const {
    return engine::Engine::instance().designSize().height / 50;
}

// The order matters: the reach is set before the pictures are bound, the lock icons exist before
// positions are set, and the screens are sorted before any is hidden or measured.
void Level_1::afterLoadProcessing(b2dJson* json) {
    engine::Audio::instance().stopAllEffects();
    addWalkers();

    ratBody = json->getBodyByName("rat");
    // Keeps collisions from turning the rat, so it stays at the angle arrive sets.
    ratBody->SetFixedRotation(true);
    world->SetContactListener(this);
    for (const NamedTag& named : kTags) BodyTags::set(json->getBodyByName(named.body), named.tag);

    // imageBound reads this while binding; left at its all-false default, it would release the
    // pictures of all seven screens.
    bindReach_ =
        hubpixels::reach(shownOnArrival(hubArrival(StaticInfo::fromWhere)), &hubScreensNextTo);
    bindImages(*json);
    for (const auto& info : imageInfos())
        if (info->sprite->file() == kGardenIconFile) gardenIconInfo = info.get();
    addLockIcons();
    setImagePositionsFromPhysicsBodies();
    sortScreens();
    // Screen 1 is left visible on purpose, matching the starting point shownOnArrival assumes.
    for (int screen = 2; screen <= 7; ++screen) showScreen(screen, false);
    arrive(hubArrival(StaticInfo::fromWhere));
}

// Two animations serve four directions, the opposite one being mirrored by a negative scale. An
// armature that cannot be created leaves its pointer null, so every user of a walker checks for
// that.
void Level_1::addWalkers() {
    auto add = [this](const char* name, float scale, bool visible) -> engine::Armature* {
        auto armature = engine::Armature::create(name);
        if (!armature) return nullptr;
        armature->play(0);
        armature->setScale(scale);
        armature->setVisible(visible);
        return addChild(std::move(armature), 1);
    };
    armDown = add("MoveDownwardsGrid", kAlongScale, false);
    armUp = add("MoveDownwardsGrid", kAlongScale, false);
    if (armUp) armUp->setScaleY(-kAlongScale);
    armRight = add("MovementLeftRight", kAcrossScale, true);
    armLeft = add("MovementLeftRight", kAcrossScale, false);
    if (armLeft) armLeft->setScaleX(-kAcrossScale);
}

void Level_1::addLockIcons() {
    auto add = [this](const char* file) -> engine::Picture* {
        auto icon = engine::Picture::create(file);
        if (!icon) return nullptr;
        icon->setScale(kLockScale);
        return addChild(std::move(icon), kLockDepth);
    };
    gardenLockIcon = add("GardenLock-icon.png");
    gardenUnlockIcon = add("GardenUnlock-icon.png");
    level8LockIcon = add("GardenLock-icon.png");
    level8UnlockIcon = add("GardenUnlock-icon.png");
}

// Keeps the order of imageInfos, and the first picture of a screen is the one measured. Records
// with another whichLevel join no screen, so they are neither hidden nor released with one. The
// stored pointers are borrowed from imageInfos.
void Level_1::sortScreens() {
    for (const auto& info : imageInfos())
        if (info->whichLevel >= 1 && info->whichLevel <= 7)
            screenImages[info->whichLevel].push_back(info.get());
    // The view formulas measure the first picture of screens 2 to 4.
    for (int screen = 2; screen <= 4; ++screen)
        if (screenImages[screen].empty())
            LOG_ERROR(kTag, "hub screen %d has no picture; its view falls back to a full screen",
                      screen);
}

// Hiding comes after showing, so it wins if a row names the same screen twice. A zero burst leaves
// the rat's velocity alone.
void Level_1::arrive(const HubArrival& row) {
    showOnly(row.shown);
    if (row.placesRat) ratBody->SetTransform(row.spot, 0);
    showScreen(row.screen, true);
    if (row.hides) showScreen(row.hides, false);
    if (row.mapPage) MapHome::mapPage = row.mapPage;
    moveView(row.view);
    if (row.switched) screenSwitched = true;
    if (row.burst.LengthSquared() > 0) ratBody->SetLinearVelocity(row.burst);
    for (const char* file : row.unload) engine::ArmatureStore::instance().removeArmatureFile(file);
    // Comes last because it judges by the visibility set above.
    hubpixels::keepInReach(screenImages, &hubScreensNextTo);
}

// --- the frame ----------------------------------------------------------------------------------

void Level_1::roomUpdate(float) {
    // sceneChangeStarted lets goTo run once. Later frames skip this block and go on steering the
    // rat while the scene leaves.
    if (goToLevel && !sceneChangeStarted) {
        sceneChangeStarted = true;
        // No further contact may alter the sensor or the chosen level from here on.
        world->SetContactListener(nullptr);
        SceneFlow::goTo(
            StaticInfo::whichLevelToLoad == 9 ? SceneName::kGarden : SceneName::kRoomEntry,
            kLeaveFade);
        return;
    }
    const int code = directionCode;
    if (code == JoyLeft || code == JoyRight || code == JoyUp || code == JoyDown)
        glide(code);
    else
        stand();
    // The sensor is -1 until the first boundary contact; after that, a new contact in BeginContact
    // clears the flag.
    if (screenSensor == -1) screenSwitched = false;
}

// The direction indexes both arrays below, so the joystick codes must be 0 to 3 in the order left,
// right, up, down.
void Level_1::glide(int direction) {
    // One contact buys one switch: once it is used, the rat cruises even at a sensor with a
    // matching row.
    const HubTransition* row = screenSwitched ? nullptr : hubTransition(screenSensor, direction);
    if (row) {
        switchView(*row);
    } else {
        const b2Vec2 cruise[] = {
            {-kCruiseAcross, 0}, {kCruiseAcross, 0}, {0, kCruiseAlong}, {0, -kCruiseAlong}};
        ratBody->SetLinearVelocity(cruise[direction]);
    }
    const HubWalker walkers[] = {HubWalker::Left, HubWalker::Right, HubWalker::Up, HubWalker::Down};
    showOnly(walkers[direction]);
    // stand may have paused this walker, so it has to be set going again.
    if (engine::Armature* shown = walker(walkers[direction])) shown->resume();
}

// Going left at sensor 1 shows screen 2, hides 1, moves the layer to x 1216 and throws the rat
// left at 100. With 2 visible, keepInReach holds 1, 2, 3 and 4 and releases 5, 6 and 7. The burst
// lasts until the next roomUpdate sets a cruise speed or zero.
void Level_1::switchView(const HubTransition& row) {
    showScreen(row.shows, true);
    MapHome::mapPage = row.mapPage;
    moveView(row.view);
    showScreen(row.hides, false);
    screenSwitched = true;
    ratBody->SetLinearVelocity(row.burst);
    if (row.logsView) LOG_INFO(kTag, "%f--%f", position().x, position().y);
    hubpixels::keepInReach(screenImages, &hubScreensNextTo);
}

void Level_1::stand() {
    for (HubWalker which : {HubWalker::Left, HubWalker::Right, HubWalker::Up, HubWalker::Down}) {
        engine::Armature* armature = walker(which);
        // One walker shows at a time, so the search can stop at the first visible one.
        if (armature && armature->isVisible()) {
            armature->pause();
            break;
        }
    }
    // Setting no speed does not wake the rat.
    ratBody->SetLinearVelocity({0, 0});
}

void Level_1::showOnly(HubWalker which) {
    for (HubWalker each : {HubWalker::Left, HubWalker::Right, HubWalker::Up, HubWalker::Down})
        if (engine::Armature* armature = walker(each)) armature->setVisible(each == which);
}

engine::Armature* Level_1::walker(HubWalker which) const {
    switch (which) {
        case HubWalker::Left:
            return armLeft;
        case HubWalker::Right:
            return armRight;
        case HubWalker::Up:
            return armUp;
        case HubWalker::Down:
            return armDown;
    }
    return nullptr;
}

// Numbers outside 1 to 7 are ignored, so the "none" value 0 does no harm.
void Level_1::showScreen(int screen, bool shown) {
    if (screen < 1 || screen > 7) return;
    for (RUBEImageInfo* info : screenImages[screen]) info->sprite->setVisible(shown);
}

// Gives 0 when no screen has a visible picture.
int Level_1::shownScreen() const {
    for (int screen = 1; screen <= 7; ++screen)
        for (RUBEImageInfo* info : screenImages[screen])
            if (info->sprite->isVisible()) return screen;
    return 0;
}

// Starts from the present position, so an Unchanged axis keeps its value, and sets both axes
// together at the end.
void Level_1::moveView(const HubView& view) {
    engine::Vec2 at = position();
    switch (view.xFrom) {
        case HubView::X::Unchanged:
            break;
        case HubView::X::Fixed:
            at.x = view.x;
            break;
        case HubView::X::W2Plus:
            at.x = width(2) + view.x;
            break;
        // Relative to where the layer stands, so it suits an arrival at the initial offset: with x
        // 416 and a width of 800 it gives 1216, the x used when switching from screen 1 to 2.
        case HubView::X::CurrentPlusW3:
            at.x += width(3);
            break;
        case HubView::X::CurrentPlusW2W3:
            at.x += width(2) + width(3);
            break;
    }
    switch (view.yFrom) {
        case HubView::Y::Unchanged:
            break;
        case HubView::Y::Fixed:
            at.y = view.y;
            break;
        case HubView::Y::OriginPlus:
            at.y = originY() + view.y;
            break;
        case HubView::Y::Screen4:
            at.y = pictureY(4) - 240 + 11;
            break;
        // With the fallback measures, p2 + a2 is -5.8333 + 235.8333 = 230. At a scale of 9.6, y is
        // 230 + 56 + 10 = 296, the same height the OriginPlus views give at an origin of 0.
        case HubView::Y::Screen2Below: {
            const float p2 = pictureY(2);
            at.y = p2 + anchorOffsetY(2) - p2 * scale() + 10;
            break;
        }
    }
    setPosition(at);
}

engine::Picture* Level_1::firstPicture(int screen) const {
    return screenImages[screen].empty() ? nullptr : screenImages[screen].front()->sprite;
}

// Without a picture the screen is taken to be one full-screen background centred on its window.
float Level_1::width(int screen) const {
    const engine::Picture* picture = firstPicture(screen);
    if (!picture) return engine::Engine::instance().designSize().width;
    // Includes the layer's own scale, because the result is added to the layer's position.
    return picture->contentSize().width * picture->scaleX() * scale();
}

float Level_1::pictureY(int screen) const {
    const engine::Picture* picture = firstPicture(screen);
    if (picture) return picture->position().y;
    // The formulas ask about screens 2 and 4 alone, so the second value stands for screen 2.
    return screen == 4 ? 469.0f / 10.6f : -5.8333f;
}

float Level_1::anchorOffsetY(int screen) const {
    const engine::Picture* picture = firstPicture(screen);
    if (!picture) return 240 - 4.1667f;
    // Left unscaled, unlike width; the anchor is the fraction of the height below the picture's
    // position.
    return picture->contentSize().height * picture->anchor().y;
}

// --- contacts -----------------------------------------------------------------------------------

void Level_1::BeginContact(b2Contact* contact) {
    const BodyTags::Pair pair = BodyTags::of(contact);
    // A contact needs a tag on both sides to count.
    if (pair.a == 0 || pair.b == 0) return;
    if (pair.a != HubTag::Rat && pair.b != HubTag::Rat) return;
    const int other = pair.a == HubTag::Rat ? pair.b : pair.a;
    if (other >= HubTag::Screen2 && other <= HubTag::Screen8) {
        // Tags 3 to 8 become sensors 1 to 6: Screen6 has tag 5 and so is sensor 3, not 6. The tag
        // values must stay consecutive.
        screenSensor = other - 2;
        screenSwitched = false;
        return;
    }
    const HubOpening* opening = hubOpening(other);
    // The first accepted opening wins; entering stops a second contact from overwriting the level
    // to load.
    if (opening && !entering && opening->accepts()) enter(*opening);
}

// Runs inside a contact callback, so it just stores the choice and raises goToLevel for roomUpdate
// to act on.
void Level_1::enter(const HubOpening& opening) {
    StaticInfo::cheeseAten = false;
    entering = true;
    StaticInfo::whichLevelToLoad = opening.level;
    if (opening.resetsTimers()) {
        StaticInfo::GlobalTimer = 0;
        StaticInfo::GlobalTotalTime = 0;
    }
    goToLevel = true;
}

// --- pictures -----------------------------------------------------------------------------------

void Level_1::imageBound(RUBEImageInfo& record) {
    hubpixels::releaseOutOfReach(record, bindReach_);
}

void Level_1::setImagePositionsFromPhysicsBodies() {
    BasicRUBELayer::setImagePositionsFromPhysicsBodies();
    // ratBody is null until afterLoadProcessing has looked it up.
    if (!ratBody) return;
    const b2Vec2& at = ratBody->GetPosition();
    // Hidden walkers follow too, so a change of direction shows one already in place.
    for (engine::Armature* armature : {armRight, armLeft, armUp, armDown})
        if (armature) armature->setPosition(at.x, at.y);
    placeLockIcons();
}

// Asks the opening rules afresh on each call, so the icons follow the story state. Just the icon
// on show is moved; its partner gets its place when it becomes visible.
void Level_1::placeLockIcons() {
    auto show = [](engine::Picture* open, engine::Picture* closed, bool isOpen) {
        if (open) open->setVisible(isOpen);
        if (closed) closed->setVisible(!isOpen);
        return isOpen ? open : closed;
    };
    if (engine::Picture* icon = show(gardenUnlockIcon, gardenLockIcon, gardenOpen());
        icon && gardenIconInfo) {
        const engine::Picture* garden = gardenIconInfo->sprite;
        // Half the scaled width to the left of the garden icon's position: an icon at x 20, 100
        // wide at scale 0.1, puts the lock at 20 - 5 = 15.
        icon->setPosition(
            garden->position().x - garden->contentSize().width * garden->scale() * 0.5f,
            garden->position().y);
    }
    if (engine::Picture* icon = show(level8UnlockIcon, level8LockIcon, level8Open()))
        icon->setPosition(engine::Engine::instance().visibleOrigin().x + kLevel8Lock.x,
                          kLevel8Lock.y);
}
