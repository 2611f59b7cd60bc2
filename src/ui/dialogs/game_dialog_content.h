#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

// Builders of simple dialog bodies: a column, wrapped descriptions and action buttons.
class GameDialogContent {
public:
    static constexpr int SPACING = 16;
    static constexpr int DESCRIPTION_SIZE = 24;
    static constexpr int ACTION_HEIGHT = 64;

    // The dark, gold-edged look of a dialog's action button, for buttons made elsewhere too.
    static QString action_style();
    // An empty column.
    static QWidget* new_content(QWidget* parent = nullptr);
    // A wrapped label; the caption is shown as plain text, since it may come from the server.
    static void add_description(QWidget* content, const QString& caption);
    // A button that runs `action` when pressed.
    static QPushButton* add_action(QWidget* content, const QString& caption, std::function<void()> action);

    GameDialogContent() = delete;
};
