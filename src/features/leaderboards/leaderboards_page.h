#pragma once

#include "features/leaderboards/leaderboard_panel.h"
#include "ui/pages/game_menu_page.h"

#include <QPointer>

// The menu page behind the page id `leaderboards`: a full-page control whose child `Padding`
// holds one ranking panel, made at the first configure and kept for the page's life. Each
// activation asks for the shown page again unless a request is under way. A tapped row of
// another player opens that player's profile in the modal dialog.
class leaderboards_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr const char* PAGE_ID = "leaderboards";

    explicit leaderboards_page(QWidget* parent = nullptr);

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;
    leaderboard_panel* panel() const { return _panel; }

protected:
    // Game snapshots change nothing here.
    QStringList snapshot_fields() const override { return {QStringLiteral("title")}; }

private:
    void _open_profile(const QString& character_id);

    QWidget* _padding = nullptr;
    QPointer<leaderboard_panel> _panel;
};
