#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class GamePlayerState;
class GameWorldPresenter;
class WorldEntity;

// The bodies of the play screen's entity dialogs: the facts of one world entity in words
// (realm and state, health and mana, profession, running effects, attributes), and the
// combat status dialog of the own effects. Everything from the server is shown as plain text.
class world_entity_dialog {
public:
    static constexpr const char* UNNAMED = "实体属性";
    static constexpr const char* INVITE = "邀请组队";
    static constexpr int PORTRAIT_HEIGHT = 220;

    // The body text, line by line.
    static QString body(const WorldEntity& entity, qint64 server_tick);
    // A column with the body; another player's profession portrait stands first.
    static QWidget* build(const WorldEntity& entity, qint64 server_tick, bool with_portrait);
    static void add_invite(QWidget* content, std::function<void()> invite);
    // The combat status view of the own effects, with one effect marked.
    static QWidget* combat_status(const GameWorldPresenter& world, const std::shared_ptr<GamePlayerState>& state,
                                  const QString& selected_id);

    world_entity_dialog() = delete;
};
