/*
 * Draws scenes without a visible window and checks the result in two ways. Order, visibility and
 * opacity are read from journal nodes, which note their own drawing; glyphs, pictures and seams
 * are read from screenshots saved to a temporary file and loaded again. Loaded surfaces are
 * converted to 32-bit ARGB before their pixels are read, and are freed by hand. Nodes hang from
 * the fixture's root, so what one step of a test adds stays in the next frame until it is removed.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestNodes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NineSlice.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"
#include "support/HeadlessGame.h"
#include "support/TempPath.h"

using engine::Engine;

namespace {

// The base SetUp has to run first, since the game is started on what it prepares. Pictures named
// without a folder can be found only once a set is installed.
struct Draw : SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        game.start("");  // installs the picture set
    }
    // Empties the journal before drawing exactly one frame, so notes from the start or from an
    // earlier frame do not mix with the result.
    std::vector<std::string> drawn() {
        journal.clear();
        EXPECT_TRUE(Engine::instance().drawFrame());
        return journal;
    }
};

// "behind" has local depth -1 and so comes before its own parent. "late" and "early" share depth 1
// and keep the order in which they were added. "overlay" has the lowest local depth, -5, yet is
// drawn last because its global depth of 20 is compared first.
TEST_F(Draw, GlobalDepthFirstThenLocalDepthThenOrderOfAdding) {
    engine::Node* parent = root->addChild(journalNode("parent", journal));
    parent->addChild(journalNode("late", journal), 1);
    parent->addChild(journalNode("behind", journal), -1);
    parent->addChild(journalNode("early", journal), 1);
    JournalNode* top = root->addChild(journalNode("overlay", journal), -5);
    top->setGlobalDepth(20);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"behind.draw", "parent.draw", "late.draw",
                                                 "early.draw", "overlay.draw"}));
    // None of the children was given a tag, so this finds the first in the list, which the frame
    // just drawn has sorted to be the one at depth -1.
    parent->childByTag(engine::Node::kNoTag)->setLocalDepth(5);  // "behind" moves to the front
    // The order is now parent, late, early, behind, overlay, which puts "behind" at index 3.
    EXPECT_EQ(drawn().at(3), "behind.draw");
}

TEST_F(Draw, InvisibleNodesHideTheirChildren) {
    JournalNode* parent = root->addChild(journalNode("parent", journal));
    parent->addChild(journalNode("child", journal));
    // Only the parent is hidden. The child's own flag stays set, so an empty journal shows that
    // the whole branch is skipped.
    parent->setVisible(false);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(Draw, OpacityCascadesOnlyWhereAsked) {
    JournalNode* armature = root->addChild(journalNode("armature", journal));
    JournalNode* bone = armature->addChild(journalNode("bone", journal));
    armature->setOpacity(128);
    bone->setOpacity(128);
    // drawnOpacity is noted while drawing, so a frame has to pass before each look at it.
    drawn();
    EXPECT_EQ(bone->drawnOpacity, 128);
    // With the cascade on, the two opacities multiply: 128 * 128 / 255 is about 64. Before, the
    // bone kept its own 128.
    armature->setCascadeOpacity(true);
    drawn();
    EXPECT_EQ(bone->drawnOpacity, 64);
    EXPECT_EQ(bone->displayedOpacity(), 64);
}

TEST_F(Draw, TransformsFollowAnchorRotationAndScale) {
    auto node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setAnchor({0.5f, 0.5f});
    node->setPosition(400, 240);
    node->setRotation(90);  // clockwise
    node->setScale(2);
    engine::Node* n = root->addChild(std::move(node));
    // The corner lies (50, 25) from the anchor in the middle. Scaling by 2 makes that (100, 50),
    // and a clockwise quarter turn with y upwards makes it (50, -100), which is added to the
    // position (400, 240).
    engine::Vec2 corner = n->convertToWorldSpace({100, 50});  // top right of the content
    EXPECT_NEAR(corner.x, 400 + 50, 1e-3);
    EXPECT_NEAR(corner.y, 240 - 100, 1e-3);
    engine::Vec2 back = n->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
    // The content of 100 by 50 becomes 200 by 100 when scaled, and the quarter turn swaps the
    // sides.
    engine::Rect box = n->boundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

TEST_F(Draw, MissingPicturesAreNullAndASwapToOneKeepsThePicture) {
    std::vector<std::string> warnings;
    // The sink takes lines of every level. The same missing file is asked for twice below, once by
    // create and once by setTexture, and only the first request may log it.
    engine::setLogSink([&warnings](engine::LogLevel, const std::string&, const std::string& line) {
        warnings.push_back(line);
    });
    EXPECT_EQ(engine::Picture::create("no-such-picture.png"), nullptr);
    auto picture = engine::Picture::create("arrow.png");
    ASSERT_NE(picture, nullptr);
    engine::Size size = picture->contentSize();
    // A failed swap reports false and must change neither the file name nor the size, so the node
    // can go on being drawn as before.
    EXPECT_FALSE(picture->setTexture("no-such-picture.png"));
    EXPECT_EQ(picture->file(), "arrow.png");
    EXPECT_EQ(picture->contentSize(), size);
    // The sink refers to the local warnings and must not outlive it.
    engine::setLogSink(nullptr);
    EXPECT_EQ(
        std::count(warnings.begin(), warnings.end(), "picture \"no-such-picture.png\" not found"),
        1)
        << "one line per missing file";
}

TEST_F(Draw, LabelsMeasureTheirTextAndFallBackToTheDefaultFont) {
    auto label = engine::Label::create("Score: 1250", "avqest.ttf", 30);
    EXPECT_GT(label->width(), 60);
    float oneLine = label->height();
    // The same text broken in two must stand twice as high; the tolerance of 1 leaves room for
    // rounding.
    label->setText("Score:\n1250");
    EXPECT_NEAR(label->height(), 2 * oneLine, 1);
    auto fallback = engine::Label::create("Hello", "no-such-font.ttf", 30);
    EXPECT_GT(fallback->width(), 0) << "a missing font still shows the text";
    auto empty = engine::Label::create("", "avqest.ttf", 30);
    EXPECT_EQ(empty->width(), 0);
}

// How many pixels of a screenshot's rectangle are lit by white text.
int litPixels(SDL_Surface* shot, int left, int right, int top, int bottom) {
    // The surface must be 32-bit ARGB and the rectangle must lie inside it, as nothing is clipped
    // here. The right and bottom bounds are exclusive.
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels apart
            // from the next and not always the width.
            uint32_t pixel = static_cast<uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x];
            if (((pixel >> 8) & 0xFF) > 128) ++lit;  // the green of white
        }
    return lit;
}

// The menus' font has none of these characters. Each name is drawn from a fallback font in one
// label, side by side, and not as the blanks the font draws for a character nobody has (a
// private-use one, once per character of the name, on the line below).
TEST_F(Draw, LabelsDrawCharactersTheirFontLacksFromTheFallbackFonts) {
    const std::vector<std::string> names = {"Ζωή", "Жучок", "花子", "🐭"};
    std::vector<std::string> blanks;
    std::string name, blank;
    float sum = 0;
    for (const std::string& part : names) {
        blanks.push_back("");
        // The length is in characters and not in bytes: the mouse takes four bytes but gets one
        // blank.
        for (size_t i = 0; i < engine::utf8::length(part); ++i) blanks.back() += "\uE000";
        // Measured alone, so the sum can be compared with the width of the joined label, where the
        // fonts change from one run to the next.
        float width = engine::Label::create(part, "avqest.ttf", 30)->width();
        EXPECT_GT(width, 15) << part;
        sum += width;
        name += part;
        blank += blanks.back();
    }
    auto lines = std::make_pair(engine::Label::create(name, "avqest.ttf", 30),
                                engine::Label::create(blank, "avqest.ttf", 30));
    EXPECT_NEAR(lines.first->width(), sum, 2) << "the whole name measures as its runs";
    float height = lines.first->height();
    const float kLineY[] = {300, 180};  // design points, upwards; the picture's rows go down
    // With the anchor at the left edge and half the height, the text starts at x = 100 and is
    // centred on its line, which the rectangles below rely on.
    lines.first->setAnchor({0, 0.5f});
    lines.first->setPosition(100, kLineY[0]);
    lines.second->setAnchor({0, 0.5f});
    lines.second->setPosition(100, kLineY[1]);
    root->addChild(std::move(lines.first));
    root->addChild(std::move(lines.second));

    std::string path = tempPath("names.png");
    ASSERT_TRUE(game.screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // The left edge of the current part on each of the two lines. Both start at the labels' x and
    // move on by the width of each part.
    float left[] = {100, 100};
    for (size_t i = 0; i < names.size(); ++i) {
        int lit[2];
        for (int line = 0; line < 2; ++line) {
            const std::string& text = line == 0 ? names[i] : blanks[i];
            float width = engine::Label::create(text, "avqest.ttf", 30)->width();
            // Turns the upward y of the line's centre into the top row of the text: a centre at
            // 300 is row 180, less half the height.
            int top = static_cast<int>(480 - kLineY[line] - height / 2);
            lit[line] =
                litPixels(shot, static_cast<int>(left[line]), static_cast<int>(left[line] + width),
                          top, static_cast<int>(top + height));
            left[line] += width;
        }
        EXPECT_GT(lit[0], 40) << names[i] << " draws";
        // Equal counts would mean that the name came out as the same placeholder shapes as the
        // line below.
        EXPECT_NE(lit[0], lit[1]) << names[i] << " draws its own glyphs, not blanks";
    }
    SDL_FreeSurface(shot);
}

// Only success is checked here, not the pixels: a turned and mirrored picture and a label must get
// through one frame and into a file.
TEST_F(Draw, AFrameWithPicturesAndTextRendersToAPicture) {
    auto picture = engine::Picture::create("jump.png");
    ASSERT_NE(picture, nullptr);
    picture->setPosition(400, 240);
    picture->setRotation(30);
    picture->setFlipX(true);
    root->addChild(std::move(picture));
    root->addChild(engine::Label::create("Nibblewick", "snap-itc.ttf", 30));
    std::string path = tempPath("frame.png");
    EXPECT_TRUE(game.screenshot(path));
}

// The small set's pictures are drawn one pixel for one at 800x480, so the frame shows the files'
// own pixels: a 24-bit picture (JPEG) widened for the renderer and one with alpha as they are.
TEST_F(Draw, PicturesDrawnAtTheirOwnSizeShowTheirFilesPixels) {
    const char* pictures[] = {"mainMenu.jpg", "back.png"};
    for (const char* file : pictures) {
        engine::Picture* picture = root->addChild(engine::Picture::create(file));
        ASSERT_NE(picture, nullptr) << file;
        // The anchor pins the bottom left, while the comparison below starts at the top left of
        // both surfaces. The rows match only for pictures as high as the screen, which matters
        // when adding one to the list.
        picture->setAnchor({0, 0});
        const std::string path = tempPath("own-size.png");
        ASSERT_TRUE(game.screenshot(path));
        // Takes over the loaded surface and frees it; the converted one belongs to the caller.
        auto argb = [](SDL_Surface* loaded) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            return converted;
        };
        SDL_Surface* shot = argb(IMG_Load(path.c_str()));
        SDL_Surface* own = argb(IMG_Load(engine::Files::instance().fullPathFor(file).c_str()));
        ASSERT_TRUE(shot && own) << file;
        int differing = 0;
        for (int y = 0; y < std::min(shot->h, own->h); ++y)
            for (int x = 0; x < std::min(shot->w, own->w); ++x) {
                const uint32_t drawn =
                    static_cast<uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x];
                uint32_t pixel = static_cast<uint32_t*>(own->pixels)[y * own->pitch / 4 + x];
                if (pixel >> 24 != 255) continue;  // blended with the black behind
                // Counts a pixel when its colour differs. The alpha byte is masked off on both
                // sides.
                differing += (drawn & 0xFFFFFF) != (pixel & 0xFFFFFF);
            }
        EXPECT_EQ(differing, 0) << file;
        SDL_FreeSurface(shot);
        SDL_FreeSurface(own);
        // The next picture would otherwise be drawn in a scene that still holds this one.
        picture->removeFromParent();
    }
}

TEST_F(Draw, AReleasedPictureFreesItsPixelsKeepsItsSizeAndDrawsTheSameWhenShown) {
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    engine::Picture* picture = root->addChild(engine::Picture::create("jump.png"));
    ASSERT_NE(picture, nullptr);
    picture->setPosition(400, 240);
    const std::string before = tempPath("before.png"), after = tempPath("after.png");
    ASSERT_TRUE(game.screenshot(before));
    const engine::Size size = picture->contentSize();

    // A weak pointer, because a shared one would itself keep the texture alive. The one returned
    // by get is gone at the end of this statement, which leaves the node as the last holder.
    std::weak_ptr<engine::Texture> pixels = engine::TextureCache::instance().get("jump.png");
    picture->releaseTexture();
    EXPECT_TRUE(pixels.expired()) << "nothing else held it, so the cache let go too";
    EXPECT_TRUE(picture->isReleased());
    EXPECT_EQ(picture->contentSize(), size);

    // Drawing a released picture has to load its texture again, with no call from the test.
    ASSERT_TRUE(game.screenshot(after));
    EXPECT_FALSE(picture->isReleased()) << "read again to be drawn";
    // Whole files are compared, so a single changed pixel would show.
    EXPECT_EQ(read(after), read(before));
}

// Draws a picture cut three by three over a box of awkward size.
class NineSliceNode : public engine::Node {
  public:
    // Shares ownership of the texture, so it lives as long as the node does. The box is in the
    // node's own units; position and scale come in through the transform.
    NineSliceNode(std::shared_ptr<engine::Texture> texture, engine::Size box)
        : texture_(std::move(texture)), box_(box) {}
    void draw(engine::Renderer& renderer, const engine::Transform& transform, uint8_t) override {
        engine::drawNineSlice(renderer, *texture_, box_, transform, {255, 255, 255, 255});
    }

  private:
    std::shared_ptr<engine::Texture> texture_;
    engine::Size box_;
};

// The cells of a stretched frame meet edge to edge at any scale: no pixel of the black screen
// shows between them. The picture has no black pixel of its own.
TEST_F(Draw, ANineSliceFrameLeavesNoSeamBetweenItsCells) {
    for (engine::Size window : {engine::Size{800, 480}, {1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(window.width));
        // One frame runs at the new size before the node is placed and the viewport is read.
        game.resize(window);
        game.runFrames(1);
        std::shared_ptr<engine::Texture> picture =
            engine::TextureCache::instance().get("CanBG.jpg");
        ASSERT_NE(picture, nullptr);
        // Fractional size, position and scale put the cell borders between whole pixels, where a
        // gap could open: 301.3 * 1.37 gives a width of about 412.78 points.
        const engine::Size box{301.3f, 157.9f};
        auto* node = root->addChild(std::make_unique<NineSliceNode>(picture, box));
        node->setPosition(110.3f, 120.7f);
        node->setScale(1.37f);

        std::string path = tempPath("nine-slice.png");
        ASSERT_TRUE(game.screenshot(path));
        node->removeFromParent();
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        const engine::Viewport& view = engine::Engine::instance().viewport();
        // The top left corner on screen. Design y runs upwards, so the top is the position plus
        // the scaled height, 120.7 + 157.9 * 1.37, or about 337.02.
        engine::Vec2 from = view.toPixels({110.3f, 120.7f + box.height * 1.37f});
        engine::Vec2 to = view.toPixels({110.3f + box.width * 1.37f, 120.7f});
        int black = 0;
        // The two pixels left out on each side keep the outer edge, where the frame may blend with
        // the black screen, out of the count.
        for (int y = static_cast<int>(from.y) + 2; y < static_cast<int>(to.y) - 2; ++y)
            for (int x = static_cast<int>(from.x) + 2; x < static_cast<int>(to.x) - 2; ++x)
                if ((static_cast<uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF) == 0)
                    ++black;
        SDL_FreeSurface(shot);
        EXPECT_EQ(black, 0);
    }
}

}  // namespace
