#include <gtest/gtest.h>

#include "TestNodes.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "support/HeadlessGame.h"
#include "support/TempPath.h"

using engine::Engine;

namespace {

struct Draw : SceneFixture {
    void SetUp() override {
        SceneFixture::SetUp();
        game.start("");  // installs the picture set
    }
    std::vector<std::string> drawn() {
        journal.clear();
        EXPECT_TRUE(Engine::instance().drawFrame());
        return journal;
    }
};

TEST_F(Draw, GlobalDepthFirstThenLocalDepthThenOrderOfAdding) {
    engine::Node* parent = root->addChild(journalNode("parent", journal));
    parent->addChild(journalNode("late", journal), 1);
    parent->addChild(journalNode("behind", journal), -1);
    parent->addChild(journalNode("early", journal), 1);
    JournalNode* top = root->addChild(journalNode("overlay", journal), -5);
    top->setGlobalDepth(20);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"behind.draw", "parent.draw", "late.draw",
                                                 "early.draw", "overlay.draw"}));
    parent->childByTag(engine::Node::kNoTag)->setLocalDepth(5);  // "behind" moves to the front
    EXPECT_EQ(drawn().at(3), "behind.draw");
}

TEST_F(Draw, InvisibleNodesHideTheirChildren) {
    JournalNode* parent = root->addChild(journalNode("parent", journal));
    parent->addChild(journalNode("child", journal));
    parent->setVisible(false);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(Draw, OpacityCascadesOnlyWhereAsked) {
    JournalNode* armature = root->addChild(journalNode("armature", journal));
    JournalNode* bone = armature->addChild(journalNode("bone", journal));
    armature->setOpacity(128);
    bone->setOpacity(128);
    drawn();
    EXPECT_EQ(bone->drawnOpacity, 128);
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
    engine::Vec2 corner = n->convertToWorldSpace({100, 50});  // top right of the content
    EXPECT_NEAR(corner.x, 400 + 50, 1e-3);
    EXPECT_NEAR(corner.y, 240 - 100, 1e-3);
    engine::Vec2 back = n->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
    engine::Rect box = n->boundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

TEST_F(Draw, MissingPicturesAreNullAndASwapToOneKeepsThePicture) {
    std::vector<std::string> warnings;
    engine::setLogSink([&warnings](engine::LogLevel, const std::string&, const std::string& line) {
        warnings.push_back(line);
    });
    EXPECT_EQ(engine::Picture::create("no-such-picture.png"), nullptr);
    auto picture = engine::Picture::create("arrow.png");
    ASSERT_NE(picture, nullptr);
    engine::Size size = picture->contentSize();
    EXPECT_FALSE(picture->setTexture("no-such-picture.png"));
    EXPECT_EQ(picture->file(), "arrow.png");
    EXPECT_EQ(picture->contentSize(), size);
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
    label->setText("Score:\n1250");
    EXPECT_NEAR(label->height(), 2 * oneLine, 1);
    auto fallback = engine::Label::create("Hello", "no-such-font.ttf", 30);
    EXPECT_GT(fallback->width(), 0) << "a missing font still shows the text";
    auto empty = engine::Label::create("", "avqest.ttf", 30);
    EXPECT_EQ(empty->width(), 0);
}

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

}  // namespace
