/*
 * Turns sign-in JSON into cards appended to the page's list and sends a claim when a button is
 * pressed. The launch card lays out a grid of day cells, a cell fills a wrapping row of reward
 * slots, and a press on a slot opens a read-only item preview. Captions and enabled states are
 * worked out while drawing, so a card has to be rebuilt to show a new claim.
 */
#include "features/activities/activities_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "features/activities/reward_dots.h"
#include "features/inventory/item_detail_view.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/item_icon.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The welfare cards: the seven-day launch sign-in with its day cells and the daily sign-in.

using INK = ink_panel_style;

namespace {

constexpr int DAY_COLUMNS = 4;
constexpr int DAY_GAP = 8;
constexpr int SLOT_SIDE = 64;
constexpr int SPIRIT_SIDE = 80;

}  // namespace

// Falls back to item_icon's texture for a spirit material when the resource yields a null image.
QPixmap activities_page::spirit_picture()
{
    const QImage image = ResourceFs::instance().read_image(SPIRIT_ICON);
    if (!image.isNull()) {
        return QPixmap::fromImage(image);
    }
    return item_icon::texture_for(QJsonObject{{"id", "spirit"}, {"kind", "material"}});
}

// The order of the checks decides which reason wins: a finished run says so even after the event
// closes. The last return is reached under the same three conditions as
// reward_dots::signin_waiting, so the claim caption goes with an enabled button.
QString activities_page::_launch_caption(const QJsonObject& signin)
{
    const qint64 days = json::integer(signin, "days");
    if (days >= reward_dots::SIGNIN_DAYS) {
        return QStringLiteral("七日奖励已全部领取");
    }
    if (!json::boolean(signin, "open")) {
        return QStringLiteral("不在活动时间内");
    }
    if (json::boolean(signin, "claimed_today")) {
        return QStringLiteral("今日已签到，明天再来");
    }
    // The days signed are a count, so the next reward is one higher: days = 3 offers day 4.
    return QStringLiteral("签到领取第 %1 天奖励").arg(days + 1);
}

void activities_page::_add_launch_signin(const QJsonObject& signin)
{
    const QJsonArray rewards = json::array(signin, "rewards");
    // No rewards means no card; reward_dots::launch_signin makes the same test, which keeps the
    // dot in step.
    if (rewards.isEmpty()) {
        return;
    }
    QWidget* card = INK::card(_list, 14);
    card->setObjectName("LaunchSigninCard");
    auto* heading = new QWidget(card);
    QHBoxLayout* heading_row = ink_panel_style::row(heading, 10);
    QLabel* title = INK::label(QStringLiteral("开服七日签到"), 28, INK::GOLD);
    title->setWordWrap(false);
    heading_row->addWidget(title, 1);
    heading_row->addWidget(INK::chip(json::text(signin, "start") + QStringLiteral("～") + json::text(signin, "end")));
    card->layout()->addWidget(heading);
    const qint64 days = json::integer(signin, "days");
    card->layout()->addWidget(INK::label(
        QStringLiteral("活动期间每天可签到一次，累计签到 7 天领完全部奖励，中途断签不影响进度。已签到 %1 / 7 天。")
            .arg(days),
        18, INK::MUTED));
    auto* grid_owner = new QWidget(card);
    auto* grid = new QGridLayout(grid_owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(DAY_GAP);
    for (qsizetype i = 0; i < rewards.size(); ++i) {
        // Cells fill row by row, four across: index 5 lands in row 1, column 1.
        grid->addWidget(_day_cell(rewards[i].toObject(), grid_owner), int(i / DAY_COLUMNS), int(i % DAY_COLUMNS));
    }
    card->layout()->addWidget(grid_owner);
    QPushButton* button = _make_button(_launch_caption(signin), QSize(0, BUTTON_HEIGHT), card);
    button->setObjectName("LaunchSigninButton");
    INK::primary(button);
    button->setEnabled(reward_dots::signin_waiting(signin));
    connect(button, &QPushButton::clicked, this,
            [this, button] { _game_action("launch_signin", {}, 1, 0, {}, button); });
}

// Today and claimed are separate flags. Today picks the stronger frame, while claimed takes
// precedence in the status text and colour, so a day collected today keeps the bright border,
// reads as collected and is faded.
QWidget* activities_page::_day_cell(const QJsonObject& reward, QWidget* parent)
{
    auto* cell = new QFrame(parent);
    cell->setObjectName("DayCell");
    const bool today = json::boolean(reward, "today");
    const bool claimed = json::boolean(reward, "claimed");
    cell->setStyleSheet(today ? INK::box("DayCell", QColor(255, 255, 255, 31), QColor(255, 255, 255, 191), 2, 8, 6)
                              : INK::box("DayCell", QColor(255, 255, 255, 13), QColor(255, 255, 255, 26), 1, 8, 6));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);  // the box's own margin of 6 holds the content
    column->setSpacing(4);
    column->addWidget(INK::label(QStringLiteral("第 %1 天").arg(json::integer(reward, "day")), 18, INK::GOLD, true));
    // The slots flow onto new lines in a narrow cell, each line centred.
    auto* slot_box = new QWidget(cell);
    slot_box->setObjectName("DaySlots");
    // The constructor installs the layout on slot_box. This has to come before _add_reward_slot,
    // which adds to row->layout().
    auto* slot_flow = new flow_layout(slot_box, 4);
    slot_flow->setAlignment(Qt::AlignHCenter);
    for (const QJsonValue& item : json::array(reward, "items")) {
        _add_reward_slot(item.toObject(), slot_box);
    }
    column->addWidget(slot_box);
    const QString status =
        claimed ? QStringLiteral("已领取") : (today ? QStringLiteral("今日可领") : QStringLiteral("待签到"));
    const QColor colour = claimed ? INK::TEXT : (today ? INK::GOLD : INK::MUTED);
    column->addWidget(INK::label(status, 15, colour, true));
    if (claimed) {
        // The effect covers the cell with its children, so slots and labels fade together; the
        // cell takes ownership of it.
        auto* faded = new QGraphicsOpacityEffect(cell);
        faded->setOpacity(0.5);
        cell->setGraphicsEffect(faded);
    }
    return cell;
}

// Works on a copy so the spirit icon can be filled in without touching the caller's JSON. The
// click handler captures that copy, so the preview gets the icon too and does not depend on the
// reward data staying around.
void activities_page::_add_reward_slot(const QJsonObject& item, QWidget* row)
{
    QJsonObject copy = item;
    const bool spirit = json::text(copy, "id") == QLatin1String("spirit");
    if (spirit) {
        copy.insert("icon", QString::fromLatin1(SPIRIT_ICON));
    }
    auto* slot = new GameMenuItemSlot(row);
    slot->set_minimum_side(SLOT_SIDE);
    slot->apply_item(copy, {}, spirit ? spirit_picture() : QPixmap());
    slot->setCheckable(false);
    slot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Both values go into one arg() call, so a name containing a marker such as %2 is not
    // substituted again.
    const QString tip =
        QStringLiteral("%1 ×%2").arg(json::text(copy, "name"), QString::number(json::integer(copy, "count", 1)));
    // Qt tooltips can be read as rich text, so the name is escaped to keep angle brackets literal.
    slot->setToolTip(tip.toHtmlEscaped());
    row->layout()->addWidget(slot);
    connect(slot, &QPushButton::clicked, this, [this, copy] { show_reward_preview(copy); });
}

// The view is created without a parent and no pointer is kept, so whoever handles
// content_requested has to take it over. Its fields are filled before the signal because a
// directly connected handler runs during the emit.
void activities_page::show_reward_preview(const QJsonObject& item)
{
    auto* card = new item_detail_view;
    card->item = item;
    card->state = state();
    card->catalog = shared_catalog();
    card->read_only = true;
    Q_EMIT content_requested(QStringLiteral("可能获得"), card, QString());
}

void activities_page::_add_daily_signin(const QJsonObject& activity)
{
    QWidget* card = INK::card(_list, 16);
    card->layout()->addWidget(INK::label(QStringLiteral("每日签到"), 28, INK::GOLD));
    card->layout()->addWidget(INK::label(json::text(activity, "description"), 19, INK::MUTED));
    auto* reward = new QWidget(card);
    QHBoxLayout* row = ink_panel_style::row(reward, 16);
    row->addStretch(1);
    auto* picture = new QLabel(reward);
    picture->setObjectName("SpiritPicture");
    picture->setPixmap(spirit_picture().scaled(SPIRIT_SIDE, SPIRIT_SIDE, Qt::KeepAspectRatio, Qt::FastTransformation));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    QLabel* caption = INK::label(json::text(activity, "reward"), 30, INK::TEXT);
    caption->setWordWrap(false);
    row->addWidget(caption);
    row->addStretch(1);
    card->layout()->addWidget(reward);
    const bool claimed = json::boolean(activity, "claimed");
    QPushButton* button = _make_button(claimed ? QStringLiteral("今日已签到") : QStringLiteral("签到领取"),
                                       QSize(0, BUTTON_HEIGHT), card);
    button->setObjectName("SigninButton");
    INK::primary(button);
    // The same test as reward_dots::daily_signin, so dot and button agree. A locked, unclaimed
    // activity keeps the claim caption but can't be pressed.
    button->setEnabled(!claimed && !json::boolean(activity, "locked"));
    connect(button, &QPushButton::clicked, this,
            [this, button] { _game_action("activity", "signin", 1, 0, {}, button); });
}
