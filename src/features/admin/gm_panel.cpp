/*
 * Runs the administrator dialog: it gathers the inputs of the current tab into a gm_action_draft,
 * shows that for review on the first press of the submit button and sends it on the next.
 * Switching the tab or the kind goes through _edited(), which drops a review already shown. A sent
 * action ends in _finish_send(), which logs the outcome and either offers the same request again
 * or resets the button and reads the target anew. Once the rights are refused, _gone keeps later
 * answers from touching the texts.
 */
#include "features/admin/gm_panel.h"

#include "client/game_admin_api.h"
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "core/json_helpers.h"
#include "features/admin/gm_action_kind.h"
#include "features/admin/gm_item_picker.h"
#include "features/admin/gm_texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Keeps the layout's order and skips entries that are not labels, such as spacers.
QStringList label_texts(QLayout* layout)
{
    QStringList texts;
    for (int index = 0; index < layout->count(); ++index) {
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(index)->widget())) {
            texts.append(label->text());
        }
    }
    return texts;
}

}  // namespace

std::optional<int> gm_panel::dialog_preferred_height(QSize window_size) const
{
    return std::min(static_cast<int>(HEIGHT_SHARE * window_size.height()), MAX_HEIGHT);
}

// At the width it is shown at: its wrapped texts take more lines there than at their widest.
std::optional<double> gm_panel::dialog_content_height() const
{
    const int hinted = minimumSizeHint().height();
    // Without a width yet there is nothing to wrap the texts to, so the hint alone counts;
    // otherwise the larger height wins.
    return width() > 0 && hasHeightForWidth() ? std::max(hinted, heightForWidth(width())) : hinted;
}

void gm_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it appears; the flag keeps a later showing from
    // overwriting the target typed meanwhile and from reading the catalogue again.
    if (!_catalog_requested) {
        _catalog_requested = true;
        // setText emits textChanged before it returns, so the flag is up just while a handler
        // could see this change and mark it as not typed.
        _setting_target = true;
        _target_input->setText(_own_name());
        _setting_target = false;
        _read_catalog();
    }
}

QString gm_panel::_own_name() const
{
    return _state ? _state->character_name : QString();
}

void gm_panel::choose_tab(int tab)
{
    // Set before the calls below, because current_kind() and draft() go by _tab. The same number
    // indexes the pages and the tab buttons.
    _tab = tab;
    _pages->setCurrentIndex(tab);
    // The pages stand one over another: only the shown one asks for room, so a short page
    // (the grant kinds) leaves no gap the height of the tallest (the mail form).
    for (int index = 0; index < _pages->count(); ++index) {
        const QSizePolicy::Policy policy = index == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        _pages->widget(index)->setSizePolicy(policy, policy);
    }
    _pages->updateGeometry();
    for (int index = 0; index < _tabs.size(); ++index) {
        _tabs[index]->setChecked(index == tab);
    }
    const bool acts = tab != HISTORY;
    _note->setVisible(acts);
    _review_panel->setVisible(acts);
    _submit->setVisible(acts);
    _update_amount_row();
    // The history is read when its tab is opened with an empty list; lines already there are kept.
    if (tab == HISTORY && _history_layout->count() == 0) {
        _read_history();
    }
    _edited();
}

// The index is a position in gm_action_kind::grants() and is not checked against its size.
void gm_panel::choose_grant_kind(int index)
{
    _grant_kind = index;
    for (int chip = 0; chip < _grant_chips.size(); ++chip) {
        _grant_chips[chip]->setChecked(chip == index);
    }
    _grant_picker->setVisible(gm_action_kind::grants()[index].kind == "item");
    _update_amount_row();
    _edited();
}

void gm_panel::choose_deduct_kind(int index)
{
    _deduct_kind = index;
    for (int chip = 0; chip < _deduct_chips.size(); ++chip) {
        _deduct_chips[chip]->setChecked(chip == index);
    }
    _deduct_picker->setVisible(gm_action_kind::deductions()[index].kind == "deduct_item");
    _update_amount_row();
    _edited();
}

// The history tab has no kind. The empty string finds an empty record, which hides the amount row
// and makes problem() refuse.
QString gm_panel::current_kind() const
{
    switch (_tab) {
        case GRANT:
            return gm_action_kind::grants()[_grant_kind].kind;
        case DEDUCT:
            return gm_action_kind::deductions()[_deduct_kind].kind;
        case MAIL:
            return gm_action_kind::mail().kind;
        case BROADCAST:
            return gm_action_kind::broadcast().kind;
        default:
            return {};
    }
}

gm_action_draft gm_panel::draft() const
{
    gm_action_draft action;
    action.kind = current_kind();
    if (action.kind == gm_action_kind::broadcast().kind) {
        // A broadcast has no chosen target; the own name stands in, which also satisfies the
        // target check in problem().
        action.target = _own_name();
    } else if (_overview_loaded) {
        // Takes the name from the loaded overview, not from the input, so text typed but not
        // looked up is never the target. Without an overview the target stays empty and problem()
        // refuses the draft.
        action.target = json::text(_overview, "name");
        action.overview_line = gm_texts::overview_lines(_overview).first();
    }
    action.amount = _amount->value();
    // The broadcast and history tabs fall through to the attachment picker; request() leaves its
    // id out for kinds without an item.
    const gm_item_picker* picker = _tab == GRANT ? _grant_picker : _tab == DEDUCT ? _deduct_picker : _attach_picker;
    action.item_id = picker->chosen_id();
    action.item_name = json::text(picker->chosen(), "name");
    action.title = _mail_title->text();
    action.body = _tab == MAIL ? _mail_text->toPlainText() : _banner->text();
    action.note = _note->text();
    action.attached = _attach->isChecked();
    return action;
}

void gm_panel::_update_amount_row()
{
    if (!_amount) {
        return;
    }
    const gm_action_draft action = draft();
    _amount_row->setVisible(action.has_amount());
    const gm_action_kind kind = gm_action_kind::find(action.kind);
    // A spin box pulls its value into a new range: going from coins at 5000 to items lowers it to
    // 100. With limit 0 the maximum is left alone, so the amount survives a visit to the broadcast
    // tab.
    if (kind.limit > 0) {
        _amount->setMaximum(kind.limit);
    }
    for (int index = 0; index < _quick.size(); ++index) {
        const int amount = index < kind.quick_amounts.size() ? kind.quick_amounts[index] : 0;
        // The number is kept beside the caption, which may be shortened: 10000 reads "1万".
        _quick[index]->setProperty("amount", amount);
        _quick[index]->setText(gm_action_kind::quick_caption(amount));
    }
}

void gm_panel::_edited()
{
    // While a request is under way the review and the button's text stay as they are, since
    // _finish_send still needs that state.
    if (!_submit || _review.busy()) {
        return;
    }
    _review.reset();
    _submit->setText("检查操作");
    _submit->setStyleSheet(QString());
    _review_panel->setStyleSheet(QString());
    _update_submit();
}

void gm_panel::_update_submit()
{
    // Only a broadcast needs no target: every other action waits for an overview to be read.
    const bool target_ready = _overview_loaded || current_kind() == gm_action_kind::broadcast().kind;
    _submit->setEnabled(!_review.busy() && target_ready);
}

// One button serves three cases: the first press checks and shows the review, the next one sends,
// and after a failure a press repeats the request.
void gm_panel::_submit_pressed()
{
    if (_review.busy()) {
        return;
    }
    // Commits digits still being typed, so that draft() below reads the number on the screen.
    _amount->interpretText();
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    const gm_action_draft action = draft();
    if (const QString problem = action.problem(); !problem.isEmpty()) {
        _status->setText(problem);
        return;
    }
    if (_review.state() == gm_review::State::idle) {
        _review.press();
        _show_review(action);
        return;
    }
    // Read before press(), which may move the review to another state.
    const bool retrying = _review.state() == gm_review::State::retry;
    _review.press();
    // A retry keeps the stored draft and request, request id included. A new action stores both,
    // so the log names what was sent even if the inputs change while waiting.
    if (!retrying) {
        _sent_draft = action;
        _sent_request = action.request(_session ? _session->selected_server_id() : QString(), _review.request_id());
    }
    _submit->setText("执行中…");
    _update_submit();
    _send();
}

void gm_panel::_show_review(const gm_action_draft& action)
{
    _status->setText(action.review_text());
    // Deductions and broadcasts get the warning colours, grants and mail the amber ones.
    const bool danger = action.is_dangerous();
    const QString fill = danger ? "rgba(140, 46, 31, 97)" : "rgba(140, 97, 31, 89)";
    const QString edge = danger ? WARN_COLOUR : AMBER_COLOUR;
    _review_panel->setStyleSheet(
        QString("QFrame#gm_review_panel { background: %1; border: 2px solid %2; border-radius: 6px; }")
            .arg(fill, edge));
    _submit->setText("确认执行");
    _submit->setStyleSheet("color: " + edge + ";");
}

QCoro::Task<void> gm_panel::_send()
{
    // The panel may be destroyed while the answer is awaited; no member may be touched after that
    // without this check.
    QPointer<gm_panel> self(this);
    const QJsonObject result = co_await _session->admin_action(_sent_request);
    if (!self) {
        co_return;
    }
    _finish_send(_sent_draft, result);
}

void gm_panel::_finish_send(const gm_action_draft& sent, const QJsonObject& result)
{
    const bool ok = ApiResult::ok(result);
    // Comes first, because _update_submit and _edited both ask whether the review is busy.
    _review.finish(ok);
    _submit->setStyleSheet(QString());
    _update_submit();
    if (_gone || _refused_rights(result)) {
        return;
    }
    const QString message = ok ? json::text(ApiResult::data(result).toObject(), "message", "已完成")
                               : (ApiResult::message(result).isEmpty() ? "操作失败" : ApiResult::message(result));
    _status->setText(message);
    _add_log(gm_texts::log_line(QTime::currentTime(), sent.kind, sent.target, sent.summary(), ok, message), ok);
    // A failure stops here without a reset, so the next press finds the retry state and sends the
    // same request. The inputs stay filled.
    if (!ok) {
        _submit->setText("重试同一操作");
        return;
    }
    _edited();
    if (sent.kind == gm_action_kind::broadcast().kind) {
        _banner->clear();
    }
    // True for a broadcast as well, whose target is the own name, so the own state is refreshed
    // after it too.
    const bool own = sent.target == _own_name();
    if (own && _state) {
        Q_EMIT _state->refresh_requested();
    }
    // The target's overview is read again after every action on it, the own character's too:
    // what was granted or taken shows at once instead of the figures from before.
    if (sent.kind != gm_action_kind::broadcast().kind) {
        _choose_target(sent.target);
    }
}

// New lines go on top, so the lines dropped beyond LOG_LIMIT are the oldest.
void gm_panel::_add_log(const QString& line, bool ok)
{
    auto* label = new QLabel(line, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QString("color: %1; font-size: 16px;").arg(ok ? GOOD_COLOUR : WARN_COLOUR));
    _log_layout->insertWidget(0, label);
    while (_log_layout->count() > LOG_LIMIT) {
        // takeAt hands over only the layout item; the label still belongs to the panel and has to
        // be deleted separately.
        QLayoutItem* oldest = _log_layout->takeAt(_log_layout->count() - 1);
        delete oldest->widget();
        delete oldest;
    }
}

QStringList gm_panel::log_lines() const
{
    return label_texts(_log_layout);
}

QStringList gm_panel::history_lines() const
{
    return label_texts(_history_layout);
}

// True when the result has ended the panel, so the caller must stop. Only the one refusal code
// counts; any other failure is left to the caller to report.
bool gm_panel::_refused_rights(const QJsonObject& result)
{
    if (ApiResult::ok(result) || ApiResult::code(result) != GameAdminApi::RIGHTS_REFUSED_CODE) {
        return false;
    }
    // Set before the signals go out, so an answer arriving while the dialog closes is already
    // ignored.
    _gone = true;
    if (_session) {
        _session->recheck_admin();
    }
    Q_EMIT dialog_close_requested();
    return true;
}
