/*
 * Builds the small widgets of the item card and its dialogs in one look, from fixed colours, one
 * font and shared button sheets. Labels and buttons go through page_controls with font() passed as
 * their face, while rows and dividers are made here and attached by add_to(). A widget joins the
 * host's layout as it is made, so the order of calls sets the order on screen. The class keeps no
 * state between calls beyond its constants, and the returned pointers are there for naming, sizing
 * or wiring the new widget.
 */
#include "features/inventory/item_card_style.h"

#include "ui/dialogs/game_dialog_content.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"
#include "ui/kit/quantity_steps.h"
#include "ui/text/card_font.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <algorithm>
#include <limits>

// This QColor constructor ignores the alpha byte, so these colours are all opaque: 0x3d7e5b is red
// 61, green 126, blue 91.
const QColor item_card_style::INK(0x202221);
const QColor item_card_style::MUTED(0x8b8b89);
const QColor item_card_style::GOLD(0xa67a32);
const QColor item_card_style::UP(0x3d7e5b);
const QColor item_card_style::DOWN(0xb95048);
const QColor item_card_style::PAPER(0xe1e2e7);
const QColor item_card_style::DIALOG_TEXT(0xf1eadc);
const QColor item_card_style::DIALOG_MUTED(0xb9b3a6);
const QColor item_card_style::DIALOG_GOLD(0xe3c27c);

namespace {

// The card's light flat buttons: their own palette and corners, no border, a hover and a
// pressed shade, and a grey face when disabled.
const QString BUTTON_STYLE = plain_button_style::sheet({
    .caption = QStringLiteral("#202221"),
    .background = QStringLiteral("#e4e5e9"),
    .border = {},
    .radius = 6,
    .hover_background = QStringLiteral("#f0eee7"),
    .pressed_background = QStringLiteral("#ccc9bd"),
    .disabled_caption = QStringLiteral("#969696"),
    .disabled_border = {},
    .disabled_background = QStringLiteral("#bfc0c6"),
});

// Runs the action, when there is one, on each press.
void on_press(QPushButton* button, std::function<void()> action)
{
    // The button doubles as the context object, so the connection ends with it. An empty action is
    // skipped because calling an empty std::function throws.
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

// Gives the child to the host, which then frees it. With a null host the child stays without a
// parent and the caller owns it; with a host that has no layout it gets a parent but no position.
void add_to(QWidget* host, QWidget* child)
{
    if (host == nullptr) {
        return;
    }
    child->setParent(host);
    if (host->layout() != nullptr) {
        host->layout()->addWidget(child);
    }
}

}  // namespace

const QStringList& item_card_style::families()
{
    return card_font::families();
}

QFont item_card_style::font(int pixel_size)
{
    return card_font::of(pixel_size);
}

QString item_card_style::colour_style(const QColor& colour)
{
    return card_font::colour_style(colour);
}

QLabel* item_card_style::label(QWidget* host, const QString& caption, int pixel_size, const QColor& colour)
{
    return page_controls::label(host, caption,
                                {.pixel_size = pixel_size, .colour = colour, .face = &font, .joins_layout = true});
}

QPushButton* item_card_style::button(QWidget* host, const QString& caption, std::function<void()> action)
{
    QPushButton* made = page_controls::button(host, caption,
                                              {.sheet = BUTTON_STYLE,
                                               .height = BUTTON_HEIGHT,
                                               .width = BUTTON_WIDTH,
                                               .pixel_size = BUTTON_FONT_SIZE,
                                               .face = &font,
                                               .joins_layout = true});
    on_press(made, std::move(action));
    return made;
}

// Differs from button() in its sheet and height, which come from GameDialogContent, and in setting
// no width. An empty action is allowed and gives a button that does nothing by itself, as
// quantity_row() needs.
QPushButton* item_card_style::dialog_button(QWidget* host, const QString& caption, std::function<void()> action)
{
    QPushButton* made = page_controls::button(host, caption,
                                              {.sheet = GameDialogContent::action_style(),
                                               .height = GameDialogContent::ACTION_HEIGHT,
                                               .fixed_height = false,
                                               .pixel_size = DIALOG_TEXT_SIZE,
                                               .face = &font,
                                               .joins_layout = true});
    on_press(made, std::move(action));
    return made;
}

QWidget* item_card_style::row(QWidget* host, const QString& caption, const QString& value, const QColor& colour,
                              int pixel_size)
{
    auto* made = new QWidget;
    made->setObjectName("CardRow");
    QHBoxLayout* layout = ink_panel_style::row(made, 12);
    QLabel* left = label(made, caption, pixel_size, colour);
    QLabel* right = label(made, value, pixel_size, colour);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The shorter side keeps to one line and the longer one wraps into the rest, so neither a
    // long affix caption nor a long footer value squeezes the other into a column of glyphs.
    const QFontMetrics metrics(left->font());
    // Both labels share one font, so one set of metrics serves for both. A caption of 180 px
    // beside a value of 60 px makes the caption wrap; on a tie the caption wraps too.
    const bool caption_longer = metrics.horizontalAdvance(caption) >= metrics.horizontalAdvance(value);
    QLabel* wrapping = caption_longer ? left : right;
    QLabel* single = caption_longer ? right : left;
    single->setWordWrap(false);
    // Fixed holds the short label at its own text width, so the stretch given to the other label
    // hands it all the remaining room.
    single->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->setStretchFactor(wrapping, 1);
    add_to(host, made);
    return made;
}

QWidget* item_card_style::divider(QWidget* host, const QColor& colour)
{
    auto* line = new QFrame;
    line->setObjectName("CardDivider");
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    // name() yields the #rrggbb form without alpha, so a translucent colour would be drawn opaque.
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    add_to(host, line);
    return line;
}

void item_card_style::set_hover(QWidget* control, const QString& text)
{
    // Qt guesses whether a tooltip is rich text, so the text is escaped first and "<b>" shows as
    // typed. An empty text skips the conversion, which would wrap it in paragraph tags and leave a
    // tooltip that is not empty.
    control->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text));
}

// The host must exist and already have a layout, as its spacing is read and the row is added to
// it. The host owns the row, so the returned pointers are valid only as long as the row is.
item_card_style::QuantityRow item_card_style::quantity_row(QWidget* host, const QString& box_name,
                                                           std::function<qint64()> most)
{
    auto* row = new QWidget(host);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The row keeps the spacing of the dialog's column.
    line->setSpacing(host->layout()->spacing());
    auto* box = new QSpinBox(row);
    box->setObjectName(box_name);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The limit is asked for once here to set the range. An answer of 0 becomes 1, which leaves a
    // range of 1 to 1.
    box->setRange(1, field_value(most()));
    box->setMinimumHeight(64);
    box->setFont(font(24));
    box->setStyleSheet(
        QStringLiteral("QSpinBox { color: #f1eadc; background-color: #2c2620; border: 1px solid #a8874f;"
                       " border-radius: 8px; padding: 0 12px; }"));
    // The step buttons are made without host or action, as quantity_steps lays them out. It gets
    // the limit as a function rather than a number, so a later call gives the current answer.
    const quantity_steps::row steps = quantity_steps::lay_out(
        line, box, [](const QString& caption) { return dialog_button(nullptr, caption, {}); },
        [most] { return field_value(most()); });
    for (QPushButton* step : {steps.less, steps.more}) step->setFixedWidth(64);
    steps.most->setMinimumWidth(96);
    host->layout()->addWidget(row);
    return {box, steps.most};
}

int item_card_style::field_value(qint64 value, qint64 most)
{
    // Clamping happens in 64 bits before the cast, so 5000000000 becomes 2147483647 instead of
    // wrapping, and 0 or -3 becomes 1. `most` must be at least 1, since std::clamp is undefined
    // when the upper bound is below the lower.
    return static_cast<int>(std::clamp<qint64>(value, 1, most));
}
