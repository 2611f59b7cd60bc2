#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

// What one look of the tutorial guide reads of the game and the screen, as plain values.
struct guide_facts {
    bool paused = false;
    bool tutorial_protected = false;
    bool connected = false;
    bool alive = true;
    QJsonObject quest;  // the current main quest, empty when none
    bool dialog_shown = false;
    bool landscape = false;
    QString page = QStringLiteral("world");  // the portrait page shown
    bool sheet_shown = false;
    QPointF guide_point{-1, -1};  // the map's guide point as a fraction of the world view
    QRectF monster_region;        // the living monster nearest the view's centre, likewise
    bool living_target = false;   // the own character targets a living monster
    int enemy_slot = -1;          // the first active slot holding a profession attack skill
    bool auto_battle = false;
};

// Where the spotlight points: the hole, its caption, the outline and the second hole.
struct guide_pointing {
    bool shown = false;
    QRect rect;
    QString caption_key;
    QString caption;
    bool highlight = true;
    QRect secondary;
};

// The guide's look: from the current quest, the screen's state and the controls on screen to
// the one place to point at. Rules only: the controls are found by name through `finder`,
// which answers a control's rectangle in the spotlight's space while it is on screen.
class guide_look {
public:
    using finder = std::function<std::optional<QRect>(const QString& name)>;

    // Names the finder answers: the play screen's elements by their own names, and these.
    static constexpr const char* QUEST_BUTTON = "QuestButton";
    static constexpr const char* WORLD_TAB = "WorldTab";
    static constexpr const char* PAGE_HOST = "PageHost";
    static constexpr const char* IDLE_BUTTON = "IdleButton";
    static constexpr const char* BATTLE_INPUT = "BattleInput";
    static constexpr const char* TRACKED_QUEST = "tracked_quest";
    static constexpr const char* JOYSTICK = "joystick";
    static constexpr const char* LANDSCAPE_IDLE = "landscape_idle";
    static constexpr const char* SHEET_PANEL = "sheet_panel";
    static constexpr const char* SHEET_CLOSE = "sheet_close";
    static constexpr const char* DIALOG_PANEL = "dialog_panel";
    static constexpr const char* DIALOG_FOCUS = "dialog_focus";
    // The parent of the control tagged `skill_slot` while it is on screen, else that control.
    static constexpr const char* SKILL_SLOT_ROW = "skill_slot_row";
    static constexpr QSize MOVE_HOLE{40, 26};

    // The first on-screen control carrying a guide tag.
    static QString tag(const QString& guide_tag) { return "tag:" + guide_tag; }
    // A skill slot's button (0 to 4) of the portrait bar or the landscape HUD.
    static QString skill_button(int index, bool landscape);

    static guide_pointing decide(const guide_facts& facts, const finder& find);
    // The quest's `current` reached its `target` (missing: 0 and 1).
    static bool ready(const QJsonObject& quest);
    // The stick stays usable only for the ring step's second hole.
    static bool locks(const guide_pointing& pointing, const QString& quest_id);
};
