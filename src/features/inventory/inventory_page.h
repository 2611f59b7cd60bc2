#pragma once

#include "features/inventory/inventory_page_layout.h"
#include "ui/pages/game_menu_page.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

class GameMenuItemSlot;
class QPushButton;
class inventory_filter_panel;

// The bag (page id "inventory") and the warehouse (page id "warehouse"): one menu page whose
// behaviour turns on warehouse_mode. It shows the records of one store on pages of 60 slots
// in 6 columns, with category tabs, four sort orders, a name search, seven filters that
// combine, a page turner and a capacity line. A press on an item opens its card. The bag
// also leads to the warehouse, the workshop and batch salvage; the warehouse sends the two
// bulk intents and leads back to the bag.
//
// The 60 slots are made once and only refilled; the bag's records come from the catalog's
// cached views, so the page never sorts the bag itself, and game changes that touch none of
// its sections do not redraw it.
class inventory_page : public GameMenuPage {
    Q_OBJECT
    Q_PROPERTY(bool warehouse_mode MEMBER warehouse_mode)
public:
    static constexpr int PAGE_SIZE = 60;
    static constexpr int COLUMNS = 6;
    static constexpr int DEFAULT_WAREHOUSE_CAPACITY = 100;
    static const QStringList ORDER_CAPTIONS;
    // The group and marker by which the tutorial guide finds the controls it points at.
    static const char* const GUIDE_GROUP;
    static const QString GUIDE_WEAPON;
    static const QString FILTER_TINT;

    explicit inventory_page(QWidget* parent = nullptr);
    // The page as the layout of that page id makes it: "warehouse" is the warehouse.
    static inventory_page* for_page_id(const QString& page_id);

    // Set before the page enters the screen.
    bool warehouse_mode = false;

    void activate() override;

    // Entry points of the tutorial guide and the interaction benchmark.
    void guide_weapon();
    void reset_filters();
    void _change_page(int direction);
    void _on_search_changed(const QString& text);
    QList<QPushButton*> _category_buttons;

    // What the page shows, read by its host's tests.
    const inventory_page_layout& controls() const { return _layout; }
    inventory_filter_panel* filter_panel() const { return _filter_panel; }
    QPushButton* filter_button() const { return _filter_button; }
    const QList<GameMenuItemSlot*>& item_slots() const { return _slots; }
    const QJsonArray& filtered_items() const { return _filtered_items; }
    const QJsonArray& visible_items() const { return _visible_items; }
    int category() const { return _category; }
    int page_index() const { return _page_index; }
    int page_count() const { return _page_count; }
    int slot_side() const { return _slot_side; }
    int shown_slots() const;

protected:
    QStringList snapshot_fields() const override;
    void _refresh_context() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    void _build_categories();
    void _build_slots();
    void _build_filters();
    void _build_bag_actions();
    void _build_warehouse_actions();
    void _select_category(int category);
    void _open_slot(int index);
    void _open_salvage();

    void _refresh_items(bool to_first = true);
    QJsonArray _items() const;
    QJsonArray _passing(const QJsonArray& source, int active) const;
    void _show_filter_state(int active);
    void _fill_slots(int entries);
    void _show_capacity(int used, int capacity);
    void _show_empty(int active, const QString& keyword);
    void _show_paging();
    int _used() const;
    int _capacity() const;
    QString _profession() const;
    void _scroll_to_top();
    void _fit_grid();
    void _fit_later();

    inventory_page_layout _layout;
    inventory_filter_panel* _filter_panel = nullptr;
    QPushButton* _filter_button = nullptr;
    bool _built = false;
    int _slot_side = 96;
    int _category = 0;
    int _page_index = 0;
    int _page_count = 1;
    QList<GameMenuItemSlot*> _slots;
    QJsonArray _filtered_items;
    QJsonArray _visible_items;
};
