#pragma once

#include <QImage>

class QAbstractButton;

// The notice-board icon: the resources' picture when there is one, else pixel art drawn in code.
class notice_icon {
public:
    static constexpr int DEFAULT_WIDTH = 52;
    static constexpr int DRAWN_SIDE = 32;
    static constexpr int SCALE = 3;
    static const char* const PICTURE_PATH;

    // Made once and kept for the whole run; the picture is looked for only until then.
    static QImage texture();
    // The button shows the icon alone, at most `width` wide, scaled without smoothing.
    static void apply(QAbstractButton* button, int width = DEFAULT_WIDTH);

    notice_icon() = delete;

private:
    static QImage _drawn();
};
