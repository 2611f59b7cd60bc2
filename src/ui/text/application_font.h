#pragma once

// The application's text font. Every text the player reads is Simplified Chinese, with Latin
// letters and digits among it. The default font takes the HUD font's families, the Simplified
// Chinese faces first: the system's own fallback would pick a Chinese face by the locale (on
// any other locale the Japanese face, with its glyph forms), and a Latin family first would
// draw every mixed line in two faces of different height and weight, loading both for each
// size where one does.
#include <future>

class application_font {
public:
    // Sets the default font and starts reading the system's font list on a worker: it is read
    // the first time any text is measured, and the window and the services need none. The
    // caller keeps the result until the worker is done (its end waits for it).
    [[nodiscard]] static std::future<void> install();
};
