#include "ui/kit/ink_panel_style.h"

#include "ui/text/elided_label.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

const QColor ink_panel_style::GOLD = QColor::fromRgbF(0.95f, 0.95f, 0.93f);
const QColor ink_panel_style::TEXT = QColor::fromRgbF(0.9f, 0.9f, 0.88f);
const QColor ink_panel_style::MUTED = QColor::fromRgbF(0.68f, 0.68f, 0.66f);

namespace {

constexpr int CARD_MARGIN = 16;
constexpr int STAT_MARGIN = 6;
const QColor CARD_BACKGROUND(255, 255, 255, 15);
const QColor CARD_BORDER(255, 255, 255, 31);

QString rgba(const QColor& colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(QString::number(colour.red()), QString::number(colour.green()), QString::number(colour.blue()),
             QString::number(colour.alpha()));
}

// A card carries this style tag, so its look holds whatever name the page gives it.
const char* const CARD_TAG = "ink_card";

QFrame* panel(const QString& name, const QString& style)
{
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(style);
    return frame;
}

QString rule(const QString& selector, const QColor& background, const QColor& border, int border_width, int radius,
             int margin)
{
    return QStringLiteral("%1 { background-color: %2; border: %3px solid %4; border-radius: %5px; padding: %6px; }")
        .arg(selector, rgba(background), QString::number(border_width), rgba(border), QString::number(radius),
             QString::number(margin));
}

}  // namespace

QString ink_panel_style::box(const QString& object_name, const QColor& background, const QColor& border,
                             int border_width, int radius, int margin)
{
    return rule(QLatin1Char('#') + object_name, background, border, border_width, radius, margin);
}

QWidget* ink_panel_style::card(QWidget* parent, int separation)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("InkCard"));
    frame->setProperty(CARD_TAG, true);
    frame->setStyleSheet(rule(QStringLiteral("QFrame[%1=\"true\"]").arg(QLatin1StringView(CARD_TAG)), CARD_BACKGROUND,
                              CARD_BORDER, 1, 12, 0));
    // Cards never shrink below their content: a long list scrolls instead of squeezing them.
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    column->setSpacing(separation);
    if (parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->addWidget(frame);
    } else {
        frame->setParent(parent);
    }
    return frame;
}

void ink_panel_style::tab(QAbstractButton* button)
{
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
}

void ink_panel_style::primary(QAbstractButton* button)
{
    button->setFocusPolicy(Qt::NoFocus);
}

void ink_panel_style::secondary(QAbstractButton* button)
{
    primary(button);
}

QWidget* ink_panel_style::stat(const QString& value, const QString& caption, int value_size)
{
    QFrame* tile = panel(QStringLiteral("InkStat"), QStringLiteral("#InkStat { background: transparent; }"));
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(STAT_MARGIN, STAT_MARGIN, STAT_MARGIN, STAT_MARGIN);
    column->setSpacing(0);
    QLabel* shown = label(value, value_size, GOLD, true);
    shown->setObjectName("InkStatValue");
    column->addWidget(shown);
    column->addWidget(label(caption, 15, MUTED, true));
    return tile;
}

QWidget* ink_panel_style::chip(const QString& text)
{
    QFrame* tag = panel(QStringLiteral("InkChip"),
                        box(QStringLiteral("InkChip"), QColor(255, 255, 255, 20), Qt::transparent, 0, 14));
    tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(tag);
    row->setContentsMargins(12, 3, 12, 3);
    QLabel* caption = label(text, 16, TEXT);
    caption->setWordWrap(false);
    row->addWidget(caption);
    return tag;
}

QLabel* ink_panel_style::label(const QString& text, int size, const QColor& colour, bool centred)
{
    QLabel* shown = nullptr;
    if (centred) {
        auto* elided = new elided_label;
        elided->set_full_text(text);
        elided->setAlignment(Qt::AlignCenter);
        shown = elided;
    } else {
        shown = new QLabel(text);
        shown->setWordWrap(true);
    }
    shown->setTextFormat(Qt::PlainText);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    shown->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(rgba(colour)));
    QFont font = shown->font();
    font.setPixelSize(size);
    shown->setFont(font);
    return shown;
}

QLabel* ink_panel_style::one_line(const QString& text, int size, const QColor& colour)
{
    QLabel* shown = label(text, size, colour, true);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return shown;
}

QWidget* ink_panel_style::section(const QString& text)
{
    auto* row = new QWidget;
    row->setObjectName("InkSection");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = label(text, 21, GOLD);
    title->setWordWrap(false);
    layout->addWidget(title, 1);
    return row;
}

QString ink_panel_style::scroll(const QString& content_name, int handle_alpha)
{
    return QStringLiteral(
               "QScrollArea, #%1 { background: transparent; }"
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
               "QScrollBar::handle:vertical { background: rgba(255, 255, 255, %2); border-radius: 4px; min-height: "
               "40px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
        .arg(content_name, QString::number(handle_alpha));
}

QHBoxLayout* ink_panel_style::row(QWidget* owner, int spacing, int margin)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(spacing);
    return row;
}

QVBoxLayout* ink_panel_style::column(QWidget* owner, int spacing, int margin)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return column;
}

QWidget* ink_panel_style::row_in(QWidget* parent, int spacing, const QString& name)
{
    auto* made = new QWidget(parent);
    made->setObjectName(name);
    row(made, spacing);
    parent->layout()->addWidget(made);
    return made;
}

QWidget* ink_panel_style::column_in(QWidget* parent, int spacing, const QString& name)
{
    auto* made = new QWidget(parent);
    made->setObjectName(name);
    column(made, spacing);
    parent->layout()->addWidget(made);
    return made;
}
