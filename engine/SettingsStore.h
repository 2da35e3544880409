#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// The persistent key-value settings: bools, ints and strings kept as one JSON file. Values live
// in memory; `flush` writes them all out atomically (a temporary file beside the real one, synced,
// then renamed over it), so a crash mid-write leaves the previous file whole. A file that cannot
// be read as settings is renamed to "<file>.damaged" and the store starts from defaults.
class SettingsStore {
  public:
    // The process-wide store. It reads its file on first use: the one `setFilePath` named, or
    // else the one in the user's data folder.
    static SettingsStore& instance();

    // A store on `path`, loaded at once; an empty path means the user's data folder.
    explicit SettingsStore(const std::string& path);

    // Switches to `path` (empty: the user's data folder) and loads it, dropping unsaved values.
    void setFilePath(const std::string& path);
    const std::string& filePath() const { return path_; }

    // The stored value, or `fallback` when the key is absent or holds another type.
    bool getBool(const std::string& key, bool fallback);
    int getInt(const std::string& key, int fallback);
    std::string getString(const std::string& key, const std::string& fallback);
    bool has(const std::string& key);

    void setBool(const std::string& key, bool value) { set(key, value); }
    void setInt(const std::string& key, int value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }

    // Writes every value to the file. False (with a log line) when it could not be written;
    // the file then keeps its previous contents.
    bool flush();

  private:
    using Value = std::variant<bool, int, std::string>;
    SettingsStore() = default;
    template <class T>
    T get(const std::string& key, const T& fallback);
    void set(const std::string& key, Value value);
    void ensureLoaded();
    void load();
    bool parse(const std::string& text, std::string& problem);
    void setAsideDamaged(const std::string& problem);
    std::string serialise() const;

    std::string path_;
    bool loaded_ = false;
    std::map<std::string, Value> values_;
    std::set<std::string> reportedMismatches_;
};

}  // namespace engine
