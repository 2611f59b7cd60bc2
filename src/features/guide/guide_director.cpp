/*
 * Drives the tutorial spotlight from two signals: a game change runs refresh, which updates the
 * quest id and the ring and then looks, while the frame clock runs look alone at intervals. A look
 * gathers facts from state and scene, lets guide_look decide, and shows or hides the overlay. A
 * skip request suspends input and opens a dialog, and closing that dialog undoes both and
 * refreshes. configure_scene must run before pause or resume, which use the state and scene
 * unchecked.
 */
#include "features/guide/guide_director.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/quest_list.h"
#include "features/guide/guide_overlay.h"
#include "features/guide/guide_texts.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/parts/guide_scene.h"
#include "ui/text/widget_font.h"
#include "ui/touch/raw_input_router.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPushButton>
#include <algorithm>

// Input switched off for the skip dialog is given back also when the director goes first; the
// spotlight and the skip dialog go with it.
guide_director::~guide_director()
{
    _resume_input();
    // Both are QPointers, so a widget already destroyed elsewhere reads as null here and the
    // delete does nothing.
    delete _skip_dialog.data();
    delete _overlay.data();
}

void guide_director::configure(std::unique_ptr<guide_scene> scene, std::shared_ptr<GamePlayerState> state)
{
    configure_scene(std::move(scene), std::move(state));
}

void guide_director::configure_scene(std::unique_ptr<guide_scene> scene, std::shared_ptr<GamePlayerState> state,
                                     const QString& preferences_path)
{
    _scene = std::move(scene);
    _state = std::move(state);
    _preferences.load(preferences_path);
    // Read once for the character known at this moment; afterwards only pause and resume change
    // the flag.
    _paused = _preferences.paused(_state->character_id);
    _overlay = new guide_overlay(_scene->clock(), _scene->host());
    GameOverlayStack::of(_scene->host()).add(_overlay, SPOTLIGHT_LAYER);
    _overlay->hide();
    _overlay->set_safe_area(_scene->safe_area());
    connect(_overlay, &guide_overlay::skip_requested, this, &guide_director::_on_skip);
    connect(_state.get(), &GamePlayerState::game_changed, this, &guide_director::refresh);
    connect(&_scene->clock(), &FrameClock::frame, this, &guide_director::_on_frame);
    // The signals report only later changes, so the first quest and spotlight have to be worked
    // out here.
    refresh();
}

guide_overlay* guide_director::overlay() const
{
    return _overlay.data();
}

QJsonObject guide_director::current() const
{
    if (!_state) {
        return {};
    }
    return quest_list::current(_state->game.array("quests"));
}

void guide_director::refresh()
{
    const QJsonObject quest = current();
    _quest_id = json::text(quest, "id");
    // The ring shows only for the movement quest, and goes as soon as that quest is ready or the
    // guide is paused.
    _scene->set_guide_ring(!_paused && _quest_id == QLatin1String("guide_move") && !guide_look::ready(quest));
    look();
}

void guide_director::_on_frame(double seconds)
{
    _since_look += seconds;
    // look sets the sum back to zero, so a look caused by refresh also restarts the interval. With
    // frames of 0.05 s the check passes on the third, at 0.15 s.
    if (_since_look >= LOOK_SECONDS) {
        look();
    }
}

void guide_director::look()
{
    _since_look = 0.0;
    // The spotlight stays as it was while the player decides about skipping.
    if (_skip_dialog) {
        return;
    }
    guide_facts facts;
    facts.paused = _paused;
    facts.tutorial_protected = _state->game.value("tutorial_protected").toBool();
    facts.quest = current();
    facts.auto_battle = _state->auto_battle;
    _scene->read(facts);
    _pointing = guide_look::decide(facts, [this](const QString& name) { return _scene->find(name); });
    if (!_pointing.shown) {
        _overlay->hide();
        return;
    }
    _overlay->point_at(_pointing.rect, _pointing.caption, _pointing.highlight, _pointing.secondary);
}

bool guide_director::interaction_locked() const
{
    // isHidden tells whether the overlay itself was hidden, not whether it is on screen, so a
    // hidden parent alone does not lift the lock.
    return _overlay && !_overlay->isHidden() && guide_look::locks(_pointing, _quest_id);
}

void guide_director::resume()
{
    _paused = false;
    _preferences.set_paused(_state->character_id, false);
    refresh();
}

void guide_director::pause()
{
    _paused = true;
    _preferences.set_paused(_state->character_id, true);
    // Hidden directly because look leaves the spotlight untouched while the skip dialog is open,
    // which is when the confirm button calls this.
    _overlay->hide();
    _scene->set_guide_ring(false);
}

// Hints come only to characters of the tutorial line (its last step `guide_depart` exists).
void guide_director::explain(const QString& feature)
{
    const QString hint = guide_texts::hint(feature);
    // Leaving before set_seen keeps a hint unspent while the guide is paused, so it can still be
    // given after resume.
    if (_paused || hint.isEmpty() || !_state) {
        return;
    }
    const QJsonArray quests = _state->game.array("quests");
    const bool tutorial = std::any_of(quests.begin(), quests.end(), [](const QJsonValue& quest) {
        return quest.toObject().value("id").toString() == QLatin1String("guide_depart");
    });
    if (!tutorial || _preferences.seen(_state->character_id, feature)) {
        return;
    }
    _preferences.set_seen(_state->character_id, feature);
    _scene->show_tip(hint);
}

void guide_director::_on_skip()
{
    // The dialog check also keeps a second request from overwriting the suspension token, which is
    // needed to give the input back.
    if (_paused || _skip_dialog) {
        return;
    }
    _overlay->set_confirming(true);
    // The skip dialog takes the pointer; the HUD's first-pass readers would act beneath it.
    const guide_overlay* own = _overlay.data();
    _suspension = raw_input_router::instance().suspend_inside(_scene->host(),
                                                              [own](const QObject* owner) { return owner == own; });
    _open_skip_dialog();
}

void guide_director::_open_skip_dialog()
{
    auto* dialog = new GameNoticeDialog(_scene->host(), SKIP_DIALOG_LAYER);
    dialog->setObjectName("GuideSkipDialog");
    dialog->set_preferred_width(SKIP_DIALOG_WIDTH);
    // Set before the dialog opens, so any look from here on leaves the spotlight as it is.
    _skip_dialog = dialog;
    QWidget* content = GameDialogContent::new_content();
    GameDialogContent::add_description(content, SKIP_QUESTION);
    GameDialogContent::add_description(content, SKIP_NOTE);
    auto* row = new QHBoxLayout;
    row->setSpacing(GameDialogContent::SPACING);
    const auto button = [row](const char* text, const char* name) {
        auto* made = new QPushButton(text);
        made->setObjectName(name);
        made->setFocusPolicy(Qt::NoFocus);
        made->setFixedHeight(SKIP_BUTTON_HEIGHT);
        made->setStyleSheet(GameDialogContent::action_style());
        set_pixel_size(made, GameDialogContent::DESCRIPTION_SIZE);
        row->addWidget(made, 1);
        return made;
    };
    connect(button(CONTINUE_TEXT, "GuideContinueButton"), &QPushButton::clicked, dialog,
            &GameNoticeDialog::close_notice);
    connect(button(CONFIRM_TEXT, "GuideConfirmSkipButton"), &QPushButton::clicked, this, [this, dialog] {
        // Pausing comes first because closing leads to _close_skip_dialog, whose refresh must
        // already see the paused flag or it could show the spotlight again.
        pause();
        dialog->close_notice();
    });
    // Adding the row to the content's layout also gives the buttons their parent widget. The cast
    // relies on new_content supplying a box layout.
    static_cast<QBoxLayout*>(content->layout())->addLayout(row);
    // Continue, confirm, the close button, a tap outside and the back key all end here.
    connect(dialog, &GameNoticeDialog::closed, this, &guide_director::_close_skip_dialog);
    dialog->open_content(SKIP_TITLE, content);
}

void guide_director::_close_skip_dialog()
{
    // A repeated closed signal finds the pointer empty and stops here, so the clean-up runs once
    // per dialog.
    if (!_skip_dialog) {
        return;
    }
    GameNoticeDialog* dialog = _skip_dialog;
    // Cleared before refresh below; otherwise look would return early and the spotlight would not
    // be updated.
    _skip_dialog = nullptr;
    dialog->hide();
    // This runs inside the dialog's own signal, so deletion waits for the event loop instead of
    // destroying the sender during its call.
    dialog->deleteLater();
    _resume_input();
    _overlay->set_confirming(false);
    refresh();
}

void guide_director::_resume_input()
{
    if (_suspension != 0) {
        raw_input_router::instance().resume(_suspension);
        // Zeroing the token makes a second call harmless, as when the destructor runs after the
        // dialog was closed normally.
        _suspension = 0;
    }
}
