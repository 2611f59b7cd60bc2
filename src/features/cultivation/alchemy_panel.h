#pragma once

#include "features/cultivation/alchemy_bag_list.h"
#include "features/cultivation/alchemy_brewing.h"
#include "features/cultivation/alchemy_lookup.h"
#include "features/cultivation/alchemy_recipe_texts.h"
#include "features/cultivation/alchemy_selection.h"
#include "features/cultivation/alchemy_stage_geometry.h"
#include "features/cultivation/cultivation_panel.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class GamePlayerState;
class GameWorldStream;
class QBoxLayout;
class QPushButton;
class alchemy_card;
class alchemy_detail;
class alchemy_furnace_list;
class alchemy_herb_bag;
class alchemy_hud;
class alchemy_recipe_card;
class alchemy_result_card;
class alchemy_stage_motion;
class alchemy_stage;

// The body of the alchemy page: the furnace stage with its seven cards, and a lower area that
// shows the normal view or, while a brewing run is shown, the brew view with the brewing strip.
// It holds what the player put on the furnace and the rules of the herb positions; runs are
// started, scored and settled by the server, and reach the panel as brewing statuses. Give the
// player model with setup before the panel is first shown.
class alchemy_panel : public cultivation_panel {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = alchemy_selection::SLOT_COUNT;
    static constexpr int PRODUCT_CARD = 5;
    static constexpr int FURNACE_CARD = 6;
    static constexpr int CARD_TAB = 24;
    static constexpr int CARD_GAP = 10;
    static constexpr int WIDE_WIDTH = 960;
    static constexpr double RESULT_MSEC = alchemy_brewing::RESULT_MSEC;
    static constexpr double START_LOCK_MS = alchemy_brewing::START_LOCK_MS;
    static constexpr const char* ALCHEMY_ROOM = alchemy_recipe_texts::ALCHEMY_ROOM;
    static inline const QString& ROOM_HINT = alchemy_recipe_texts::ROOM_HINT;
    static inline const QStringList& SLOT_NAMES = alchemy_selection::SLOT_NAMES;
    enum BagFilter { FILTER_RECIPES = 0, FILTER_HERBS = 1 };

    explicit alchemy_panel(QWidget* parent = nullptr);
    ~alchemy_panel() override;

    void setup(std::shared_ptr<GamePlayerState> model) override;
    void attach_world(GameWorldStream* world) override;
    // The brewing status and server tick of a world frame.
    void update_brewing(const QJsonObject& alchemy, qint64 server_tick);
    // The page's world stream dropped the strip's last slide command.
    void slide_dropped();
    // Stops or resumes the per-frame step, as the page is deactivated and activated.
    void set_paused(bool paused) override;

    // Selection; all but select_recipe and set_bag_filter refuse while the brew view is on.
    bool brew_recipe(const QString& id);
    bool place_main(const QString& id);
    bool place_aux(const QString& id, int slot = -1);
    void select_recipe(const QString& id);
    void remove_slot(int index);
    void target_slot(int index);
    void set_bag_filter(int index);

    // The furnace list; refused while a run is live.
    void open_furnaces();
    void close_furnaces();
    void select_furnace(const QString& id);
    bool furnaces_open() const;
    // 收下 on the result card.
    void accept_result();
    alchemy_furnace_list* furnace_list() const { return _furnace_list; }

    static alchemy_stage_geometry stage_geometry(QSizeF area) { return alchemy_stage_geometry::compute(area); }
    static QString amount(qint64 value);
    QString quality_preview(double progress, int aux_count) const;

    // The detail views the bag opens; none while the brew view is on.
    alchemy_detail* open_recipe(const QString& id);
    alchemy_detail* open_item_actions(const QJsonObject& item);
    // 开炉: sends alchemy_start, locked for 3 s or until a run arrives.
    void _begin();

    // Queries.
    bool is_wide() const { return _wide; }
    bool brewing() const;
    bool brew_view() const { return _brewing.view(); }
    const QString& selected_recipe() const { return _selection.selected; }
    const QString& main_material() const { return _selection.main; }
    QString aux_slot(int index) const { return _selection.aux_slot(index); }
    QStringList materials() const { return _selection.materials(_data()); }
    int target_index() const { return _selection.target; }
    qint64 batch() const { return _selection.batch; }
    alchemy_card* card(int index) const;
    QString card_caption(int index) const;
    bool card_lacking(int index) const;
    bool recipe_craftable(const QJsonObject& recipe) const;
    bool placeable_only() const { return _placeable_only && _filter == FILTER_HERBS; }
    int bag_filter() const { return _filter; }
    bool dirty() const { return _dirty; }
    QList<QJsonObject> bag_items() const;
    QStringList bag_recipes() const;
    bool bag_cell_highlighted(int index) const;
    bool bag_cell_dimmed(int index) const;
    QString bag_cell_lock(int index) const;
    QString display_text() const;
    QString furnace_line() const { return _data().furnace_line(); }
    alchemy_recipe_card* recipe_card() const { return _recipe_card; }
    alchemy_herb_bag* herb_bag() const { return _bag; }
    alchemy_stage* stage() const { return _stage; }
    alchemy_hud* strip() const { return _strip; }
    const QJsonObject& live_status() const { return _brewing.live(); }
    bool absorbing() const { return _absorbing || _absorb_pending; }
    bool pill_visible() const;
    bool flame_visible() const;
    double flame_level() const;
    alchemy_result_card* result_card() const { return _result_card; }
    const QJsonObject& result_item() const { return _result_item; }

    void _refresh() override;

Q_SIGNALS:
    void item_detail_requested(const QJsonObject& item, bool owned);
    void detail_view_requested(const QString& title, QWidget* view);
    void command_requested(const QJsonObject& command);
    void abort_requested();
    void tip_requested(const QString& message);
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    alchemy_lookup _data() const;
    QJsonObject _current_recipe(const alchemy_lookup& book) const;
    QString _map_id() const;
    void _build();
    void _build_stage();
    QWidget* _build_normal_view();
    QWidget* _build_brew_column();
    void _apply_layout(bool wide);
    void _fit_layout();
    void _set_brew_view(bool on);
    void _status_ended(qint64 server_tick, bool leave);
    void _adopt_run(const QJsonObject& status);
    void _on_frame(double dt_seconds);
    void _press_card(int index);
    void _refresh_cards(const alchemy_lookup& book, const QJsonObject& recipe);
    void _refresh_slot(int index, const alchemy_lookup& book, const QList<alchemy_lookup::Requirement>& needs);
    void _refresh_product_card(const alchemy_lookup& book, const QJsonObject& recipe);
    void _refresh_furnace_card(const alchemy_lookup& book);
    void _open_product();
    void _refresh_furnace_rows();
    void _show_result(const QJsonObject& result);
    void _place_result();
    bool _stage_settled() const;
    void _kick_absorb(int tries);
    void _absorb_cards();
    void _step_flame(double dt_seconds);
    void _toast(const QString& message);
    void _refresh_recipe(const alchemy_lookup& book, const QJsonObject& recipe);
    void _refresh_bag();

    std::shared_ptr<GamePlayerState> _state;
    QPointer<GameWorldStream> _world;
    alchemy_selection _selection;
    int _filter = FILTER_RECIPES;
    bool _placeable_only = false;
    bool _built = false;
    bool _wide = false;
    bool _dirty = false;
    bool _paused = false;
    alchemy_brewing _brewing;
    QJsonObject _result_item;
    QString _furnace_shown;

    QBoxLayout* _box = nullptr;
    alchemy_stage* _stage = nullptr;
    QWidget* _lower = nullptr;
    QWidget* _normal_view = nullptr;
    QWidget* _brew_column = nullptr;
    alchemy_hud* _strip = nullptr;
    alchemy_recipe_card* _recipe_card = nullptr;
    alchemy_herb_bag* _bag = nullptr;
    alchemy_furnace_list* _furnace_list = nullptr;
    alchemy_result_card* _result_card = nullptr;
    std::unique_ptr<alchemy_stage_motion> _motion;
    bool _absorbing = false;
    bool _absorb_pending = false;
    double _flicker_time = 0.0;
    int _stage_height = 0;
    QMetaObject::Connection _game_connection;
    QMetaObject::Connection _frame_connection;
};
