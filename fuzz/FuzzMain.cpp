#include <cstdlib>

#include "engine/Log.h"
#include "fuzz/FuzzTargets.h"

// NIBBLEWICK_FUZZ_ENTRY names the target this program fuzzes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogThreshold(engine::LogLevel::Error), true);
    (void)quiet;
    if (!fuzz::NIBBLEWICK_FUZZ_ENTRY(data, size)) std::abort();
    return 0;
}
