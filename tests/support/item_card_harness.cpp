/*
 * Puts a live menu page over a fixture-built player state and opens the page's content requests in
 * a dialog. Cards arrive through the page or straight from a test, and the lookups then read
 * whatever the dialog currently holds. Commands raised by the state and its skill loadout end up
 * in lists. Snapshot edits start from the current state as JSON and go back through apply_game,
 * which gives each a new revision.
 */
#include "support/item_card_harness.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/item_sub_dialog.h"
#include "features/inventory/owned_item_card.h"
#include "support/player_fixture.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSet>

ItemCardHarness::ItemCardHarness(QSize size) : window(size)
{
    state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    state->apply_game_snapshot(PlayerFixture::game_snapshot());
    // These lambdas write into the harness's own lists, so the state must not emit once the
    // harness is gone.
    QObject::connect(state.get(), &GamePlayerState::game_requested, state.get(),
                     [this](const QJsonObject& intent) { intents.append(intent); });
    QObject::connect(state.get(), &GamePlayerState::social_requested, state.get(),
                     [this](const QJsonObject& command) { social.append(command); });
    QObject::connect(&state->skills(), &GameSkillLoadout::command_requested, state.get(),
                     [this](const QJsonObject& command) { skill_commands.append(command); });

    menu = window.set_page(new GameMenuPage);
    menu->set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
    menu->configure(state);
    // Runs before content_requested is connected, so content asked for during activation does not
    // open in the dialog.
    menu->activate();
    dialog = new GameNoticeDialog(window.host());
    QObject::connect(menu, &GameMenuPage::content_requested, dialog,
                     [this](const QString& title, QWidget* content, const QString& close_text) {
                         const auto* protocol = dynamic_cast<GameDialogContentProtocol*>(content);
                         // Stable needs both: content that implements the protocol and a preferred
                         // width reported by it. For any other widget the cast gives null and the
                         // flag is false.
                         const bool stable = protocol != nullptr && protocol->dialog_preferred_width().has_value();
                         dialog->open_content(title, content, close_text, stable);
                     });
    window.show();
}

ItemCardHarness::~ItemCardHarness() = default;

QJsonObject ItemCardHarness::fixture_item(const QString& id)
{
    // Searches the fixture's data and not the live state, so records changed through put_item must
    // be looked up in game() instead.
    for (const QJsonValue& entry : PlayerFixture::game().value("items").toArray()) {
        if (json::text(entry.toObject(), "id") == id) {
            return entry.toObject();
        }
    }
    return {};
}

QJsonObject ItemCardHarness::game() const
{
    return state->game.to_json();
}

void ItemCardHarness::apply_game(QJsonObject game)
{
    // Overwrites any revision in the argument. The counter starts at 100, so the first snapshot
    // applied here carries 101 and the next 102.
    game.insert("revision", ++_revision);
    state->apply_game_snapshot(GameSnapshot::from_json(game));
}

void ItemCardHarness::put_item(const QJsonObject& record)
{
    QJsonObject snapshot = game();
    QJsonArray items;
    bool replaced = false;
    // Rebuilds the list so that a replaced record keeps its place in the bag; a record with a new
    // id goes to the end.
    for (const QJsonValue& entry : snapshot.value("items").toArray()) {
        if (json::text(entry.toObject(), "id") == json::text(record, "id")) {
            items.append(record);
            replaced = true;
        } else {
            items.append(entry);
        }
    }
    if (!replaced) {
        items.append(record);
    }
    snapshot.insert("items", items);
    apply_game(snapshot);
}

void ItemCardHarness::remove_item(const QString& id)
{
    QJsonObject snapshot = game();
    QJsonArray items;
    // An unknown id leaves the list as it was, but the snapshot is still applied under a new
    // revision.
    for (const QJsonValue& entry : snapshot.value("items").toArray()) {
        if (json::text(entry.toObject(), "id") != id) {
            items.append(entry);
        }
    }
    snapshot.insert("items", items);
    apply_game(snapshot);
}

item_detail_view* ItemCardHarness::open_owned(const QJsonObject& item, bool in_warehouse)
{
    owned_item_card::show(*menu, item, in_warehouse);
    settle();
    return card();
}

item_detail_view* ItemCardHarness::open(item_detail_view* card, const QString& title)
{
    dialog->open_content(title, card, QString(), true);
    settle();
    // The parameter hides the method, hence this->. The result is what the dialog holds after
    // settling, which may differ from the argument.
    return this->card();
}

item_detail_view* ItemCardHarness::card() const
{
    // Null when the dialog has been deleted, is empty or holds another kind of widget, so callers
    // have to check.
    return dialog.isNull() ? nullptr : qobject_cast<item_detail_view*>(dialog->custom_content());
}

void ItemCardHarness::settle(int frames)
{
    window.step_frames(frames);
}

QStringList ItemCardHarness::captions() const
{
    QStringList out;
    if (item_detail_view* shown = card(); shown != nullptr && shown->actions_column() != nullptr) {
        // Takes direct children only, so a button nested in a further container is left out.
        // isHidden looks at the button's own state, so one under an invisible ancestor still
        // counts.
        for (const QPushButton* button :
             shown->actions_column()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (!button->isHidden()) {
                out.append(button->text());
            }
        }
    }
    return out;
}

QPushButton* ItemCardHarness::button(const QString& caption) const
{
    if (item_detail_view* shown = card(); shown != nullptr && shown->actions_column() != nullptr) {
        // With equal captions the first unhidden button wins. Null means that there is no such
        // button or no card at all.
        for (QPushButton* button : shown->actions_column()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (!button->isHidden() && button->text() == caption) {
                return button;
            }
        }
    }
    return nullptr;
}

GameNoticeDialog* ItemCardHarness::sub_dialog() const
{
    // Finds layers by object name directly under the host. A hidden layer, or one whose dialog is
    // not shown, is passed over, so a closed dialog awaiting deletion is not returned.
    for (QWidget* layer : window.host()->findChildren<QWidget*>("ItemSubDialogLayer", Qt::FindDirectChildrenOnly)) {
        if (!layer->isHidden()) {
            if (auto* shown = layer->findChild<GameNoticeDialog*>(); shown != nullptr && shown->shown()) {
                return shown;
            }
        }
    }
    return nullptr;
}

QString ItemCardHarness::picture_path(const QString& name)
{
    // Built from the working directory, so where the pictures land depends on where the test is
    // started.
    QDir folder(QDir::current().filePath(QStringLiteral("pictures")));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

bool ItemCardHarness::save(const QString& name) const
{
    const QString path = picture_path(name);
    if (!window.save_png(path)) {
        return false;
    }
    const QImage picture(path);
    QSet<QRgb> colours;
    // Samples every seventh pixel in both directions and stops at 16 distinct colours. A flat fill
    // yields one colour and fails.
    for (int y = 0; y < picture.height() && colours.size() < 16; y += 7) {
        for (int x = 0; x < picture.width() && colours.size() < 16; x += 7) {
            colours.insert(picture.pixel(x, y));
        }
    }
    // The file is in device pixels and the host's size in logical ones, so this match needs a
    // device pixel ratio of 1. An unreadable file loads as an empty image and fails too.
    return picture.size() == window.host()->size() && colours.size() >= 16;
}
