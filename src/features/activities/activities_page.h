#pragma once

#include "ui/pages/game_menu_page.h"

#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <array>

class QAbstractButton;
class QJsonArray;
class QLabel;
class QPushButton;
class QScrollArea;

// The menu page behind the page id `activities`: three hubs ("副本" dungeons, "活动" daily and
// welfare activities, "竞技" arena) over one list of cards. The server decides every rule;
// the page draws the snapshot sections it follows and sends game intents and social commands.
// The hub and the activity category last for the page's life and are not saved.
class activities_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr const char* PAGE_ID = "activities";
    static constexpr const char* TOWER_ID = "zhenyao_tower";
    static constexpr const char* TREASURE_ICON = "assets/icons/items/treasure_map.png";
    static constexpr const char* SPIRIT_ICON = "assets/ui/ink_pixel/spirit.png";
    static constexpr const char* RESET_NOTE = "北京时间每日零点重置";
    enum Category { DAILY = 0, LIMITED = 1, WELFARE = 2 };
    struct TreasureMap {
        const char* id;
        const char* name;
    };
    static const std::array<TreasureMap, 2> TREASURE_MAPS;
    struct ArenaMode {
        const char* value;
        const char* caption;
    };
    static const std::array<ArenaMode, 4> ARENA_MODES;
    static const QStringList CATEGORY_CAPTIONS;

    explicit activities_page(QWidget* parent = nullptr);

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;

    void _select_hub_name(const QString& caption);
    void _select_hub(bool dungeons);
    void _select_category(int index);
    void focus_dungeon(const QString& dungeon_id);
    // The arena hub's mode tabs and its answers to the player model's arena events.
    void _select_arena_mode(const QString& mode);
    void _arena_updated();
    void _arena_board_updated();
    void _arena_reports_updated();
    static QString tower_progress_text(const QJsonValue& tower);
    // Maps of one kind in the bag (bound or not) or carried, whichever says more.
    qint64 treasure_count(const QString& map_id) const;
    // The read-only item card of a reward, titled "可能获得".
    void show_reward_preview(const QJsonObject& item);
    static QPixmap spirit_picture();

    bool dungeon_hub() const { return _dungeon_tab; }
    bool arena_hub() const { return _arena_tab; }
    int category() const { return _category; }
    bool treasure_dirty() const { return _treasure_dirty; }

    // Pressed in order by the interaction benchmark.
    QList<QAbstractButton*> _hub_buttons;
    QList<QAbstractButton*> _category_buttons;

protected:
    QStringList snapshot_fields() const override;
    void _refresh_context() override;

private:
    void _lay_out();
    QWidget* _lay_out_preview(QWidget* column);
    void _build();
    void _refresh_dots();
    void _show_hub_parts();
    void _draw_activities();

    // The welfare and daily cards.
    void _add_launch_signin(const QJsonObject& signin);
    QWidget* _day_cell(const QJsonObject& reward, QWidget* parent);
    void _add_reward_slot(const QJsonObject& item, QWidget* row);
    void _add_daily_signin(const QJsonObject& activity);
    static QString _launch_caption(const QJsonObject& signin);
    void _add_treasure_card();
    QWidget* _treasure_row(const TreasureMap& map, qint64 count);
    void _seek_treasure(const QString& map_id);
    QList<qint64> _take_treasure_counts() const;
    void _watch_treasure();

    // Sets the preview note; its strip shows while the note is not empty.
    void _set_preview(const QString& note);

    // The dungeons list.
    void _draw_dungeons();
    void _add_dungeon_card(const QJsonObject& dungeon);
    QWidget* _dungeon_rewards(const QJsonArray& rewards, QWidget* card);
    QWidget* _dungeon_rules(const QJsonObject& dungeon, QWidget* card);
    void _add_dungeon_entries(const QJsonObject& dungeon, QWidget* card);

    // The arena hub.
    void _render_arena();
    QWidget* _arena_modes();
    QWidget* _arena_stats();
    void _add_match_card(QWidget* column);
    void _add_match_button(QWidget* card);

    bool _dungeon_tab = true;
    bool _arena_tab = false;
    int _category = WELFARE;
    QList<qint64> _treasure_counts;
    bool _treasure_dirty = false;
    bool _built = false;
    bool _connected = false;

    QWidget* _column = nullptr;
    QLabel* _preview = nullptr;
    QWidget* _categories = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QWidget* _arena = nullptr;
    QWidget* _arena_overview = nullptr;
    QWidget* _arena_body = nullptr;
    QString _arena_phase;
    QPointer<QLabel> _arena_status_label;
    QPointer<QPushButton> _arena_button;
};
