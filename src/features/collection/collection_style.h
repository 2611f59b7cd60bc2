#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look shared by the collection's controls: every button 44 high at size 20, out of
// keyboard focus; plain-text labels, since names and descriptions come from the server.
class collection_style {
public:
    collection_style() = delete;

    static constexpr int BUTTON_HEIGHT = 44;
    static constexpr int BUTTON_FONT = 20;
    static constexpr int SPACING = 12;

    static QPushButton* button(const QString& caption, QWidget* parent);
    static QLabel* label(int pixel_size, QWidget* parent, bool wrap = true);
    static QWidget* separator(QWidget* parent);
};
