/*
 * Builds a skill panel on a menu page, binds it to a loadout and drives it with mouse clicks and
 * stepped frames. The page sits either in the harness or inside a scaled game window; host() and
 * window_point() cover that difference, so a tap is aimed the same way in both. The constructor
 * creates the page and panel, starts recording signals, shows the window, binds the model and
 * finally runs frames so that the panel can refresh.
 */
#include "support/skill_panel_fixture.h"

#include "features/skills/game_skill_icon.h"
#include "features/skills/skill_panel.h"
#include "support/player_fixture.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/touch/mobile_ui.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

QJsonObject SkillPanelFixture::skills()
{
    // value() and toObject() give copies, so the changed learned object has to be put back into
    // skills or the added entry would be lost.
    QJsonObject skills = PlayerFixture::character().value("skills").toObject();
    QJsonObject learned = skills.value("learned").toObject();
    learned.insert("gf_chiyan", 2);
    skills.insert("learned", learned);
    return skills;
}

SkillPanelFixture::SkillPanelFixture(const GameSkillCatalog& catalog, QSize size, QSize game_window)
    : layer(std::make_unique<mobile_ui>(FrameClock::instance())), harness(size), loadout(catalog)
{
    // The clock is declared before the harness, so it is built first and destroyed later, and this
    // pointer stays valid for the harness's whole life.
    harness.use_clock(&clock);
    if (game_window.isEmpty()) {
        page = harness.set_page(new GameMenuPage);
    } else {
        window = std::make_unique<GameMainWindow>();
        window->resize(game_window);
        page = new GameMenuPage;
        window->change_screen(page);
    }
    // The flag follows size, not game_window, and a square size gives false.
    page->landscape_layout = size.width() > size.height();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    // A QWidget subclass needs this attribute to paint a style sheet background; the #SkillPage
    // selector below keeps the colour off child widgets.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setObjectName("SkillPage");
    page->setStyleSheet(QStringLiteral("#SkillPage { background-color: #141a17; }"));
    panel = new skill_panel(page);
    layout->addWidget(panel);
    // Recording starts before the window is shown and the panel is set up, so signals sent during
    // those steps are captured too.
    harness.record("tips", page, &GameMenuPage::tip_requested);
    harness.record("contents", page, &GameMenuPage::content_requested);
    harness.record("navigation", page, &GameMenuPage::navigation_changed);
    if (window) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            qWarning("skill panel fixture: the game window was not shown");
        }
    } else {
        harness.show();
    }
    panel->setup(page);
    loadout.set_snapshot(skills());
    panel->bind_model(&loadout);
    settle();
}

// Defaulted here because the header only forward-declares the types held by unique_ptr, and
// deleting them needs their full definitions.
SkillPanelFixture::~SkillPanelFixture() = default;

QWidget* SkillPanelFixture::host() const
{
    return window ? static_cast<QWidget*>(window.get()) : harness.host();
}

void SkillPanelFixture::tap(const QWidget* control)
{
    // The click goes to the window at the control's position, not to the control itself, so Qt's
    // own hit testing decides which widget receives it.
    QTest::mouseClick(host()->windowHandle(), Qt::LeftButton, {}, centre(control));
    harness.deliver_posted_events();
}

void SkillPanelFixture::select_tab(int index)
{
    tap(panel->_tabs().at(index));
    settle();
}

void SkillPanelFixture::settle(int frames)
{
    harness.step_frames(frames);
}

GameSkillIcon* SkillPanelFixture::content_cell(const QString& skill_id) const
{
    // isVisible() is also false when a parent is hidden, so a cell inside a hidden container is
    // not found.
    for (GameSkillIcon* cell : panel->content()->findChildren<GameSkillIcon*>()) {
        if (cell->skill_id() == skill_id && !cell->is_slot() && cell->isVisible()) return cell;
    }
    return nullptr;
}

QPoint SkillPanelFixture::window_point(const QWidget* control, QPoint local) const
{
    if (!window) {
        return control->mapTo(harness.host(), local);
    }
    // Into the view, then through the scaled holder into the window.
    const QPointF in_view = control->mapTo(window->view(), local);
    // The holder's mapping works in fractions of a pixel; toPoint() then rounds to the nearest
    // one, so 10.6 becomes 11.
    scaled_widget_host* holder = window->view_host();
    return holder->mapTo(window.get(), holder->map_from_content(in_view).toPoint());
}

QPoint SkillPanelFixture::centre(const QWidget* control) const
{
    return window_point(control, control->rect().center());
}

QStringList SkillPanelFixture::bar(const QString& kind) const
{
    QStringList ids;
    // One entry is added for each slot, so a position in the list is the slot's index.
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) ids.append(loadout.slot(kind, index));
    return ids;
}

QStringList SkillPanelFixture::tips() const
{
    QStringList out;
    for (const QList<QVariant>& call : *harness.spy("tips")) out.append(call.at(0).toString());
    return out;
}
