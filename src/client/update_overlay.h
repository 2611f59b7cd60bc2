#pragma once

#include <QString>

// What the segmented patch downloader drives of the loading overlay's view: the loading
// animation with its caption and bar, and the two-button question. The view also raises
// `accepted` (looked up by name) when the player presses yes.
class UpdateOverlay {
public:
    virtual ~UpdateOverlay() = default;

    // Empty before first use, then "loading" or "question".
    virtual QString mode() const = 0;
    virtual void show_loading(const QString& kind, const QString& caption) = 0;
    // value 0..1.
    virtual void set_progress(double value, const QString& caption) = 0;
    virtual void question(const QString& caption, const QString& yes, const QString& no) = 0;
};
