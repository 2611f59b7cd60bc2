#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <algorithm>

class GameMenuItemSlot;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The paged grid in which a screen shows a list of equipment with a selection and learns
// which piece the player tapped. It only shows: the owner decides what a tap means and hands
// the new selection back through show_items or set_selection. Slots come from a pool that
// grows to one page and is never rebuilt, and item data is applied again only when the list
// changed or a slot shows another piece, so lists of hundreds of pieces stay cheap.
class equipment_picker : public QWidget {
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = 60;
    static constexpr int GAP = 6;
    static constexpr int SLOT_PITCH = 102;
    static constexpr int MAX_COLUMNS = 8;
    static constexpr int FIRST_COLUMNS = 5;
    static constexpr int MIN_SCROLL_HEIGHT = 100;
    static const QString EMPTY_TEXT;

    struct Fit {
        int columns = FIRST_COLUMNS;
        int side = 0;
        bool operator==(const Fit&) const = default;
    };
    // Columns and slot side for a usable width; owners that size the picker use it too.
    static Fit fit_for(int width);
    static int page_count(int items) { return std::max(1, (items + PAGE_SIZE - 1) / PAGE_SIZE); }

    explicit equipment_picker(QWidget* parent = nullptr);

    void show_items(const QJsonArray& items, const QSet<QString>& selection);
    // The pressed look of the visible slots only; raises nothing.
    void set_selection(const QSet<QString>& selection);

    int page_index() const { return _page_index; }
    int pages() const { return page_count(static_cast<int>(_items.size())); }
    Fit fit() const { return _fit; }
    // The slots on the current page, in order.
    QList<GameMenuItemSlot*> visible_slots() const;
    GameMenuItemSlot* slot_for(const QString& id) const { return _slot_by_id.value(id); }
    QScrollArea* scroll_area() const { return _scroll; }
    QPushButton* previous_button() const { return _previous; }
    QPushButton* next_button() const { return _next; }
    // What the paging row adds under the slots while it shows (its height and the gap above
    // it); 0 while one page holds every piece.
    int paging_extra_height() const;
    // Turns by step pages (the paging buttons give -1 and 1).
    void turn(int step);

Q_SIGNALS:
    void item_pressed(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build_paging();
    void _render(bool apply_all);
    void _show_slot(GameMenuItemSlot* slot, const QJsonObject& item, bool apply);
    GameMenuItemSlot* _pooled(int index);
    void _fit_slots();
    void _fit_later();
    void _place_slots();

    QJsonArray _items;
    QSet<QString> _selection;
    int _page_index = 0;
    Fit _fit;
    QList<GameMenuItemSlot*> _pool;
    int _shown = 0;
    QHash<QString, GameMenuItemSlot*> _slot_by_id;

    QScrollArea* _scroll = nullptr;
    QWidget* _grid_host = nullptr;
    QGridLayout* _grid = nullptr;
    QLabel* _empty = nullptr;
    QWidget* _paging = nullptr;
    QPushButton* _previous = nullptr;
    QLabel* _page_caption = nullptr;
    QPushButton* _next = nullptr;
};
