#pragma once

#include <string>

// A path for a scratch file of this test process. CTest runs test programs side by side, so a
// fixed name in the shared temporary folder would be written by two tests at once. The file, and
// any named after it ("<path>.out"), is removed when the process ends.
std::string tempPath(const std::string& name);
