#pragma once

#include "ui/kit/pass_through_layer.h"
#include "ui/parts/main_game_modes_strip.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>

class GameMenuPage;
class GameOutlinedLabel;
class GameWorldStream;
class QPushButton;
class QWidget;
class alchemy_page;
class main_game_screen;

// The game modes of the play screen: a breakthrough trial, a brewing run, a dungeon and an
// arena match, each decided anew by every world frame from the stream's last records. Entering
// a mode clears the screen for it; each mode's strip is built once in the combat HUD layer and
// fed every frame; giving up goes through a confirmation. Commands go straight to the world
// stream, which drops them while the map is not connected.
class main_game_modes : public QObject {
    Q_OBJECT
public:
    static constexpr const char* PILL_CAPTION = "服渡劫丹(恢复40%生命)";
    static constexpr const char* ABORT_CAPTION = "放弃";
    static constexpr const char* CONFIRM_ABORT = "确认放弃";
    static constexpr const char* ALCHEMY_ABORT_TITLE = "放弃炼丹";
    static constexpr const char* ALCHEMY_ABORT_TEXT =
        "放弃将按当前火候分数的一半结算（分数过低则成废丹），已投入的材料与银两不返还。";
    static constexpr const char* DUNGEON_EXIT = "离开副本";
    static constexpr const char* ARENA_EXIT_TITLE = "离开论剑台";
    static constexpr const char* ARENA_EXIT_TEXT = "离开将结束本局，并有60秒匹配冷却。确认离开？";
    static constexpr const char* ARENA_EXIT_CONFIRM = "确认离开";
    // The close captions of the leave confirmations: closing one carries on.
    static constexpr const char* KEEP_CHALLENGING = "继续挑战";
    static constexpr const char* KEEP_FIGHTING = "继续对战";
    static constexpr const char* MATCH_RESULT_TITLE = "竞技结果";
    static constexpr const char* MATCH_RESULT_BACK = "返回竞技界面";
    static constexpr const char* CHALLENGE_RESULT_TITLE = "排名挑战结果";
    static constexpr const char* ARENA_HUB = "竞技";
    static constexpr int TRIAL_BAR_WIDTH = 600;
    // Under the target frame (6 to 70 from the top), which a bar from 60 would cut into.
    static constexpr int TRIAL_BAR_TOP = 76;
    static constexpr int TRIAL_BAR_BOTTOM = 128;
    static constexpr int TRIAL_BAR_GAP = 8;

    explicit main_game_modes(main_game_screen* screen);

    // Makes the screen's modes, its progress tips and its chat links, and connects them.
    static main_game_modes* attach(main_game_screen* screen);

    // The four modes against the stream's last records, in order: the screen's frame handler
    // runs them first on every world frame.
    void refresh();

    // What the modes show, for their tests.
    QWidget* trial_bar() const { return _trial_bar; }
    GameOutlinedLabel* trial_label() const { return _trial_label; }
    QPushButton* trial_pill() const { return _trial_pill; }
    QPushButton* trial_abort() const { return _trial_abort; }
    main_game_modes_strip* dungeon_hud() const { return _dungeon_hud; }
    main_game_modes_strip* arena_hud() const { return _arena_hud; }
    bool alchemy_open_pending() const { return _alchemy_open_pending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _start();
    // The shown strips, the trial bar and the treasure HUD, in window coordinates.
    QList<QRectF> _touch_exclusions() const;
    GameWorldStream& _stream() const;
    void _send(const QString& type) const;
    // Closes what covers the world; the full-screen host only when asked, and shows the
    // `world` page when asked.
    void _clear_screen(bool close_fullscreen, bool show_world) const;
    // A modal dialog of the text over one button that sends the command and closes; the close
    // caption names what closing the dialog otherwise means (carrying on).
    void _confirm(const QString& title, const QString& text, const QString& caption, const QString& command,
                  const QString& close_caption = {}) const;

    // Trial (main_game_modes.cpp).
    void _refresh_trial();
    void _build_trial_bar();
    QRect _trial_bar_place() const;
    void _confirm_trial_abort() const;

    // Brewing (main_game_modes_alchemy.cpp).
    void _refresh_alchemy();
    bool _alchemy_page_open() const;
    alchemy_page* _alchemy_page() const;
    void _wire_alchemy_page(GameMenuPage* page);
    void _confirm_alchemy_abort() const;

    // Dungeon and arena (main_game_modes_arena.cpp).
    void _refresh_dungeon();
    void _confirm_dungeon_exit() const;
    void _refresh_arena();
    void _arena_action(const QString& action) const;
    void _show_match_result(const QJsonObject& arena) const;
    void _show_challenge_result(const QJsonObject& arena) const;
    void _leave_arena() const;

    main_game_screen* _screen;
    // Compared in the event filter, which also sees the HUD while the screen is taken down.
    QPointer<QWidget> _landscape_hud;
    QPointer<pass_through_layer> _trial_bar;
    GameOutlinedLabel* _trial_label = nullptr;
    QPushButton* _trial_pill = nullptr;
    QPushButton* _trial_abort = nullptr;
    bool _trial_active = false;
    bool _alchemy_active = false;
    bool _alchemy_open_pending = false;
    bool _alchemy_landscape = false;
    QPointer<main_game_modes_strip> _dungeon_hud;
    bool _dungeon_active = false;
    QPointer<main_game_modes_strip> _arena_hud;
    bool _arena_active = false;
    // None until a result was shown: a result without an id still shows once.
    std::optional<QString> _arena_result_id;
};
