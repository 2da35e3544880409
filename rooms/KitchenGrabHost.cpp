/*
 * Offers the grab button only while the cloth part allows it, and passes the one accepted tap on
 * to the cloth.
 */
#include "rooms/KitchenGrabHost.h"

#include "engine/Menu.h"
#include "rooms/KitchenCloth.h"

KitchenCloth* KitchenGrabHost::cloth() const {
    return room() ? room()->part<KitchenCloth>() : nullptr;
}

void KitchenGrabHost::addFamilyParts() {
    grabMenu = addGrabButton([this](engine::MenuItem* tapped) { GrabButton(tapped); });
}

void KitchenGrabHost::familyFrame() {
    const KitchenCloth* c = cloth();
    if (grabMenu) grabMenu->setVisible(c && c->grabOffered && !grabUsed);
}

void KitchenGrabHost::GrabButton(engine::MenuItem*) {
    if (grabUsed) return;
    // Set before the cloth acts; familyFrame tests it, so the button stays hidden.
    grabUsed = true;
    if (grabMenu) grabMenu->setVisible(false);
    if (KitchenCloth* c = cloth()) c->donowCd();
}
