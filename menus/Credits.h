#pragma once

// Who made the game, shown on the credits screen and in the help screen's hint.
namespace Credits {

constexpr const char* kAuthors = "Mara Quillfeather\nTobin Ashgrove";
constexpr const char* kMaker = "Oakfable Games";
constexpr const char* kWebsite = "https://oakfable.games/nibblewick";
constexpr const char* kSounds = "Sounds and music\nsynthesised in-house";

}  // namespace Credits
