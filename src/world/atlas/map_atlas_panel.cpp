/*
 * Builds the atlas and its buttons on the first show, then turns each chosen pin into a change of
 * view, a tip or a confirmation. _world_mode and _current_id hold what is displayed, and _refresh
 * brings the canvas, the toggle and the layout in line with them. A confirmed choice travels from
 * _on_chosen through _pending_id to _on_confirm, which closes the dialog and emits a signal. While
 * the confirmation is shown, pins, toggle and close button are ignored.
 */
#include "world/atlas/map_atlas_panel.h"

#include "core/json_helpers.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/close_button_skin.h"
#include "ui/kit/deferred_rebuild.h"
#include "world/atlas/atlas_canvas.h"
#include "world/atlas/atlas_round_button.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int CLOSE_FONT_SIZE = 32;
constexpr int CLOSE_ICON_WIDTH = 44;
constexpr int CONFIRM_HEIGHT = 52;

}  // namespace

map_atlas_panel::map_atlas_panel(QWidget* parent) : QWidget(parent)
{
    setObjectName("MapAtlasPanel");
}

// Leaving hides the confirmation with the panel; its layer goes with it.
map_atlas_panel::~map_atlas_panel()
{
    _close_confirmation();
}

void map_atlas_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A panel can be shown many times, but its children are built once. Waiting for the first show
    // lets _start read the map_data that was set after construction.
    if (!_started) {
        _started = true;
        _start();
    }
}

void map_atlas_panel::_start()
{
    _current_id = json::text(map_data, "id");
    // The id of a dungeon run, such as "dungeon:qinglan_cavern:7", is reduced to the entrance pin
    // "qinglan_cavern", so being inside the dungeon counts as standing at that pin.
    if (_current_id.startsWith(DUNGEON_PREFIX)) {
        _current_id = DUNGEON_PIN;
    }
    _refresh_later = new deferred_rebuild(this, [this] { _refresh(); });
    _canvas = new atlas_canvas(this);
    _canvas->current_id = _current_id;
    _canvas->selected_id = _current_id;
    connect(_canvas, &atlas_canvas::location_chosen, this, &map_atlas_panel::_on_chosen);
    _toggle = new atlas_round_button("世界", this);
    _toggle->setObjectName("WorldToggle");
    connect(_toggle, &QPushButton::clicked, this, &map_atlas_panel::_on_toggle);
    _close = new QPushButton("×", this);
    _close->setObjectName("CloseButton");
    _close->setFocusPolicy(Qt::NoFocus);
    QFont font = _close->font();
    font.setPixelSize(CLOSE_FONT_SIZE);
    _close->setFont(font);
    close_button_skin::apply(_close);
    _close->setIconSize(QSize(CLOSE_ICON_WIDTH, CLOSE_ICON_WIDTH));
    _close->setMinimumSize(atlas_round_button::SIDE, atlas_round_button::SIDE);
    connect(_close, &QPushButton::clicked, this, [this] {
        if (!_confirming()) {
            Q_EMIT close_requested();
        }
    });
    // The panel is already visible here, and Qt keeps children added to a visible parent hidden
    // until they are shown.
    _canvas->show();
    _toggle->show();
    _close->show();
    _refresh();
}

QPushButton* map_atlas_panel::world_toggle() const
{
    return _toggle;
}

void map_atlas_panel::set_safe_insets(const QMargins& insets)
{
    _safe_insets = insets;
    // Insets may arrive before there are children to place; they are kept, and the _refresh at the
    // end of _start lays out with them.
    if (_started) {
        _layout();
    }
}

void map_atlas_panel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt can send a resize before the first show, while the child pointers are still null.
    if (_started) {
        _layout();
    }
}

void map_atlas_panel::_layout()
{
    // Any inset, or a shape wider than 1.6 to 1, gives the larger margin: 1060 by 596 gets 16,
    // since 1.6 * 596 is about 954, while 800 by 600 gets 8.
    const bool roomy = !_safe_insets.isNull() || width() > 1.6 * height();
    const int margin = roomy ? 16 : 8;
    _canvas->setGeometry(rect());
    const QSize toggle = _toggle->minimumSize().expandedTo(_toggle->sizeHint());
    _toggle->setGeometry(width() - _safe_insets.right() - margin - toggle.width(),
                         height() - _safe_insets.bottom() - margin - toggle.height(), toggle.width(), toggle.height());
    const QSize close = _close->minimumSize();
    _close->setGeometry(width() - _safe_insets.right() - margin - close.width(), _safe_insets.top() + margin,
                        close.width(), close.height());
    // Must follow both setGeometry calls, as it passes on the places the buttons have just been
    // given.
    _canvas->keep_clear(_close->geometry(), _toggle->geometry());
}

void map_atlas_panel::_refresh()
{
    // The world view selects the home region, the region view the place where the player is.
    _canvas->selected_id = _world_mode ? QString(atlas_canvas::HOME_REGION) : _current_id;
    if (_canvas->world_mode() != _world_mode) {
        _canvas->set_mode(_world_mode);
    } else {
        _canvas->refresh();
    }
    // The toggle leads only to the world view; the way back is to choose the home region there.
    _toggle->setVisible(!_world_mode);
    _layout();
}

void map_atlas_panel::_on_toggle()
{
    if (_confirming()) {
        return;
    }
    // The press comes from the toggle, which _refresh merely hides, so the view can change at
    // once, unlike the deferred change in _on_chosen.
    _world_mode = true;
    _refresh();
}

void map_atlas_panel::_on_chosen(const QString& pin_id)
{
    if (_confirming()) {
        return;
    }
    if (_world_mode) {
        if (pin_id == atlas_canvas::HOME_REGION) {
            // The plaques are made anew for the region, the pressed one among the old ones.
            _world_mode = false;
            _refresh_later->request();
        } else {
            Q_EMIT tip_requested("该区域尚未开放");
        }
        return;
    }
    // Tested before the name is looked up, so the current place gets this tip even when
    // available_maps does not list it.
    if (pin_id == _current_id) {
        Q_EMIT tip_requested("你已在此地图");
        return;
    }
    const QString name = _location_name(pin_id);
    if (name.isEmpty()) {
        Q_EMIT tip_requested("该地图尚未开放");
        return;
    }
    _open_confirmation(pin_id, name);
}

// The dungeon entrance is always offered: dungeons are entered from the activities page.
QString map_atlas_panel::_location_name(const QString& pin_id) const
{
    if (pin_id == DUNGEON_PIN) {
        return DUNGEON_NAME;
    }
    QString name;
    // The loop runs to the end, so of several entries with the same id the last one gives the
    // name. An id without an entry leaves the name empty, which _on_chosen reports as not open.
    for (const QJsonValue& value : available_maps) {
        const QJsonObject entry = value.toObject();
        if (json::to_text(entry.value("id")) == pin_id) {
            name = json::text(entry, "name");
        }
    }
    return name;
}

void map_atlas_panel::_open_confirmation(const QString& pin_id, const QString& name)
{
    _pending_id = pin_id;
    _confirmation = new GameNoticeDialog(this, CONFIRM_LAYER);
    _confirmation->setObjectName("TransferConfirmation");
    QWidget* body = GameDialogContent::new_content();
    GameDialogContent::add_description(body, pin_id == DUNGEON_PIN ? QStringLiteral("是否前往青岚秘窟副本入口？")
                                                                   : QStringLiteral("是否确认传送至%1？").arg(name));
    auto* row = new QWidget(body);
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    row_layout->setSpacing(GameDialogContent::SPACING);
    auto* confirm = new QPushButton("确认", row);
    confirm->setObjectName("ConfirmButton");
    confirm->setFocusPolicy(Qt::NoFocus);
    confirm->setMinimumHeight(CONFIRM_HEIGHT);
    confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    confirm->setStyleSheet(GameDialogContent::action_style());
    QFont font = confirm->font();
    font.setPixelSize(GameDialogContent::DESCRIPTION_SIZE);
    confirm->setFont(font);
    row_layout->addWidget(confirm);
    body->layout()->addWidget(row);
    connect(confirm, &QPushButton::clicked, this, &map_atlas_panel::_on_confirm);
    // Closed by itself (the close button, a tap outside, the back key): the choice is dropped.
    connect(_confirmation, &GameNoticeDialog::closed, this, [this, dialog = _confirmation] {
        // _close_confirmation empties _confirmation before it closes the dialog, so this test
        // fails for a signal sent from there, and a late signal from an old dialog cannot drop a
        // newer choice. Deletion is deferred because the dialog is still emitting; a second
        // deleteLater does no harm.
        if (_confirmation == dialog) {
            _pending_id.clear();
            _confirmation = nullptr;
        }
        dialog->deleteLater();
    });
    _confirmation->open_content("确认传送", body);
}

void map_atlas_panel::_on_confirm()
{
    if (!_confirming() || _pending_id.isEmpty()) {
        return;
    }
    // The id is taken out first because _close_confirmation clears _pending_id. A further click
    // then finds it empty and returns, so one confirmation emits one request. The signals come
    // last, when the panel no longer holds a dialog or a choice.
    const QString id = std::exchange(_pending_id, {});
    _close_confirmation();
    if (id == DUNGEON_PIN) {
        Q_EMIT activities_requested();
    } else {
        Q_EMIT transfer_requested(id);
    }
}

void map_atlas_panel::_close_confirmation()
{
    _pending_id.clear();
    // The member is a guarded pointer, so a dialog that has already been destroyed reads as null
    // and is skipped.
    if (GameNoticeDialog* dialog = std::exchange(_confirmation, nullptr)) {
        dialog->close_notice();
        dialog->deleteLater();
    }
}

bool map_atlas_panel::_confirming() const
{
    // A dialog that exists but is not shown does not count, so it cannot keep the pins and buttons
    // blocked.
    return _confirmation && _confirmation->shown();
}

int map_atlas_panel::_preferred_width(QSize viewport)
{
    // The widest 16:9 box that leaves 64 units free in both directions, up to the maximum. A
    // viewport of 900 by 480 offers 836 by width and 416 * 16 / 9 = 739 by height, so 739 is
    // taken; 1280 by 720 reaches the limit of 1060.
    return std::min({MAX_DIALOG_WIDTH, viewport.width() - 64, (viewport.height() - 64) * 16 / 9});
}

std::optional<int> map_atlas_panel::dialog_preferred_width() const
{
    return _preferred_width(window()->size());
}

std::optional<int> map_atlas_panel::dialog_preferred_height(QSize window_size) const
{
    // Derived from the width, so both answers describe the same box: 739 gives 415, and 1060 gives
    // 596.
    return _preferred_width(window_size) * 9 / 16;
}

void map_atlas_panel::set_dialog_body_height(int height)
{
    // Qt warns about negative minimum sizes, so a negative height becomes 0.
    setMinimumHeight(std::max(0, height));
}

std::optional<bool> map_atlas_panel::dialog_input_blocked() const
{
    return _confirming();
}

void map_atlas_panel::dialog_dismissed()
{
    _close_confirmation();
}
