/*
 * Shows a dead character's revival countdown, a revive button and a box for automatic revival,
 * centred on the parent widget. update_status works out all of it afresh from the entity, the
 * revival data and the server tick, while the player's input leaves only as signals. Parent
 * resizes, parent changes and layout requests all end in _fit, which places the panel.
 */
#include "hud/combat/death_panel.h"

#include "client/world_stream/world_entity.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "ui/kit/popup_style.h"
#include "ui/text/widget_font.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The first selector is the class name, so renaming the class without it would lose the panel's
// background.
const char* STYLE = R"(
death_panel { background: rgba(36, 38, 38, 240); border-radius: 12px; }
QLabel { color: #f2ead8; background: transparent; }
QPushButton { color: #fff4dc; background: #8a5a2b; border: 1px solid #c99a5b; border-radius: 8px; padding: 4px 10px; }
QPushButton:disabled { color: #a59d90; background: #4a4540; border-color: #5c5650; }
QCheckBox { color: #f2ead8; spacing: 6px; background: transparent; }
QCheckBox:disabled { color: #8d877c; }
)";

}  // namespace

death_panel::death_panel(QWidget* parent)
    : death_panel_shell(parent),
      _countdown(new QLabel(this)),
      _revive(new QPushButton(this)),
      _automatic(new QCheckBox("自动", this))
{
    setObjectName("DeathPanel");
    // A subclass of QWidget does not by itself paint a style sheet background; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(STYLE);
    _countdown->setObjectName("DeathCountdown");
    _countdown->setAlignment(Qt::AlignCenter);
    _countdown->setTextFormat(Qt::PlainText);
    set_pixel_size(_countdown, 20);
    _revive->setObjectName("ReviveButton");
    _revive->setMinimumHeight(32);
    _revive->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _revive->setFocusPolicy(Qt::NoFocus);
    set_pixel_size(_revive, 18);
    _automatic->setObjectName("AutoReviveBox");
    _automatic->setFocusPolicy(Qt::NoFocus);
    set_pixel_size(_automatic, 18);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(12);
    column->addWidget(_countdown);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(_revive, 1);
    row->addWidget(_automatic);
    column->addLayout(row);
    popup_style::apply(this);
    connect(_revive, &QPushButton::clicked, this, [this] {
        // Disabled at once, so a quick second click does not send another request. The next
        // update_status decides again whether the button can be used.
        _revive->setEnabled(false);
        Q_EMIT revive_requested();
    });
    // toggled, not clicked: a key press on the box counts too; the panel's own updates block it.
    connect(_automatic, &QCheckBox::toggled, this, &death_panel::automatic_changed);
    // The filter lets the panel see its parent's resizes. A parent given later is picked up in
    // event().
    if (parent) {
        parent->installEventFilter(this);
    }
    hide();
}

void death_panel::update_status(const WorldEntity& own, const QJsonObject& revival, qint64 server_tick, bool connected)
{
    update_status(own.to_json(), revival, server_tick, connected);
}

std::function<death_panel*(QWidget* battle_frame)> death_panel::factory()
{
    // The frame passed in becomes the Qt parent and so owns the panel.
    return [](QWidget* battle_frame) { return new death_panel(battle_frame); };
}

qint64 death_panel::seconds_until(qint64 tick, qint64 server_tick)
{
    // Whole ticks, not ticks x 0.05: 60 x 0.05 lands just above 3 and would round up to 4.
    const qint64 ticks = checked_number::sub(tick, server_tick);
    const qint64 per_second = checked_number::rounded(1.0 / SECONDS_PER_TICK);
    // Adding per_second - 1 rounds a started second up. At 20 ticks per second, 60 ticks give 79 /
    // 20 = 3 and 61 give 80 / 20 = 4. A tick that has been reached or passed gives 0.
    return ticks <= 0 ? 0 : checked_number::add(ticks, per_second - 1) / per_second;
}

// Later checks overwrite earlier ones, so the order of the ifs is the priority: a lost connection
// beats a pending revival, which beats the automatic countdown, which beats the return to town.
// Without a respawn tick the town countdown reads 0 seconds.
QString death_panel::countdown_text(const QJsonObject& entity, const QJsonObject& revival, qint64 server_tick,
                                    bool connected)
{
    const qint64 respawn = json::integer(entity, "respawn_tick", server_tick);
    QString text = QString("%1秒后回城复活").arg(seconds_until(respawn, server_tick));
    const qint64 ready = json::integer(revival, "ready_tick");
    if (json::boolean(revival, "automatic") && ready > server_tick) {
        text = QString("%1秒后原地复活").arg(seconds_until(ready, server_tick));
    }
    if (json::boolean(revival, "pending")) {
        text = "复活中…";
    }
    if (!connected) {
        text = "连接中断…";
    }
    return text;
}

QString death_panel::revive_caption(const QJsonObject& revival)
{
    // A missing cost counts as 1, so the free caption appears only when the data gives 0 or less.
    const qint64 cost = json::integer(revival, "cost", 1);
    return cost <= 0 ? QStringLiteral("免费复活 · 新手护体") : QString("原地复活 · %1银两").arg(cost);
}

void death_panel::update_status(const QJsonObject& entity, const QJsonObject& revival, qint64 server_tick,
                                bool connected)
{
    // In any state but dead the panel hides and keeps its old contents; they are refilled below
    // before it is shown again.
    if (json::text(entity, "state") != "dead") {
        hide();
        return;
    }
    const bool usable = connected && !json::boolean(revival, "pending");
    _countdown->setText(countdown_text(entity, revival, server_tick, connected));
    {
        // Without the blocker, setChecked would emit toggled, and a setting that just came in
        // would go out again through automatic_changed as if the player had made it. The braces
        // end the block right after the change.
        const QSignalBlocker quiet(_automatic);
        _automatic->setChecked(json::boolean(revival, "automatic"));
    }
    _automatic->setEnabled(usable);
    _revive->setText(revive_caption(revival));
    _revive->setEnabled(usable);
    // Raising and placing happen only when the panel goes from hidden to shown. isHidden looks at
    // the panel's own flag, so a hidden parent does not make this run on each status.
    if (isHidden()) {
        show();
        raise();
        _fit();
    }
}

bool death_panel::event(QEvent* event)
{
    const bool handled = death_panel_shell::event(event);
    // When ParentChange arrives the new parent is already set. Installing the filter again on the
    // same parent does not add a second one.
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        // Placed by whoever hosts it: it follows the new parent's size.
        parentWidget()->installEventFilter(this);
    }
    // A LayoutRequest comes when the children's size hints change, for example with a longer
    // caption, and the height may then differ.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ParentChange) {
        _fit();
    }
    return handled;
}

bool death_panel::eventFilter(QObject* watched, QEvent* event)
{
    // A former parent still has this filter installed, so the comparison with the present parent
    // keeps its resizes from moving the panel.
    if (watched == parent() && event->type() == QEvent::Resize) {
        _fit();
    }
    return death_panel_shell::eventFilter(watched, event);
}

void death_panel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps a click on the panel's background from passing on to the widget
    // beneath.
    event->accept();
}

void death_panel::_fit()
{
    const QWidget* host = parentWidget();
    if (!host) {
        return;
    }
    // The width is fixed and the height follows the layout: a panel 120 high in a host 600 high
    // starts at y 240.
    const int height = minimumSizeHint().height();
    setGeometry((host->width() - WIDTH) / 2, (host->height() - height) / 2, WIDTH, height);
}
