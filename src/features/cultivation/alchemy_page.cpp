#include "features/cultivation/alchemy_page.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "features/cultivation/alchemy_panel.h"
#include "features/cultivation/realm_page.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/owned_item_card.h"

#include <QPushButton>
#include <QVBoxLayout>

alchemy_page::alchemy_page(QWidget* parent) : GameMenuPage(parent)
{
    setObjectName("AlchemyPage");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AlchemyPage { background-color: #141a17; }"));
    set_return_page(QStringLiteral("world"));
}

void alchemy_page::configure(std::shared_ptr<GamePlayerState> state)
{
    GameMenuPage::configure(std::move(state));
    if (_entered) {
        _mount();
    }
}

void alchemy_page::activate()
{
    GameMenuPage::activate();
    if (_panel != nullptr) {
        _panel->set_paused(false);
        _panel->_refresh();
    }
    if (state()) {
        Q_EMIT state()->refresh_requested();
    }
}

void alchemy_page::deactivate()
{
    GameMenuPage::deactivate();
    if (_panel != nullptr) {
        _panel->set_paused(true);
    }
}

void alchemy_page::attach_world(GameWorldStream* stream)
{
    _world = stream;
    if (_panel != nullptr) {
        _panel->attach_world(stream);
    }
}

void alchemy_page::update_brewing(const QJsonObject& alchemy, qint64 server_tick)
{
    if (_panel != nullptr) {
        _panel->update_brewing(alchemy, server_tick);
    }
}

bool alchemy_page::brewing() const
{
    return _panel != nullptr && _panel->brewing();
}

void alchemy_page::request_close()
{
    if (brewing()) {
        Q_EMIT alchemy_abort_requested();
        return;
    }
    _request_page(return_page());
}

void alchemy_page::command_dropped()
{
    if (_panel != nullptr) {
        _panel->slide_dropped();
    }
}

void alchemy_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    if (!_entered) {
        _enter();
    }
}

void alchemy_page::_enter()
{
    _entered = true;
    realm_page::build_column(this, landscape_layout);
    if (header_visible()) {
        connect(realm_page::build_header(this, QStringLiteral("炼丹")), &QPushButton::clicked, this,
                &alchemy_page::request_close);
    }
    _mount();
}

void alchemy_page::_mount()
{
    if (_panel != nullptr || !state()) {
        return;
    }
    _panel = new alchemy_panel(this);
    _panel->prefer_wide = landscape_layout;
    _panel->setup(state());
    _panel->set_paused(deactivated());
    if (_world) {
        _panel->attach_world(_world);
    }
    connect(_panel, &alchemy_panel::item_detail_requested, this, &alchemy_page::_show_item);
    connect(_panel, &alchemy_panel::detail_view_requested, this,
            [this](const QString& title, QWidget* view) { Q_EMIT content_requested(title, view, QString()); });
    connect(_panel, &alchemy_panel::command_requested, this, &alchemy_page::alchemy_command_requested);
    connect(_panel, &alchemy_panel::abort_requested, this, &alchemy_page::alchemy_abort_requested);
    connect(_panel, &alchemy_panel::tip_requested, this, &alchemy_page::_show_tip);
    layout()->addWidget(_panel);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(_panel, 1);
}

void alchemy_page::_show_item(const QJsonObject& item, bool owned)
{
    if (owned) {
        owned_item_card::show(*this, item);
        return;
    }
    auto* card = new item_detail_view;
    card->read_only = true;
    card->item = item;
    card->state = state();
    card->catalog = shared_catalog();
    Q_EMIT content_requested(QStringLiteral("物品详情"), card, QString());
}
