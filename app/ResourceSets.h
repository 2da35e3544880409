#pragma once

#include "engine/Types.h"

// The three picture sets, drawn for three screen heights.
struct ResourceSet {
    engine::Size size;
    const char* folder;
};

constexpr engine::Size kDesignResolution{800, 480};
constexpr ResourceSet kSmallResource{{800, 480}, "small"};
constexpr ResourceSet kMediumResource{{1280, 720}, "middle"};
constexpr ResourceSet kLargeResource{{1920, 1080}, "high"};

// The set for a screen `frameHeight` pixels tall.
inline const ResourceSet& resourceSetForHeight(float frameHeight) {
    if (frameHeight > kMediumResource.size.height) return kLargeResource;
    if (frameHeight > kSmallResource.size.height) return kMediumResource;
    return kSmallResource;
}

// Pixels of the set's pictures per design point: its height over the design height.
inline float contentScaleFactorOf(const ResourceSet& set) {
    return set.size.height / kDesignResolution.height;
}
