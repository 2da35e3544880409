#include "rooms/KitchenGrabHost.h"

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "rooms/KitchenCloth.h"

namespace {

constexpr float kButtonY = 75;

}  // namespace

KitchenCloth* KitchenGrabHost::cloth() const {
    return room() ? room()->part<KitchenCloth>() : nullptr;
}

void KitchenGrabHost::addFamilyParts() {
    auto item = engine::MenuItemPicture::create(
        "Eat-Grab.png", "Eat-Grab.png", [this](engine::MenuItem* tapped) { GrabButton(tapped); });
    if (!item) return;
    item->setAnchor({0.5f, 0.5f});
    auto menu = engine::Menu::create();
    menu->addItem(std::move(item));
    const engine::Engine& e = engine::Engine::instance();
    menu->setAnchor({0.5f, 0.5f});
    menu->setPosition(e.visibleOrigin().x + e.visibleSize().width * 0.5f,
                      e.visibleOrigin().y + kButtonY);
    menu->setVisible(false);
    grabMenu = addChild(std::move(menu));
}

void KitchenGrabHost::familyFrame() {
    const KitchenCloth* c = cloth();
    if (grabMenu) grabMenu->setVisible(c && c->grabOffered && !grabUsed);
}

void KitchenGrabHost::GrabButton(engine::MenuItem*) {
    if (grabUsed) return;
    grabUsed = true;
    if (grabMenu) grabMenu->setVisible(false);
    if (KitchenCloth* c = cloth()) c->donowCd();
}
