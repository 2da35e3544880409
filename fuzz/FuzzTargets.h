#pragma once

#include <cstddef>
#include <cstdint>

// One entry per reader of outside input. Each takes any bytes as that reader's file and returns
// false when the reader broke a promise (the fuzzer then stops with the input); a crash, an
// abort or a sanitizer report is a failure too. The same functions replay the kept inputs in
// the ordinary tests.
namespace fuzz {

// Scene file: load, then step the world as a room does.
bool sceneFile(const uint8_t* data, size_t size);
// Animation file: parse, then sample every bone of every movement.
bool animationFile(const uint8_t* data, size_t size);
// Settings file: load, flush, load again; the second load must equal the first.
bool settingsFile(const uint8_t* data, size_t size);
// Score table text: parse, write, parse again; the rows must come back.
bool scoreTable(const uint8_t* data, size_t size);
// Script: parse, write its input as a recording, parse that again.
bool script(const uint8_t* data, size_t size);

}  // namespace fuzz
