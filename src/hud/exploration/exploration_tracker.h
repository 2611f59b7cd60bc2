#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QVector4D>
#include <QWidget>

class FrameClock;
class exploration_hud_button;
class hud_bar;

// The quest and team tracker of the landscape HUD's left column: two tabs and a collapse
// button over a body that shows either the tracked quest or the party rows. Every press of
// the body raises `feature_requested` (`quest` or `team`).
class exploration_tracker : public QWidget {
    Q_OBJECT
public:
    static constexpr int WIDTH = 340;
    static constexpr QSize TAB_SIZE{96, 44};
    static constexpr int COLLAPSE_SIDE = 44;
    static constexpr int QUEST_HEIGHT = 64;
    static constexpr int PARTY_ROW_HEIGHT = 46;
    static constexpr int EMPTY_ROW_HEIGHT = 52;
    static constexpr int PARTY_ROWS = 4;
    static constexpr QVector4D AWAY_TINT{0.72f, 0.72f, 0.7f, 1.0f};

    exploration_tracker(FrameClock& clock, QWidget* parent = nullptr);

    void select_tracker(const QString& page);
    void toggle_tracker();
    // The party without the own player, as member records.
    void update_party(const QJsonArray& members);

    exploration_hud_button* tracked_quest() const { return _quest; }
    exploration_hud_button* tab(const QString& page) const { return _tabs.value(page); }
    exploration_hud_button* collapse_button() const { return _collapse; }
    QWidget* body() const { return _body; }
    exploration_hud_button* party_row(int index) const { return _rows.value(index); }
    hud_bar* party_bar(int index) const { return _bars.value(index); }
    exploration_hud_button* empty_row() const { return _empty; }
    QList<exploration_hud_button*> buttons() const;

Q_SIGNALS:
    void feature_requested(const QString& feature);

private:
    QWidget* _build_tabs();
    exploration_hud_button* _text_row(int height, int font_size, const QColor& color, const QString& caption);
    void _fill_row(int index, const QJsonObject& member);
    void _show_page();

    FrameClock& _clock;
    QHash<QString, exploration_hud_button*> _tabs;
    exploration_hud_button* _collapse = nullptr;
    QWidget* _body = nullptr;
    exploration_hud_button* _quest = nullptr;
    QList<exploration_hud_button*> _rows;
    QList<hud_bar*> _bars;
    exploration_hud_button* _empty = nullptr;
    bool _team_page = false;
    int _member_count = 0;
};
