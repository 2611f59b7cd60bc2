#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class GameMenuCatalog;
class GameMenuPage;
class GamePlayerState;
class GameSettings;
class QAbstractButton;
class QSlider;
class QWidget;

// Every member of another screen that the interaction benchmark drives, in one place. Each is
// a deliberate public hook of its page or panel; when one is renamed or its meaning changes,
// this file is the only caller to follow. A hook given a control of another kind (or none)
// does nothing, so the benchmark still records the step with its timings.
class interaction_hooks {
public:
    using Buttons = QList<QAbstractButton*>;

    interaction_hooks() = delete;

    // Bag and warehouse (inventory_page). The page filters by its own search box, so the
    // text goes into the box first and the filtered list is what gets measured.
    static void bag_turn_page(GameMenuPage* page, int direction);
    static void bag_search(GameMenuPage* page, const QString& text);
    static Buttons bag_categories(GameMenuPage* page);

    // Named controls of a page's layout ("AttributesTab", "ShopTab", …).
    static QAbstractButton* named_button(QWidget* page, const QString& name);

    // The skill panel on the character page.
    static Buttons skill_tabs(GameMenuPage* character);
    static void skill_details(GameMenuPage* character, const QString& skill_id);

    // The equipment workshop (enhancement_page).
    static void workshop_filter(GameMenuPage* page, bool equipped_only);
    static void workshop_mode(GameMenuPage* page, bool reforge);
    static void workshop_item(GameMenuPage* page, const QString& id);

    // The activities page.
    static Buttons activity_hubs(GameMenuPage* page);
    static Buttons activity_categories(GameMenuPage* page);

    // The market page.
    static void market_currency(GameMenuPage* page, const QString& currency);
    static void market_listing_form(GameMenuPage* page);

    // What the dialog bodies are built from.
    struct Inputs {
        std::shared_ptr<GamePlayerState> state;
        std::shared_ptr<const GameMenuCatalog> catalog;
        GameSettings* settings = nullptr;
        QJsonObject character;
        QJsonObject map;
    };
    // The body of a panel kind (mail, settings, salvage, realm, achievements, titles, team,
    // profile, atlas, item, purchase, listing); nullptr for an unknown kind.
    static QWidget* make_panel(const QString& kind, const Inputs& inputs);

    // Buttons of a panel: "tabs", "quick", "confirm", "main_action", "world", "claim",
    // "actions" (the item card's action row, in its order).
    static Buttons panel_buttons(QWidget* body, const QString& role);
    // The settings dialog's switch or slider of a key.
    static QAbstractButton* settings_switch(QWidget* body, const QString& key);
    static QSlider* settings_slider(QWidget* body, const QString& key);
    static void settings_select(QWidget* body, int index);
    static void salvage_rank(QWidget* body, int rank);
    static void team_select_tab(QWidget* body, int index);
    static void purchase_quantity(QWidget* body);
    static void purchase_confirm(QWidget* body);
    static void listing_turn_page(QWidget* body, int delta);
    static void listing_confirm(QWidget* body);
    // Listens to the listing form's requests (id, quantity, price) for as long as it lives.
    static void on_listing(QWidget* body, std::function<void(const QString&, qint64, qint64)> listener);
    // The mailbox: open a mail, turn its attachment page, show and close an attachment.
    static void mail_open(QWidget* body, const QString& id, bool read);
    static void mail_turn_attachments(QWidget* body, int delta);
    static void mail_show_attachment(QWidget* body, const QJsonObject& item);
    static void mail_close_attachment(QWidget* body);
};
