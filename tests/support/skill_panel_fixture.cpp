#include "support/skill_panel_fixture.h"

#include "menus/game_menu_page.h"
#include "support/player_fixture.h"
#include "ui/game_skill_icon.h"
#include "ui/mobile_ui.h"
#include "ui/skill_panel.h"

#include <QPushButton>
#include <QVBoxLayout>

QJsonObject SkillPanelFixture::skills()
{
    QJsonObject skills = PlayerFixture::character().value("skills").toObject();
    QJsonObject learned = skills.value("learned").toObject();
    learned.insert("gf_chiyan", 2);
    skills.insert("learned", learned);
    return skills;
}

SkillPanelFixture::SkillPanelFixture(const GameSkillCatalog& catalog, QSize size)
    : layer(std::make_unique<mobile_ui>(FrameClock::instance())), harness(size), loadout(catalog)
{
    harness.use_clock(&clock);
    page = harness.set_page(new GameMenuPage);
    page->landscape_layout = size.width() > size.height();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    page->setAttribute(Qt::WA_StyledBackground);
    page->setObjectName("SkillPage");
    page->setStyleSheet(QStringLiteral("#SkillPage { background-color: #141a17; }"));
    panel = new skill_panel(page);
    layout->addWidget(panel);
    harness.record("tips", page, &GameMenuPage::tip_requested);
    harness.record("contents", page, &GameMenuPage::content_requested);
    harness.record("navigation", page, &GameMenuPage::navigation_changed);
    harness.show();
    panel->setup(page);
    loadout.set_snapshot(skills());
    panel->bind_model(&loadout);
    settle();
}

SkillPanelFixture::~SkillPanelFixture() = default;

void SkillPanelFixture::select_tab(int index)
{
    harness.tap(panel->_tabs().at(index));
    settle();
}

void SkillPanelFixture::settle(int frames)
{
    harness.step_frames(frames);
}

GameSkillIcon* SkillPanelFixture::content_cell(const QString& skill_id) const
{
    for (GameSkillIcon* cell : panel->content()->findChildren<GameSkillIcon*>()) {
        if (cell->skill_id() == skill_id && !cell->is_slot() && cell->isVisible()) return cell;
    }
    return nullptr;
}

QPoint SkillPanelFixture::window_point(const QWidget* control, QPoint local) const
{
    return control->mapTo(harness.host(), local);
}

QPoint SkillPanelFixture::centre(const QWidget* control) const
{
    return window_point(control, control->rect().center());
}

QStringList SkillPanelFixture::bar(const QString& kind) const
{
    QStringList ids;
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) ids.append(loadout.slot(kind, index));
    return ids;
}

QStringList SkillPanelFixture::tips() const
{
    QStringList out;
    for (const QList<QVariant>& call : *harness.spy("tips")) out.append(call.at(0).toString());
    return out;
}
