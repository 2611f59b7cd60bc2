#pragma once

#include "support/page_harness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class GameMenuPage;
class GameNoticeDialog;
class GamePlayerState;

// A menu page as the play screen hosts it: a 720 x 1280 window, the fixture's player model,
// a live catalog, the page's content requests opened in one modal dialog (in the fixed-height
// layout when the content asks for a width), and the intents, page requests and dialog titles
// it raises recorded in order.
class MenuPageHost {
public:
    explicit MenuPageHost(QSize size = PageHarness::PORTRAIT);
    ~MenuPageHost();

    PageHarness window;
    std::shared_ptr<GamePlayerState> state;
    QPointer<GameNoticeDialog> dialog;
    QList<QJsonObject> intents;
    QStringList pages;
    QStringList titles;

    // Gives the page a live catalog, configures it, connects it, shows the window and
    // activates it; the window owns the page.
    template <typename Page>
    Page* host(Page* page)
    {
        _host(page);
        return page;
    }
    // The game snapshot as JSON, to change and apply again.
    QJsonObject game() const;
    // Applies the game snapshot with a raised revision, as the action sender would.
    void apply_game(QJsonObject game);
    // Replaces one section and applies the snapshot.
    void set_section(const QString& name, const QJsonValue& value);
    void settle(int frames = 4);
    QWidget* content() const;

private:
    void _host(GameMenuPage* page);
    qint64 _revision = 100;
};
