/*
 * Groups the physics rooms a Tour reports into families, then times them in two passes. The first
 * pass runs every room undrawn and keeps the slowest of each family; the second draws the first
 * room of each family at two screen sizes. The family list is built from the first Tour but
 * outlives it, because the second pass and the table both read it.
 */
#include "bench/RoomSweepBench.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/Tour.h"
#include "engine/Log.h"

namespace {

constexpr uint32_t kSeed = 7;

struct Family {
    std::string name;  // the rooms' name without the level number
    std::vector<std::string> rooms;
    std::string worstRoom;
    double worstMs = 0;
};

// Families keep the order in which their first room appears, so rooms.front() is the earliest room
// in the tour's list.
std::vector<Family> familiesOf(const std::vector<std::string>& rooms) {
    std::vector<Family> families;
    for (const std::string& room : rooms) {
        std::string name = room;
        // Only trailing digits go: "KitchenScene6" joins "KitchenScene", while
        // "KitchenScene8Table" keeps its 8 and forms a family of its own.
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
            name.pop_back();
        auto it = std::find_if(families.begin(), families.end(),
                               [&](const Family& family) { return family.name == name; });
        if (it == families.end()) it = families.insert(families.end(), Family{name});
        it->rooms.push_back(room);
    }
    return families;
}

// Milliseconds a frame over `frames` frames of the running scene.
double msPerFrame(Tour& tour, int frames, bool draw) {
    const auto start = std::chrono::steady_clock::now();
    tour.frames(frames, draw);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           frames;
}

}  // namespace

void runRoomSweepBenchmarks() {
    engine::setLogThreshold(engine::LogLevel::Error);
    std::vector<Family> families;
    {
        // The block ends this Tour before the next begins, since both drive the one engine
        // instance and the destructor resets it.
        Tour tour({800, 480}, kSeed);
        families = familiesOf(tour.rooms());
        for (Family& family : families) {
            for (const std::string& room : family.rooms) {
                tour.enter(room);
                // A second of play passes before the clock starts, which keeps the cost of
                // entering the room out of the figure.
                tour.frames(60);
                const double ms = msPerFrame(tour, 1200, false);
                if (ms > family.worstMs) {
                    family.worstMs = ms;
                    family.worstRoom = room;
                }
            }
        }
    }
    for (const Family& family : families)
        figures::roomFrame(
            "every room, not drawn (seeded monkey, 20 s each; worst room of each family)",
            figures::text("%s (%zu), worst %s", family.name.c_str(), family.rooms.size(),
                          family.worstRoom.c_str()),
            family.worstMs);

    for (engine::Size screen : {engine::Size{800, 480}, engine::Size{1920, 1080}}) {
        Tour tour(screen, kSeed);
        const std::string group =
            figures::text("first room of each family, drawn at %gx%g (software renderer)",
                          screen.width, screen.height);
        for (const Family& family : families) {
            tour.enter(family.rooms.front());
            tour.frames(30, true);
            figures::add(group, family.rooms.front(),
                         figures::text("%.2f ms", msPerFrame(tour, 120, true)));
        }
    }
}
