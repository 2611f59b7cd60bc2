/*
 * Runs the mail dialog's list and detail from one of two sources: pages loaded remotely when the
 * session has a character, else the mail array of the game state. Controls change the filter, page
 * or selection and then either load or render again. Reading, claiming and deleting go out as game
 * requests, and their outcome is noticed later in _game_changed. Session and state have to be set
 * before the first show, which builds the widgets; once the dialog is dismissed, state changes are
 * ignored.
 */
#include "features/mail/mail_panel.h"

#include "client/game_mail_api.h"
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/item_sub_dialog.h"
#include "features/mail/mail_rules.h"
#include "features/social/social_style.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The position of a caption is the filter value handed to _set_filter, so reordering the captions
// changes what the buttons select.
const QStringList FILTER_CAPTIONS{"全部", "未读", "有附件"};

}  // namespace

mail_panel::mail_panel(QWidget* parent) : QWidget(parent)
{
    setObjectName("MailPanel");
}

mail_panel::~mail_panel()
{
    _left = true;
    // Covers a panel destroyed without dialog_dismissed; after a dismissal the card pointers are
    // already cleared and this does nothing.
    _close_attachment();
}

void mail_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show enters, so hiding and showing again neither rebuilds the widgets nor
    // connects the state twice.
    if (!_entered) {
        _enter();
    }
}

void mail_panel::_enter()
{
    _entered = true;
    _build();
    _remote_enabled = session != nullptr && session->has_character();
    // Taken before connecting, so the first change signal is compared with the mail present at
    // entry and redraws only on a real difference.
    _last_mail = state ? state->game.array("mail") : QJsonArray();
    if (state) {
        connect(state.get(), &GamePlayerState::game_changed, this, &mail_panel::_game_changed);
    }
    // Draws at once instead of leaving the panel undrawn until the remote page arrives.
    render();
    if (_remote_enabled) {
        _load_remote();
    }
}

void mail_panel::_build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(_build_filter_row());
    column->addWidget(_build_info_row());
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("MailScroll");
    // The content follows the viewport's width and there is no sideways scroll bar, so rows have
    // to fit that width.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    social_style::dress_scroll(_scroll);
    _content = new QWidget(_scroll);
    _content->setObjectName("MailContent");
    _content_rows = new QVBoxLayout(_content);
    _content_rows->setContentsMargins(0, 0, 0, 0);
    _content_rows->setSpacing(8);
    _scroll->setWidget(_content);
    column->addWidget(_scroll, 1);
    column->addWidget(_build_paging_row());
    column->addWidget(_build_action_row());
    _hint = social_style::label(this, {}, 14, social_style::MUTED);
    _hint->setObjectName("MailHint");
    column->addWidget(_hint);
}

QWidget* mail_panel::_build_filter_row()
{
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < FILTER_CAPTIONS.size(); ++index) {
        QPushButton* button = social_style::button(row, FILTER_CAPTIONS.at(index));
        button->setObjectName(QStringLiteral("MailFilter%1").arg(index));
        button->setCheckable(true);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, index] { _set_filter(index); });
        buttons->addWidget(button, 1);
        _filters << button;
    }
    return row;
}

QWidget* mail_panel::_build_info_row()
{
    auto* row = new QWidget(this);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    _back = social_style::button(row, QStringLiteral("‹ 返回列表"), 32, 16);
    _back->setObjectName("MailBack");
    connect(_back, &QPushButton::clicked, this, &mail_panel::_back_to_list);
    items->addWidget(_back);
    _summary = social_style::label(row, {}, 16);
    _summary->setObjectName("MailSummary");
    items->addWidget(_summary, 1);
    _refresh = social_style::button(row, QStringLiteral("刷新"), 32, 16);
    _refresh->setObjectName("MailRefresh");
    _refresh->setFixedWidth(64);
    connect(_refresh, &QPushButton::clicked, this, &mail_panel::_refresh_pressed);
    items->addWidget(_refresh);
    return row;
}

QWidget* mail_panel::_build_paging_row()
{
    _paging = new QWidget(this);
    auto* items = new QHBoxLayout(_paging);
    items->setContentsMargins(0, 0, 0, 0);
    _previous = social_style::button(_paging, QStringLiteral("上一页"), 36, 16);
    _previous->setObjectName("MailPrevious");
    connect(_previous, &QPushButton::clicked, this, [this] { _turn_page(-1); });
    _page_label = social_style::label(_paging, {}, 16);
    _page_label->setObjectName("MailPage");
    _page_label->setAlignment(Qt::AlignCenter);
    _next = social_style::button(_paging, QStringLiteral("下一页"), 36, 16);
    _next->setObjectName("MailNext");
    connect(_next, &QPushButton::clicked, this, [this] { _turn_page(1); });
    items->addWidget(_previous, 1);
    items->addWidget(_page_label, 1);
    items->addWidget(_next, 1);
    return _paging;
}

QWidget* mail_panel::_build_action_row()
{
    auto* row = new QWidget(this);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    _delete = social_style::button(row, QStringLiteral("清理已读"));
    _delete->setObjectName("MailDelete");
    connect(_delete, &QPushButton::clicked, this, &mail_panel::_delete_pressed);
    _claim = social_style::button(row, QStringLiteral("全部领取"));
    _claim->setObjectName("MailClaim");
    connect(_claim, &QPushButton::clicked, this, &mail_panel::_claim_pressed);
    items->addWidget(_delete, 1);
    items->addWidget(_claim, 1);
    return row;
}

// ---- dialog content protocol ------------------------------------------------------------

void mail_panel::set_dialog_body_height(int height)
{
    // Qt does not take negative minimum sizes, so a negative height counts as 0.
    setMinimumHeight(std::max(0, height));
}

std::optional<bool> mail_panel::dialog_input_blocked() const
{
    // Blocks the outer dialog's input only while an attachment card is shown. Without a card the
    // answer is a definite false, not an empty optional.
    return _card_dialog && _card_dialog->shown();
}

void mail_panel::dialog_dismissed()
{
    // From here on _game_changed returns early, and the disconnect stops the state's signals from
    // reaching the panel at all.
    _left = true;
    if (state) {
        disconnect(state.get(), nullptr, this, nullptr);
    }
    _close_attachment();
}

// ---- attachment card --------------------------------------------------------------------

void mail_panel::_show_attachment(const QJsonObject& item)
{
    // At most one card is open; opening another attachment releases the one before.
    _close_attachment();
    const item_sub_dialog::Parts parts = item_sub_dialog::make(this);
    _card_layer = parts.layer;
    _card_dialog = parts.dialog;
    // A card closed by the player takes the same way out as one closed by the panel, so layer and
    // pointers are cleaned up in one place.
    connect(parts.dialog, &GameNoticeDialog::closed, this, &mail_panel::_close_attachment);
    auto* card = new item_detail_view;
    card->item = item;
    card->state = state;
    card->read_only = true;
    // The card gets its own catalogue, with the player's inventory and equipment when there is a
    // state. The preview flag and game data below are set on this copy and leave the shared
    // catalogue unchanged.
    auto catalog = std::make_shared<GameMenuCatalog>(
        state ? GameMenuCatalog::shared().live_copy(state->inventory, state->equipment) : GameMenuCatalog::shared());
    catalog->show_preview_samples = false;
    catalog->game = state ? state->game : GameSnapshot();
    card->catalog = catalog;
    item_sub_dialog::reveal(parts.layer);
    parts.dialog->open_content(CARD_TITLE, card, {}, true);
}

void mail_panel::_close_attachment()
{
    // The members are cleared before the release. Should releasing make the dialog emit closed,
    // the nested call finds no layer and ends, so the layer is not released twice.
    QPointer<QWidget> layer = _card_layer;
    QPointer<GameNoticeDialog> dialog = _card_dialog;
    _card_layer.clear();
    _card_dialog.clear();
    if (layer) {
        item_sub_dialog::release(layer, dialog);
    }
}

// ---- controls ---------------------------------------------------------------------------

void mail_panel::_open(const QString& id, bool read)
{
    // Opening the same mail again keeps its attachment page; another mail starts at its first.
    if (id != selected) {
        _attachment_page = 0;
    }
    selected = id;
    // The former detail is dropped so that it cannot stand under the new id while the load runs.
    _remote_detail = {};
    _top();
    if (_remote_enabled) {
        _load_remote();
    } else {
        render();
    }
    // Only a mail that was unread is reported as read, which spares a request at each reopening.
    if (!read && state) {
        Q_EMIT state->game_requested({{"kind", "mail_read"}, {"id", id}});
    }
}

void mail_panel::_turn_attachment_page(int delta)
{
    // Selection, detail and scroll position stay as they are, unlike in _turn_page, which jumps to
    // the top.
    _attachment_page += delta;
    if (_remote_enabled) {
        _load_remote();
    } else {
        render();
    }
}

void mail_panel::_set_filter(int value)
{
    filter = value;
    // A page number of the old filter may not exist in the new one: page 3 of all mails can lie
    // past the end of the unread ones. Drawing and loading are left to _back_to_list.
    page = 0;
    _back_to_list();
}

void mail_panel::_back_to_list()
{
    selected.clear();
    _remote_detail = {};
    _top();
    // The list is drawn right away, then loaded afresh in remote mode, so leaving a mail does not
    // wait for a reply.
    render();
    if (_remote_enabled) {
        _load_remote();
    }
}

void mail_panel::_turn_page(int delta)
{
    page += delta;
    _top();
    if (_remote_enabled) {
        _load_remote();
    } else {
        render();
    }
}

void mail_panel::_refresh_pressed()
{
    if (_remote_enabled) {
        _load_remote();
    } else if (state) {
        // Without remote pages the panel has nothing to load itself and asks for a fresh game
        // state; the redraw follows through _game_changed.
        Q_EMIT state->refresh_requested();
    }
}

void mail_panel::_claim_pressed()
{
    if (!state) return;
    // An empty selection means the list is showing, so the button claims everything; with a mail
    // open it claims that one.
    if (selected.isEmpty()) {
        Q_EMIT state->game_requested({{"kind", "mail_claim_all"}, {"id", ""}});
    } else {
        Q_EMIT state->game_requested({{"kind", "mail_claim"}, {"id", selected}});
    }
}

void mail_panel::_delete_pressed()
{
    if (!state) return;
    if (!selected.isEmpty()) {
        // The mail stays open for now. _game_changed leaves it once the revision moves, using the
        // id remembered here.
        _pending_delete = selected;
        Q_EMIT state->game_requested({{"kind", "mail_delete"}, {"id", selected}});
        return;
    }
    // The remote page brings its own count of clearable mails; the local list is checked by the
    // mail rules. With none, the hint says so and no request is sent.
    const bool clearable =
        _remote_enabled ? json::integer(_remote_page, "clearable") > 0 : mail_rules::any_clearable(_list());
    if (!clearable) {
        _hint->setText(NOTHING_TO_CLEAN);
        return;
    }
    // The size before cleaning, for the count in _game_changed: 12 mails before and 9 after give
    // 3. The value -1 means that no cleaning is awaited.
    _clean_before = int(_list().size());
    Q_EMIT state->game_requested({{"kind", "mail_delete_read"}, {"id", ""}});
}

void mail_panel::_game_changed()
{
    if (_left || !state) return;
    if (_remote_enabled) {
        const qint64 revision = checked_number::whole_of(state->game.value("revision"));
        // The signal may come without a new revision; the mail is loaded again only when the
        // number has moved.
        if (revision == _last_revision) return;
        _last_revision = revision;
        // The player may have opened another mail since the deletion was sent. Only the deleted
        // one is left, while the pending id is cleared either way.
        if (!_pending_delete.isEmpty() && _pending_delete == selected) {
            selected.clear();
            _remote_detail = {};
        }
        _pending_delete.clear();
        _load_remote();
        return;
    }
    const QJsonArray mail = state->game.array("mail");
    // Other game changes leave the mail array equal, so they cause no redraw and a pending
    // cleaning count keeps waiting.
    if (mail == _last_mail) return;
    _last_mail = mail;
    render();
    if (_clean_before >= 0) {
        // New mail can arrive along with the cleaning: 5 before and 6 after would give -1, so the
        // count stops at 0.
        const int cleaned = std::max(0, _clean_before - int(mail.size()));
        _hint->setText(QStringLiteral("已清理 %1 封；未读邮件及未领附件已保留。").arg(cleaned));
        _clean_before = -1;
    }
}

void mail_panel::_top()
{
    // The scroll area does not exist until _build has run.
    if (_scroll) {
        _scroll->verticalScrollBar()->setValue(0);
    }
}

bool mail_panel::_gone() const
{
    return _left;
}
