#pragma once

#include <QRect>

class QPainter;

// The scenery behind the login card and the server list, drawn in code: a night sky with stars
// and a moon, layers of misty mountains, and the game's title above the card.
class login_backdrop {
public:
    static constexpr int TITLE_SIZE = 92;
    static constexpr int MIN_TITLE_SIZE = 40;
    static constexpr int SUBTITLE_SIZE = 24;
    // Height above the card the title needs besides its letters (top row, gaps, subtitle).
    static constexpr int TITLE_ROOM = 240;

    // Fills `area`; the title stands centred above `anchor_top` (the top of the card).
    static void paint(QPainter& painter, const QRect& area, int anchor_top);

    login_backdrop() = delete;

private:
    static void _sky(QPainter& painter, const QRect& area);
    static void _moon(QPainter& painter, const QRect& area);
    static void _mountains(QPainter& painter, const QRect& area);
    static void _title(QPainter& painter, const QRect& area, int anchor_top);
};
