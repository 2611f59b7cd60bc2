/*
 * Connects the alchemy panel to the host: brewing frames and dropped commands go down to the
 * panel, and its commands, abort requests and detail views come back up as page signals. The page
 * keeps no brewing state of its own; brewing() asks the panel each time, and the calls from the
 * host do nothing while there is no panel.
 */
#include "features/cultivation/alchemy_page.h"

#include "client/state/game_player_state.h"
#include "features/cultivation/alchemy_panel.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/owned_item_card.h"

alchemy_page::alchemy_page(QWidget* parent)
    : cultivation_page(QStringLiteral("AlchemyPage"), QStringLiteral("炼丹"), QStringLiteral("world"), parent)
{
}

alchemy_panel* alchemy_page::panel() const
{
    // The unchecked cast relies on _make_panel creating an alchemy_panel; another type there would
    // break every caller.
    return static_cast<alchemy_panel*>(_panel_widget());
}

void alchemy_page::activate()
{
    cultivation_page::activate();
    if (state()) {
        Q_EMIT state()->refresh_requested();
    }
}

void alchemy_page::update_brewing(const QJsonObject& alchemy, qint64 server_tick)
{
    if (panel() != nullptr) {
        panel()->update_brewing(alchemy, server_tick);
    }
}

bool alchemy_page::brewing() const
{
    return panel() != nullptr && panel()->brewing();
}

void alchemy_page::request_close()
{
    // A running brew only raises the abort request and the page stays open; leaving takes another
    // call once brewing() is false.
    if (brewing()) {
        Q_EMIT alchemy_abort_requested();
        return;
    }
    _request_page(return_page());
}

void alchemy_page::command_dropped()
{
    if (panel() != nullptr) {
        panel()->slide_dropped();
    }
}

cultivation_panel* alchemy_page::_make_panel()
{
    return new alchemy_panel(this);
}

void alchemy_page::_wire_panel()
{
    // Used without a null check, so the panel must be in place before this runs.
    alchemy_panel* made = panel();
    connect(made, &alchemy_panel::item_detail_requested, this, &alchemy_page::_show_item);
    connect(made, &alchemy_panel::detail_view_requested, this,
            [this](const QString& title, QWidget* view) { Q_EMIT content_requested(title, view, QString()); });
    connect(made, &alchemy_panel::command_requested, this, &alchemy_page::alchemy_command_requested);
    connect(made, &alchemy_panel::abort_requested, this, &alchemy_page::alchemy_abort_requested);
    connect(made, &alchemy_panel::tip_requested, this, &alchemy_page::_show_tip);
}

void alchemy_page::_show_item(const QJsonObject& item, bool owned)
{
    if (owned) {
        owned_item_card::show(*this, item);
        return;
    }
    // Created without a parent and handed on through content_requested, so its fields are set
    // before the signal goes out.
    auto* card = new item_detail_view;
    card->read_only = true;
    card->item = item;
    card->state = state();
    card->catalog = shared_catalog();
    Q_EMIT content_requested(QStringLiteral("物品详情"), card, QString());
}
