/*
 * Builds a text field out of child nodes: the frame behind, two labels above it and the caret in
 * front. Changes to the text end in layout(), which copies text_ into its label, picks label or
 * placeholder and moves the caret. The focus is one static pointer shared by the boxes; its holder
 * also holds the engine's text receiver, a callback with a raw pointer to the box, so the focus
 * has to be given up before the box leaves the scene or dies.
 */
#include "engine/EditBox.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/NineSlice.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr float kPadding = 14;  // points between the frame and the text
constexpr float kCaretWidth = 2;
constexpr float kCaretBlink = 0.5f;  // seconds on, then off
constexpr const char* kCaretKey = "caret";

// The box's frame: its picture in nine slices.
class NineSlice : public Node {
  public:
    explicit NineSlice(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override {
        drawNineSlice(renderer, *texture_, contentSize(), world,
                      {color().r, color().g, color().b, opacity});
    }

  private:
    std::shared_ptr<Texture> texture_;
};

// Takes one whole UTF-8 character; digits of other scripts take several bytes and are refused.
bool isDigit(std::string_view character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

}  // namespace

EditBox* EditBox::focused_ = nullptr;

// Leaves the labels and the caret null. create() adds them, and layout() needs all three.
EditBox::EditBox(Size size) : fontFile_("Arial.ttf"), placeholderFontFile_("Arial.ttf") {
    setContentSize(size);
    setAnchor({0.5f, 0.5f});
}

// The base class still owns the caret at this point, so unfocus() can hide it.
EditBox::~EditBox() {
    unfocus();
}

std::unique_ptr<EditBox> EditBox::create(Size size, const std::string& background) {
    auto box = std::make_unique<EditBox>(size);
    if (std::shared_ptr<Texture> texture = TextureCache::instance().get(background)) {
        auto frame = std::make_unique<NineSlice>(std::move(texture));
        frame->setContentSize(size);
        box->addChild(std::move(frame), -1);
    }
    auto caret = Picture::createEmpty();
    // Anchored at its left edge, so layout() can place it right after the text.
    caret->setAnchor({0, 0.5f});
    caret->setVisible(false);
    box->caret_ = box->addChild(std::move(caret), 2);
    box->textLabel_ =
        box->replaceLabel(nullptr, "", box->fontFile_, box->fontSize_, box->fontColor_);
    box->placeholderLabel_ = box->replaceLabel(nullptr, "", box->placeholderFontFile_,
                                               box->placeholderFontSize_, box->placeholderColor_);
    box->listen();
    box->layout();
    return box;
}

void EditBox::listen() {
    TouchListener touch;
    // Returning true claims the touch, which is what makes the engine report its end to this box.
    // A tap elsewhere is left for other listeners.
    touch.began = [this](const Touch& t) {
        if (contains(t.location)) return true;
        unfocus();  // a tap anywhere else ends typing
        return false;
    };
    // The finger must also lift inside the box; sliding off before letting go gives no focus.
    touch.ended = [this](const Touch& t) {
        if (contains(t.location)) focus();
    };
    addTouchListener(touch);

    KeyListener keys;
    keys.pressed = [this](int key) {
        // Key events reach unfocused boxes as well, so they have to be ignored here.
        if (!hasFocus()) return;
        if (key == keys::Backspace) deleteBackward();
        if (key == keys::Enter) unfocus();
    };
    addKeyListener(keys);
}

bool EditBox::contains(Vec2 worldPoint) const {
    if (!isShownOnScreen()) return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect{0, 0, contentSize().width, contentSize().height}.contains(local);
}

// The new label has neither its final scale nor its position, so layout() must follow. Callers
// store the returned pointer in place of the old one, which has left the tree.
Label* EditBox::replaceLabel(Label* old, const std::string& text, const std::string& fontFile,
                             float size, Color3 color) {
    if (old) old->removeFromParent();
    auto label = Label::create(text, fontFile, size);
    label->setAnchor({0, 0.5f});
    label->setColor(color);
    return addChild(std::move(label), 1);
}

void EditBox::setFont(const std::string& fontFile, float size) {
    fontFile_ = fontFile;
    fontSize_ = size;
    textLabel_ = replaceLabel(textLabel_, text_, fontFile_, fontSize_, fontColor_);
    layout();
}

void EditBox::setFontColor(Color3 color) {
    fontColor_ = color;
    textLabel_->setColor(color);
    caret_->setColor(color);
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = utf8::valid(text);
    placeholderLabel_->setText(placeholder_);
    layout();
}

void EditBox::setPlaceholderFont(const std::string& fontFile, float size) {
    placeholderFontFile_ = fontFile;
    placeholderFontSize_ = size;
    placeholderLabel_ = replaceLabel(placeholderLabel_, placeholder_, placeholderFontFile_,
                                     placeholderFontSize_, placeholderColor_);
    layout();
}

void EditBox::setPlaceholderFontColor(Color3 color) {
    placeholderColor_ = color;
    placeholderLabel_->setColor(color);
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = characters;
    // Refilling the box applies the new limit: with 3, "abcde" becomes "abc".
    setText(text_);
}

void EditBox::setText(const std::string& text) {
    std::string incoming = text;  // `text` may be text_ itself
    text_.clear();
    insertText(incoming);
}

// Expects a non-empty character, as its first byte is read unchecked. The answer depends on text_
// as it stands: in Decimal mode "1.2.3" goes in as "1.23", because the second point finds one
// already there.
bool EditBox::accepts(std::string_view character) const {
    unsigned char first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && (first < 0x20 || first == 0x7F)) return false;  // controls
    switch (mode_) {
        case InputMode::Any:
            return true;
        case InputMode::Numeric:
            return isDigit(character);
        case InputMode::Decimal:
            return isDigit(character) || (character == "." && text_.find('.') == std::string::npos);
    }
    return false;
}

// Works character by character, so the limit never splits one. Refused characters are skipped and
// take up no room; a full box ends the loop.
void EditBox::insertText(const std::string& typed) {
    for (size_t at = 0; at < typed.size();) {
        size_t length = utf8::characterLength(typed, at);
        if (length == 0) {  // a stray byte: never let broken text in
            ++at;
            continue;
        }
        std::string_view character(typed.data() + at, length);
        at += length;
        if (maxLength_ > 0 && utf8::length(text_) >= static_cast<size_t>(maxLength_)) break;
        if (accepts(character)) text_.append(character);
    }
    layout();
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    // Erases from the start of the last character to the end, so one of several bytes goes whole.
    text_.erase(utf8::lastCharacterStart(text_));
    layout();
}

void EditBox::layout() {
    Size box = contentSize();
    // A box 200 wide leaves 172 points. The lower bound of 1 keeps the scale below positive in a
    // very narrow box.
    float room = std::max(1.0f, box.width - 2 * kPadding);
    textLabel_->setText(text_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
    // Text wider than the box shrinks to fit rather than spilling over the frame.
    for (Label* label : {textLabel_, placeholderLabel_}) {
        // With 172 points of room, a label 344 wide gets scale 0.5; shorter text returns to 1.
        label->setScale(label->width() > room ? room / label->width() : 1.0f);
        label->setPosition(kPadding, box.height / 2);
    }
    float textWidth = text_.empty() ? 0 : textLabel_->width() * textLabel_->scale();
    // The caret shrinks with the text: font size 20 at scale 0.5 gives a height of 9.
    caret_->setTextureRect({0, 0, kCaretWidth, fontSize_ * 0.9f * textLabel_->scale()});
    caret_->setColor(fontColor_);
    caret_->setPosition(kPadding + textWidth + 1, box.height / 2);
}

void EditBox::showCaret(bool on) {
    caret_->setVisible(on);
    if (!on) {
        unschedule(kCaretKey);
        return;
    }
    // Starts visible and flips every half second until showCaret(false) removes the timer by its
    // key.
    schedule(kCaretKey, kCaretBlink, [this](float) { caret_->setVisible(!caret_->isVisible()); });
}

void EditBox::focus() {
    if (hasFocus()) return;
    // This comes before the engine calls below: the other box's unfocus() clears the receiver and
    // turns text input off, which would undo them.
    if (focused_) focused_->unfocus();
    focused_ = this;
    Engine& engine = Engine::instance();
    engine.setTextReceiver([this](const std::string& typed) { insertText(typed); });
    engine.setTextInputActive(true);
    showCaret(true);
}

void EditBox::unfocus() {
    // Taps outside a box call this on unfocused boxes too; without the test they would cut off the
    // box being typed in.
    if (!hasFocus()) return;
    focused_ = nullptr;
    Engine& engine = Engine::instance();
    engine.setTextReceiver(nullptr);
    engine.setTextInputActive(false);
    if (caret_) showCaret(false);
}

// A box taken off the scene would otherwise go on receiving typed text.
void EditBox::onExit() {
    unfocus();
    Node::onExit();
}

}  // namespace engine
