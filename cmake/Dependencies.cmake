# All dependencies come from Debian packages (see README.md).
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)  # no version argument: its version file is broken
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(RapidJSON CONFIG REQUIRED)
if(NIBBLEWICK_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
