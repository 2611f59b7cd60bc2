/*
 * Builds the HUD's elements inside an inner area and lays them out by hand, since that area has no
 * layout of its own. `_refit` computes the positions: at once when the inner area resizes, a
 * child's size hint changes or the menu drawer moves, and at the end of the frame when
 * `_schedule_refit` asked for it. The event filter ties this together: it starts refits, renews
 * the input mask when elements show or hide, and keeps touch areas over the elements they belong
 * to. Presses leave as signals, while tracker and menu calls are handed straight to those parts.
 */
#include "hud/exploration/game_exploration_controls.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "hud/circular_minimap.h"
#include "hud/exploration/aim_overlay.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_menu_bar.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/exploration_tracker.h"
#include "hud/touch/game_virtual_joystick.h"
#include "ui/kit/fading_backdrop.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/kit/hud_bar.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/hud_rich_line.h"
#include "ui/text/hud_text.h"
#include "world/actors/combat_identity.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

using exploration_colours::GOLD;
using exploration_colours::MUTED;
using exploration_colours::TEXT;

constexpr int COLUMN_SPACING = 6;
constexpr int AVATAR_SIDE = 96;
constexpr int BAR_CAPTION_SIZE = 13;
constexpr int HEALTH_HEIGHT = 14;
constexpr int THIN_BAR_HEIGHT = 8;
// `QColor` ignores the alpha of a plain `QRgb`, so these two colours are opaque without an alpha
// byte.
constexpr QRgb MANA = 0x6fa2c7;
constexpr QRgb RESOURCE = 0xd49a55;
constexpr int BUFF_HOST_HEIGHT = 48;
constexpr int MAP_LABEL_SIZE = 18;
constexpr int MAP_LABEL_SMALLEST_SIZE = 15;
constexpr int COORDINATES_SIZE = 13;
constexpr int WALLET_SIZE = 14;
constexpr QSize MAP_BUTTON{84, 48};
// The menu bar's right edge: the map column, with a margin on each side of it.
constexpr int MENU_RIGHT = GameExplorationControls::MARGIN * 2 + GameExplorationControls::MAP_SIZE;
// Both chat distances are measured up from the bottom edge, so the strip is 114 - 14 = 100 high.
constexpr int CHAT_TOP = 114;
constexpr int CHAT_BOTTOM = 14;
constexpr int CHAT_MIN_WIDTH = 420;
constexpr int CHAT_MAX_WIDTH = 600;
constexpr double CHAT_WIDTH_SHARE = 0.34;
constexpr int CHAT_FONT = 18;
constexpr QMargins CHAT_INSET{18, 6, 18, 0};
// Also measured from the bottom: the 8 high cast bar ends 138 above it, 24 clear of the chat
// strip's top at 114.
constexpr int CAST_TOP = 146;
constexpr int CAST_CAPTION_RISE = 24;
constexpr int BAND_GAP = 16;
// Room kept for the menu bar until its real position is known.
constexpr int NARROW_MENU_ROOM = 640;
constexpr int TARGET_MIN_WIDTH = 300;
constexpr int ANNOUNCEMENT_MIN_WIDTH = 280;
constexpr int ANNOUNCEMENT_MAX_WIDTH = 560;
constexpr int ANNOUNCEMENT_HEIGHT = 30;
constexpr int BAND_SPACING = 4;
constexpr int INFO_DROP = 8;

}  // namespace

GameExplorationControls::GameExplorationControls(FrameClock& clock, QWidget* parent) : QWidget(parent), _clock(clock)
{
    setObjectName("ExplorationControls");
    if (parent != nullptr) GameResizeHook::fill(this, 0);
    _inner = new QWidget(this);
    _inner->setObjectName("ExplorationInner");
    // Visible children whose size hint changes post a LayoutRequest here, which the filter turns
    // into a refit.
    _inner->installEventFilter(this);
    GameResizeHook::attach(this, _inner, [this](QSize) { _inner->setGeometry(rect() - _insets); });
    _left = _build_left_column();
    _map_column = _build_map_column();
    _menu = new exploration_menu_bar(clock, _inner);
    connect(_menu, &exploration_menu_bar::feature_requested, this, &GameExplorationControls::feature_requested);
    connect(_menu, &exploration_menu_bar::drawer_changed, this, &GameExplorationControls::_refit);
    _buttons += _menu->buttons();
    _chat_strip = _build_chat_strip();
    _build_cast_bar();
    _build_touch_controls();
    // What shows or hides changes where the HUD takes the pointer.
    for (QWidget* element : _inner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        element->installEventFilter(this);
    // The first placement waits for the end of the frame, when the elements have been built and
    // filled.
    _schedule_refit();
}

QWidget* GameExplorationControls::_build_left_column()
{
    auto* column = new QWidget(_inner);
    column->setObjectName("LeftColumn");
    column->setFixedWidth(LEFT_WIDTH);
    QVBoxLayout* layout = ink_panel_style::column(column, COLUMN_SPACING);
    layout->addWidget(_build_avatar_row(column));
    _buff_host = new QWidget(column);
    _buff_host->setObjectName("BuffHost");
    // The slot keeps 48 units even when empty, so buffs up to that height come and go without
    // moving the tracker below.
    _buff_host->setMinimumHeight(BUFF_HOST_HEIGHT);
    auto* buffs = new QHBoxLayout(_buff_host);
    buffs->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_buff_host);
    _tracker = new exploration_tracker(_clock, column);
    connect(_tracker, &exploration_tracker::feature_requested, this, &GameExplorationControls::feature_requested);
    // Buttons made by the tracker have to join the common list, or blocking the HUD would pass
    // them over.
    _buttons += _tracker->buttons();
    layout->addWidget(_tracker);
    return column;
}

QWidget* GameExplorationControls::_build_avatar_row(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    _avatar = new exploration_hud_button(_clock, exploration_hud_button::Look::Panel, QStringLiteral("人物"),
                                         QSize(AVATAR_SIDE, AVATAR_SIDE), FONT_TITLE, row);
    _avatar->setObjectName("Avatar");
    _avatar->setToolTip(QStringLiteral("查看人物信息"));
    // Until the portrait comes, a dark ink panel with a gold rim like the round HUD buttons.
    _avatar->setStyleSheet(
        QStringLiteral("QPushButton { color: #ece4cf; background-color: rgba(18, 14, 10, 184);"
                       " border: 2px solid #d6b05c; border-radius: 12px; }"
                       "QPushButton:pressed { background-color: rgba(112, 74, 38, 220); }"));
    connect(_avatar, &QAbstractButton::clicked, this, &GameExplorationControls::character_requested);
    _buttons.append(_avatar);
    layout->addWidget(_avatar, 0, Qt::AlignVCenter);
    // The stretch gives the name and bars the width that the avatar leaves free.
    layout->addWidget(_build_info_column(row), 1);
    return row;
}

QWidget* GameExplorationControls::_build_info_column(QWidget* parent)
{
    auto* info = new QWidget(parent);
    QVBoxLayout* layout = ink_panel_style::column(info, 4);
    auto* name_row = new QHBoxLayout;
    name_row->setSpacing(8);
    _name = new hud_text(FONT_TITLE, GOLD, true, info);
    _name->setObjectName("PlayerName");
    name_row->addWidget(_name, 1);
    // An empty slot beside the name; whoever owns the combat mode control puts it in here.
    _combat_mode_host = new QWidget(info);
    _combat_mode_host->setObjectName("ExplorationCombatModeHost");
    auto* slot = new QHBoxLayout(_combat_mode_host);
    slot->setContentsMargins(0, 0, 0, 0);
    name_row->addWidget(_combat_mode_host);
    layout->addLayout(name_row);
    _title = new hud_text(FONT_SMALL, MUTED, true, info);
    _title->setObjectName("PlayerTitle");
    layout->addWidget(_title);
    _health = new hud_bar(HEALTH_HEIGHT, QColor(combat_identity::PLAYER_HEALTH), info);
    _health->setObjectName("HealthBar");
    layout->addWidget(_health);
    _health->caption(BAR_CAPTION_SIZE)->setObjectName("HealthCaption");
    _mana = new hud_bar(THIN_BAR_HEIGHT, QColor(MANA), info);
    _mana->setObjectName("ManaBar");
    layout->addWidget(_mana);
    _resource = new hud_bar(THIN_BAR_HEIGHT, QColor(RESOURCE), info);
    _resource->setObjectName("ResourceBar");
    // The resource has a fixed scale of 0 to 100, while health and mana are given no range here.
    _resource->setRange(0, 100);
    layout->addWidget(_resource);
    _resource_line = new hud_text(BAR_CAPTION_SIZE, MUTED, true, info);
    _resource_line->setObjectName("ResourceLine");
    layout->addWidget(_resource_line);
    connect(_hit_area(_resource_line, QStringLiteral("查看职业能量与持续状态")), &QAbstractButton::clicked, this,
            &GameExplorationControls::status_requested);
    return info;
}

QWidget* GameExplorationControls::_build_map_column()
{
    auto* column = new QWidget(_inner);
    column->setObjectName("MapColumn");
    column->setFixedWidth(MAP_SIZE);
    QVBoxLayout* layout = ink_panel_style::column(column, 2);
    _minimap = new circular_minimap(column);
    _minimap->setObjectName("Minimap");
    _minimap->setFixedSize(MAP_SIZE, MAP_SIZE);
    layout->addWidget(_minimap);
    connect(_hit_area(_minimap, QStringLiteral("打开区域地图")), &QAbstractButton::clicked, this,
            &GameExplorationControls::map_requested);
    // Each call also appends the text to the column, so the order of the calls is the order on
    // screen.
    const auto centred = [&](int size, const QColor& color, const char* name) {
        auto* text = new hud_text(size, color, true, column);
        text->setObjectName(QLatin1String(name));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        return text;
    };
    _map_label = centred(MAP_LABEL_SIZE, GOLD, "MapLabel");
    // The stream's status texts ("地图连接中断，正在重连…") stand here too, a little wider than
    // a map's name.
    _map_label->set_smallest_pixel_size(MAP_LABEL_SMALLEST_SIZE);
    _coordinates = centred(COORDINATES_SIZE, MUTED, "Coordinates");
    _wallet = centred(WALLET_SIZE, TEXT, "Wallet");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // Equal stretches on both sides centre the pair, which takes 84 + 6 + 84 = 174 of the column's
    // 196 units.
    buttons->addStretch(1);
    exploration_hud_button* map = _text_button(QStringLiteral("地图"), MAP_BUTTON, column);
    map->setObjectName("ExplorationMapButton");
    map->setToolTip(QStringLiteral("打开区域地图"));
    connect(map, &QAbstractButton::clicked, this, &GameExplorationControls::map_requested);
    exploration_hud_button* portrait = _text_button(QStringLiteral("竖屏"), MAP_BUTTON, column);
    portrait->setObjectName("ExitButton");
    portrait->setToolTip(QStringLiteral("退出全屏，回到竖屏界面"));
    connect(portrait, &QAbstractButton::clicked, this, &GameExplorationControls::exit_requested);
    buttons->addWidget(map);
    buttons->addWidget(portrait);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return column;
}

QWidget* GameExplorationControls::_build_chat_strip()
{
    auto* strip = new QWidget(_inner);
    strip->setObjectName("ChatStrip");
    // Made before the lines, so it is stacked beneath them; the strip owns it.
    new fading_backdrop(true, strip);
    QVBoxLayout* layout = ink_panel_style::column(strip, 0);
    // Has to follow `column`, whose own margins it replaces.
    layout->setContentsMargins(CHAT_INSET);
    // The stretch pushes the lines down, so spare height stays above them.
    layout->addStretch(1);
    for (int index = 0; index < CHAT_LINES; ++index) {
        auto* line = new hud_rich_line(CHAT_FONT, TEXT, strip);
        line->setObjectName(QStringLiteral("ChatLine%1").arg(index));
        layout->addWidget(line);
        _chat_lines.append(line);
    }
    // Made last, so that it lies over the lines and takes their touches as well.
    exploration_hud_button* hit = _hit_area(strip, QStringLiteral("点击展开聊天"));
    connect(hit, &QAbstractButton::clicked, this, &GameExplorationControls::chat_expanded);
    return strip;
}

void GameExplorationControls::_build_cast_bar()
{
    _cast_bar = new hud_bar(CAST_BAR.height(), GOLD, _inner);
    _cast_bar->setObjectName("CastBar");
    _cast_caption = new hud_text(FONT_SMALL, TEXT, true, _inner);
    _cast_caption->setObjectName("CastCaption");
    _cast_caption->setAlignment(Qt::AlignCenter);
    // Bar and caption stay hidden until `update_cast` reports a running cast.
    _cast_bar->hide();
    _cast_caption->hide();
}

// A flat button over the whole element, so that a touch anywhere on it presses it. Over an
// element that lets pointer events through it is a sibling that follows the element's box.
exploration_hud_button* GameExplorationControls::_hit_area(QWidget* over, const QString& tooltip)
{
    // The attribute also shuts out an element's children, so a button inside such an element would
    // get no touches. It must therefore be set before this call, which tests it only once.
    const bool sibling = over->testAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* parent = sibling ? over->parentWidget() : over;
    auto* hit = new exploration_hud_button(_clock, exploration_hud_button::Look::Bare, QString(), QSize(0, 0),
                                           FONT_TITLE, parent);
    hit->setObjectName(over->objectName() + QStringLiteral("Hit"));
    hit->setToolTip(tooltip);
    _buttons.append(hit);
    if (!sibling) {
        GameResizeHook::fill(hit, 0);
        hit->raise();
        return hit;
    }
    over->installEventFilter(this);
    // The filter finds the button through this property when the element moves or resizes, so the
    // name must match the one read there.
    over->setProperty("hit_area", QVariant::fromValue<QObject*>(hit));
    return hit;
}

exploration_hud_button* GameExplorationControls::_text_button(const QString& caption, QSize size, QWidget* parent)
{
    auto* button =
        new exploration_hud_button(_clock, exploration_hud_button::Look::Text, caption, size, FONT_TITLE, parent);
    button->setFixedSize(size);
    _buttons.append(button);
    return button;
}

bool GameExplorationControls::eventFilter(QObject* watched, QEvent* event)
{
    // The branches exclude one another and their order counts: a resize of the inner area must
    // lead to a refit and not reach the hit area branch at the end.
    if (watched == _inner && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        _refit();
    } else if (watched == _cluster && event->type() == QEvent::ChildAdded) {
        // The play screen's flight toggle joins the cluster: the mask must take it in.
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        // Qt can report a child that is still being constructed, so nothing but the filter touches
        // it now and the layout waits for the end of the frame.
        _schedule_refit();
    } else if ((watched->parent() == _cluster || watched->parent() == _inner) &&
               (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // Showing or hiding moves nothing, so renewing the mask is enough.
        _refit_mask();
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        // Elements without the property yield null here and are left alone.
        auto* hit = qobject_cast<QWidget*>(watched->property("hit_area").value<QObject*>());
        if (hit != nullptr) {
            // Both share a parent, so the element's geometry fits the button without conversion.
            hit->setGeometry(static_cast<QWidget*>(watched)->geometry());
            hit->raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GameExplorationControls::set_safe_insets(const QMargins& insets)
{
    _insets = insets;
    _schedule_refit();
}

void GameExplorationControls::_schedule_refit()
{
    // Several requests within one frame lead to a single refit.
    if (_refit_pending) return;
    _refit_pending = true;
    // The clock may run the callback after the HUD is gone; the guarded pointer turns that into a
    // no-op.
    const QPointer<GameExplorationControls> alive(this);
    _clock.defer_to_frame_end([alive] {
        if (alive == nullptr) return;
        // Cleared before the work, so that a request raised during the refit is queued for another
        // round instead of being lost.
        alive->_refit_pending = false;
        // New insets do not resize the HUD itself, so the resize hook stays silent and the inner
        // area has to be set here.
        alive->_inner->setGeometry(alive->rect() - alive->_insets);
        // Called outright, because an inner area that keeps its size sends no resize event.
        alive->_refit();
    });
}

void GameExplorationControls::_refit()
{
    // For an inner area of 1280 by 720 the map column starts at x 1066, the chat strip is 435 wide
    // at (422, 606), and the cast bar lies at (480, 574) with its caption from y 550.
    const int width = _inner->width();
    const int height = _inner->height();
    _left->setGeometry(MARGIN, TOP, LEFT_WIDTH, _left->sizeHint().height());
    _map_column->setGeometry(width - MARGIN - MAP_SIZE, TOP, MAP_SIZE, _map_column->sizeHint().height());
    const QSize menu = _menu->sizeHint();
    _menu->setGeometry(width - MENU_RIGHT - menu.width(), TOP, menu.width(), menu.height());
    // From now on the menu's x is real and `_top_band` may use it.
    _menu_placed = true;
    // The share applies between about 1236 and 1764 units of width; below that the strip stays at
    // 420, above it at 600.
    const int chat_width = std::clamp(int(std::lround(CHAT_WIDTH_SHARE * width)), CHAT_MIN_WIDTH, CHAT_MAX_WIDTH);
    _chat_strip->setGeometry((width - chat_width) / 2, height - CHAT_TOP, chat_width, CHAT_TOP - CHAT_BOTTOM);
    const QRect cast(QPoint((width - CAST_BAR.width()) / 2, height - CAST_TOP), CAST_BAR);
    _cast_bar->setGeometry(cast);
    _cast_caption->setGeometry(cast.left(), cast.top() - CAST_CAPTION_RISE, cast.width(), CAST_CAPTION_RISE - 2);
    // Without the cluster there are no touch controls to place and no mask to fit.
    if (_cluster == nullptr) return;
    _place_touch_controls();
    // Comes last, so that the mask is worked out from the new positions.
    _refit_mask();
}

std::pair<int, int> GameExplorationControls::_top_band() const
{
    // The left end is fixed at 18 + 340 + 16 = 374. The right end follows the menu and can fall to
    // the left of it on a narrow screen, so callers must clamp the width.
    const int left = MARGIN + LEFT_WIDTH + BAND_GAP;
    const int right = _menu_placed ? _menu->x() - BAND_GAP : _inner->width() - NARROW_MENU_ROOM;
    return {left, right};
}

QRect GameExplorationControls::target_rect() const
{
    const auto [left, right] = _top_band();
    const int width = std::clamp(right - left, TARGET_MIN_WIDTH, TARGET_SIZE.width());
    // Centred on the inner area, then pushed into the band. At 1600 wide with a 400 wide menu the
    // band is 374 to 952, so a 400 wide frame moves from x 600 to 552. The inner `max` keeps the
    // upper bound from dropping below the lower one, which `clamp` does not allow; a band that is
    // too narrow leaves the frame at its left end, reaching past the right.
    const int x = std::clamp(_inner->width() / 2 - width / 2, left, std::max(left, right - width));
    // The top is 18 - 12 = 6 in the inner area; the translation turns it into HUD coordinates.
    return QRect(x, MARGIN - TOP, width, TARGET_SIZE.height()).translated(_inner->pos());
}

QRect GameExplorationControls::announcement_rect() const
{
    const auto [left, right] = _top_band();
    // The band limits only the width here: unlike the target frame, the marquee stays centred even
    // where that takes it out of the band.
    const int width = std::clamp(right - left, ANNOUNCEMENT_MIN_WIDTH, ANNOUNCEMENT_MAX_WIDTH);
    // Just below the target frame: 6 + 80 + 4 = 90.
    const int top = MARGIN - TOP + TARGET_SIZE.height() + BAND_SPACING;
    return QRect(_inner->width() / 2 - width / 2, top, width, ANNOUNCEMENT_HEIGHT).translated(_inner->pos());
}

QPoint GameExplorationControls::info_position() const
{
    // Depends on the left column's current height, so the answer changes when a refit follows the
    // tracker opening or collapsing.
    return _inner->pos() + QPoint(_left->x(), _left->y() + _left->height() + INFO_DROP);
}

void GameExplorationControls::select_tracker(const QString& page)
{
    _tracker->select_tracker(page);
}

void GameExplorationControls::toggle_tracker()
{
    _tracker->toggle_tracker();
}

void GameExplorationControls::update_party(const QJsonArray& members)
{
    _tracker->update_party(members);
}

void GameExplorationControls::set_party_status(bool in_party)
{
    // The second flag lets the first call through even when `in_party` is false and so equals the
    // initial value.
    if (in_party == _in_party && _party_colour_applied) return;
    _in_party = in_party;
    _party_colour_applied = true;
    _health->set_fill(QColor(in_party ? combat_identity::PARTY_HEALTH : combat_identity::PLAYER_HEALTH));
}

exploration_hud_button* GameExplorationControls::tracked_quest() const
{
    return _tracker->tracked_quest();
}

QWidget* GameExplorationControls::feature_drawer() const
{
    return _menu->feature_drawer();
}

void GameExplorationControls::set_mail_unread(int count)
{
    _menu->set_mail_unread(count);
}

void GameExplorationControls::set_activities_unread(bool unread)
{
    _menu->set_activities_unread(unread);
}

void GameExplorationControls::set_notice_unread(bool unread)
{
    _menu->set_notice_unread(unread);
}

void GameExplorationControls::close_features()
{
    _menu->close_features();
}

void GameExplorationControls::update_wallet(const QString& silver, const QString& spirit_stones)
{
    // Passing both texts in one `arg` call keeps a percent sign in the first from being read as a
    // placeholder for the second.
    _wallet->set_full_text(QStringLiteral("银两 %1 · 灵石 %2").arg(silver, spirit_stones));
}

// The bar counts thousandths of a second, as a progress bar holds whole numbers.
void GameExplorationControls::update_cast(const QString& skill, double remaining, double total)
{
    // An empty skill name or no time left ends the display, and the bar keeps its old range and
    // value while hidden.
    const bool shown = !skill.isEmpty() && remaining > 0.0;
    _cast_bar->setVisible(shown);
    _cast_caption->setVisible(shown);
    if (!shown) return;
    // The floor of 0.05 seconds keeps the range at 50 steps or more; a total of 0 would otherwise
    // give an empty range.
    const double maximum = std::max(MIN_CAST_SECONDS, total);
    _cast_bar->setRange(0, checked_number::rounded<int>(maximum * 1000.0));
    // The bar fills while the caption counts down: with 1.0 of 2.5 seconds left it stands at 1500
    // of 2500 and the caption reads 1.0. More time left than the total gives 0, not a negative
    // value.
    _cast_bar->setValue(checked_number::rounded<int>(std::clamp(total - remaining, 0.0, maximum) * 1000.0));
    _cast_caption->set_full_text(QStringLiteral("%1  %2").arg(skill, QString::number(remaining, 'f', 1)));
}
