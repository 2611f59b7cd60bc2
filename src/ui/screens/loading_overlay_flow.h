#pragma once

#include <qcoro/qcorotask.h>

// What the update pieces use of the screen loader: whether its overlay is busy (a screen
// load, the update question, a download or a restart) and the patch update flow itself.
// Kept as an interface so the banner, the release prompt and the update panel can be run
// against a scripted loader.
class LoadingOverlayFlow {
public:
    virtual ~LoadingOverlayFlow() = default;

    virtual bool busy() const = 0;
    // The update question, download and restart; returns when the player declined or postponed.
    virtual QCoro::Task<> ask_update() = 0;

    // The run's screen loader, which the application installs when it makes it and clears
    // before it goes; nullptr while there is none (and in tests that install none).
    static LoadingOverlayFlow* installed();
    static void install(LoadingOverlayFlow* flow);
};
