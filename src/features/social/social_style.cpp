/*
 * Holds the shared colours and style sheets and hands out widgets already dressed in them, mostly
 * by filling in options for page_controls. The two sheets are private to this unit, so callers get
 * them through button() and dress_scroll(). Colours travel as text, which suits style sheets, and
 * are converted to QColor where a label needs one.
 */
#include "features/social/social_style.h"

#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/widget_font.h"

#include <QFrame>
#include <QPushButton>

// These must stay above the sheets: objects in one source unit are initialised from top to bottom,
// and BUTTON_STYLE reads TEXT while it is being built. Below it, TEXT would be used before its
// constructor had run.
const QString social_style::TEXT = QStringLiteral("#eadfc6");
const QString social_style::MUTED = QStringLiteral("#a99d86");
const QString social_style::GOLD = QStringLiteral("#e6c67e");

namespace {

// The bronze button as the dark modal dialog wears it: tighter corners and padding, the caption
// in the dialog's text colour, lit when checked (filters and tabs), and a darker disabled look
// that sinks into the dialog.
const QString BUTTON_STYLE = plain_button_style::sheet({
    .caption = social_style::TEXT,
    .radius = 6,
    .padding = QStringLiteral("0 8px"),
    .glow_states = QStringLiteral("checked"),
    .glow_caption = QStringLiteral("#fff3d6"),
    .disabled_caption = QStringLiteral("#7d7464"),
    .disabled_border = QStringLiteral("#4d3f2b"),
    .disabled_background = QStringLiteral("#2a241d"),
});

// The two-level child selector reaches the content widget inside the viewport, so the dialog's
// background shows through the page as well as the area. The zero-height line rules take away the
// arrow buttons.
const QString SCROLL_STYLE = QStringLiteral(
    "QScrollArea { background: transparent; border: none; }"
    "QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
    "QScrollBar::handle:vertical { background: #6a5234; border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

}  // namespace

QPushButton* social_style::button(QWidget* parent, const QString& caption, int height, int size)
{
    return page_controls::button(parent, caption, {.sheet = BUTTON_STYLE, .height = height, .pixel_size = size});
}

void social_style::size_button(QPushButton* button, int height, int size)
{
    button->setFixedHeight(height);
    set_pixel_size(button, size);
}

QLabel* social_style::label(QWidget* parent, const QString& text, int size, const QString& colour)
{
    return page_controls::label(parent, text, {.pixel_size = size, .colour = QColor(colour)});
}

QFrame* social_style::rule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet("background-color: #5c4a30; border: none;");
    return line;
}

void social_style::dress_scroll(QWidget* scroll_area)
{
    scroll_area->setStyleSheet(SCROLL_STYLE);
}
