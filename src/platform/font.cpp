#include "platform/font.hpp"

#include <SDL_rwops.h>
#include <SDL_ttf.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/blit.hpp"
#include "platform/log.hpp"
#include "platform/system.hpp"

namespace astravex {
namespace {

constexpr const char* DEFAULT_FAMILY = "DejaVu Sans";

// Where there is no fontconfig (a browser, Windows) each family takes the faces fontconfig picks
// for it on the desktop, from files shipped with the game (scripts/copy_shipped_fonts copies
// every quoted .ttf name of this file), unless the system has the family's own file. Any other
// family gets the default's.
struct ShippedFace {
    std::string_view family;
    const char* regular;
    const char* bold;
    // Stems of Windows's own files of the family, without ".ttf", so that the font copying
    // leaves them out.
    const char* system_regular;
    const char* system_bold;
};
constexpr ShippedFace SHIPPED_FACES[] = {
    {DEFAULT_FAMILY, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", nullptr, nullptr},
    {"Verdana", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "verdana", "verdanab"},
    {"Arial", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "arial", "arialbd"},
};

bool readable(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace

std::string shipped_or_system_font(const std::string& family, bool bold, const std::string& system_folder,
                                   const std::string& shipped_folder) {
    const ShippedFace* face = &SHIPPED_FACES[0];
    for (const ShippedFace& candidate : SHIPPED_FACES)
        if (candidate.family == family) face = &candidate;
    if (const char* own = bold ? face->system_bold : face->system_regular;
        own != nullptr && !system_folder.empty()) {
        const std::string path = system_folder + "/" + own + ".ttf";
        if (readable(path)) return path;
    }
    return shipped_folder + (bold ? face->bold : face->regular);
}

std::string system_font_folder() {
#ifdef _WIN32
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, windows, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string folder(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, windows, static_cast<int>(length), folder.data(), bytes, nullptr,
                        nullptr);
    return folder + "\\Fonts";
#else
    return {};
#endif
}

namespace {

struct FontFile {
    std::string path;
    int index = 0;
    bool bold = false;  // the face itself is bold, so no synthetic emboldening is needed
};

// What the look-up of one face answered: its file, or why there is none.
struct Resolution {
    bool ok = false;
    FontFile file;
    std::string reason;
};

using Face = std::pair<std::string, bool>;  // a family, bold or not
using Resolutions = std::map<Face, Resolution>;

// The faces the game writes in: every family of the shipped table, regular and bold.
std::vector<Face> game_faces() {
    std::vector<Face> faces;
    for (const ShippedFace& face : SHIPPED_FACES)
        for (const bool bold : {false, true}) faces.emplace_back(face.family, bold);
    return faces;
}

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
// The shipped fonts' folder: the browser's page carries them in its own file system, a Windows
// copy of the game in fonts\ beside the program.
std::string shipped_font_folder() {
#ifdef __EMSCRIPTEN__
    return "/fonts/";
#else
    return program_folder() + "\\fonts\\";
#endif
}

void look_up(const std::vector<Face>& faces, Resolutions& into) {
    for (const auto& [family, bold] : faces) {
        Resolution& r = into[{family, bold}];
        r.ok = true;
        r.file.path = shipped_or_system_font(family, bold, system_font_folder(), shipped_font_folder());
        r.file.bold = bold;
    }
}
#else
// Fontconfig answers the nearest installed face for any family name, or nothing at all
// when no font is installed.
Resolution match_file(const std::string& family, bool bold) {
    Resolution r;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) {
        r.reason = "unreadable family name";
        return r;
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    r.ok = match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (r.ok) {
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_INDEX, 0, &r.file.index);
        r.file.path = reinterpret_cast<const char*>(file);
        r.file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    } else {
        r.reason = "no font file matches";
    }
    if (match != nullptr) FcPatternDestroy(match);
    return r;
}

// Fontconfig is started for a look-up and stopped after it: it holds memory that only FcFini
// gives back. Starting it reads the whole configuration and scans the font folders, several
// milliseconds, so one start answers every face asked for at once.
void look_up(const std::vector<Face>& faces, Resolutions& into) {
    if (FcInit() != FcTrue) {
        for (const Face& face : faces) into[face].reason = "fontconfig could not start";
        return;
    }
    for (const auto& [family, bold] : faces) into[{family, bold}] = match_file(family, bold);
    FcFini();
}
#endif

// A family's file does not depend on the size, so each face is looked up once. The first
// look-up answers the game's own faces too: a family first written in the middle of play then
// costs that frame nothing.
bool resolve(const std::string& family, bool bold, FontFile& found, std::string& reason) {
    static auto* resolved = new Resolutions();
    auto it = resolved->find({family, bold});
    if (it == resolved->end()) {
        std::vector<Face> faces{{family, bold}};
        if (resolved->empty())
            for (const Face& face : game_faces())
                if (face != faces.front()) faces.push_back(face);
        look_up(faces, *resolved);
        it = resolved->find({family, bold});
    }
    found = it->second.file;
    reason = it->second.reason;
    return it->second.ok;
}

// Both maps hand out references for the whole run, so they are never destroyed:
// fonts close in close_all_fonts, before the font library stops.
auto& open_fonts() {
    static auto* fonts = new std::map<std::tuple<std::string, int, bool>, Font>();
    return *fonts;
}
auto& requested_fonts() {
    static auto* fonts = new std::map<std::tuple<std::string, int, bool>, const Font*>();
    return *fonts;
}
std::vector<TTF_Font*>& handles() {
    static auto* list = new std::vector<TTF_Font*>();
    return *list;
}

const Font& open_font(const std::string& family, int size, bool bold) {
    static const Font missing;
    static auto* reported = new std::set<std::pair<std::string, int>>();
    std::string reason;
    FontFile file;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        reason = TTF_GetError();
    } else if (size > 0 && resolve(family, bold, file, reason)) {
        const auto key = std::make_tuple(file.path, size, bold);
        if (auto it = open_fonts().find(key); it != open_fonts().end()) return it->second;
        if (TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index)) {
            if (bold && !file.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            handles().push_back(font);
            return open_fonts().emplace(key, Font(font)).first->second;
        }
        reason = TTF_GetError();
    } else if (size <= 0) {
        reason = "size must be positive";
    }
    if (reported->insert({family, size}).second)
        say("Font not available: ", family, " ", size, " (", reason, ")");
    return missing;
}

// Rendered texts by (font, text, ink alpha); the least recently used go first once the
// cache holds more than MAX_PIXELS pixels (16 MB), about a hundred large titles.
class TextCache {
public:
    template <class Render>
    const Surface& get(TTF_Font* font, std::string_view text, uint8_t alpha, Render render) {
        Key key{font, std::string(text), alpha};
        if (auto it = index_.find(key); it != index_.end()) {
            entries_.splice(entries_.begin(), entries_, it->second);
            return it->second->second;
        }
        entries_.emplace_front(key, render());
        index_.emplace(std::move(key), entries_.begin());
        pixels_ += area(entries_.front().second);
        while (pixels_ > MAX_PIXELS && entries_.size() > 1) drop_oldest();
        return entries_.front().second;
    }

    void clear() {
        entries_.clear();
        index_.clear();
        pixels_ = 0;
    }

private:
    static constexpr size_t MAX_PIXELS = size_t{4} << 20;
    using Key = std::tuple<TTF_Font*, std::string, uint8_t>;
    using Entries = std::list<std::pair<Key, Surface>>;

    static size_t area(const Surface& s) { return static_cast<size_t>(s.width()) * s.height(); }
    void drop_oldest() {
        pixels_ -= area(entries_.back().second);
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }

    Entries entries_;  // most recently used first
    std::map<Key, Entries::iterator> index_;
    size_t pixels_ = 0;
};

TextCache& text_cache() {
    static auto* cache = new TextCache();
    return *cache;
}

}  // namespace

Surface Font::render(std::string_view text, Color color) const {
    if (font_ == nullptr || text.empty()) return Surface();
    const SDL_Color ink{color.r, color.g, color.b, color.a};
    return Surface(TTF_RenderUTF8_Blended(font_, std::string(text).c_str(), ink));
}

const Surface& Font::rendered_shape(std::string_view text, int ink_alpha) const {
    const auto alpha = static_cast<uint8_t>(clamp_channel(ink_alpha));
    return text_cache().get(font_, text, alpha, [&] { return render(text, Color(255, 255, 255, alpha)); });
}

std::pair<int, int> Font::text_size(std::string_view text) const {
    int w = 0, h = 0;
    if (font_ == nullptr || TTF_SizeUTF8(font_, std::string(text).c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

int Font::line_height() const { return font_ == nullptr ? 0 : TTF_FontHeight(font_); }

const Font& get_font(std::string_view family, int size, bool bold) {
    const std::string name = family.empty() ? DEFAULT_FAMILY : std::string(family);
    const auto key = std::make_tuple(name, size, bold);
    if (auto it = requested_fonts().find(key); it != requested_fonts().end()) return *it->second;
    const Font& font = open_font(name, size, bold);
    requested_fonts().emplace(key, &font);
    return font;
}

void close_all_fonts() {
    text_cache().clear();
    for (TTF_Font* font : handles()) TTF_CloseFont(font);
    handles().clear();
    open_fonts().clear();
    requested_fonts().clear();
}

void draw_text_centered(Surface& dst, const Font& font, std::string_view text, Color color, int cx, int cy,
                        int alpha) {
    const Surface& shape = font.rendered_shape(text, color.a);
    blit_inked(dst, shape, cx - shape.width() / 2, cy - shape.height() / 2, color, alpha);
}

}  // namespace astravex
