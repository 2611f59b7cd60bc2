/*
 * Shows one item slot as a toggle button and turns an item record into what it displays. The
 * constructor builds the child widgets once; apply_item then copies a record into them and into
 * _rank, _locked and _tooltip_text, places the children through _fit and asks for a repaint.
 * paintEvent combines _rank and _locked with the live button state, so hover and selection have no
 * stored copy. apply_item hides the upgrade hint, so set_upgrade_hint has to be called after it.
 */
#include "ui/kit/game_menu_item_slot.h"

#include "core/colour_shade.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "ui/kit/equipment_upgrade_hint.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/item_icon.h"
#include "ui/text/game_outlined_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

const QColor EMPTY_RARITY(0x45, 0x51, 0x5b);
const QColor BASE_BACKGROUND(0x18, 0x1f, 0x27);
const QColor SELECTED_BORDER(0xf0, 0xd5, 0x9b);
const QColor TEXT_FILL(0xf1, 0xea, 0xdc);
const QColor TEXT_OUTLINE(0x15, 0x19, 0x1e);
const QColor LOCK_GOLD(0xe8, 0xc4, 0x6a);
const QColor LOCK_HOLE(0x4a, 0x3a, 0x1c);
constexpr int TEXT_OUTLINE_SIZE = 5;
constexpr int COUNT_OUTLINE_SIZE = 2;
constexpr int MARK_FONT_SIZE = 15;
constexpr int FIRST_COUNT_FONT_SIZE = 21;
constexpr int CAPTION_FONT_SIZE = 18;
constexpr int CORNER_RADIUS = 6;
constexpr int HINT_OFFSET = 4;
constexpr int LOCK_SEGMENTS = 12;
// Must equal the number of State values: frame_style uses it as the row length of its table, and a
// sixth state would read into the next rank's row.
constexpr int STATE_COUNT = 5;
constexpr int RANK_COUNT = GameEquipmentQuality::MAX_RANK + 1;

// Mixes each channel linearly, from t = 0 (`from`) to t = 1 (`to`); alpha isn't carried over, so
// the result is opaque. Red 24 blended towards 69 by 0.05 gives 26.25.
QColor blend(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

QColor lighten(const QColor& colour, double t)
{
    return blend(colour, Qt::white, t);
}

QColor darken(const QColor& colour, double t)
{
    return QColor::fromRgbF(static_cast<float>(colour.redF() * (1.0 - t)),
                            static_cast<float>(colour.greenF() * (1.0 - t)),
                            static_cast<float>(colour.blueF() * (1.0 - t)));
}

int rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

GameOutlinedLabel* make_label(QWidget* parent, int pixel_size, int outline_size)
{
    auto* label = new GameOutlinedLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->set_colors(TEXT_FILL, TEXT_OUTLINE, outline_size);
    label->set_pixel_size(pixel_size);
    return label;
}

// Hover lightens the background while selection changes the border, so both can show together. A
// disabled slot gets the same frame as a normal one, as neither flag is set.
GameMenuItemSlot::FrameStyle make_style(int rank, GameMenuItemSlot::State state)
{
    using State = GameMenuItemSlot::State;
    const QColor colour = GameMenuItemSlot::rarity(rank);
    const bool hovered = state == State::hover || state == State::hover_pressed;
    const bool selected = state == State::pressed || state == State::hover_pressed;
    GameMenuItemSlot::FrameStyle style;
    style.background = blend(BASE_BACKGROUND, colour, rank > 0 ? 0.25 : 0.05);
    if (hovered) {
        style.background = lighten(style.background, 0.08);
    }
    style.border = selected ? SELECTED_BORDER : darken(colour, rank > 0 ? 0.25 : 0.55);
    style.border_width = selected ? 2 : 1;
    return style;
}

}  // namespace

GameMenuItemSlot::GameMenuItemSlot(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _build();
    // Fills the children without null checks, so it has to follow _build. The empty record leaves
    // a new slot disabled, with rank 0.
    apply_item({});
}

void GameMenuItemSlot::_build()
{
    _picture = new GamePictureView(this);
    _padlock = new GamePictureView(this);
    _padlock->set_picture(item_icon::binding_texture());
    _caption = make_label(this, CAPTION_FONT_SIZE, TEXT_OUTLINE_SIZE);
    _caption->setAlignment(Qt::AlignCenter);
    _count = make_label(this, FIRST_COUNT_FONT_SIZE, COUNT_OUTLINE_SIZE);
    _count->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    _mark = make_label(this, MARK_FONT_SIZE, TEXT_OUTLINE_SIZE);
    _hint = new equipment_upgrade_hint(this);
    _hint->move(HINT_OFFSET, HINT_OFFSET);
    _hint->hide();
}

QColor GameMenuItemSlot::rarity(int rank)
{
    return rank <= 0 ? EMPTY_RARITY : GameEquipmentQuality::color_for(rank);
}

GameMenuItemSlot::FrameStyle GameMenuItemSlot::frame_style(int rank, State state)
{
    // Built on the first call and kept. Rows are ranks and columns are states: rank 2 with
    // State::hover (1) is entry 2 * 5 + 1 = 11.
    static const auto table = [] {
        std::array<FrameStyle, RANK_COUNT * STATE_COUNT> styles;
        for (int each_rank = 0; each_rank < RANK_COUNT; ++each_rank) {
            for (int each_state = 0; each_state < STATE_COUNT; ++each_state) {
                styles[each_rank * STATE_COUNT + each_state] = make_style(each_rank, static_cast<State>(each_state));
            }
        }
        return styles;
    }();
    return table[std::clamp(rank, 0, RANK_COUNT - 1) * STATE_COUNT + static_cast<int>(state)];
}

QSize GameMenuItemSlot::sizeHint() const
{
    return minimumSize();
}

QSize GameMenuItemSlot::minimumSizeHint() const
{
    return minimumSize();
}

GameMenuItemSlot::State GameMenuItemSlot::state() const
{
    // Tested first, so a disabled slot doesn't show as hovered or selected, even while it is
    // checked.
    if (!isEnabled()) {
        return State::disabled;
    }
    const bool selected = isDown() || isChecked();
    if (underMouse()) {
        return selected ? State::hover_pressed : State::hover;
    }
    return selected ? State::pressed : State::normal;
}

void GameMenuItemSlot::apply_item(const QJsonObject& record, const QString& empty_caption, const QPixmap& icon)
{
    _hint->hide();
    // A side given to set_minimum_side takes effect here, so it has to be set before this call.
    setMinimumSize(_minimum_side, _minimum_side);
    _item_id = json::text(record, "id");
    const bool empty = record.isEmpty();
    setEnabled(!empty || !empty_caption.isEmpty());
    _mark->clear();
    _caption->setText(empty ? empty_caption : QString());
    _picture->set_picture(empty ? QPixmap() : item_icon::texture_for(record, icon));
    _padlock->setVisible(!empty && json::boolean(record, "bound"));
    _locked = !empty && json::boolean(record, "locked");
    const qint64 count = json::integer(record, "count", 1);
    const bool stackable = json::text(record, "slot").isEmpty();
    // An item without a `slot` shows its count even when it is 1; one with a `slot` shows it only
    // from 2 up.
    _count->setText(!empty && (stackable || count > 1) ? QString::number(count) : QString());
    _count->setVisible(_show_stack_count);
    // A filled slot has at least rank 1, even when the record gives none or a lower one; 0 is kept
    // for empty slots. The clamp comes before the narrowing to int, so a huge value can't wrap.
    const qint64 rank = std::clamp<qint64>(json::integer(record, "rank", 1), 1, GameEquipmentQuality::MAX_RANK);
    _rank = empty ? 0 : static_cast<int>(rank);
    _show_tooltip(record, empty, empty_caption);
    // New count text changes the label's size, so the children are placed again even when the slot
    // itself wasn't resized.
    _fit();
    update();
}

void GameMenuItemSlot::_show_tooltip(const QJsonObject& record, bool empty, const QString& empty_caption)
{
    if (empty) {
        _tooltip_text = empty_caption.isEmpty() ? QString() : QStringLiteral("%1 · 空装备位").arg(empty_caption);
    } else {
        const QString binding = json::boolean(record, "bound") ? QStringLiteral("已绑定") : QStringLiteral("可交易");
        // One arg call fills all the places in a single pass, so a name that contains %2 is shown
        // as it is.
        _tooltip_text = QStringLiteral("%1\n%2 · %3%4")
                            .arg(json::text(record, "name"), json::text(record, "quality"), binding,
                                 _locked ? QStringLiteral(" · 已锁定") : QString());
    }
    // Names come from the server: the tooltip is rich text only in its escaped form.
    setToolTip(_tooltip_text.isEmpty() ? QString() : Qt::convertFromPlainText(_tooltip_text));
}

void GameMenuItemSlot::set_upgrade_hint(bool enabled)
{
    _hint->setVisible(enabled);
    if (enabled) {
        _hint->raise();
    }
}

void GameMenuItemSlot::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    _fit();
}

void GameMenuItemSlot::_fit()
{
    // Sizes follow the shorter side within limits. At 96 x 96 the inset is round(10.56) = 11 and
    // the count text and padlock are round(19.2) = 19; at 200 x 200 the limits hold them at 14, 22
    // and 24.
    const int side = std::max(40, std::min(width(), height()));
    const int inset = std::clamp(rounded(side * 0.11), 7, 14);
    _picture->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    _count->set_pixel_size(std::clamp(rounded(side * 0.2), 14, 22));
    // Measured after the pixel size is set and before the move, which needs the label's size to
    // keep it 7 pixels from the right and 5 from the bottom.
    _count->adjustSize();
    _count->move(width() - 7 - _count->width(), height() - 5 - _count->height());
    const int padlock = std::clamp(rounded(side * 0.2), 16, 24);
    _padlock->setGeometry(width() - 5 - padlock, 5, padlock, padlock);
    _caption->setGeometry(rect());
    _mark->adjustSize();
    _mark->move(5, 3);
}

// Replaces the button's own painting, so no style frame or button text appears. The child widgets
// are painted afterwards, on top of this.
void GameMenuItemSlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    _draw_frame(painter);
    // The edge lines below keep 8 pixels from the corners; on a tiny slot they would shrink to
    // nothing or cross over, so only the frame is drawn.
    if (width() < MIN_DRAWN_SIDE || height() < MIN_DRAWN_SIDE) {
        return;
    }
    const bool ranked = _rank > 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour_shade::with_alpha(rarity(_rank), ranked ? 0.25 : 0.13), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgbF(0.92f, 0.92f, 0.88f, ranked ? 0.12f : 0.055f), 1));
    painter.drawLine(8, 2, width() - 8, 2);
    painter.drawLine(2, 8, 2, height() - 8);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 1));
    painter.drawLine(8, height() - 2, width() - 8, height() - 2);
    painter.drawLine(width() - 2, 8, width() - 2, height() - 8);
    if (_locked) {
        _draw_lock(painter);
    }
}

void GameMenuItemSlot::_draw_frame(QPainter& painter) const
{
    const FrameStyle style = frame_style(_rank, state());
    // A pen is centred on its path, so moving the path in by half the pen width keeps the whole
    // border inside the widget: 1 pixel when selected, else 0.5.
    const double half = style.border_width / 2.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style.border, style.border_width));
    painter.setBrush(style.background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), CORNER_RADIUS, CORNER_RADIUS);
}

void GameMenuItemSlot::_draw_lock(QPainter& painter) const
{
    // For a 96 pixel slot s is round(16.32) = 16: a body 16 wide and 11.52 high, 7 pixels from the
    // left and bottom edges, under a shackle of radius 5.12.
    const double s = std::clamp(rounded(std::min(width(), height()) * 0.17), 12, 20);
    const QRectF body(7, height() - 7 - 0.72 * s, s, 0.72 * s);
    const double radius = 0.32 * s;
    const QPointF centre(body.center().x(), body.top());
    QPainterPath shackle;
    for (int step = 0; step <= LOCK_SEGMENTS; ++step) {
        // Goes from the left end (angle 0) over the top to the right end (pi); the sine is
        // subtracted because y grows downwards.
        const double angle = std::numbers::pi * step / LOCK_SEGMENTS;
        const QPointF point(centre.x() - radius * std::cos(angle), centre.y() - radius * std::sin(angle));
        step == 0 ? shackle.moveTo(point) : shackle.lineTo(point);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The path is stroked twice: gold 2 wide over dark 4 wide leaves a dark rim of 1 pixel on each
    // side.
    painter.setPen(QPen(TEXT_OUTLINE, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shackle);
    painter.setPen(QPen(LOCK_GOLD, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.fillRect(body.adjusted(-1.5, -1.5, 1.5, 1.5), TEXT_OUTLINE);
    painter.fillRect(body, LOCK_GOLD);
    painter.setBrush(LOCK_HOLE);
    const double hole = std::max(1.5, 0.1 * s);
    painter.drawEllipse(body.center(), hole, hole);
}
