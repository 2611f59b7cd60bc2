#pragma once

#include <QImage>
#include <QRect>
#include <future>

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
    // Starts drawing the scenery (all but the title) for an area of `size` at `ratio` device
    // pixels per unit on a worker thread, so the first paint of that size copies it instead.
    // Main thread; a later call replaces the picture.
    static void prepare(QSize size, qreal ratio);
    // Whether a picture from prepare() stands ready, or is being drawn, for that size and ratio.
    static bool holds(QSize size, qreal ratio);

    login_backdrop() = delete;

private:
    struct Scenery {
        QSize size;
        qreal ratio = 0.0;
        std::shared_future<QImage> picture;
    };

    static Scenery& _prepared();
    // The prepared picture when it fits a paint of `area` on `painter`; waits for the worker.
    static const QImage* _prepared_for(const QPainter& painter, const QRect& area);
    static void _scenery(QPainter& painter, const QRect& area);
    static void _sky(QPainter& painter, const QRect& area);
    static void _moon(QPainter& painter, const QRect& area);
    static void _mountains(QPainter& painter, const QRect& area);
    static void _title(QPainter& painter, const QRect& area, int anchor_top);
};
