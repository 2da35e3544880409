#include <algorithm>
#include <limits>

#include "app/StaticInfo.h"
#include "engine/SettingsStore.h"

namespace {
constexpr const char* kCurrentScoreKey = "CurrentScore";
}  // namespace

void StaticInfo::saveScoreCache(int points) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    long long total = static_cast<long long>(store.getInt(kCurrentScoreKey, 0)) + points;
    // A stored score near the limits must not wrap round into a negative one.
    total = std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
    store.setInt(kCurrentScoreKey, static_cast<int>(total));
    store.flush();
}
