#pragma once

#include "support/page_harness.h"
#include "ui/pages/game_menu_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class GameNoticeDialog;
class GamePlayerState;
class QPushButton;
class item_detail_view;

// An item card as the player meets it: a live menu page (player model from the player
// fixture, a live catalog) whose content requests open in a modal dialog of a 720 x 1280
// window, with the game intents, social commands and skill commands the card raises
// recorded in order.
class ItemCardHarness {
public:
    explicit ItemCardHarness(QSize size = PageHarness::PORTRAIT);
    ~ItemCardHarness();

    PageHarness window;
    std::shared_ptr<GamePlayerState> state;
    QPointer<GameMenuPage> menu;
    QPointer<GameNoticeDialog> dialog;
    QList<QJsonObject> intents;
    QList<QJsonObject> social;
    QList<QJsonObject> skill_commands;

    // The fixture's record with that id (bag items), or an empty record.
    static QJsonObject fixture_item(const QString& id);
    // The game snapshot as JSON, to change and apply again.
    QJsonObject game() const;
    // Applies the game snapshot with a raised revision, as the action sender would.
    void apply_game(QJsonObject game);
    // Puts the record into the bag (replacing one with its id) and applies the snapshot.
    void put_item(const QJsonObject& record);
    void remove_item(const QString& id);

    // Opens the record through the page, as the bag does, and lets the dialog settle.
    item_detail_view* open_owned(const QJsonObject& item, bool in_warehouse = false);
    // Opens a card the test built, in the fixed-height layout.
    item_detail_view* open(item_detail_view* card, const QString& title = QStringLiteral("物品详情"));
    item_detail_view* card() const;
    void settle(int frames = 4);

    QStringList captions() const;
    QPushButton* button(const QString& caption) const;
    // The secondary dialog on screen above the card's dialog, or null.
    GameNoticeDialog* sub_dialog() const;
    // Saves what the window shows under the build folder's pictures/ and checks it is no
    // blank picture; false on failure.
    bool save(const QString& name) const;
    static QString picture_path(const QString& name);

private:
    qint64 _revision = 100;
};
