#pragma once

#include "client/state/game_skill_loadout.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"

#include <QJsonObject>
#include <memory>

class GameMainWindow;
class GameMenuPage;
class GameSkillIcon;
class mobile_ui;
class skill_panel;

// A skill panel on a bare menu page (the character page's skills section stands in for it),
// bound to a loadout, in a 720 x 1280 window with the touch layer running and time stepped.
// Given a window size, the page is the screen of a GameMainWindow of that size instead, drawn
// scaled into it as the application draws its screens.
class SkillPanelFixture {
public:
    // The player fixture's skills (a sword cultivator) plus a gongfa at its second tier.
    static QJsonObject skills();

    explicit SkillPanelFixture(const GameSkillCatalog& catalog = GameSkillLoadout::CATALOG(),
                               QSize size = PageHarness::PORTRAIT, QSize game_window = {});
    ~SkillPanelFixture();

    SteppedClock clock;
    std::unique_ptr<mobile_ui> layer;
    PageHarness harness;
    std::unique_ptr<GameMainWindow> window;
    GameSkillLoadout loadout;
    GameMenuPage* page = nullptr;
    skill_panel* panel = nullptr;

    // The window that pointer events go to: the game window when there is one.
    QWidget* host() const;

    // A tap in the middle of a control, at its place in the window.
    void tap(const QWidget* control);
    // Selects a tab as a player does, then runs a frame.
    void select_tab(int index);
    // Runs frames until nothing more is due this frame (refreshes, card slices).
    void settle(int frames = 2);
    // A cell of the learned grid or of the tree by skill id (not a slot cell).
    GameSkillIcon* content_cell(const QString& skill_id) const;
    QPoint window_point(const QWidget* control, QPoint local) const;
    QPoint centre(const QWidget* control) const;
    QStringList bar(const QString& kind) const;
    QStringList tips() const;
};
