#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class GameMenuCatalog;
class quantity_steps;
class GameMenuItemSlot;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

// The stall's listing editor: a paged grid of the bag's items (and of items only on sale),
// a filter and a search, and an editor for the chosen item with quantity, unit price and the
// proceeds after the fee. It says why an item cannot be listed, and routes enhanced equipment
// through a confirmation, since listing it resets the enhancement for good. It never sends
// anything itself: its events become the market page's intents.
class listing_form : public QWidget {
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = 60;
    static constexpr int PADDED_CELLS = 15;
    static constexpr int CELL_GAP = 8;
    static constexpr int MAX_COLUMNS = 5;
    static constexpr int MAX_QUANTITY = 999;
    static constexpr double UNLISTABLE_BRIGHTNESS = 0.7;
    enum Choice { LISTABLE = 0, ALL = 1, ON_SALE = 2 };

    explicit listing_form(QWidget* parent = nullptr);

    // Set by the market page; gives the bag, the own listings, the rules and the fee quote.
    std::shared_ptr<const GameMenuCatalog> catalog;

    // Re-reads the bag, the own listings and the rules; redraws only when one changed.
    void refresh();
    void _turn_page(int delta);
    // The submit button.
    void _confirm();

    // For hosts and tests.
    const QList<QJsonObject>& entries() const { return _entries; }
    const QString& selected() const { return _selected; }
    int page() const { return _page; }
    QList<GameMenuItemSlot*> cells() const;
    void choose(const QString& item_id);
    // Why the entry cannot be listed, empty when it can.
    QString refusal(const QJsonObject& entry) const;
    static bool is_enhanced(const QJsonObject& entry);

Q_SIGNALS:
    void listing_requested(const QString& id, qint64 quantity, qint64 price);
    void reset_listing_requested(const QString& id, qint64 price);
    void details_requested(const QJsonObject& item);
    void back_requested();
    void content_requested(const QString& title, QWidget* content);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    void _build_toolbar();
    void _build_grid();
    void _build_editor();
    void _build_quantity_row(QWidget* panel);
    void _build_price_rows(QWidget* panel);
    void _build_actions();
    void _apply_rules(const QJsonObject& rules);
    void _rebuild_entries(const QJsonArray& bag, const QJsonArray& own);
    void _render_grid();
    QList<QJsonObject> _visible_entries() const;
    void _add_slot(const QJsonObject& entry);
    QString _mark_for(const QJsonObject& entry) const;
    void _fit_grid();
    void _update_selection();
    void _update_proceeds();
    void _ask_reset(const QJsonObject& entry, qint64 price);
    QJsonObject _entry(const QString& item_id) const;
    bool _listable(const QJsonObject& entry) const { return refusal(entry).isEmpty(); }
    qint64 _on_sale(const QString& item_id) const { return _listed.value(item_id); }

    QList<QJsonObject> _entries;
    QHash<QString, qint64> _listed;
    QString _selected;
    QJsonArray _signature;
    bool _has_signature = false;
    int _page = 0;
    bool _built = false;

    QLineEdit* _search = nullptr;
    QComboBox* _choice = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _grid = nullptr;
    QGridLayout* _grid_layout = nullptr;
    QWidget* _paging = nullptr;
    QPushButton* _previous = nullptr;
    QLabel* _page_caption = nullptr;
    QPushButton* _next = nullptr;
    QLabel* _empty = nullptr;
    QLabel* _summary = nullptr;
    QPushButton* _info = nullptr;
    GameMenuItemSlot* _preview = nullptr;
    QLabel* _name = nullptr;
    QLabel* _status = nullptr;
    QLabel* _warning = nullptr;
    QSpinBox* _quantity = nullptr;
    quantity_steps* _steps = nullptr;
    QSpinBox* _price = nullptr;
    QLabel* _proceeds = nullptr;
    QLabel* _fee_line = nullptr;
    QLabel* _rules = nullptr;
    QPushButton* _submit = nullptr;
    QList<QPointer<GameMenuItemSlot>> _cells;
};
