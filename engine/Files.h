#pragma once

#include <string>
#include <vector>

namespace engine {

// Looks asset names up through an ordered list of folders under one root.
class Files {
  public:
    static Files& instance();

    // The folder that holds the picture sets and "music"; defaults to "res" beside the program.
    void setRoot(const std::string& root);
    const std::string& root() const { return root_; }

    // Folders relative to the root (or absolute), searched in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Changes whenever the root or the search paths change, so caches know to reload.
    unsigned generation() const { return generation_; }

    // The first existing file of that name in the search paths (an absolute path is taken as
    // it is); empty when nothing is found.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    // Whole-file read of a full path; false (and `out` emptied) when it cannot be read.
    static bool readWholeFile(const std::string& path, std::string& out);

  private:
    std::string root_ = "res";
    std::vector<std::string> searchPaths_;
    unsigned generation_ = 0;
};

}  // namespace engine
