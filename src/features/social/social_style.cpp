#include "features/social/social_style.h"

#include "ui/text/widget_font.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

const QString social_style::TEXT = QStringLiteral("#eadfc6");
const QString social_style::MUTED = QStringLiteral("#a99d86");
const QString social_style::GOLD = QStringLiteral("#e6c67e");

namespace {

const QString BUTTON_STYLE = QStringLiteral(
    "QPushButton { color: #eadfc6; background: #3b3024; border: 1px solid #a8874f; border-radius: 6px; padding: 0 8px; "
    "}"
    "QPushButton:checked { background: #6a5234; border-color: #e0b86a; color: #fff3d6; }"
    "QPushButton:disabled { color: #7d7464; background: #2a241d; border-color: #4d3f2b; }");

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
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(BUTTON_STYLE);
    size_button(button, height, size);
    return button;
}

void social_style::size_button(QPushButton* button, int height, int size)
{
    button->setFixedHeight(height);
    set_pixel_size(button, size);
}

QLabel* social_style::label(QWidget* parent, const QString& text, int size, const QString& colour)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet("background: transparent; color: " + colour + ";");
    set_pixel_size(label, size);
    return label;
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
