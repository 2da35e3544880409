#pragma once

#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Picture.h"

namespace engine {

// What an edit box accepts.
enum class InputMode {
    Any,      // any printable text
    Numeric,  // digits only
    Decimal   // digits and one decimal point
};

// A one-line text field. A tap on it gives it the focus (and turns the platform's text input
// on); typed text then arrives through the engine's text receiver, Backspace removes the last
// whole character and Enter or a tap elsewhere ends typing. The text is always well-formed
// UTF-8 and never longer than the maximum length in characters. Anchor (0.5, 0.5) by default.
class EditBox : public Node {
  public:
    // A box of `size` points drawn with the nine-slice picture `background` (its corners keep
    // their size, edges and middle stretch); a missing picture leaves the box undrawn.
    static std::unique_ptr<EditBox> create(Size size, const std::string& background);

    void setFont(const std::string& fontFile, float size);
    void setFontColor(Color3 color);
    void setPlaceholder(const std::string& text);
    void setPlaceholderFont(const std::string& fontFile, float size);
    void setPlaceholderFontColor(Color3 color);
    void setInputMode(InputMode mode) { mode_ = mode; }
    // Characters (not bytes); 0 or less means no limit. Longer text is cut.
    void setMaxLength(int characters);
    int maxLength() const { return maxLength_; }

    // Replaces the text, keeping only what the input mode and the maximum length allow.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }

    void focus();
    void unfocus();
    bool hasFocus() const { return focused_ == this; }
    // What typing does: appends the allowed characters of `typed` while there is room.
    void insertText(const std::string& typed);
    void deleteBackward();

    void onExit() override;

    explicit EditBox(Size size);
    ~EditBox() override;

  private:
    void listen();
    bool accepts(std::string_view character) const;
    bool contains(Vec2 worldPoint) const;
    Label* replaceLabel(Label* old, const std::string& text, const std::string& fontFile,
                        float size, Color3 color);
    void layout();
    void showCaret(bool on);

    static EditBox* focused_;

    InputMode mode_ = InputMode::Any;
    int maxLength_ = 0;
    std::string text_;
    std::string placeholder_;
    std::string fontFile_;
    float fontSize_ = 20;
    Color3 fontColor_ = colors::white;
    std::string placeholderFontFile_;
    float placeholderFontSize_ = 20;
    Color3 placeholderColor_{128, 128, 128};
    Label* textLabel_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    Picture* caret_ = nullptr;
};

}  // namespace engine
