// Foundation-stage snapshots as the artifact and gongfa pages show them: each message holds
// game snapshot sections (`zhuji` with its artifacts and gongfa, `items`, `cultivation`,
// `coins`), applied to both pages as the action sender applies a reply, then once more made
// hostile (fuzz::hostile). After each the player opens every artifact tab and presses every
// button there, and picks every gongfa entry and presses every button of it (study batches,
// variants).
#include "screen_support.h"

#include "features/artifact/artifact_page.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "support/menu_page_host.h"

#include <QPointer>
#include <QPushButton>

namespace {

void look_at_artifacts(MenuPageHost& host, zhuji_menu_page* menu)
{
    const auto settle = [&host] { host.settle(1); };
    for (const auto& [id, caption] : artifact_page::TABS) {
        if (auto* tab = menu->findChild<QPushButton*>(QStringLiteral("Tab_") + id)) {
            tab->click();
            settle();
        }
        fuzz::press_buttons(menu, settle);
    }
}

void look_at_gongfa(MenuPageHost& host, zhuji_menu_page* menu)
{
    const auto settle = [&host] { host.settle(1); };
    QList<QPointer<QPushButton>> entries;
    for (QPushButton* entry : menu->findChildren<QPushButton*>()) {
        if (entry->objectName().startsWith(QLatin1String("Entry_"))) {
            entries.append(entry);
        }
    }
    for (const QPointer<QPushButton>& entry : std::as_const(entries)) {
        if (entry) {
            entry->click();
            settle();
            fuzz::press_buttons(menu, settle);
        }
    }
    fuzz::press_buttons(menu, settle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost artifacts;
    auto* artifact_menu = artifacts.host(new zhuji_menu_page(QStringLiteral("artifact")));
    MenuPageHost gongfa;
    auto* gongfa_menu = gongfa.host(new zhuji_menu_page(QStringLiteral("gongfa")));
    fuzz::as_sent_and_hostile(data, size, [&](const QJsonObject& sections) {
        fuzz::apply_sections(artifacts, sections);
        artifacts.settle(1);
        look_at_artifacts(artifacts, artifact_menu);
        fuzz::apply_sections(gongfa, sections);
        gongfa.settle(1);
        look_at_gongfa(gongfa, gongfa_menu);
    });
    return 0;
}
