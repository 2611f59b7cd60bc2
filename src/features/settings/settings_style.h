#pragma once

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The look shared by the settings dialog and its automation pages: builders of switches,
// texts, buttons and dividers, and the style sheet of the whole dialog. Every text built
// here is plain text.
class settings_style {
public:
    settings_style() = delete;

    static constexpr int SPACING = 12;
    static constexpr int TEXT_SIZE = 20;
    static constexpr int NOTE_SIZE = 17;
    static constexpr const char* TEXT_COLOUR = "#e6dcc6";
    static constexpr const char* MUTED_COLOUR = "#a59d8c";
    static constexpr const char* GOLD_COLOUR = "#e6c67e";
    static constexpr const char* DIRTY_COLOUR = "#e8cf4a";

    static QString sheet();
    static QCheckBox* toggle(const QString& caption, QWidget* parent);
    static QLabel* text(const QString& caption, QWidget* parent);
    // Smaller, muted and wrapped: explanations under the controls.
    static QLabel* note(const QString& caption, QWidget* parent);
    static QLabel* heading(const QString& caption, QWidget* parent);
    static QPushButton* button(const QString& caption, QWidget* parent);
    static QFrame* divider(QWidget* parent);
};
