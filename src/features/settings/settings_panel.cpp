/*
 * Runs the settings panel around one store: a control writes its key through _write, and the
 * store's change signal brings _sync_controls, which sets all controls and the chat preview from
 * the stored values. Signals are blocked during that pass, so it never writes back. The
 * constructor builds the pages first, then syncs, then selects the first page. The panel also
 * works without a store: writes are then dropped.
 */
#include "features/settings/settings_panel.h"

#include "client/game_client_session.h"
#include "client/patch/patch_client.h"
#include "client/state/game_settings.h"
#include "core/checked_number.h"
#include "core/global_objects.h"
#include "core/json_helpers.h"
#include "features/settings/settings_style.h"
#include "ui/screens/loading_overlay_flow.h"
#include "ui/text/chat_presentation.h"
#include "ui/text/chat_text_view.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString PREVIEW_TIME = QStringLiteral("12:30");

// The button carries no text, so the background is what shows the colour and the minimum width
// keeps it large enough to press.
QString colour_style(const QString& colour)
{
    return QStringLiteral("QPushButton { background: %1; border: 2px solid #d6bd85; min-width: 96px; }").arg(colour);
}

}  // namespace

// Positions follow the Page enum, and the constructor reads one caption for each page up to
// PAGE_COUNT.
const QStringList settings_panel::TAB_CAPTIONS{"基础设置", "音效设置", "战斗设置", "高级设置", "聊天设置", "掉落设置"};

// Indexed by Page as well. The loot entry is empty because that page has no reset button, and
// gm_ball is not listed, so resetting the basic page leaves it as it is.
const QList<QStringList> settings_panel::KEYS{
    {"names", "health_bars", "hud_scale"},
    {"master_volume", "music_volume", "effects_volume", "background_mute"},
    {"damage_numbers", "remote_effects", "shake", "loot_names", "target_mode", "drag_aim", "aim_range"},
    {"fps", "vsync", "show_fps"},
    {"chat_font_size", "chat_line_spacing", "chat_world_color", "chat_party_color", "chat_system_color",
     "chat_show_time", "chat_follow"},
    {},
};

const QStringList settings_panel::NAVIGATION_PAGES{"inventory",    "warehouse", "enhancement",
                                                   "leaderboards", "team",      "mail"};

// _setup is declared before _settings, so the store pointer is read from the member that has
// already taken over the argument. _settings turns null if the store is destroyed, while the raw
// pointer in _setup does not.
settings_panel::settings_panel(Setup setup, QWidget* parent)
    : QWidget(parent), _setup(std::move(setup)), _settings(_setup.settings)
{
    setObjectName("SettingsPanel");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(settings_style::sheet());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QVBoxLayout();
    bar->setSpacing(settings_style::SPACING / 2);
    for (int index = 0; index < PAGE_COUNT; ++index) {
        auto* tab = settings_style::button(TAB_CAPTIONS.at(index), this);
        tab->setObjectName(QStringLiteral("SettingsTab%1").arg(index));
        tab->setCheckable(true);
        tab->setFixedWidth(TAB_WIDTH);
        connect(tab, &QPushButton::clicked, this, [this, index] { _select(index); });
        bar->addWidget(tab);
        _tabs.append(tab);
    }
    bar->addStretch(1);
    row->addLayout(bar);
    _area = new QScrollArea(this);
    _area->setObjectName("SettingsPages");
    _area->setWidgetResizable(true);
    _area->setFrameShape(QFrame::NoFrame);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(_area);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(settings_style::SPACING, settings_style::SPACING / 2, settings_style::SPACING, 0);
    // The order must match the Page enum, since _select uses one index for both tabs and pages.
    // The builders also register the controls that the first sync fills.
    _pages = {_build_basic(), _build_sound(), _build_combat(), _build_advanced(), _build_chat(), _build_loot()};
    for (QWidget* page : _pages) {
        page->setParent(holder);
        // Hidden explicitly, so showing the panel does not bring up all pages at once; _select
        // then shows one.
        page->hide();
        stack->addWidget(page);
    }
    _area->setWidget(holder);
    row->addWidget(_area, 1);
    if (_settings) {
        connect(_settings, &GameSettings::changed, this, &settings_panel::_sync_controls);
    }
    _sync_controls();
    _select(BASIC);
}

// Without a session the administrator switch is left out, and the patch client is null when the
// object is not found or has another type. The panel is returned without a parent, so the caller
// has to give it one or delete it.
settings_panel* settings_panel::make(GameSettings* settings, std::shared_ptr<GamePlayerState> state,
                                     const QString& account_caption)
{
    Setup setup;
    setup.settings = settings;
    setup.state = std::move(state);
    setup.account_caption = account_caption;
    const GameClientSession* session = GameClientSession::instance();
    setup.admin = session && session->is_admin();
    setup.patch_client = qobject_cast<PatchClient*>(GlobalObjects::find("PatchClient"));
    setup.loading = LoadingOverlayFlow::installed();
    return new settings_panel(std::move(setup));
}

QString settings_panel::account_caption_for(const QString& account, const QString& server)
{
    const QString none = QStringLiteral("—");
    // Both parts go into a single arg() call, so an account name that contains %2 is shown as it
    // is and not replaced by the server.
    return QStringLiteral("账号：%1\n服务器：%2")
        .arg(account.isEmpty() ? none : account, server.isEmpty() ? none : server);
}

// A portrait view of 720 by 1280 gives 0.68 * 1280 = 870.4, which the dialog rounds to 870. In
// landscape, 1280 by 720 gives min(500, 656) = 500 and 800 by 480 gives min(500, 416) = 416. A
// square view counts as landscape.
double settings_panel::preferred_height(QSizeF view)
{
    if (view.height() > view.width()) {
        return PORTRAIT_HEIGHT_SHARE * view.height();
    }
    return std::min<double>(LANDSCAPE_MAX_HEIGHT, view.height() - LANDSCAPE_MARGIN);
}

std::optional<int> settings_panel::dialog_preferred_height(QSize view) const
{
    return static_cast<int>(std::lround(preferred_height(QSizeF(view))));
}

void settings_panel::set_dialog_body_height(int height)
{
    setMinimumHeight(height);
}

void settings_panel::dialog_dismissed()
{
    if (_colour_dialog) {
        // Closing counts as cancelling, so no colour is written.
        _colour_dialog->close();
    }
}

void settings_panel::_select(int index)
{
    // Clicking the tab that is already selected unchecks it, so it is checked again before the
    // early return below.
    if (index >= 0 && index < _tabs.size()) {
        const QSignalBlocker quiet(_tabs.at(index));
        _tabs.at(index)->setChecked(true);
    }
    if (index == _selected || index < 0 || index >= _pages.size()) {
        return;
    }
    _selected = index;
    for (int other = 0; other < _tabs.size(); ++other) {
        const QSignalBlocker quiet(_tabs.at(other));
        _tabs.at(other)->setChecked(other == index);
        _pages.at(other)->setVisible(other == index);
    }
    // The pages share one scroll area, so a new page would otherwise open at the old page's scroll
    // position.
    _area->verticalScrollBar()->setValue(0);
}

QPushButton* settings_panel::choice_button(const QString& key, const QString& value) const
{
    // value() returns a null button for an unknown key or value and, unlike operator[], adds
    // nothing to the map.
    return _choices.value(key).value(value);
}

void settings_panel::_write(const QString& key, const QJsonValue& value)
{
    if (_settings) {
        _settings->set_value(key, value);
    }
}

void settings_panel::_reset(int index)
{
    if (_settings) {
        _settings->restore(KEYS.value(index));
    }
    // Called directly, so the controls match the stored values without relying on a change signal.
    _sync_controls();
}

void settings_panel::_pick_colour(const QString& key)
{
    if (!_colour_dialog) {
        _colour_dialog = new QColorDialog(this);
        _colour_dialog->setObjectName("SettingsColourDialog");
        _colour_dialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    // The dialog is reused for every colour key. Without this, picking the party colour after the
    // world colour would write the choice to both keys.
    _colour_dialog->disconnect(this);
    const QString current = _settings ? json::text(_settings->values(), key) : QString();
    _colour_dialog->setCurrentColor(QColor(current));
    connect(_colour_dialog, &QColorDialog::colorSelected, this,
            [this, key](const QColor& colour) { _write(key, colour.name(QColor::HexRgb).toLower()); });
    // Returns at once; the choice arrives later through colorSelected, as text such as #ff0000
    // without an alpha part.
    _colour_dialog->open();
}

// The key must have been registered by _add_slider, because operator[] would otherwise insert an
// entry with a null label. A value of 80 with the suffix % reads as the caption, two spaces and
// 80%.
void settings_panel::_rewrite_slider_label(const QString& key, int value)
{
    const SliderLabel& slider = _slider_labels[key];
    slider.label->setText(QStringLiteral("%1  %2%3").arg(slider.caption, QString::number(value), slider.suffix));
}

void settings_panel::_sync_controls()
{
    const QJsonObject values = _settings ? _settings->values() : QJsonObject();
    for (auto it = _controls.begin(); it != _controls.end(); ++it) {
        const QSignalBlocker quiet(it.value());
        if (auto* toggle = qobject_cast<QCheckBox*>(it.value())) {
            toggle->setChecked(json::boolean(values, it.key()));
        } else if (auto* slider = qobject_cast<QSlider*>(it.value())) {
            // The slider clamps to its range, so a stored font size of 40 shows as 26 while the
            // store keeps 40. The label is rewritten by hand because the blocked valueChanged
            // cannot do it.
            slider->setValue(checked_number::rounded<int>(json::number(values, it.key())));
            _rewrite_slider_label(it.key(), slider->value());
        } else if (auto* colour = qobject_cast<QPushButton*>(it.value())) {
            colour->setStyleSheet(colour_style(json::text(values, it.key())));
        }
    }
    for (auto it = _choices.begin(); it != _choices.end(); ++it) {
        // A missing interface size shows the 100 button as pressed. For the other keys, a value
        // that no button offers leaves the whole row unpressed.
        const QString fallback = it.key() == "hud_scale" ? QStringLiteral("100") : QString();
        const QString stored = json::to_text(values.value(it.key()), fallback);
        for (auto button = it.value().begin(); button != it.value().end(); ++button) {
            const QSignalBlocker quiet(button.value());
            button.value()->setChecked(button.key() == stored);
        }
    }
    _rebuild_preview();
}

// Runs at the end of every sync, so font, spacing and colour changes show up in the preview. There
// is one sample for each channel that has a colour key.
void settings_panel::_rebuild_preview()
{
    if (!_preview) {
        return;
    }
    const QJsonObject values = _settings ? _settings->values() : QJsonObject();
    const QJsonArray samples{
        QJsonObject{{"channel", "world"}, {"name", "青云"}, {"message", "一起历练吗？"}, {"time", PREVIEW_TIME}},
        QJsonObject{{"channel", "party"}, {"name", "灵溪"}, {"message", "队伍集合。"}, {"time", PREVIEW_TIME}},
        QJsonObject{{"channel", "system"}, {"message", "获得灵草×1。"}, {"time", PREVIEW_TIME}},
    };
    chat_presentation::apply_to(*_preview, values);
    _preview->set_lines(chat_presentation::lines(samples, values));
}
