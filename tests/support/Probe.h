#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "support/HeadlessGame.h"

// Looks at the running scene as a player would: what is on screen, and where to tap.
namespace probe {

inline void visit(engine::Node* node, const std::function<void(engine::Node*)>& visitor) {
    visitor(node);
    for (engine::Node* child : node->children()) visit(child, visitor);
}

// Nodes of type T that are on screen and satisfy `match`.
template <class T>
std::vector<T*> shown(const HeadlessGame& game, const std::function<bool(T*)>& match = nullptr) {
    std::vector<T*> found;
    if (!game.runningScene()) return found;
    visit(game.runningScene(), [&](engine::Node* node) {
        auto* typed = dynamic_cast<T*>(node);
        if (typed && typed->isShownOnScreen() && (!match || match(typed))) found.push_back(typed);
    });
    return found;
}

// The texts on screen, in tree order.
inline std::vector<std::string> texts(const HeadlessGame& game) {
    std::vector<std::string> all;
    for (engine::Label* label : shown<engine::Label>(game)) all.push_back(label->text());
    return all;
}

// The rectangle a node covers on screen, in design points.
inline engine::Rect onScreen(const engine::Node* node) {
    engine::Size size = node->contentSize();
    engine::Vec2 a = node->convertToWorldSpace({0, 0});
    engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The visible area, in design points.
inline engine::Rect visibleArea() {
    engine::Engine& engine = engine::Engine::instance();
    return {engine.visibleOrigin().x, engine.visibleOrigin().y, engine.visibleSize().width,
            engine.visibleSize().height};
}

// Whether `inner` lies within `outer`, give or take half a point of rounding.
inline bool liesWithin(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
           inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

inline bool showsText(const HeadlessGame& game, const std::string& text) {
    return !shown<engine::Label>(game, [&](engine::Label* l) { return l->text() == text; }).empty();
}

// The picture button on screen whose picture is `file`, or null.
inline engine::MenuItemPicture* pictureButton(const HeadlessGame& game, const std::string& file) {
    auto found = shown<engine::MenuItemPicture>(game, [&](engine::MenuItemPicture* item) {
        return item->normalPicture() && item->normalPicture()->file() == file;
    });
    return found.empty() ? nullptr : found.front();
}

// The text button on screen that reads `text`, or null.
inline engine::MenuItemLabel* textButton(const HeadlessGame& game, const std::string& text) {
    auto found = shown<engine::MenuItemLabel>(game, [&](engine::MenuItemLabel* item) {
        return item->label() && item->label()->text() == text;
    });
    return found.empty() ? nullptr : found.front();
}

// Taps the middle of a node, wherever and however turned it is drawn.
inline void tap(HeadlessGame& game, const engine::Node* node) {
    engine::Size size = node->contentSize();
    engine::Vec2 middle = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    game.tap(middle.x, middle.y);
}

// Number of nodes in the running scene.
inline int nodeCount(const HeadlessGame& game) {
    int count = 0;
    visit(game.runningScene(), [&](engine::Node*) { ++count; });
    return count;
}

}  // namespace probe
