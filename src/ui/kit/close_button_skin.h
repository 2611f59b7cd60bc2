#pragma once

#include <QIcon>
#include <QString>

class QAbstractButton;

// Turns any close button into the red close icon, and can give the button its old look back.
// A skinned button carries the marks `close_action` (the tutorial guide finds close buttons
// by it) and `close_skin_original` (its look before skinning).
class close_button_skin {
public:
    static constexpr int ICON_MAX_WIDTH = 40;
    static constexpr int MINIMUM_SIDE = 48;
    static constexpr int CONTENT_MARGIN = 4;
    static const char* const ICON_PATH;
    static const char* const ACTION_MARK;
    static const char* const ORIGINAL_MARK;

    static void apply(QAbstractButton* button);
    static void restore(QAbstractButton* button);
    // The close picture from the resources, or a red disc with a white cross drawn in code.
    static QIcon icon();

    close_button_skin() = delete;
};
