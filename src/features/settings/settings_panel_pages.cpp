/*
 * Builds the six pages of the settings panel and the rows they are made of. A page starts with
 * _new_page, gets its rows from the _add_ helpers, and all but the loot page finish with
 * _end_page. The helpers find the page through the column's parent widget and register each
 * control under its settings key, which is how the panel later fills it from the store. User
 * changes leave through _write, apart from the two embedded automation pages, the update panel and
 * the buttons that only raise signals.
 */
#include "client/state/game_settings.h"
#include "features/settings/automation_settings.h"
#include "features/settings/settings_panel.h"
#include "features/settings/settings_style.h"
#include "features/settings/update_panel.h"
#include "features/settings/update_repair_popup.h"
#include "ui/text/chat_text_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Fixed, so a larger font or line spacing in the preview does not move the rows below it while a
// slider is dragged.
constexpr int PREVIEW_HEIGHT = 150;

}  // namespace

// Returns the page and hands its column back through the pointer. The layout is set on the page
// itself, which the helpers rely on when they ask the column for its parent widget. The panel is
// only the first parent; the constructor moves the page into the scroll area.
QWidget* settings_panel::_new_page(QVBoxLayout** column)
{
    auto* page = new QWidget(this);
    *column = new QVBoxLayout(page);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(settings_style::SPACING);
    return page;
}

// Must come last on a page: the stretch takes up the spare height, so the reset button sits at the
// bottom and later rows would land beneath it. The index picks the key list in KEYS that the
// button restores.
void settings_panel::_end_page(QVBoxLayout* column, int index, const QString& caption)
{
    QWidget* page = column->parentWidget();
    column->addStretch(1);
    auto* reset = settings_style::button(caption, page);
    reset->setObjectName(QStringLiteral("SettingsReset%1").arg(index));
    connect(reset, &QPushButton::clicked, this, [this, index] { _reset(index); });
    column->addWidget(reset);
    _resets.insert(index, reset);
}

QWidget* settings_panel::_build_basic()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = _new_page(&column);
    column->addWidget(settings_style::text(_setup.account_caption, page));
    // For other accounts the switch is never created, so _controls has no gm_ball entry and the
    // sync passes over it.
    if (_setup.admin) {
        _add_switch(column, "gm_ball", QStringLiteral("显示 GM 悬浮球"));
    }
    column->addWidget(settings_style::divider(page));
    _add_switch(column, "names", QStringLiteral("显示角色名字"));
    _add_switch(column, "health_bars", QStringLiteral("显示头顶血条"));
    column->addWidget(settings_style::text(QStringLiteral("全屏界面大小"), page));
    _add_choices(column, "hud_scale", {{"90", "小"}, {"100", "标准"}, {"110", "大"}});
    auto* exits = new QHBoxLayout();
    auto* server = settings_style::button(QStringLiteral("返回选服"), page);
    server->setObjectName("SettingsReturnServer");
    // The click is forwarded straight to the panel's signal; the opener decides what leaving
    // means.
    connect(server, &QPushButton::clicked, this, &settings_panel::return_server);
    auto* login = settings_style::button(QStringLiteral("切换账号"), page);
    login->setObjectName("SettingsReturnLogin");
    connect(login, &QPushButton::clicked, this, &settings_panel::return_login);
    exits->addWidget(server);
    exits->addWidget(login);
    column->addLayout(exits);
    column->addWidget(settings_style::text(QStringLiteral("快捷入口"), page));
    auto* grid = new QGridLayout();
    // Paired by position with NAVIGATION_PAGES, so both lists must change together. The grid has
    // two columns: index 3, the leaderboards, lands in row 1, column 1.
    const QStringList captions{"背包", "仓库", "强化", "排行榜", "队伍", "邮箱"};
    for (int index = 0; index < NAVIGATION_PAGES.size(); ++index) {
        auto* shortcut = settings_style::button(captions.at(index), page);
        const QString target = NAVIGATION_PAGES.at(index);
        shortcut->setObjectName("SettingsShortcut_" + target);
        connect(shortcut, &QPushButton::clicked, this, [this, target] { Q_EMIT navigation_requested(target); });
        grid->addWidget(shortcut, index / 2, index % 2);
    }
    column->addLayout(grid);
    _end_page(column, BASIC, QStringLiteral("恢复本页默认设置"));
    return page;
}

QWidget* settings_panel::_build_sound()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = _new_page(&column);
    // The store receives the same whole number the label shows, from 0 to 100, not a fraction.
    _add_slider(column, "master_volume", QStringLiteral("总音量"), 0, 100, "%");
    _add_slider(column, "effects_volume", QStringLiteral("战斗音效"), 0, 100, "%");
    column->addWidget(settings_style::note(QStringLiteral("战斗音效包括出手、受击、格挡与高品质掉落提示音。"), page));
    _add_switch(column, "background_mute", QStringLiteral("切到后台时静音"));
    _end_page(column, SOUND, QStringLiteral("恢复本页默认设置"));
    return page;
}

QWidget* settings_panel::_build_combat()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = _new_page(&column);
    _add_switch(column, "damage_numbers", QStringLiteral("伤害与治疗数字"));
    _add_switch(column, "remote_effects", QStringLiteral("显示其他人的战斗特效"));
    _add_switch(column, "shake", QStringLiteral("受击镜头震动"));
    _add_switch(column, "loot_names", QStringLiteral("显示地面物品名称"));
    column->addWidget(settings_style::divider(page));
    column->addWidget(settings_style::heading(QStringLiteral("技能施放"), page));
    column->addWidget(settings_style::text(QStringLiteral("手动施法索敌"), page));
    _add_choices(column, "target_mode", {{"smart", "智能索敌"}, {"nearest", "最近敌人"}, {"manual", "只打选中"}});
    column->addWidget(settings_style::note(
        QStringLiteral("智能索敌：当前目标在射程内就打它，打不到时自动换射程内最近的敌人（清小怪不用先点选）。"
                       "最近敌人：总是打射程内最近的敌人。只打选中：不自动索敌，只打点选的目标。"),
        page));
    _add_switch(column, "drag_aim", QStringLiteral("拖动技能键瞄准（松手释放）"));
    _add_switch(column, "aim_range", QStringLiteral("按住技能键显示施法范围"));
    column->addWidget(settings_style::note(
        QStringLiteral("全屏模式下按住技能键可拖向想打的敌人，拖到上方“取消”处松手可取消；点一下直接按索敌规则释放。"),
        page));
    column->addWidget(settings_style::divider(page));
    // The same class serves this page and the loot page; the flag tells them apart, and both share
    // one player state.
    _combat = new automation_settings(_setup.state, false, page);
    column->addWidget(_combat);
    // The reset covers only the keys listed for this page in KEYS, so the auto-battle settings
    // above it stay untouched, and the caption speaks of display settings only.
    _end_page(column, COMBAT, QStringLiteral("恢复本页显示设置"));
    return page;
}

QWidget* settings_panel::_build_advanced()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = _new_page(&column);
    column->addWidget(settings_style::text(QStringLiteral("帧率上限"), page));
    _add_choices(column, "fps", {{"30", "30"}, {"60", "60"}, {"120", "120"}});
    _add_switch(column, "vsync", QStringLiteral("垂直同步"));
    _add_switch(column, "show_fps", QStringLiteral("战斗画面显示实时帧率"));
    column->addWidget(settings_style::note(QStringLiteral("低帧率更省电，高帧率更流畅。"), page));
    auto* reconnect_button = settings_style::button(QStringLiteral("重新连接地图"), page);
    reconnect_button->setObjectName("SettingsReconnect");
    connect(reconnect_button, &QPushButton::clicked, this, &settings_panel::reconnect);
    column->addWidget(reconnect_button);
    column->addWidget(settings_style::divider(page));
    column->addWidget(settings_style::heading(QStringLiteral("客户端资源更新"), page));
    // Either service can be null here, since Setup leaves both null by default and make() may not
    // find the patch client.
    column->addWidget(new update_panel(_setup.patch_client, _setup.loading, page));
    _end_page(column, ADVANCED, QStringLiteral("恢复本页默认设置"));
    return page;
}

QWidget* settings_panel::_build_chat()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = _new_page(&column);
    _add_slider(column, "chat_font_size", QStringLiteral("字体大小"), 14, 26, QStringLiteral("号"));
    _add_slider(column, "chat_line_spacing", QStringLiteral("行间距"), 0, 8, QString());
    _add_colour(column, "chat_world_color", QStringLiteral("世界频道"));
    _add_colour(column, "chat_party_color", QStringLiteral("队伍频道"));
    _add_colour(column, "chat_system_color", QStringLiteral("系统频道"));
    _add_switch(column, "chat_show_time", QStringLiteral("显示消息时间"));
    _add_switch(column, "chat_follow", QStringLiteral("自动跟随新消息"));
    column->addWidget(settings_style::text(QStringLiteral("效果预览"), page));
    // Until this point _preview is null, and _rebuild_preview does nothing. The view stays empty
    // until the constructor's first sync, which runs after all pages are built.
    _preview = new chat_text_view(page);
    _preview->setObjectName("SettingsChatPreview");
    _preview->setFixedHeight(PREVIEW_HEIGHT);
    // The chat box's own dark ground, so the channel colours read as they do in play.
    _preview->setStyleSheet("QTextBrowser { background: #15181d; color: #ece4cf; border: 1px solid #4d4738; }");
    column->addWidget(_preview);
    _end_page(column, CHAT, QStringLiteral("恢复本页默认设置"));
    return page;
}

QWidget* settings_panel::_build_loot()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = _new_page(&column);
    _loot = new automation_settings(_setup.state, true, page);
    column->addWidget(_loot);
    // The page ends with a stretch of its own in place of _end_page, so it has no reset button and
    // reset_button(LOOT) returns null.
    column->addStretch(1);
    return page;
}

// The toggled signal also fires when code sets the box, so anything that fills it from the store
// has to block its signals, as _sync_controls does. Each key may have only one control: a second
// insert would replace the first, which would then no longer follow the store.
void settings_panel::_add_switch(QVBoxLayout* column, const QString& key, const QString& caption)
{
    QCheckBox* toggle = settings_style::toggle(caption, column->parentWidget());
    toggle->setObjectName("Setting_" + key);
    connect(toggle, &QCheckBox::toggled, this, [this, key](bool on) { _write(key, on); });
    _controls.insert(key, toggle);
    column->addWidget(toggle);
}

void settings_panel::_add_slider(QVBoxLayout* column, const QString& key, const QString& caption, int low, int high,
                                 const QString& suffix)
{
    QWidget* page = column->parentWidget();
    QLabel* label = settings_style::text(QString(), page);
    auto* slider = new QSlider(Qt::Horizontal, page);
    slider->setObjectName("Setting_" + key);
    // Set before valueChanged is connected. A new slider stands at 0, so a range of 14 to 26 moves
    // it to 14, and with the connection in place that would overwrite the stored font size.
    slider->setRange(low, high);
    slider->setSingleStep(1);
    // Registered before the connection, because the handler looks the label up by key.
    _slider_labels.insert(key, {label, caption, suffix});
    // Runs for every step of a drag, so the store is written continuously and not just on release.
    // The label is updated here too, so it follows the slider even when there is no store to
    // signal a change.
    connect(slider, &QSlider::valueChanged, this, [this, key](int value) {
        _rewrite_slider_label(key, value);
        _write(key, value);
    });
    _controls.insert(key, slider);
    column->addWidget(label);
    column->addWidget(slider);
}

// Builds a row where one button at most is pressed. The buttons are not exclusive by themselves;
// _sync_controls keeps them so by checking the one whose text equals the stored value. A new key
// with text ids must be added to the target_mode test below, as toInt() turns such text into 0.
void settings_panel::_add_choices(QVBoxLayout* column, const QString& key,
                                  const QList<QPair<QString, QString>>& choices)
{
    QWidget* page = column->parentWidget();
    auto* row = new QHBoxLayout();
    for (const auto& [value, caption] : choices) {
        auto* button = settings_style::button(caption, page);
        button->setObjectName(QStringLiteral("Setting_%1_%2").arg(key, value));
        button->setCheckable(true);
        // Whole-number keys take numbers; the target mode is an id.
        const QJsonValue written = key == "target_mode" ? QJsonValue(value) : QJsonValue(value.toInt());
        // Uses clicked, which setChecked does not raise, so a sync never writes a choice back.
        connect(button, &QPushButton::clicked, this, [this, key, written] {
            _write(key, written);
            _sync_controls();  // a press of the chosen button keeps it pressed
        });
        // The text form is the lookup key: the button for 110 writes the number 110, and the sync
        // turns that back into the text 110 to find it.
        _choices[key].insert(value, button);
        row->addWidget(button);
    }
    column->addLayout(row);
}

// The button starts without a colour and gets it from the first sync. A click writes nothing
// itself; the store changes only once a colour is confirmed in the dialog.
void settings_panel::_add_colour(QVBoxLayout* column, const QString& key, const QString& caption)
{
    QWidget* page = column->parentWidget();
    auto* row = new QHBoxLayout();
    row->addWidget(settings_style::text(caption, page), 1);
    auto* button = new QPushButton(page);
    button->setObjectName("Setting_" + key);
    connect(button, &QPushButton::clicked, this, [this, key] { _pick_colour(key); });
    _controls.insert(key, button);
    row->addWidget(button);
    column->addLayout(row);
}
