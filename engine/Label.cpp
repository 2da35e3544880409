#include "engine/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "Arial.ttf";
// Tried in order for a character the label's own font lacks, so any player's name can be drawn:
// Greek and Cyrillic, then Chinese, Japanese and Korean, then emoji.
constexpr const char* kFallbackFonts[] = {"DejaVuSans.ttf", "DroidSansFallback.ttf", "Symbola.ttf"};

// Open fonts by file and pixel size, kept until the font system shuts down.
struct FontCache {
    static FontCache& instance() {
        static FontCache cache;
        return cache;
    }
    ~FontCache() { closeAll(); }
    // Fonts must close while the font system is still up; at exit it may already be gone.
    void closeAll() {
        if (TTF_WasInit()) {
            for (auto& entry : fonts)
                if (entry.second) TTF_CloseFont(entry.second);
        }
        fonts.clear();
    }
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
};

TTF_Font* openFont(const std::string& path, int pixelSize) {
    auto& fonts = FontCache::instance().fonts;
    auto key = std::make_pair(path, pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LOG_ERROR("label", "the font system cannot start: %s", TTF_GetError());
        return fonts[key] = nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) LOG_ERROR("label", "font \"%s\" cannot be opened: %s", path.c_str(), TTF_GetError());
    return fonts[key] = font;
}

std::string resolveFont(const std::string& file) {
    std::string path = Files::instance().fullPathFor(file);
    if (path.empty()) path = Files::instance().fullPathFor(file + ".ttf");
    if (!path.empty()) return path;
    LOG_WARN("label", "font \"%s\" not found; using \"%s\"", file.c_str(), kDefaultFont);
    return Files::instance().fullPathFor(kDefaultFont);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The label's own font first, then every fallback font that could be opened at this size.
std::vector<TTF_Font*> fontsFor(const std::string& ownPath, int pixelSize) {
    static std::set<std::string> missing;  // each missing fallback is logged once
    std::vector<TTF_Font*> fonts{openFont(ownPath, pixelSize)};
    for (const char* file : kFallbackFonts) {
        std::string path = Files::instance().fullPathFor(file);
        if (path.empty()) {
            if (missing.insert(file).second)
                LOG_WARN("label", "fallback font \"%s\" not found; its characters stay blank",
                         file);
            continue;
        }
        if (TTF_Font* font = openFont(path, pixelSize)) fonts.push_back(font);
    }
    return fonts;
}

uint32_t codePointAt(std::string_view text, size_t at, size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

// Joiners and variation selectors only shape their neighbours; drawn on their own they are boxes.
bool isInvisibleJoiner(uint32_t code) {
    return (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= 0xFE0F) ||
           (code >= 0xE0000 && code <= 0xE01EF);
}

// Characters in a row drawn with one font, and their width in pixels.
struct Run {
    TTF_Font* font;
    std::string text;
    int width = 0;
};

struct TextLayout {
    std::vector<std::vector<Run>> lines;
    int width = 0;  // of the widest line
};

std::vector<Run> runsOf(std::string_view line, const std::vector<TTF_Font*>& fonts) {
    std::vector<Run> runs;
    for (size_t at = 0; at < line.size();) {
        size_t length = utf8::characterLength(line, at);
        if (length == 0) {  // a stray byte is no character
            ++at;
            continue;
        }
        uint32_t code = codePointAt(line, at, length);
        auto provides = [code](TTF_Font* font) { return TTF_GlyphIsProvided32(font, code) != 0; };
        auto found = std::find_if(fonts.begin(), fonts.end(), provides);
        TTF_Font* font = found != fonts.end() ? *found : nullptr;
        if (!font && isInvisibleJoiner(code)) {
            at += length;
            continue;
        }
        // A character no font has stays with its neighbours, drawn as that font's blank.
        if (!font) font = runs.empty() ? fonts.front() : runs.back().font;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.append(line.substr(at, length));
        at += length;
    }
    for (Run& run : runs) TTF_SizeUTF8(run.font, run.text.c_str(), &run.width, nullptr);
    return runs;
}

TextLayout layOut(const std::string& text, const std::vector<TTF_Font*>& fonts) {
    TextLayout layout;
    for (const std::string& line : splitLines(text)) {
        layout.lines.push_back(runsOf(line, fonts));
        int width = 0;
        for (const Run& run : layout.lines.back()) width += run.width;
        layout.width = std::max(layout.width, width);
    }
    return layout;
}

// Runs are drawn white; the label's colour tints them when drawn. Fonts share the baseline `y`;
// blending keeps what a taller fallback glyph's empty rows would cover on the line above.
void drawRun(SDL_Surface* canvas, const Run& run, int x, int y) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255});
    if (!glyphs) return;
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs, nullptr, canvas, &at);
    SDL_FreeSurface(glyphs);
}

}  // namespace

void closeFonts() {
    FontCache::instance().closeAll();
}

Label::Label(const std::string& fontFile, float size, TextAlign align)
    : fontPath_(resolveFont(fontFile)), size_(size), align_(align) {
    setAnchor({0.5f, 0.5f});
}

Label::~Label() = default;

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile,
                                     float size, TextAlign align) {
    auto label = std::make_unique<Label>(fontFile, size, align);
    label->setText(text);
    return label;
}

// HUD labels are set every frame: only a new text is measured again (drawing is what renders).
void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
    measure();
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    dirty_ = true;
}

void Label::measure() {
    float factor = Engine::instance().contentScaleFactor();
    int pixelSize = std::max(1, static_cast<int>(std::lround(size_ * factor)));
    TTF_Font* font = fontPath_.empty() ? nullptr : openFont(fontPath_, pixelSize);
    if (!font || text_.empty()) {
        setContentSize({0, 0});
        return;
    }
    TextLayout layout = layOut(text_, fontsFor(fontPath_, pixelSize));
    int height = TTF_FontLineSkip(font) * static_cast<int>(layout.lines.size());
    setContentSize({layout.width / factor, height / factor});
}

void Label::render() {
    dirty_ = false;
    texture_.reset();
    float factor = Engine::instance().contentScaleFactor();
    int pixelSize = std::max(1, static_cast<int>(std::lround(size_ * factor)));
    TTF_Font* font = fontPath_.empty() ? nullptr : openFont(fontPath_, pixelSize);
    int width = static_cast<int>(std::lround(contentSize().width * factor));
    int height = static_cast<int>(std::lround(contentSize().height * factor));
    if (!font || width <= 0 || height <= 0) return;
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int lineSkip = TTF_FontLineSkip(font);
    int y = 0;
    for (const std::vector<Run>& runs : layOut(text_, fontsFor(fontPath_, pixelSize)).lines) {
        int lineWidth = 0;
        for (const Run& run : runs) lineWidth += run.width;
        int x = align_ == TextAlign::Left     ? 0
                : align_ == TextAlign::Center ? (width - lineWidth) / 2
                                              : width - lineWidth;
        for (const Run& run : runs) {
            drawRun(canvas, run, x, y + TTF_FontAscent(font) - TTF_FontAscent(run.font));
            x += run.width;
        }
        y += lineSkip;
    }
    texture_ = std::make_unique<Texture>(canvas);
}

void Label::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (dirty_) render();
    if (!texture_) return;
    Color4 tint{color().r, color().g, color().b, opacity};
    Rect source{0, 0, static_cast<float>(texture_->pixelWidth()),
                static_cast<float>(texture_->pixelHeight())};
    renderer.drawQuad(texture_.get(), source, contentSize(), world, tint);
}

}  // namespace engine
