#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look shared by the market's pieces: its colours, the currency captions and the small
// builders of plain-text labels, since item names and statuses come from the server.
class market_style {
public:
    static const QColor ACCENT;   // names and sums
    static const QColor MUTED;    // secondary text
    static const QColor WARNING;  // what cannot be undone
    static const QColor SPIRIT;   // prices in spirit stones
    // The body of a text, number or choice field's style sheet, inside the control's selector.
    static const QString FIELD;
    // The status of a listing that is still offered.
    static const QString ON_SALE_STATUS;
    static constexpr int BUTTON_HEIGHT = 64;
    static constexpr int BUTTON_FONT_SIZE = 22;

    // 银两 for `coin`, 灵石 for any other currency.
    static QString currency_name(const QString& currency);
    // A word-wrapped plain-text label, added to the host's layout when it has one.
    static QLabel* label(QWidget* host, const QString& caption, int pixel_size,
                         const QColor& colour = QColor(0xeadfc6));
    // A button in the menus' look, added to the host's layout when it has one.
    static QPushButton* button(QWidget* host, const QString& caption, int height = BUTTON_HEIGHT);
    // Draws the control at a share of its brightness; 1.0 removes the dimming.
    static void dim(QWidget* control, double brightness);

    market_style() = delete;
};
