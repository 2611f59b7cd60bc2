#pragma once

// The application's text font. Every text the player reads is Simplified Chinese, with Latin
// letters and digits among it. The default font takes the HUD font's families, the Simplified
// Chinese faces first: the system's own fallback would pick a Chinese face by the locale (on
// any other locale the Japanese face, with its glyph forms), and a Latin family first would
// draw every mixed line in two faces of different height and weight, loading both for each
// size where one does.
class application_font {
public:
    static void install();
};
