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
    // Starts drawing the scenery for an area of `size` at `ratio` device pixels per unit, and
    // the title at its full size, on worker threads, so the first paint of that size copies
    // them instead. Main thread; a later call replaces the pictures.
    static void prepare(QSize size, qreal ratio);
    // Waits for the workers still drawing and lets the prepared pictures go. The workers draw
    // text, which needs the application's fonts: whoever prepares ends them before the
    // application goes, and the application's end does at the latest. Main thread.
    static void release();
    // Whether a picture from prepare() stands ready, or is being drawn, for that size and ratio.
    static bool holds(QSize size, qreal ratio);

    login_backdrop() = delete;

private:
    struct Title {
        int width = 0;
        int size = 0;
        QImage picture;
    };
    struct Scenery {
        QSize size;
        qreal ratio = 0.0;
        std::shared_future<QImage> picture;
        // The full-size title, `size` wide.
        std::shared_future<QImage> title;
        // The last title made on the spot, kept for the paints that follow.
        Title made_title;
    };

    // Room above and below the title's lines in its prepared picture, for the shadow and for
    // glyphs reaching past their lines.
    static constexpr int TITLE_MARGIN = 24;

    static Scenery& _prepared();
    // The prepared picture when it fits a paint of `area` on `painter`; waits for the worker.
    static const QImage* _prepared_for(const QPainter& painter, const QRect& area);
    static void _scenery(QPainter& painter, const QRect& area);
    static void _sky(QPainter& painter, const QRect& area);
    static void _moon(QPainter& painter, const QRect& area);
    static void _mountains(QPainter& painter, const QRect& area);
    static void _title(QPainter& painter, const QRect& area, int anchor_top);
    // The title's letters at `size` in `title` and the subtitle beneath, `width` wide.
    static void _title_text(QPainter& painter, const QRect& title, int width, int size);
    // The title at `size` on a clear picture `width` wide, its lines TITLE_MARGIN from the top.
    static QImage _title_picture(int width, int size, qreal ratio);
    // The title picture for a paint: the prepared one, or one made (and kept) for it.
    static const QImage& _title_for(int width, int size, qreal ratio);
};
