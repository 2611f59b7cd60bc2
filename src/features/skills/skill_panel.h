#pragma once

#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "features/skills/game_skill_tree.h"
#include "features/skills/skill_pending_equip.h"

#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>

class GameMenuPage;
class GameSkillIcon;
class GameSkillLoadout;
class GameSkillTree;
class QLabel;
class QPushButton;
class QScrollArea;
class drag_controller;
class drag_payload;
class skill_gongfa_column;

// The skills section of the character page: the two bars of five slots (active, passive)
// above three tabs, 职业技能 (the profession's skill tree, or the professions to choose from),
// 功法 (a card per active gongfa) and 已学技能 (every learned skill). Skills are dragged onto
// slots to equip them and out of the bars to take them off; a tap opens the skill's details.
// A server-managed loadout changes its bars only when the server answers, so each equip
// command is shown as done at once, for a while or until the answer confirms it.
//
// Also holds the texts that turn skill effects and buffs into Chinese lines.
class skill_panel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SPACING = 12;
    static constexpr int BAR_SPACING = 8;
    static constexpr int TAB_HEIGHT = 64;
    static constexpr double EXPIRY_TEST_MS = 3100.0;
    static constexpr int GRID_COLUMNS = 5;
    static constexpr const char* GUIDE_MARK = "guide_target";
    static constexpr const char* GUIDE_TAG = "skill_configuration";
    static const QHash<QString, QString> STAT_NAMES;
    static const QSet<QString> PERCENT_STATS;

    explicit skill_panel(QWidget* parent = nullptr);
    ~skill_panel() override;

    // Builds the panel once, with the page's builders; toasts and dialogs go through the page.
    void setup(GameMenuPage* page);
    void bind_model(GameSkillLoadout* model);
    // Selects 已学技能, where the tutorial teaches equipping.
    void guide_configuration();
    void _show_details(const QString& skill_id);
    const QList<QPushButton*>& _tabs() const { return _tab_buttons; }

    static QString effect_text(const QJsonObject& effect, double rank_scale = 1.0);
    static QString buff_name(const QString& buff_id);
    static QString buff_summary(const QJsonObject& buff);

    int section() const { return _section; }
    GameSkillTree* tree() const { return _tree; }
    QLabel* summary_label() const { return _summary; }
    QWidget* slot_area() const { return _slot_area; }
    QWidget* content() const { return _content; }
    skill_gongfa_column* gongfa_column() const { return _gongfa; }
    GameSkillIcon* slot_cell(const QString& kind, int index) const;
    const skill_pending_equip& pending_equip() const { return _pending; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build_tab_row(QWidget* column);
    void _select_tab(int index);
    void _on_command(const QJsonObject& command);
    void _expiry_test();
    void _queue_refresh();
    void _refresh();
    void _refresh_slots();
    void _rebuild_bars(const QStringList& active, const QStringList& passive);
    QWidget* _make_bar(const QString& kind, const QStringList& ids);
    void _refresh_content();
    void _build_content();
    void _clear_content(bool keep_tree);
    void _add_content(QWidget* element, int stretch = 0);
    void _build_profession_tab();
    void _build_profession_list();
    void _build_tree();
    void _show_kept_tree();
    QString _summary_text() const;
    void _open_chooser(const QJsonObject& profession);
    void _build_gongfa_tab();
    void _work_gongfa_queue();
    void _build_learned_tab();
    void _empty_message(const QString& text);
    void _on_drag_started(const std::shared_ptr<drag_payload>& payload);
    void _on_drag_ended();
    void _finish_drag(const std::shared_ptr<drag_payload>& payload, bool released, QPointF point);
    void _drop_in_slot_area(GameSkillLoadout& model, const QString& skill_id, QPointF point);
    void _watch_drags();

    GameMenuPage* _page = nullptr;
    QPointer<drag_controller> _watched_drags;
    QPointer<GameSkillLoadout> _model;
    QMetaObject::Connection _changed_connection;
    QMetaObject::Connection _command_connection;
    int _section = 0;
    skill_pending_equip _pending;
    DeadlineTimers _timers;
    QString _slot_signature;
    bool _refresh_scheduled = false;
    bool _hidden_dirty = false;
    std::shared_ptr<drag_payload> _held;
    bool _released = false;
    QPointF _release_point;

    QWidget* _slot_area = nullptr;
    QList<QWidget*> _bars;
    QHash<QString, QList<GameSkillIcon*>> _slot_cells;
    QList<QPushButton*> _tab_buttons;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QPointer<GameSkillTree> _tree;
    QString _tree_profession;
    QList<QPointer<QWidget>> _tree_elements;
    QPointer<QLabel> _summary;
    skill_gongfa_column* _gongfa = nullptr;
};
