/*
 * Keeps settings in a map in memory and moves them to and from a JSON file as a whole. Public
 * calls that need the values go through ensureLoaded first, so the file is read on first use and
 * the map is not filled behind a caller's back later. Changes stay in memory until flush, which
 * serialises the whole map and swaps the new file in by rename. Loading never fails outwardly: a
 * missing, unreadable or damaged file leaves an empty map, and the getters then return their
 * fallbacks.
 */
#include "engine/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr const char* kTag = "settings";
// SDL_GetPrefPath builds the folder from these two names, so changing either one makes the store
// look elsewhere and leaves settings already saved behind.
constexpr const char* kOrganisation = "Oakfable";
constexpr const char* kApplication = "Nibblewick";
constexpr const char* kFileName = "settings.json";

// Tests existence, not permission to read, so a file that exists but cannot be opened gets a
// warning in load instead of passing for a first run.
bool fileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// "settings.json" gives ".", "/settings.json" gives "/" and "/a/settings.json" gives "/a".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take only part of the data or be interrupted by a signal, so the loop goes on
        // from where it stopped. A result of 0 counts as failure, or the loop could spin forever.
        ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Writes `text` to `temporary`, syncs it to the disk and renames it over `path`. On failure
// `path` is untouched and `problem` says what went wrong.
bool replaceAtomically(const std::string& path, const std::string& temporary,
                       const std::string& text, std::string& problem) {
    // O_TRUNC clears whatever an interrupted earlier save left in the temporary file.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = std::string("cannot create \"") + temporary + "\": " + std::strerror(errno);
        return false;
    }
    // The data must be on the disk before the rename. Otherwise a power cut could leave the real
    // name pointing at a file whose contents never arrived.
    bool written = writeAll(fd, text) && fsync(fd) == 0;
    // close runs even after a failed write and may change errno, so the first error is saved for
    // the message.
    int writeError = errno;
    bool closed = close(fd) == 0;
    if (!written || !closed) {
        problem = std::string("cannot write \"") + temporary +
                  "\": " + std::strerror(written ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = std::string("cannot replace \"") + path + "\": " + std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open or sync the folder does not make the
    // save a failure.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

// "settings.json" in the user's data folder (created if need be), or empty if there is none.
std::string defaultFilePath() {
    // SDL allocates this string, so it is released with SDL_free, and it already ends in a path
    // separator.
    char* folder = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!folder) return {};
    std::string path = std::string(folder) + kFileName;
    SDL_free(folder);
    return path;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    // Uses the constructor that loads nothing, which leaves room to call setFilePath before any
    // file is read.
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    load();
}

void SettingsStore::setFilePath(const std::string& path) {
    path_ = path;
    load();
}

void SettingsStore::ensureLoaded() {
    if (!loaded_) load();
}

void SettingsStore::load() {
    // Set before anything can go wrong, so a failed load is not tried again on every access.
    loaded_ = true;
    values_.clear();
    reportedMismatches_.clear();
    // The default is stored in path_, so filePath and flush use the same file from here on. If it
    // is still empty, flush has nowhere to write and returns false.
    if (path_.empty()) path_ = defaultFilePath();
    if (path_.empty()) {
        LOG_WARN(kTag, "no user data folder (%s); settings last for this run only", SDL_GetError());
        return;
    }
    if (!fileExists(path_)) return;  // first run
    std::string text;
    // An unreadable file is not treated as damaged: it keeps its name, and the store starts empty.
    if (!Files::readWholeFile(path_, text)) {
        LOG_WARN(kTag, "settings file \"%s\" cannot be read (%s); using defaults",
                 printable(path_, 160).c_str(), std::strerror(errno));
        return;
    }
    std::string problem;
    if (!parse(text, problem)) {
        values_.clear();
        setAsideDamaged(problem);
    }
}

// Returns false only for text that is not valid JSON or whose root is not an object, in both cases
// before any value is stored. A single value of an unsupported type is skipped and the rest still
// load.
bool SettingsStore::parse(const std::string& text, std::string& problem) {
    rapidjson::Document document;
    // Iterative parsing: no nesting depth can overflow the stack.
    document.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(
        text.data(), text.size());
    if (document.HasParseError()) {
        problem = std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at byte " +
                  std::to_string(document.GetErrorOffset());
        return false;
    }
    if (!document.IsObject()) {
        problem = "it does not hold an object of keys";
        return false;
    }
    std::string unusable;
    for (const auto& member : document.GetObject()) {
        // Escapes can spell lone surrogates, which are not UTF-8: keep only what a flush writes
        // and the next load reads back.
        std::string key = utf8::valid({member.name.GetString(), member.name.GetStringLength()});
        const rapidjson::Value& value = member.value;
        if (value.IsBool()) {
            values_[key] = value.GetBool();
        } else if (value.IsInt()) {
            // IsInt holds only for whole numbers that fit an int: 3000000000 and 1.5 both end up
            // among the unusable keys.
            values_[key] = value.GetInt();
        } else if (value.IsString()) {
            // The length is passed along because a JSON string may contain a zero character, which
            // would cut a plain C string short.
            values_[key] = utf8::valid({value.GetString(), value.GetStringLength()});
        } else {
            // Skipped keys are not in values_, so the next flush writes a file without them.
            unusable += (unusable.empty() ? "\"" : ", \"") + printable(key) + "\"";
        }
    }
    if (!unusable.empty())
        LOG_WARN(kTag, "settings file \"%s\": ignoring keys that are not a bool, int or string: %s",
                 printable(path_, 160).c_str(), printable(unusable, 300).c_str());
    return true;
}

void SettingsStore::setAsideDamaged(const std::string& problem) {
    // rename replaces an older ".damaged" file, so only the latest one is kept. With the original
    // name free, the next start counts as a first run unless a flush has written a new file.
    std::string aside = path_ + ".damaged";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        LOG_ERROR(kTag, "settings file \"%s\" is damaged (%s); kept as \"%s\", using defaults",
                  printable(path_, 160).c_str(), problem.c_str(), printable(aside, 160).c_str());
    } else {
        LOG_ERROR(
            kTag,
            "settings file \"%s\" is damaged (%s) and cannot be set aside (%s); using defaults",
            printable(path_, 160).c_str(), problem.c_str(), std::strerror(errno));
    }
}

// T comes from the type of the fallback and must match the stored type exactly: a stored int 1
// asked for as a bool gives the fallback. The template can stay in this source file because only
// the three getters below use it.
template <class T>
T SettingsStore::get(const std::string& key, const T& fallback) {
    ensureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    // insert reports whether the key was new, so each mismatch is logged once and not on every
    // read.
    if (reportedMismatches_.insert(key).second)
        LOG_WARN(kTag, "settings key \"%s\" holds another type; using the default", key.c_str());
    return fallback;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) {
    return get(key, fallback);
}

int SettingsStore::getInt(const std::string& key, int fallback) {
    return get(key, fallback);
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) {
    return get(key, fallback);
}

// True for a stored value of any type, so a getter may still return its fallback for a key that is
// present.
bool SettingsStore::has(const std::string& key) {
    ensureLoaded();
    return values_.count(key) > 0;
}

void SettingsStore::set(const std::string& key, Value value) {
    // Load first: a load triggered later would clear values_ and lose the value set here.
    ensureLoaded();
    // Strings go into a JSON file, which must stay well-formed UTF-8.
    if (auto* text = std::get_if<std::string>(&value)) *text = utf8::valid(*text);
    std::string validKey = utf8::valid(key);
    values_[validKey] = std::move(value);
    // The new value may have another type, so a later mismatch on this key deserves a fresh
    // warning.
    reportedMismatches_.erase(validKey);
}

std::string SettingsStore::serialise() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // The map is ordered by key, so the same settings always give the same text.
    for (const auto& [key, value] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&value)) {
            writer.Bool(*flag);
        } else if (const int* number = std::get_if<int>(&value)) {
            writer.Int(*number);
        } else {
            // The remaining case must be a string, as std::get throws for anything else. A type
            // added to Value needs its own branch here and in parse.
            const std::string& text = std::get<std::string>(value);
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool SettingsStore::flush() {
    // Without this, a flush before any other use would replace the saved file with an empty
    // object.
    ensureLoaded();
    if (path_.empty()) return false;
    std::string problem;
    // The temporary file sits in the same folder because rename can only replace a file within one
    // file system.
    if (replaceAtomically(path_, path_ + ".tmp", serialise(), problem)) return true;
    LOG_ERROR(kTag, "settings not saved, \"%s\" keeps its previous contents: %s",
              printable(path_, 160).c_str(), problem.c_str());
    return false;
}

}  // namespace engine
