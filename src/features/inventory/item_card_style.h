#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The look of the item card, its subclasses and their sub-dialogs: the brush-script card
// font, the meaningful colours and the small builders every card part uses. Text given to
// the builders is shown as plain text, since names come from the server.
class item_card_style {
public:
    static const QColor INK;    // body text
    static const QColor MUTED;  // secondary text
    static const QColor GOLD;   // detail rows, emphasis
    static const QColor UP;     // better
    static const QColor DOWN;   // worse
    static const QColor PAPER;  // card panel
    static const QColor DIALOG_TEXT;
    static const QColor DIALOG_MUTED;
    static const QColor DIALOG_GOLD;

    static constexpr int BUTTON_WIDTH = 108;
    static constexpr int BUTTON_HEIGHT = 48;
    static constexpr int BUTTON_FONT_SIZE = 22;
    static constexpr int TEXT_SIZE = 22;
    static constexpr int DIALOG_TEXT_SIZE = 24;

    static const QStringList& families();
    // The card font at a pixel size; the family is chosen once for the whole run.
    static QFont font(int pixel_size);

    // A word-wrapped plain-text label in the card font, added to the host's layout.
    static QLabel* label(QWidget* host, const QString& caption, int pixel_size, const QColor& colour = INK);
    // A 108 x 48 flat card button that never takes focus and runs `action` when pressed.
    static QPushButton* button(QWidget* host, const QString& caption, std::function<void()> action);
    // A full-height button of the item card's sub-dialogs, in the card font.
    static QPushButton* dialog_button(QWidget* host, const QString& caption, std::function<void()> action);
    // The −, count, ＋, 最大 row of a quantity sub-dialog, added to the host's layout; `most`
    // answers the largest count when 最大 is pressed.
    struct QuantityRow {
        QSpinBox* box;
        QPushButton* most;
    };
    static QuantityRow quantity_row(QWidget* host, const QString& box_name, std::function<qint64()> most);
    // A count held in a spin box's range: at least 1, at most `most` (by default the largest int).
    static int field_value(qint64 value, qint64 most = std::numeric_limits<int>::max());
    // A row of a caption on the left and a one-line value on the right, both in `colour`.
    static QWidget* row(QWidget* host, const QString& caption, const QString& value, const QColor& colour,
                        int pixel_size = TEXT_SIZE);
    static QWidget* divider(QWidget* host, const QColor& colour = QColor(0xc9c9cc));
    // Hover text shown as written, whatever characters it holds.
    static void set_hover(QWidget* control, const QString& text);
    static QString colour_style(const QColor& colour);

    item_card_style() = delete;
};
