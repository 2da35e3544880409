#include "support/TempPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "nibblewick-" + std::to_string(::getpid()) + "-" + name;
}
