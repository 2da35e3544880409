/*
 * Works out which screens may be seen next and keeps just those decoded. keepInReach finds the
 * screens on show from their sprites' visibility, widens that set by one switch through next, then
 * releases and restores pictures to match. While pictures are being made, releaseOutOfReach
 * applies a ready Reach to one record at a time.
 */
#include "story/HubScreenPixels.h"

#include <algorithm>

#include "engine/Picture.h"

namespace hubpixels {

namespace {
bool isScreen(int screen) {
    return screen >= 1 && screen <= kScreens;
}
}  // namespace

Reach reach(const std::vector<int>& shown, NextScreens next) {
    Reach near{};
    for (int screen : shown) {
        if (!isScreen(screen)) continue;
        near[screen] = true;
        for (int neighbour : next(screen))
            if (isScreen(neighbour)) near[neighbour] = true;
    }
    return near;
}

std::vector<int> shown(const Screens& screens) {
    std::vector<int> visible;
    for (int screen = 1; screen <= kScreens; ++screen)
        if (std::any_of(screens[screen].begin(), screens[screen].end(),
                        [](const auto* record) { return record->sprite->isVisible(); }))
            visible.push_back(screen);
    return visible;
}

void releaseOutOfReach(const BasicRUBELayer::RUBEImageInfo& record, const Reach& reach) {
    if (isScreen(record.whichLevel) && !reach[record.whichLevel]) record.sprite->releaseTexture();
}

void keepInReach(const Screens& screens, NextScreens next) {
    // Visibility is the input here, so callers must finish showing and hiding screens first; with
    // nothing visible, every screen is released.
    const Reach near = reach(shown(screens), next);
    // Letting go first keeps the peak at what stays in reach.
    for (int screen = 1; screen <= kScreens; ++screen)
        if (!near[screen])
            for (auto* record : screens[screen]) record->sprite->releaseTexture();
    for (int screen = 1; screen <= kScreens; ++screen)
        if (near[screen])
            for (auto* record : screens[screen]) record->sprite->restoreTexture();
}

}  // namespace hubpixels
