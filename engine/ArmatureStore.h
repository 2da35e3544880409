#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureData.h"

namespace engine {

// The animation files loaded so far, shared by every scene for the rest of the run (or until a
// file is removed). Armatures made earlier keep their data when their file is removed.
class ArmatureStore {
  public:
    static ArmatureStore& instance();

    // Loads a file found through the search paths, once: later calls for the same name do
    // nothing. A missing or damaged file gives one log line and false; nothing of it is kept.
    bool addArmatureFile(const std::string& file);
    // Forgets the file and the armatures it brought; unknown names are ignored.
    void removeArmatureFile(const std::string& file);
    bool hasFile(const std::string& file) const { return files_.count(file) != 0; }
    // The armature of that name, or null.
    std::shared_ptr<const ArmatureData> find(const std::string& armatureName) const;
    void clear();

  private:
    std::map<std::string, std::vector<std::shared_ptr<const ArmatureData>>> files_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> byName_;
};

}  // namespace engine
