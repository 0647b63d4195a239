// The window of the window host: shows the emulated screen at 4:3 with sharp pixels, blinking text,
// fullscreen on Alt+Enter and screenshots.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/pc/frame.h"
#include "platform/pc/machine.h"
#include "platform/pc/pointer_map.h"
#include "platform/sdl/sdl_host.h"
#include "platform/services/options_panel.h"
#include "platform/services/settings.h"

namespace pc {

// Where the 4:3 picture (8:5 with square pixels) goes in an output of width x height pixels:
// the largest whole multiple of 320x240 (320x200) that fits, centred; smaller windows get the
// largest rectangle of that shape.
SDL_Rect pictureRect(int width, int height, bool aspect);

// The text cell under a point of the window, in window coordinates as mouse events give them:
// the point is taken to the output's pixels (a HiDPI output has more of them than the window has
// coordinates), then through pictureRect's letterbox and scaling back to the picture, so that each
// output pixel answers for the picture pixel it shows. Nothing over the black border.
std::optional<Cell> cellAtWindowPoint(const Video& video, int x, int y, int windowWidth, int windowHeight,
                                      int outputWidth, int outputHeight, bool aspect);

class SdlScreen {
public:
    SdlScreen() = default;
    ~SdlScreen() { close(); }
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Closes the window (before SDL's video is shut down).
    void close();
    // Opens the window, 320x240 (320x200 without aspect) times scale, or of the size given; scale 0
    // and no size: the largest multiple that leaves room for the desktop. With fitDisplay a window
    // larger than the display's usable area is made to fit it. It is drawn by the renderer chosen
    // (createRenderer). False with a one-line reason.
    bool open(int scale, const std::optional<WindowSize>& size, bool fitDisplay, bool fullscreen, bool aspect,
              RendererChoice renderer, std::string& error);

    // Whether presenting now would show something new (the video changed, the blink phase turned,
    // or the window needs drawing again).
    bool dirty(const Video& video, double nowMs) const;
    // Presents the screen if it is dirty and the last present was at least a refresh ago; returns
    // the moment when the next present may happen (0 when nothing waits to be shown).
    double presentIfDue(const Video& video, double nowMs);
    // Presents now, dirty or not.
    void present(const Video& video, double nowMs);
    // Presents the screen as the window opens (black, before the game has drawn): it does not hold
    // back the game's first frame, the title, which would otherwise wait most of a refresh.
    void presentFirst(const Video& video, double nowMs) {
        present(video, nowMs);
        lastPresentMs_ = -1e9;
    }
    // Whether something on the text screen blinks (the next flip must wake the host).
    bool blinking() const { return blinks_; }

    // The text cell under a point of the window (cellAtWindowPoint with the window as it is now).
    std::optional<Cell> cellAt(const Video& video, int x, int y) const;

    // Toggles desktop fullscreen; whether the window is fullscreen now.
    bool toggleFullscreen();
    // Whether the window is fullscreen.
    bool fullscreen() const;
    // Whether width x height is the size of the display the window is on (fullscreen's).
    bool displaySized(int width, int height) const;
    void invalidate() { redraw_ = true; }
    // The colours the screen is shown in (and its screenshots taken in); the next present draws
    // the whole window in them.
    Contrast contrast() const { return contrast_; }
    void setContrast(Contrast contrast) {
        contrast_ = contrast;
        redraw_ = true;
    }
    void setTitle(const std::string& title);
    // The window's size as the settings remember it: a scale when it is a whole multiple of the
    // screen, else its size. Nothing while it is fullscreen or maximized (the size it returns to
    // is the one to keep).
    std::optional<Settings> windowSetting() const;
    // The options panel drawn over the picture, centred on its 40x25 character grid (none: empty);
    // it is never part of the emulated screen.
    void setOverlay(std::vector<std::vector<PanelCell>> lines) {
        overlay_ = std::move(lines);
        redraw_ = true;
    }
    // The row and column of the picture's 40x25 character grid under a point of the window.
    std::optional<std::pair<int, int>> gridCellAt(int x, int y) const;
    // The overlay's upper left corner on that grid.
    std::pair<int, int> overlayCorner() const;
    // The window's size as a whole multiple of 320x240 (the nearest, at least 1), the largest that
    // the display's usable area holds, and a new window of scale times 320x240.
    int scale() const;
    int largestScale() const;
    void setScale(int scale);
    // Writes vorlandimestrak-YYYYMMDD-HHMMSS.png into dir; the path written, or "" with error.
    std::string screenshot(const Video& video, double nowMs, const std::string& dir, std::string& error);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool aspect_ = true;
    double refreshMs_ = 1000.0 / 60;
    double lastPresentMs_ = -1e9;
    uint64_t shownGeneration_ = ~uint64_t{0};
    bool shownBlink_ = true;
    bool blinks_ = false;
    bool redraw_ = true;
    Contrast contrast_ = Contrast::Original;
    Frame frame_;
    std::vector<std::vector<PanelCell>> overlay_;

    // Draws the overlay into frame_ with the 8x8 font, each cell a fortieth of the picture's width
    // and a twenty-fifth of its height.
    void drawOverlay();
};

}  // namespace pc
