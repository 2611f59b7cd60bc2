#pragma once

#include "support/menu_page_host.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class activities_page;
class QPushButton;

// The activities page as the play screen hosts it, with the social commands and notices it
// raises recorded in order, for the dungeon and arena hubs' tests.
class ArenaHubBench {
public:
    explicit ArenaHubBench(QSize size = PageHarness::PORTRAIT);

    MenuPageHost host;
    activities_page* page = nullptr;
    QList<QJsonObject> commands;
    QList<QPair<QString, QString>> notices;

    // Holds the board (as the action sender would) and raises its event.
    void set_board(const QJsonObject& board);
    void set_arena(const QJsonObject& status);
    void set_reports(const QJsonObject& reports);
    // Opens the arena hub in a mode, forgetting what that sent.
    void open_arena(const QString& mode);
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        return host.window.host()->findChild<T*>(name);
    }
    QPushButton* button(const QString& name) const;
    QList<QString> command_types() const;
};
