#pragma once
// The window's labels: letter sizes opened once, texts laid out once (TextFit) and each line rendered once by
// SDL2_ttf into a texture, kept while a frame draws it or while the interface that may show it next asks for it
// ahead of time. The colour is rendered in; the opacity is laid on at copy time, so a fading label is not
// rendered again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextFit.h"

namespace drill {

class SdlText {
public:
    /// One rendered line.
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        unsigned long lastUsed = 0;  // the last frame that drew it or asked for it ahead
        int frames = 1;              // frames that drew it or asked for it
        bool ahead = false;          // asked for ahead: interface that may show it next
    };
    /// Who asks for a line: a frame drawing it, or the making ahead of hidden interface.
    enum class Use { Draw, Ahead };

    /// The renderer must outlive this object.
    explicit SdlText(SDL_Renderer* renderer);
    /// Logs how many lines were made, and how many by the frame that drew them first.
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// Whether a font was found for texts.
    [[nodiscard]] bool HasFont();
    /// Starts a frame of `windowPixels` real pixels (the cache is sized by them) at `pixelScale` real pixels a
    /// logical one.
    void BeginFrame(float pixelScale, long windowPixels);
    /// `text` laid out in `box` (real pixels) from `largest` px down; no lines when there is no font.
    const TextLayout& Layout(const std::string& text, TextFont face, Vec2 box, int largest);
    /// The line rendered in `rgb` (opaque), made now when it is not yet; nullptr without a font.
    Line* Render(const std::string& line, TextFont face, int px, bool outline, SDL_Color rgb, Use use);

    /// Starts spending at most `milliseconds` of the frame's clock on lines made ahead.
    void StartAhead(double milliseconds);
    /// Whether the time given to StartAhead is not spent yet.
    [[nodiscard]] bool AheadLeft() const;

    /// The lines the last frame rendered for labels it drew (made neither ahead nor in an earlier frame).
    [[nodiscard]] const std::vector<std::string>& madeInLastFrame() const { return madeInFrame_; }

private:
    using FontKey = std::tuple<TextFont, int, bool>;  // face, real pixel size, outline
    using LineKey = std::tuple<std::string, FontKey, Uint32>;
    using LayoutKey = std::tuple<std::string, TextFont, int, int, int>;
    struct KeptLayout {
        TextLayout layout;
        unsigned long lastUsed = 0;
    };

    TTF_Font* Font(TextFont face, int px, bool outline = false);
    /// Lets go of the lines least lately used until `room` more pixels fit the budget; never of one used in this
    /// frame or the last.
    void MakeRoom(long room);
    [[nodiscard]] long pixelBudget() const;

    /// Lines kept: about one window's worth of pixels (a scene's labels at a phone's size are a few megapixels),
    /// never less than this.
    static constexpr long kMinPixels = 1L << 20;
    /// Layouts kept before the least lately used are let go (a counter lays a new one out for each number).
    static constexpr std::size_t kMostLayouts = 2048;
    /// Frames after which a line or layout not used since is let go: a little longer than the making ahead takes
    /// to walk the hidden interface again (SdlDraw's kAheadEvery, 30), which keeps what it finds.
    static constexpr unsigned long kStaleFrames = 36;
    static constexpr unsigned long kSweepEvery = 8;
    /// A line drawn in fewer frames than this and not asked for ahead (a counter's passing number) goes as soon
    /// as a frame no longer draws it.
    static constexpr int kPassingFrames = 8;

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    float pixelScale_ = 1.f;
    long windowPixels_ = 0;
    unsigned long frame_ = 0;
    long pixels_ = 0;
    long mostPixels_ = 0;
    Uint64 aheadUntil_ = 0;  // the performance counter's reading at which making ahead stops
    long madeDrawn_ = 0;
    long madeAhead_ = 0;
    long framesMaking_ = 0;  // frames that made a line they drew
    double drawnMs_ = 0.0;   // spent making the lines drawn in the frame that made them
    double longestMs_ = 0.0;  // the longest of those
    std::vector<std::string> madeInFrame_;
    std::vector<char> displayFile_, plainFile_;  // the font files, read once; every size opens from them
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<LineKey, Line> lines_;
    std::map<LayoutKey, KeptLayout> layouts_;
};

}  // namespace drill
