/*
 * Turns an asset name into the path of a regular file by trying the search folders in turn, and
 * reads whole files as raw bytes. Each lookup asks the file system anew; the generation counter is
 * there for callers that keep results.
 */
#include "engine/Files.h"

#include <sys/stat.h>

#include <cstdio>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setRoot(const std::string& root) {
    root_ = root;
    ++generation_;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    ++generation_;
}

std::string Files::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    // The first hit wins: with root "res" and folders "hd" and "sd", "a.png" is tried as
    // res/hd/a.png, then res/sd/a.png. The root itself is not searched unless a listed folder
    // leads to it.
    for (const std::string& folder : searchPaths_) {
        std::string base = isAbsolute(folder) ? folder : root_ + "/" + folder;
        std::string candidate = base + "/" + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool Files::readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
    // fread returns 0 both at the end and on an error; ferror tells them apart, so a partial read
    // is never handed out.
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
