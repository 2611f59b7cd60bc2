#pragma once

// The application's text font. Every text the player reads is Simplified Chinese, but the
// system's own fallback picks a Chinese face by the locale: on any other locale it takes the
// Japanese face, with its glyph forms, and the HUD's Simplified face loads beside it. The
// default font keeps the system's family for Latin text and falls back to the Simplified
// faces, in the HUD font's order, for the rest.
class application_font {
public:
    static void install();
};
