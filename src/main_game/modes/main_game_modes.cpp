/*
 * Switches the play screen into and out of its modes as the world stream's records come and go.
 * attach() builds and wires the object; refresh() then runs on world frames and after the
 * landscape HUD is shown. Each mode compares its record with the active flag kept from the
 * previous pass, so an entry is handled once, when the record turns from empty to filled. Commands
 * leave through _send(), either at once or from the button of a dialog built by _confirm().
 */
#include "main_game/modes/main_game_modes.h"

#include "client/world_stream/game_world_stream.h"
#include "features/cultivation/trial_status.h"
#include "main_game/chat/main_game_chat_links.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes_progress.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/treasure_hud_hook.h"
#include "ui/text/game_outlined_label.h"
#include "ui/text/hud_font.h"
#include "world/game_world_presenter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

// The modes' frame dispatch, the screen clearing they share and the trial bar.

namespace {

QPushButton* bar_button(const QString& caption, int pixel_size, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    QFont font = button->font();
    font.setPixelSize(pixel_size);
    button->setFont(font);
    button->setMinimumHeight(40);
    button->setFocusPolicy(Qt::NoFocus);
    // The padding rule is appended so that it wins over an equally specific one in the shared
    // style.
    button->setStyleSheet(GameDialogContent::action_style() + "QPushButton { padding: 0 10px; }");
    return button;
}

}  // namespace

main_game_modes::main_game_modes(main_game_screen* screen) : QObject(screen), _screen(screen) {}

main_game_modes* main_game_modes::attach(main_game_screen* screen)
{
    auto* modes = new main_game_modes(screen);
    modes->_start();
    // The progress object is a child of the screen, which deletes it, so no pointer is kept here.
    new main_game_modes_progress(screen);
    new main_game_chat_links(screen);
    return modes;
}

void main_game_modes::_start()
{
    setObjectName("MainGameModes");
    // Has to be connected before the navigation attaches an alchemy page, since a page is wired
    // only when this signal reports it.
    connect(_screen->navigation(), &main_game_navigation::page_attached, this, &main_game_modes::_wire_alchemy_page);
    connect(_screen->navigation(), &main_game_navigation::brewing_abort_requested, this,
            &main_game_modes::_confirm_alchemy_abort);
    // The landscape HUD shows exactly when landscape mode is entered: the modes look again
    // then, so a running brew follows the player into the full-screen host.
    _landscape_hud = _screen->landscape_hud();
    _landscape_hud->installEventFilter(this);
    // A press on a strip's button over the stick's zone must not also steer.
    const QPointer<main_game_modes> self(this);
    // The HUD keeps this callback and may call it after the modes are gone; the guarded pointer is
    // null by then and the list comes back empty.
    _screen->landscape_hud()->set_touch_exclusions(
        [self] { return self ? self->_touch_exclusions() : QList<QRectF>(); });
}

QList<QRectF> main_game_modes::_touch_exclusions() const
{
    // The treasure HUD is made in a separate step of the screen's start, so it may not exist yet.
    const QWidget* treasure = _screen->treasure() ? _screen->treasure()->hud() : nullptr;
    QList<QRectF> excluded;
    const QList<const QWidget*> laid_over{_dungeon_hud.data(), _arena_hud.data(), _trial_bar.data(), treasure};
    for (const QWidget* shown : laid_over) {
        if (shown && shown->isVisible()) {
            // The strip's own top left corner is mapped to the window: a 600 by 52 bar standing at
            // (60, 76) there gives the rectangle (60, 76, 600, 52).
            excluded << QRectF(shown->mapTo(shown->window(), QPointF()), QSizeF(shown->size()));
        }
    }
    return excluded;
}

bool main_game_modes::eventFilter(QObject* watched, QEvent* event)
{
    // The HUD shows before the window mode is switched: look once the entry has finished.
    if (watched == _landscape_hud && event->type() == QEvent::Show) {
        // A queued call runs only after control is back in the event loop, and Qt drops it if this
        // object is deleted first.
        QMetaObject::invokeMethod(this, &main_game_modes::refresh, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void main_game_modes::refresh()
{
    // The trial goes before the brew: entering a trial closes the full-screen host and shows the
    // world page, which would take away an alchemy page opened earlier in the same pass.
    _refresh_trial();
    _refresh_alchemy();
    _refresh_dungeon();
    _refresh_arena();
}

GameWorldStream& main_game_modes::_stream() const
{
    return *_screen->presenter()->stream;
}

// Sends a bare command such as {"type": "trial_abort"}. No mode changes its state here; the
// stream's next records decide that.
void main_game_modes::_send(const QString& type) const
{
    _stream().social_command({{"type", type}});
}

// Trial and dungeon ask for both options, the arena only for the world page, and a brew for
// neither, since it opens a page of its own right after.
void main_game_modes::_clear_screen(bool close_fullscreen, bool show_world) const
{
    if (_screen->dialog()->shown()) {
        _screen->dialog()->close_notice();
    }
    if (close_fullscreen) {
        _screen->navigation()->close_fullscreen();
    }
    _screen->close_side_sheet();
    _screen->landscape_hud()->close_feature_drawer();
    if (show_world) {
        _screen->open_page("world");
    }
}

void main_game_modes::_confirm(const QString& title, const QString& text, const QString& caption,
                               const QString& command, const QString& close_caption) const
{
    QWidget* content = GameDialogContent::new_content();
    GameDialogContent::add_description(content, text);
    QPointer<const main_game_modes> self(this);
    // The command is copied into the callback because the parameter may refer to a temporary
    // string that is gone by the time the button is pressed. The guarded pointer covers a dialog
    // that outlives the modes.
    QPushButton* button = GameDialogContent::add_action(content, caption, [self, command] {
        if (self) {
            self->_send(command);
            self->_screen->dialog()->close_notice();
        }
    });
    button->setFocusPolicy(Qt::NoFocus);
    _screen->dialog()->open_content(title, content, close_caption);
}

void main_game_modes::_refresh_trial()
{
    const QJsonObject& trial = _stream().trial();
    const bool active = !trial.isEmpty();
    if (active && !_trial_active) {
        _clear_screen(true, true);
    }
    // The bar waits for the combat HUD layer, its parent. If that layer is deleted, the guarded
    // pointer turns null and a later pass builds the bar anew, label and buttons included.
    if (!_trial_bar && _screen->combat_hud()) {
        _build_trial_bar();
    }
    if (_trial_bar) {
        // Placed again on each pass, because the layer's size and the landscape mode can change
        // between frames.
        _trial_bar->setGeometry(_trial_bar_place());
        _trial_bar->setVisible(active);
        if (active) {
            _trial_label->setText(trial_status::caption(trial));
            _trial_pill->setVisible(trial_status::can_take_pill(trial));
        }
    }
    // Stored last: the entry check above needs the value of the previous pass.
    _trial_active = active;
}

// At the top centre of the battle view in portrait. The landscape HUD's menu bar stands where
// that place falls on a wide screen: there the bar takes the HUD's free band, under the place
// of the announcements.
QRect main_game_modes::_trial_bar_place() const
{
    QWidget* layer = _screen->combat_hud();
    const int height = TRIAL_BAR_BOTTOM - TRIAL_BAR_TOP;
    if (!_screen->landscape()) {
        // In a layer 720 wide the left edge is 720 / 2 - 600 / 2 = 60, so the bar covers 60 to
        // 660.
        return {layer->width() / 2 - TRIAL_BAR_WIDTH / 2, TRIAL_BAR_TOP, TRIAL_BAR_WIDTH, height};
    }
    const landscape_hud_shell* hud = _screen->landscape_hud();
    const QRect band = hud->announcement_rect();
    // The band is in the HUD's coordinates and the bar in the layer's, so the corner goes through
    // the window that both must share.
    const QRect mapped(layer->mapFrom(layer->window(), hud->mapTo(layer->window(), band.topLeft())), band.size());
    const int width = std::min(TRIAL_BAR_WIDTH, mapped.width());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a band with top 40 and
    // height 30 ends at row 69, and the bar starts at 69 + 1 + 8 = 78. A band narrower than 600
    // narrows the bar with it.
    return {mapped.center().x() - width / 2, mapped.bottom() + 1 + TRIAL_BAR_GAP, width, height};
}

// A row that lets presses through except on its buttons.
void main_game_modes::_build_trial_bar()
{
    _trial_bar = new pass_through_layer(_screen->combat_hud());
    _trial_bar->setObjectName("TrialBar");
    auto* row = new QHBoxLayout(_trial_bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _trial_label = new GameOutlinedLabel(_trial_bar);
    _trial_label->setObjectName("TrialLabel");
    hud_font::apply(_trial_label);
    _trial_label->set_pixel_size(17);
    _trial_label->set_colors(Qt::white, QColor(0x17, 0x19, 0x1c), 4);
    _trial_label->setAlignment(Qt::AlignCenter);
    _trial_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(_trial_label, 1);
    _trial_pill = bar_button(PILL_CAPTION, 15, _trial_bar);
    _trial_pill->setObjectName("TrialPillButton");
    row->addWidget(_trial_pill);
    _trial_abort = bar_button(ABORT_CAPTION, 16, _trial_bar);
    _trial_abort->setObjectName("TrialAbortButton");
    row->addWidget(_trial_abort);
    // The pill is sent at the press; giving up first asks through _confirm_trial_abort().
    connect(_trial_pill, &QPushButton::clicked, this, [this] { _send("trial_pill"); });
    connect(_trial_abort, &QPushButton::clicked, this, &main_game_modes::_confirm_trial_abort);
    _trial_bar->hide();
}

void main_game_modes::_confirm_trial_abort() const
{
    const QJsonObject& trial = _stream().trial();
    _confirm(trial_status::abort_title(trial), trial_status::abort_text(trial), CONFIRM_ABORT, "trial_abort",
             KEEP_CHALLENGING);
}
