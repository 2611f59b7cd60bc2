#pragma once

#include <QObject>
#include <QString>

class WorldEntity;
class main_game_focus;
class main_game_header;
class main_game_scene;
class main_game_scene_view;
class main_game_screen;

// The play screen's dialogs that belong to no game mode (settings with its shortcuts, the
// mailbox, the update notices, the combat status and the profession chooser), and the parts
// that keep the screen in step: the way out to the entry screens, the battle view surface,
// the focus ring and the header. Every opener does nothing while the interaction gate is shut,
// so a stray tap never replaces one dialog by another.
class main_game_dialogs : public QObject {
    Q_OBJECT
public:
    static constexpr const char* SETTINGS_TITLE = "设置";
    static constexpr const char* MAIL_TITLE = "邮箱";
    static constexpr const char* NOTICES_TITLE = "更新公告";
    static constexpr const char* PROFESSION_TITLE = "选择传承";
    static constexpr const char* ENERGY = "能量";

    // The parts are made at once (the way out is needed even when the screen builds nothing).
    explicit main_game_dialogs(main_game_screen* screen);

    // Connects the header, the battle view, the focus ring and the openers, once the screen's
    // start has built what they use.
    void start();

    main_game_scene* scene() const { return _scene; }
    main_game_scene_view* view() const { return _view; }
    main_game_focus* focus() const { return _focus; }
    main_game_header* header() const { return _header; }

    void show_settings();
    void settings_navigation(const QString& id);
    void show_mail();
    void show_update_notices();
    // effect_id: the effect to mark in the combat status; before a profession is chosen the
    // profession chooser opens instead.
    void show_skill_status(const QString& effect_id = {});
    void refresh_skill_cooldowns(const WorldEntity& own);

Q_SIGNALS:
    // The settings shortcut `team`: the party management dialog.
    void team_requested();

private:
    QString _account_caption() const;
    void _open_character_skills();

    main_game_screen* _screen;
    main_game_scene* _scene;
    main_game_scene_view* _view;
    main_game_focus* _focus;
    main_game_header* _header;
};
