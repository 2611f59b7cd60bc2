#pragma once

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The look the mailbox, the team dialog and the social popups share inside the dark modal
// dialog: focus-less buttons with wrapping captions, plain-text labels and thin rules.
class social_style {
public:
    static constexpr int BUTTON_HEIGHT = 48;
    static const QString TEXT;
    static const QString MUTED;
    static const QString GOLD;

    // A button that takes no keyboard focus, height h and text size size.
    static QPushButton* button(QWidget* parent, const QString& caption, int height = BUTTON_HEIGHT, int size = 18);
    // A plain-text label that wraps at word boundaries.
    static QLabel* label(QWidget* parent, const QString& text, int size, const QString& colour = TEXT);
    static QFrame* rule(QWidget* parent);
    // A vertical-only scroll area with a thin dark bar, its content transparent.
    static void dress_scroll(QWidget* scroll_area);
    // Sets height and text size of a button made by button().
    static void size_button(QPushButton* button, int height, int size);

    social_style() = delete;
};
