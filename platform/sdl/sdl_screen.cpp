// The window of the window host: shows the emulated screen at 4:3 with sharp pixels, blinking text,
// fullscreen on Alt+Enter and screenshots.
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>

#include "platform/pc/blink.h"
#include "platform/pc/cp437.h"
#include "platform/pc/font.h"
#include "platform/pc/palette.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/screenshot.h"
#include "platform/pc/trace.h"
#include "platform/pc/messages.h"

namespace pc {

// Turns the emulated screen into window pixels: present renders the video into a frame, lays the
// overlay on it, uploads it to a texture and stretches that over a centred rectangle on black. The
// same rectangle, worked out afresh from the output size, takes mouse points back to cells, so
// drawing and pointing agree. The window calls work on what open created, until close releases it.
// Changes to size, contrast or overlay only mark a redraw; dirty compares that mark, the video's
// generation and the blink phase with what present last recorded.
SDL_Rect pictureRect(int width, int height, bool aspect) {
    const int unitW = 320;
    const int unitH = aspect ? 240 : 200;
    // An output of 1000x800 with aspect gives min(3, 3) = 3: a 960x720 picture at 20,40.
    const int n = std::min(width / unitW, height / unitH);
    int w = unitW * n;
    int h = unitH * n;
    if (n < 1) {
        // Too small for whole pixels: the largest rectangle of the right shape.
        if (static_cast<long long>(width) * unitH <= static_cast<long long>(height) * unitW) {
            // The width is the tighter side. For 300x300 with aspect, 72000 <= 96000, so the
            // picture is 300x225 with 37 rows of black above it.
            w = width;
            h = width * unitH / unitW;
        } else {
            h = height;
            w = height * unitW / unitH;
        }
    }
    return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

std::optional<Cell> cellAtWindowPoint(const Video& video, int x, int y, int windowWidth, int windowHeight,
                                      int outputWidth, int outputHeight, bool aspect) {
    // The sizes are divisors below, so a window or output without area has no cell.
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return std::nullopt;
    // The middle of the output pixels the point covers.
    const double ox = (x + 0.5) * outputWidth / windowWidth;
    // With a window 480 high on an output 960 high, y = 10 gives 21.0, the middle of output rows
    // 20 and 21.
    const double oy = (y + 0.5) * outputHeight / windowHeight;
    const SDL_Rect r = pictureRect(outputWidth, outputHeight, aspect);
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    // Over the border these coordinates come out negative or beyond the frame; they are passed on
    // as they are, and cellAtFramePoint decides.
    return cellAtFramePoint(video, (ox - r.x) * frameWidth(video) / r.w, (oy - r.y) * frameHeight(video) / r.h);
}

void SdlScreen::close() {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order. Cleared pointers let the destructor call this again after an explicit close.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

bool SdlScreen::open(int scale, const std::optional<WindowSize>& size, bool fitDisplay, bool fullscreen,
                     bool aspect, RendererChoice renderer, std::string& error) {
    aspect_ = aspect;
    const int unitH = aspect ? 240 : 200;
    // These bounds stand when SDL cannot report the display's.
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    int width = 0;
    int height = 0;
    if (size) {
        width = size->width;
        height = size->height;
        if (fitDisplay) {
            width = std::min(width, usable.w);
            height = std::min(height, usable.h);
        }
    } else {
        // A usable area of 1920x1040 with aspect gives min(1728 / 320, 936 / 240) = 3, so a window
        // of 960x720.
        if (scale <= 0) {
            // The largest whole multiple that leaves room for the desktop around the window.
            scale = std::max(1, std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / unitH));
        } else if (fitDisplay) {
            scale = std::min(scale, std::max(1, std::min(usable.w / 320, usable.h / unitH)));
        }
        width = 320 * scale;
        height = unitH * scale;
    }
    // The minimum comes after the fitting and wins over it, even on a smaller display.
    width = std::max(width, 320);
    height = std::max(height, unitH);
    // Nearest-pixel scaling. SDL reads the hint when a texture is created, so it must be set
    // before the first present.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vorlandimestrak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = "cannot open the window: " + sdlReason("SDL gave no reason");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, unitH);
    std::string note;
    renderer_ = createRenderer(window_, renderer, note, error);
    tellPlayer(note);
    // The window stays in window_ here; close or the destructor releases it.
    if (!renderer_) return false;
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unknown; the 60 Hz default then stays. 144 Hz gives about
    // 6.9 ms.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refreshMs_ = 1000.0 / mode.refresh_rate;
    return true;
}

bool SdlScreen::dirty(const Video& video, double nowMs) const {
    // The blink phase counts only when something blinks; otherwise a still screen would be
    // presented again at every flip.
    return redraw_ || video.generation != shownGeneration_ || (blinks_ && blinkVisibleAt(nowMs) != shownBlink_);
}

double SdlScreen::presentIfDue(const Video& video, double nowMs) {
    if (!dirty(video, nowMs)) return 0;
    const double allowed = lastPresentMs_ + refreshMs_;
    // At 60 Hz, after a present at 100 ms, a call at 110 returns about 116.7 and draws nothing.
    if (nowMs < allowed) return allowed;
    present(video, nowMs);
    return 0;
}

void SdlScreen::present(const Video& video, double nowMs) {
    const bool visible = blinkVisibleAt(nowMs);
    // The text is searched for blinking only when the video has changed, so this must come before
    // shownGeneration_ is updated below.
    if (video.generation != shownGeneration_) blinks_ = textBlinks(video);
    renderFrame(video, visible, frame_, contrast_);
    drawOverlay();
    // The texture is kept between presents and replaced only when the frame's size changes.
    if (!texture_ || frame_.width != textureWidth_ || frame_.height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_.width,
                                     frame_.height);
        textureWidth_ = frame_.width;
        textureHeight_ = frame_.height;
    }
    if (texture_) {
        SDL_UpdateTexture(texture_, nullptr, frame_.rgb.data(), frame_.width * static_cast<int>(sizeof(uint32_t)));
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const SDL_Rect target = pictureRect(width, height, aspect_);
        // Clearing paints the border, which the picture does not cover.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
        SDL_RenderPresent(renderer_);
        traceEvent("frame-presented");
    }
    shownGeneration_ = video.generation;
    shownBlink_ = visible;
    redraw_ = false;
    lastPresentMs_ = nowMs;
}

std::pair<int, int> SdlScreen::overlayCorner() const {
    const int rows = static_cast<int>(overlay_.size());
    // Eleven lines start at row 7. More than 25 start at row 0, and drawOverlay cuts off the rest.
    return {std::max(0, (25 - rows) / 2), (40 - OptionsPanel::Width) / 2};
}

void SdlScreen::drawOverlay() {
    if (overlay_.empty() || frame_.width <= 0 || frame_.height <= 0) return;
    const auto [top, left] = overlayCorner();
    // A frame of 640x400 has cells of 16x16 pixels.
    const int cellW = frame_.width / 40, cellH = frame_.height / 25;
    for (size_t r = 0; r < overlay_.size(); ++r) {
        const int row = top + static_cast<int>(r);
        if (row >= 25) break;
        for (size_t c = 0; c < overlay_[r].size(); ++c) {
            const int column = left + static_cast<int>(c);
            if (column >= 40) break;
            const PanelCell& cell = overlay_[r][c];
            const uint8_t code = unicodeToCp437(cell.ch).value_or(static_cast<uint8_t>('?'));
            const uint32_t ink = Palette[cell.fg & 15], ground = Palette[cell.bg & 15];
            for (int py = 0; py < cellH; ++py) {
                // Scales the 8 font rows to the cell: at 16 pixels high, rows 0 and 1 both show
                // font row 0. The highest bit is the leftmost pixel.
                const uint8_t bits = Font8x8[code][py * 8 / cellH];
                uint32_t* out = &frame_.rgb[static_cast<size_t>((row * cellH + py) * frame_.width + column * cellW)];
                for (int px = 0; px < cellW; ++px) out[px] = (bits & (0x80 >> (px * 8 / cellW))) ? ink : ground;
            }
        }
    }
}

std::optional<std::pair<int, int>> SdlScreen::gridCellAt(int x, int y) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return std::nullopt;
    if (windowWidth <= 0 || windowHeight <= 0) return std::nullopt;
    const double ox = (x + 0.5) * outputWidth / windowWidth;
    const double oy = (y + 0.5) * outputHeight / windowHeight;
    const SDL_Rect r = pictureRect(outputWidth, outputHeight, aspect_);
    // Turning away the border here keeps the row within 0 to 24 and the column within 0 to 39.
    if (r.w <= 0 || r.h <= 0 || ox < r.x || oy < r.y || ox >= r.x + r.w || oy >= r.y + r.h) return std::nullopt;
    return std::pair{static_cast<int>((oy - r.y) * 25 / r.h), static_cast<int>((ox - r.x) * 40 / r.w)};
}

int SdlScreen::scale() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int unitH = aspect_ ? 240 : 200;
    // Rounds each side to the nearest multiple and takes the smaller: with aspect, 800x600 gives
    // 3, but 799x600 gives 2.
    return std::clamp(std::min((width + 160) / 320, (height + unitH / 2) / unitH), 1, 16);
}

int SdlScreen::largestScale() const {
    SDL_Rect usable{0, 0, 1024, 768};
    // SDL gives a negative index on failure; the first display is used then.
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
    const int unitH = aspect_ ? 240 : 200;
    return std::clamp(std::min(usable.w / 320, usable.h / unitH), 1, 16);
}

void SdlScreen::setScale(int scale) {
    const int unitH = aspect_ ? 240 : 200;
    // A maximized or minimized window returns to its normal state first, so that the size applies
    // to that.
    SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, 320 * scale, unitH * scale);
    redraw_ = true;
}


std::optional<Cell> SdlScreen::cellAt(const Video& video, int x, int y) const {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return std::nullopt;
    return cellAtWindowPoint(video, x, y, windowWidth, windowHeight, outputWidth, outputHeight, aspect_);
}

bool SdlScreen::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
    // Asks the window again, since the switch can fail.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The desktop fullscreen flag includes this bit, so both kinds count.
bool SdlScreen::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool SdlScreen::displaySized(int width, int height) const {
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    return display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w == width && bounds.h == height;
}

void SdlScreen::setTitle(const std::string& title) {
    // X11 takes a title beyond ASCII (a folder's name in a notice) only in a UTF-8 locale, and the
    // program runs in the C locale: the title is set in C.UTF-8, and the locale goes back at once.
    const bool ascii = std::all_of(title.begin(), title.end(), [](char c) { return (c & 0x80) == 0; });
    const char* before = ascii ? nullptr : std::setlocale(LC_CTYPE, nullptr);
    // A copy, because the next setlocale may overwrite the string that the query returned.
    const std::string saved = before ? before : "";
    if (before) std::setlocale(LC_CTYPE, "C.UTF-8");
    SDL_SetWindowTitle(window_, title.c_str());
    if (before) std::setlocale(LC_CTYPE, saved.c_str());
}

std::optional<Settings> SdlScreen::windowSetting() const {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return std::nullopt;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    width = std::min(width, 16384);
    height = std::min(height, 16384);
    const int unitH = aspect_ ? 240 : 200;
    Settings setting;
    // Both sides need the same factor: with aspect, 960x720 is stored as scale 3, but 960x480 (3
    // and 2) as a size.
    if (width % 320 == 0 && height % unitH == 0 && width / 320 == height / unitH && width / 320 <= 16)
        setting.scale = width / 320;
    else
        setting.size = WindowSize{width, height};
    return setting;
}

std::string SdlScreen::screenshot(const Video& video, double nowMs, const std::string& dir, std::string& error) {
    // A frame of its own, rendered without drawOverlay, keeps the options panel out of the picture
    // and leaves frame_ alone.
    Frame shown;
    renderFrame(video, blinkVisibleAt(nowMs), shown, contrast_);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return writeScreenshot(aspectFrame(shown), dir, local, error);
}

}  // namespace pc
