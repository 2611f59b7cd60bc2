#pragma once

#include "data/game_snapshot.h"
#include "features/equipment/workshop_rules.h"
#include "ui/pages/game_menu_page.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class equipment_picker;

// The equipment workshop (page id "enhancement"): the worn pieces or those in the bag in the
// equipment picker, the selected piece with the server's quote for its next step, and the
// step sent as a game intent. The tab 强化 raises the enhancement level; the tab 洗练 rerolls,
// refines or recasts the random affixes and the effect, drawn into the same detail column and
// cost dock. The page predicts nothing: every number comes from the item record.
//
// After a send the page holds a lock of LOCK_MS over its action controls (never the tabs,
// filter chips or picker), released by the deadline, any workshop outcome or a snapshot that
// changed the items or the wallet.
class enhancement_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr double LOCK_MS = 3000.0;
    static constexpr int HEADER_SLOT_SIDE = 104;
    static constexpr int MIN_PICKER_HEIGHT = 100;
    static constexpr int EMPTY_PICKER_EXTRA = 30;
    static constexpr int MAX_PORTRAIT_ROWS = 2;
    static const QColor GOLD;
    static const QColor GOOD;
    static const QColor BAD;
    static const QColor MUTED;
    static const QColor BLESSING_FULL;
    static const QString ENHANCE_SHORTAGE;
    static const QString REFORGE_SHORTAGE;

    explicit enhancement_page(QWidget* parent = nullptr);

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;

    // The actions of the filter chips, the mode tabs and the picker; the interaction benchmark
    // calls them directly.
    void _select_filter(bool equipped);
    void _select_mode(bool reforge);
    void _select_item(const QString& id);
    // The main button.
    void _enhance();
    // Reforge mode.
    void _select_affix(int index);
    void _start_reforge();
    void _resolve_reforge(bool replace, int candidate = 0);
    void _workshop_intent(const QString& kind, bool with_affix);

    // "12.5", "3", "1.5%", "2/秒" by the attribute's unit.
    static QString _stat_value(const QString& stat, double value);
    static QString _modifier_text(const QJsonObject& modifier);

    // What the page holds, for its host's tests.
    bool equipped_only() const { return _equipped_only; }
    bool reforge_mode() const { return _reforge_mode; }
    const QString& selected_id() const { return _selected_id; }
    int affix_index() const { return _affix_index; }
    bool pending() const { return _pending_until > 0.0; }
    bool rules_open() const { return _rules_open; }
    const QJsonArray& equipment_list() const { return _list; }
    equipment_picker* picker() const { return _picker; }
    QWidget* detail_column() const { return _detail; }
    QScrollArea* detail_scroll() const { return _detail_scroll; }
    QPushButton* main_button() const { return _main; }
    QPushButton* keep_button() const { return _keep; }
    QLabel* result_line() const { return _result; }
    QLabel* cost_line() const { return _cost_line; }
    QLabel* shortage_note() const { return _shortage; }
    QWidget* chip_row() const { return _chips; }
    QList<QPushButton*> mode_tabs() const { return {_enhance_tab, _reforge_tab}; }
    QList<QPushButton*> filter_chips() const { return {_equipped_chip, _bag_chip}; }

protected:
    QStringList snapshot_fields() const override;
    void _refresh_context() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using CostEntry = workshop_rules::CostEntry;

    // Building (enhancement_page.cpp).
    void _build();
    void _build_top_row(QVBoxLayout* column);
    void _build_body(QVBoxLayout* column);
    void _build_dock(QVBoxLayout* column);
    QPushButton* _toggle_button(const QString& caption, const QString& name, QHBoxLayout* row);

    // Page state (enhancement_page.cpp).
    bool _take_target();
    void _render();
    void _sync_toggles();
    void _fit_picker();
    void _hide_result();
    void _lock();
    void _on_frame();
    void _on_workshop_result(const QJsonObject& result);
    QJsonArray _items() const;
    QJsonObject _piece() const;
    bool _has_selection() const;

    // The detail in enhance mode (enhancement_page_detail.cpp).
    void _render_detail();
    void _render_header(const QJsonObject& piece, const QString& subtitle);
    void _render_odds(const QJsonObject& quote);
    void _render_growth(qint64 level, qint64 maximum, const QJsonObject& quote);
    void _render_base_stats(const QJsonObject& piece, bool at_maximum);
    void _render_affixes(const QJsonObject& piece);
    // A flat, left-aligned caption that opens and closes the part of a card below it.
    QPushButton* _make_fold(const QString& caption, QWidget* column) const;
    void _render_rules(const QString& text);
    void _render_enhance_costs(const QJsonObject& piece, qint64 level, qint64 maximum);
    bool _show_costs(const QList<CostEntry>& entries);
    void _clear_costs(const QString& message);
    void _show_shortage(const QString& note);
    QLabel* _coloured(const QString& text, const QColor& colour, QWidget* parent, int size = SINGLE_LINE_SIZE) const;

    // Reforge mode (enhancement_page_reforge.cpp).
    void _render_reforge(const QJsonObject& piece);
    void _render_affix_list(QWidget* column, const QJsonObject& piece, const QJsonObject& quote, bool deciding);
    void _render_deciding(const QJsonObject& piece, const QJsonObject& progress);
    void _reveal_when_laid_out(QWidget* part);
    void _render_choosing(const QJsonObject& piece, const QJsonObject& quote, qint64 rolls);
    void _render_preview(const QJsonObject& quote);
    void _render_refine(const QJsonObject& piece, const QJsonObject& quote);
    void _render_reroll_cost(const QJsonObject& quote, qint64 rolls);
    void _send(const QJsonObject& intent);

    bool _built = false;
    bool _equipped_only = true;
    bool _reforge_mode = false;
    QString _selected_id;
    int _affix_index = -1;
    double _pending_until = 0.0;
    bool _rules_open = false;
    FrozenSection _seen_items;
    QJsonObject _seen_wallet;
    bool _seen_once = false;
    // The list is rebuilt only for another items section or another filter.
    QJsonArray _list;
    FrozenSection _list_source;
    bool _list_filter = true;
    bool _list_built = false;
    QMetaObject::Connection _result_connection;

    QPushButton* _enhance_tab = nullptr;
    QPushButton* _reforge_tab = nullptr;
    QPushButton* _equipped_chip = nullptr;
    QPushButton* _bag_chip = nullptr;
    equipment_picker* _picker = nullptr;
    QScrollArea* _detail_scroll = nullptr;
    QWidget* _detail = nullptr;
    QLabel* _result = nullptr;
    QWidget* _chips = nullptr;
    QLabel* _cost_line = nullptr;
    QLabel* _shortage = nullptr;
    QPushButton* _back = nullptr;
    QPushButton* _keep = nullptr;
    QPushButton* _main = nullptr;
};
