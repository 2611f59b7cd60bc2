#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

// The labels and buttons of the pages, made by one rule: a label shows plain text (names and
// statuses come from the server) and wraps at word boundaries, a button keeps its look in a
// style sheet, and either takes its text size in pixels of the 720-wide view. The features'
// labels and buttons differ only in the looks below, which each feature keeps as its own.
class page_controls {
public:
    struct LabelLook {
        int pixel_size = 0;  // 0: the size the host's style sheet gives
        QColor colour{};     // invalid: the colour the host's style sheet gives
        // A face of the feature's own at a pixel size (the item card's brush face); the
        // host's face when empty.
        std::function<QFont(int)> face{};
        bool pass_through = false;  // presses reach what lies beneath
        bool joins_layout = false;  // added to the host's layout, where it has one
    };
    struct ButtonLook {
        QString sheet{};           // plain_button_style::sheet of the feature's look; empty: the host's sheet
        int height = 0;            // 0: the sheet's
        bool fixed_height = true;  // otherwise the least height
        int width = 0;             // a fixed width; 0: the layout's choice
        int pixel_size = 0;
        std::function<QFont(int)> face{};
        // The pages' buttons take no keyboard focus; some dialogs' do (the settings dialog's,
        // the market's listing reset).
        bool takes_focus = false;
        bool joins_layout = false;
    };

    static QLabel* label(QWidget* host, const QString& text, const LabelLook& look);
    static QPushButton* button(QWidget* host, const QString& caption, const ButtonLook& look);

    page_controls() = delete;
};
