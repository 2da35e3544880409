/*
 * Gives tests a private folder on disk, whole-file reads and writes in binary mode, and a record
 * of the warnings and errors logged meanwhile. The folder and the log sink both follow object
 * lifetime: a constructor sets them up and the destructor undoes it.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"

// A fresh folder for one test, removed afterwards.
class TempFolder {
  public:
    // The process id keeps parallel runs apart and the counter separates folders within one
    // process.
    TempFolder() {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("nibblewick-services-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failed deletion there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

inline void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Collects the log lines of warnings and errors while it lives.
class LogCapture {
  public:
    LogCapture() {
        // The lambda holds this object's address, so the destructor has to replace the sink.
        engine::setLogSink(
            [this](engine::LogLevel level, const std::string& tag, const std::string& line) {
                if (level >= engine::LogLevel::Warn) lines_.push_back(tag + ": " + line);
            });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};
