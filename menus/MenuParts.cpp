/*
 * Builds the labels, buttons and menus that the menu screens are put together from, and measures
 * positions against the visible area. Each builder hands back a unique_ptr, so the caller owns the
 * piece until it moves it into a menu or layer. Positions are worked out once, when a piece is
 * made.
 */
#include "menus/MenuParts.h"

#include "engine/Engine.h"
#include "engine/Picture.h"

namespace MenuParts {

engine::Vec2 origin() {
    return engine::Engine::instance().visibleOrigin();
}

engine::Size visible() {
    return engine::Engine::instance().visibleSize();
}

float belowTop(float points) {
    // With the visible origin at y 20 and a height of 600, belowTop(40) gives 580.
    return origin().y + visible().height - points;
}

std::unique_ptr<engine::Label> text(const std::string& text, float size, engine::TextAlign align,
                                    engine::Color3 colour) {
    auto label = engine::Label::create(text, kFont, size, align);
    label->setColor(colour);
    return label;
}

std::unique_ptr<engine::MenuItemLabel> textButton(const std::string& label, float size,
                                                  engine::MenuCallback callback,
                                                  engine::TextAlign align) {
    // The colour stays at the default black; a caller who wants another sets it through the item's
    // label().
    return engine::MenuItemLabel::create(text(label, size, align), std::move(callback));
}

std::unique_ptr<engine::MenuItemPicture> pictureButton(const std::string& file, float pressedScale,
                                                       engine::MenuCallback callback) {
    auto item = engine::MenuItemPicture::create(file, file, std::move(callback));
    // The pressed picture can be null, and the button is then returned without the growth.
    if (engine::Picture* pressed = item->pressedPicture()) {
        engine::Size size = pressed->contentSize();
        // Anchored at its middle, the pressed copy grows evenly to all sides instead of out of one
        // corner. The position makes up for the moved anchor: a picture of 80 by 40 is placed at
        // (40, 20).
        pressed->setAnchor({0.5f, 0.5f});
        pressed->setPosition(size.width * 0.5f, size.height * 0.5f);
        pressed->setScale(pressedScale);
    }
    return item;
}

std::unique_ptr<engine::MenuItemPicture> pictureOnly(const std::string& file) {
    return engine::MenuItemPicture::create(engine::Picture::create(file), nullptr, nullptr);
}

std::unique_ptr<engine::MenuItemPicture> backButton(engine::MenuCallback callback) {
    auto item = engine::MenuItemPicture::create(
        engine::Picture::create("BackButton.png"), engine::Picture::create("BackButton.png"),
        std::move(callback), engine::Picture::create("BackButton.png"));
    item->setScale(0.7f);
    // These are layer coordinates, so the button belongs in a menu from menuAtOrigin.
    item->setPosition(origin().x + visible().width - 50, belowTop(50));
    item->setKeyRole(engine::KeyRole::Back);
    return item;
}

std::unique_ptr<engine::Menu> menuAtOrigin() {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    return menu;
}

}  // namespace MenuParts
