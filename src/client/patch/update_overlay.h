#pragma once

#include <QString>
#include <functional>

// What the segmented patch downloader drives of the loading overlay: the loading animation
// with its caption and bar, the two-button question, and the answer to it. The application
// hands the overlay to the downloader; the downloader sees the yes press before the
// overlay's own flow does.
class UpdateOverlay {
public:
    // True when the press was taken; the overlay then gives no answer of its own.
    using YesHandler = std::function<bool()>;

    virtual ~UpdateOverlay() = default;

    // Empty before first use, then "loading" or "question".
    virtual QString mode() const = 0;
    virtual void show_loading(const QString& kind, const QString& caption) = 0;
    // value 0..1.
    virtual void set_progress(double value, const QString& caption) = 0;
    virtual void question(const QString& caption, const QString& yes, const QString& no) = 0;
    // One handler at a time; an empty one gives the yes press back to the overlay.
    virtual void set_yes_handler(YesHandler handler) = 0;
    // Answers the current question as the player's press would.
    virtual void answer(bool value) = 0;
};
