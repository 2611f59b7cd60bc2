// The NPC dialog of the town hotspots: the NPC's title and line, and one button per action of
// the NPC's feature. What an action does is the play screen's.
#include "world/town/town_hotspots.h"

#include "ui/dialogs/game_dialog_content.h"
#include "ui/kit/drawing_transform.h"

#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

constexpr int TITLE_SIZE = 18;
constexpr float GREYED = 0.7f;

// The table is a function-local static, built on the first call and shared by later ones. An entry
// without a third value stays enabled through Action's default; "closed" passes false and so gives
// a button that can't be pressed.
const QHash<QString, QList<town_hotspots::Action>>& ACTIONS()
{
    static const QHash<QString, QList<town_hotspots::Action>> table{
        {"alchemy", {{"炼丹", "alchemy"}}},
        {"enhancement", {{"强化装备", "enhancement"}}},
        {"shop", {{"商店", "shop"}}},
        {"warehouse", {{"仓库", "warehouse"}}},
        {"teleport", {{"传送", "teleport"}}},
        {"realm", {{"境界", "realm"}}},
        {"library", {{"参悟功法", "library"}}},
        {"closed", {{"敬请期待", "", false}}},
        {"sect_hall", {{"宗门事务", "sect"}, {"宗门驻地", "sect_base"}}},
        {"sect_juling", {{"查看聚灵阵", "sect_base"}}},
        {"sect_renwu", {{"宗门委托", "sect_tasks"}}},
        {"sect_lingyao", {{"采摘灵药", "sect_garden"}, {"查看灵药园", "sect_base"}}},
        {"sect_cangjing", {{"宗门商店", "sect_shop"}, {"参悟功法", "library"}}},
    };
    return table;
}

}  // namespace

QList<town_hotspots::Action> town_hotspots::actions_for(const QString& feature)
{
    // A feature missing from the table still gets one button, whose id is "close". The "guide"
    // that build_dialog puts in for an empty feature takes this path, so the dialog is never
    // without a button.
    return ACTIONS().value(feature, {{"好的", "close"}});
}

QWidget* town_hotspots::build_dialog(const TownNpc& npc, std::function<void(const QString&)> callback)
{
    QWidget* content = GameDialogContent::new_content();
    content->setObjectName("NpcDialog");
    content->setProperty("npc_id", npc.id());
    auto* title = new QLabel(npc.title(), content);
    title->setObjectName("Title");
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(TITLE_SIZE);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #d8bf86;"));
    // The label is already a child of content here, so showing it doesn't open a window of its
    // own. Hidden, it takes no room in the layout.
    title->setVisible(!npc.title().isEmpty());
    content->layout()->addWidget(title);
    const QString line = npc.line().isEmpty() ? QStringLiteral("……") : npc.line();
    GameDialogContent::add_description(content, QStringLiteral("“%1”").arg(line));
    const QString feature = npc.feature().isEmpty() ? QStringLiteral("guide") : npc.feature();
    for (const Action& action : actions_for(feature)) {
        // Stays empty for a disabled action or a null callback; the button is added all the same.
        std::function<void()> press;
        if (action.enabled && callback) {
            // Captured by value: the action list is a temporary that ends with the loop, while a
            // press comes later.
            press = [callback, id = action.action_id] { callback(id); };
        }
        QPushButton* button = GameDialogContent::add_action(content, action.caption, std::move(press));
        button->setProperty("action", action.action_id);
        if (!action.enabled) {
            button->setEnabled(false);
            // Scales red, green and blue to 0.7 and leaves the opacity alone.
            drawing_transform::set_tint(button, {GREYED, GREYED, GREYED, 1.0f});
        }
    }
    return content;
}
