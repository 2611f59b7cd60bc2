/*
 * Hosts a menu page in a window over a fixture-built player state, with one dialog for the content
 * the page asks for. State and dialog exist from construction on; hosting a page then wires, shows
 * and activates it. Snapshot changes go out as JSON and come back through apply_game.
 */
#include "support/menu_page_host.h"

#include "client/state/game_player_state.h"
#include "data/game_menu_catalog.h"
#include "support/player_fixture.h"
#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"

MenuPageHost::MenuPageHost(QSize size) : window(size)
{
    state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    state->apply_game_snapshot(PlayerFixture::game_snapshot());
    QObject::connect(state.get(), &GamePlayerState::game_requested, state.get(),
                     [this](const QJsonObject& intent) { intents.append(intent); });
    dialog = new GameNoticeDialog(window.host());
}

MenuPageHost::~MenuPageHost() = default;

void MenuPageHost::_host(GameMenuPage* page)
{
    window.set_page(page);
    page->set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
    page->configure(state);
    QObject::connect(page, &GameMenuPage::navigation_requested, page,
                     [this](const QString& page_id) { pages.append(page_id); });
    // The dialog is the receiver, so the connection ends with it and the lambda never meets a
    // deleted dialog.
    QObject::connect(page, &GameMenuPage::content_requested, dialog,
                     [this](const QString& title, QWidget* content, const QString& close_text) {
                         titles.append(title);
                         const auto* protocol = dynamic_cast<GameDialogContentProtocol*>(content);
                         const bool stable = protocol != nullptr && protocol->dialog_preferred_width().has_value();
                         dialog->open_content(title, content, close_text, stable);
                     });
    window.show();
    // Comes after the connections, so page and content requests made during activation are
    // recorded.
    page->activate();
    settle();
}

QJsonObject MenuPageHost::game() const
{
    return state->game.to_json();
}

void MenuPageHost::apply_game(QJsonObject game)
{
    // Replaces the revision in the argument; counting from 100, the first is 101.
    game.insert("revision", ++_revision);
    state->apply_game_snapshot(GameSnapshot::from_json(game));
}

void MenuPageHost::set_section(const QString& name, const QJsonValue& value)
{
    // Starts from the current state, so sections set earlier stay. A name not yet present is
    // added.
    QJsonObject snapshot = game();
    snapshot.insert(name, value);
    apply_game(snapshot);
}

void MenuPageHost::settle(int frames)
{
    window.step_frames(frames);
}

QWidget* MenuPageHost::content() const
{
    return dialog.isNull() ? nullptr : dialog->custom_content();
}
