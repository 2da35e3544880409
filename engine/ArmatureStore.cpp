/*
 * Keeps the loaded armatures in two maps that must change together: one finds an armature by name,
 * the other records which armatures each file contributed. Adding a file parses it completely
 * before either map is touched, so a missing or damaged file leaves the store as it was.
 */
#include "engine/ArmatureStore.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

ArmatureStore& ArmatureStore::instance() {
    static ArmatureStore store;
    return store;
}

bool ArmatureStore::addArmatureFile(const std::string& file) {
    // Loading a file again succeeds at once without reading it.
    if (hasFile(file)) return true;
    std::string path = Files::instance().fullPathFor(file);
    std::string text;
    if (path.empty() || !Files::readWholeFile(path, text)) {
        LOG_WARN("armature", "animation file '%s' not found", file.c_str());
        return false;
    }
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::string error;
    if (!parseArmatureFile(text, armatures, error)) {
        LOG_ERROR("armature", "animation file '%s' is damaged and was not loaded: %s",
                  printable(file, 160).c_str(), printable(error, 200).c_str());
        return false;
    }
    std::vector<std::shared_ptr<const ArmatureData>> kept;
    for (auto& armature : armatures) {
        if (byName_.count(armature->name)) {
            LOG_WARN("armature",
                     "'%s' in '%s' is already loaded from another file; keeping that one",
                     printable(armature->name).c_str(), printable(file, 160).c_str());
            continue;
        }
        byName_[armature->name] = armature;
        // Only armatures registered here are listed under the file, so removing it later cannot
        // drop a name that another file owns.
        kept.push_back(armature);
    }
    // The file is recorded even when nothing was kept.
    files_[file] = std::move(kept);
    return true;
}

void ArmatureStore::removeArmatureFile(const std::string& file) {
    auto it = files_.find(file);
    if (it == files_.end()) return;
    // Runs before the file's entry is erased, since that entry supplies the names. Data still held
    // through a shared pointer elsewhere stays alive.
    for (const auto& armature : it->second) byName_.erase(armature->name);
    files_.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureStore::find(const std::string& armatureName) const {
    auto it = byName_.find(armatureName);
    return it == byName_.end() ? nullptr : it->second;
}

void ArmatureStore::clear() {
    files_.clear();
    byName_.clear();
}

}  // namespace engine
