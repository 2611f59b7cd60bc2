#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;

// The look of the skill detail card: its brush-script font, the colours by role and the
// small builders every part of the card uses. Builders add what they make to the host's
// layout; every text is shown as plain text, since names and descriptions come from data.
class skill_detail_style {
public:
    static const QColor BODY;
    static const QColor MUTED;
    static const QColor GAIN;   // met requirement, gain at the next level, active mastery
    static const QColor FAULT;  // unmet requirement, learn refusal
    static const QColor HEADER_TEXT;
    static const QColor HEADER_MUTED;
    static const QColor HEADER_LEVEL;
    static const QColor SLOTTED;
    static const QColor CARD;
    static const QColor HEADER_BAND;
    static const QColor FOOTER_BAND;
    static const QColor CHIP_TEXT;

    static constexpr int CHIP_SPACING = 6;
    static constexpr int ROW_SPACING = 6;
    static constexpr int BUTTON_FONT = 22;
    static constexpr int BUTTON_MIN_HEIGHT = 56;

    static const QStringList& families();
    static QFont font(int pixel_size);

    // A wrapped label (one line when single_line) in the card font.
    static QLabel* label(QWidget* host, const QString& text, int pixel_size, const QColor& colour,
                         bool single_line = false);
    // A rounded grey plate holding one line.
    static QLabel* chip(QWidget* host, const QString& text, const QColor& colour = CHIP_TEXT);
    // A caption filling the width beside a right-aligned value, both font 19 in colour.
    static QWidget* stat_row(QWidget* host, const QString& caption, const QString& value, const QColor& colour);
    static QWidget* divider(QWidget* host);
    // A row of chips that wraps onto further rows.
    static QWidget* chip_flow(QWidget* host);
    // strong: dark; otherwise plain. Never takes keyboard focus.
    static QPushButton* button(QWidget* host, const QString& caption, bool strong, int pixel_size = BUTTON_FONT);

    static QString colour_style(const QColor& colour);
    // The first count characters, counted in code points, so a character outside the basic
    // plane is never split into half a surrogate pair.
    static QString cut(const QString& text, int count);

    skill_detail_style() = delete;
};
