/*
 * Shows one achievement and offers its claim. apply fills the labels, the bar and the button from
 * an entry; a click on the button emits claim_requested with the id of the entry held at that
 * moment. A left click on the rest of the row shows a tip worded by _standing.
 */
#include "features/collection/collection_achievement_row.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/collection/collection_rules.h"
#include "features/collection/collection_style.h"
#include "ui/dialogs/game_floating_tip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ROW_SPACING = 6;
constexpr int ACTION_MIN_WIDTH = 100;
constexpr int BAR_HEIGHT = 9;

}  // namespace

collection_achievement_row::collection_achievement_row(QWidget* parent) : QWidget(parent)
{
    setObjectName("AchievementRow");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ROW_SPACING);
    auto* head = new QWidget(this);
    auto* head_row = new QHBoxLayout(head);
    head_row->setContentsMargins(0, 0, 0, 0);
    _name = collection_style::label(23, head);
    _name->setObjectName("AchievementName");
    head_row->addWidget(_name, 1);
    _action = collection_style::button(QString(), head);
    _action->setObjectName("AchievementAction");
    _action->setMinimumWidth(ACTION_MIN_WIDTH);
    _action->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    head_row->addWidget(_action);
    column->addWidget(head);
    connect(_action, &QPushButton::clicked, this, [this] { Q_EMIT claim_requested(id()); });
    _description = collection_style::label(18, this);
    column->addWidget(_description);
    _bar = new QProgressBar(this);
    _bar->setFixedHeight(BAR_HEIGHT);
    _bar->setTextVisible(false);
    _bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #2a2620; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: #c9a35a; border-radius: 4px; }"));
    column->addWidget(_bar);
    _progress = collection_style::label(17, this);
    column->addWidget(_progress);
    _rewards = collection_style::label(18, this);
    _rewards->setStyleSheet(QStringLiteral("color: #dec184; background: transparent;"));
    column->addWidget(_rewards);
    column->addWidget(collection_style::separator(this));
}

// Uses the same conversion as the panel's row keys, so the id read from a row equals its key in
// the list.
QString collection_achievement_row::id() const
{
    return json::to_text(_entry.value("id"));
}

void collection_achievement_row::apply(const QJsonObject& entry, bool locked)
{
    // _filled is needed because a fresh row already holds an empty entry; an empty entry passed in
    // would otherwise look unchanged and leave the row unfilled.
    if (_filled && entry == _entry) {
        _refresh_action(locked);
        return;
    }
    _filled = true;
    _entry = entry;
    _name->setText(json::text(entry, "name"));
    _description->setText(json::text(entry, "description"));
    _action->setText(collection_rules::action_caption(entry));
    // The bar counts in whole steps; a fractional target still fills it at the end.
    const double target = std::max(1.0, json::number(entry, "target"));
    // The lower bound of 1 on target keeps the clamp's limits in order and avoids the range 0 to
    // 0, which QProgressBar shows as a busy bar. With target 10 and current 14 the bar stands at
    // 10.
    const double current = std::clamp(json::number(entry, "current"), 0.0, target);
    _bar->setRange(0, checked_number::whole<int>(target));
    _bar->setValue(checked_number::whole<int>(current));
    _progress->setText(collection_rules::progress_line(entry));
    _rewards->setText(collection_rules::reward_line(entry));
    _refresh_action(locked);
}

// The lock is passed in and not stored, so calling apply again with the same entry and locked
// false frees the button of a claimable entry.
void collection_achievement_row::_refresh_action(bool locked)
{
    _action->setEnabled(!locked && collection_rules::claimable(_entry));
}

// The row's body holds no action of its own: a tap on it says where the achievement stands
// and, when it can be claimed, which button claims it.
void collection_achievement_row::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton && _filled);
}

// The position is tested so that dragging off the row before letting go shows nothing.
void collection_achievement_row::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && _filled && rect().contains(event->position().toPoint())) {
        FloatingTips().show_tip(_standing());
    }
}

QString collection_achievement_row::_standing() const
{
    const QString name = json::text(_entry, "name");
    // Tested before claimable, so an entry already claimed doesn't get the call to claim it.
    if (json::boolean(_entry, "claimed")) {
        return QStringLiteral("「%1」的奖励已领取").arg(name);
    }
    if (collection_rules::claimable(_entry)) {
        return QStringLiteral("「%1」已达成，点击「领取」领取奖励").arg(name);
    }
    return QStringLiteral("「%1」尚未达成：%2").arg(name, collection_rules::progress_line(_entry));
}
