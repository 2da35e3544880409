#include "engine/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "Arial.ttf";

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
    int widest = 0;
    std::vector<std::string> lines = splitLines(text_);
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    }
    int height = TTF_FontLineSkip(font) * static_cast<int>(lines.size());
    setContentSize({widest / factor, height / factor});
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
    // Lines are drawn white; the label's colour tints them when drawn.
    for (const std::string& line : splitLines(text_)) {
        if (!line.empty()) {
            if (SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255})) {
                int x = align_ == TextAlign::Left     ? 0
                        : align_ == TextAlign::Center ? (width - glyphs->w) / 2
                                                      : width - glyphs->w;
                SDL_Rect at{x, y, glyphs->w, glyphs->h};
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(glyphs, nullptr, canvas, &at);
                SDL_FreeSurface(glyphs);
            }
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
