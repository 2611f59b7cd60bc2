/*
 * Draws the mailbox's list view and detail view into one scrolled column, and lets hosts read back
 * what is on display. render() empties the column, then shows the detail if _shown_mail() yields a
 * mail and the list otherwise. In remote mode the stored page is taken whole; in local mode the
 * snapshot is cut into pages here. Both views share the summary, hint, paging, claim and delete
 * controls, so each view has to set every one of them, or a text or state of the other view stays
 * behind.
 */
#include "features/mail/mail_panel.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/mail/mail_row.h"
#include "features/mail/mail_rules.h"
#include "features/social/social_style.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/lazy_row_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Indexed by the filter number, so the order must follow mail_rules::Filter: all, unread, with
// attachments.
const QStringList EMPTY_TEXTS{"暂无邮件\n\n背包满时，奖励会自动寄到这里。", "暂无未读邮件", "暂无待领取附件"};
const QString DETAIL_HINT = QStringLiteral("空间不足时，剩余附件继续保留在邮件中。");
const QString LIST_HINT = QStringLiteral("未领取附件永久保留；仅清理已读且无附件邮件。");

}  // namespace

QJsonArray mail_panel::_list() const
{
    // This is one page, not the whole mailbox, so totals must not be counted from it in remote
    // mode.
    if (_remote_enabled) return json::array(_remote_page, "mail");
    return state ? state->game.array("mail") : QJsonArray();
}

QJsonObject mail_panel::_shown_mail() const
{
    // The open mail is stored apart from the list page. Testing `selected` first hides an old
    // detail as soon as the choice is cleared, before any new answer arrives.
    if (_remote_enabled) return selected.isEmpty() ? QJsonObject() : _remote_detail;
    for (const QJsonValue& value : _list()) {
        // An empty selection matches nothing, not even a record whose id reads as empty text.
        if (json::to_text(value.toObject().value("id")) == selected && !selected.isEmpty()) return value.toObject();
    }
    return {};
}

void mail_panel::_clear_content()
{
    // takeAt() hands over the layout item but not its widget, so the two are freed separately. The
    // widget goes through deleteLater() because a click on it may be what led to this redraw. It
    // stays a child of `_content` until then, and hiding it keeps it out of rows() and
    // attachment_slots().
    while (QLayoutItem* item = _content_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // These pointed into the widgets just given up. Null makes empty_text() and
    // attachment_page_text() answer with an empty string instead of reading a deleted label.
    _empty = nullptr;
    _attachment_label = nullptr;
    _attachment_previous = nullptr;
    _attachment_next = nullptr;
    _detail_labels.clear();
}

void mail_panel::render()
{
    // The controls used below are null until they are built, so a call before entry must do
    // nothing.
    if (!_entered) return;
    _clear_content();
    for (int index = 0; index < _filters.size(); ++index) {
        _filters.at(index)->setChecked(index == filter);
    }
    const QJsonObject shown = _shown_mail();
    if (!shown.isEmpty()) {
        _render_detail(shown);
        return;
    }
    // Locally, an id that matches no mail is dropped, so a later snapshot cannot reopen it
    // unasked. In remote mode it is kept, because the detail for it may still be loading while the
    // list is on screen.
    if (!_remote_enabled) selected.clear();
    _render_list();
}

void mail_panel::_render_detail(const QJsonObject& mail)
{
    const qint64 count = mail_rules::attachment_count(mail);
    _back->show();
    _summary->setText(QStringLiteral("邮件详情"));
    _paging->hide();
    _claim->setText(QStringLiteral("领取附件"));
    // Claim and delete exclude each other: a mail with 3 attachments can only be claimed, one with
    // 0 can only be deleted.
    _claim->setEnabled(count > 0);
    _delete->setText(QStringLiteral("删除邮件"));
    _delete->setEnabled(count == 0);
    _delete->setToolTip({});
    _hint->setText(DETAIL_HINT);
    _content_label(json::text(mail, "title"), 22, social_style::GOLD);
    _content_label(QStringLiteral("%1 · %2（北京时间）")
                       .arg(json::text(mail, "sender"), mail_rules::full_date(json::integer(mail, "created"))),
                   14, social_style::MUTED);
    _add(social_style::rule(_content));
    _content_label(json::text(mail, "body"), 18, social_style::TEXT);
    _add(social_style::rule(_content));
    const bool empty = json::array(mail, "items").isEmpty();
    _content_label(empty ? QStringLiteral("附件已领取") : QStringLiteral("邮件附件"), 18, social_style::GOLD);
    _add_detail_attachments(mail);
    _content_rows->addStretch(1);
}

void mail_panel::_add_detail_attachments(const QJsonObject& mail)
{
    const QJsonArray items = json::array(mail, "items");
    // The server's page count is raised to at least 1. Locally, 30 attachments at 24 a page make 2
    // pages.
    const int pages = _remote_enabled
                          ? std::max<int>(1, checked_number::to_int(json::integer(mail, "pages", 1)))
                          : mail_rules::page_count(mail_rules::attachment_count(mail), ATTACHMENT_PAGE_SIZE);
    // The count can shrink between two draws, so the page is pulled back into range. `pages` is at
    // least 1, which keeps the upper bound from falling below 0.
    _attachment_page = std::clamp(_attachment_page, 0, pages - 1);
    // Remote items are already the wanted page and start at 0. Locally, page 1 of 30 items runs
    // from 24 up to 30, exclusive.
    const qsizetype first = _remote_enabled ? 0 : qsizetype(_attachment_page) * ATTACHMENT_PAGE_SIZE;
    const qsizetype end =
        _remote_enabled ? items.size() : std::min<qsizetype>(items.size(), first + ATTACHMENT_PAGE_SIZE);
    // A page the server sends may hold any number of attachments: the slots stand in rows
    // that are made as they scroll into view.
    auto* grid = new lazy_row_list(_content);
    grid->setObjectName("MailAttachments");
    grid->set_spacing(SLOT_SPACING);
    // The last slot in a row needs no gap after it, hence the one spacing added to the width: 408
    // pixels give 416 / 104 = 4 slots. At least 1 is kept so that the row count below never
    // divides by zero.
    const int across = std::max(1, (_scroll->viewport()->width() + SLOT_SPACING) / (SLOT_SIDE + SLOT_SPACING));
    const qsizetype count = end - first;
    // Rounded up: 24 items at 5 across make 28 / 5 = 5 rows, the last with 4. The maker runs
    // later, as rows scroll in, so it captures its values by copy.
    grid->set_rows(int((count + across - 1) / across), [this, items, first, end, across](int index, QWidget* parent) {
        const qsizetype from = first + qsizetype(index) * across;
        return _attachment_row(items, from, std::min(end, from + across), parent);
    });
    _add(grid);
    if (pages > 1) _add_attachment_paging(pages);
}

QWidget* mail_panel::_attachment_row(const QJsonArray& items, qsizetype first, qsizetype end, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(SLOT_SPACING);
    for (qsizetype index = first; index < end; ++index) {
        const QJsonObject item = items.at(index).toObject();
        auto* slot = new GameMenuItemSlot(row);
        slot->setObjectName("MailAttachmentSlot");
        slot->setFocusPolicy(Qt::NoFocus);
        slot->set_minimum_side(SLOT_SIDE);
        slot->setFixedSize(SLOT_SIDE, SLOT_SIDE);
        slot->set_show_stack_count(true);
        slot->apply_item(item);
        slot->setCheckable(false);
        // The handler holds its own copy of the item, so it does not depend on the list it came
        // from.
        connect(slot, &QPushButton::clicked, this, [this, item] { _show_attachment(item); });
        line->addWidget(slot);
    }
    // Keeps the slots of a short last row at the left.
    line->addStretch(1);
    return row;
}

void mail_panel::_add_attachment_paging(int pages)
{
    auto* row = new QWidget(_content);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    _attachment_previous = social_style::button(row, QStringLiteral("上一页"), 36, 16);
    _attachment_previous->setObjectName("MailAttachmentPrevious");
    // The page counts from 0 and the label from 1: page 0 of 2 reads "1 / 2", with only the next
    // button enabled.
    _attachment_previous->setEnabled(_attachment_page > 0);
    connect(_attachment_previous, &QPushButton::clicked, this, [this] { _turn_attachment_page(-1); });
    _attachment_label = social_style::label(
        row, QStringLiteral("附件 %1 / %2").arg(QString::number(_attachment_page + 1), QString::number(pages)), 16);
    _attachment_label->setAlignment(Qt::AlignCenter);
    _attachment_next = social_style::button(row, QStringLiteral("下一页"), 36, 16);
    _attachment_next->setObjectName("MailAttachmentNext");
    _attachment_next->setEnabled(_attachment_page + 1 < pages);
    connect(_attachment_next, &QPushButton::clicked, this, [this] { _turn_attachment_page(1); });
    items->addWidget(_attachment_previous, 1);
    items->addWidget(_attachment_label, 1);
    items->addWidget(_attachment_next, 1);
    _add(row);
}

void mail_panel::_render_list()
{
    _back->hide();
    const QJsonArray list = _list();
    int unread = mail_rules::unread_count(list);
    // Filter and order are applied in remote mode too, so a mail in the server's page that does
    // not pass the local filter is not shown.
    const QList<QJsonObject> kept = mail_rules::sorted(mail_rules::kept(list, filter));
    int pages = mail_rules::page_count(kept.size(), PAGE_SIZE);
    qint64 total = list.size();
    // The counts made above cover one page only in remote mode, so the server's figures replace
    // them.
    if (_remote_enabled) {
        pages = std::max<int>(1, checked_number::to_int(json::integer(_remote_page, "pages", 1)));
        unread = checked_number::to_int(json::integer(_remote_page, "unread"));
        total = json::integer(_remote_page, "total");
    }
    page = std::clamp(page, 0, pages - 1);
    _summary->setText(QStringLiteral("共 %1 封 · 未读 %2 封").arg(QString::number(total), QString::number(unread)));
    if (kept.isEmpty()) {
        // A filter number outside the table falls back to the text for all mail.
        _empty = _content_label(EMPTY_TEXTS.value(filter, EMPTY_TEXTS.first()), 18, social_style::MUTED);
        _empty->setAlignment(Qt::AlignCenter);
        _empty->setMinimumHeight(200);
    }
    // Locally, page 1 of 7 mails shows numbers 5 and 6, counted from 0.
    const qsizetype first = _remote_enabled ? 0 : qsizetype(page) * PAGE_SIZE;
    const qsizetype end = _remote_enabled ? kept.size() : std::min<qsizetype>(kept.size(), first + PAGE_SIZE);
    // A page the server sends may hold any number of mails: rows are made as they scroll in.
    auto* rows = new lazy_row_list(_content);
    rows->setObjectName("MailList");
    rows->set_spacing(_content_rows->spacing());
    _add(rows);
    const QList<QJsonObject> shown = kept.mid(first, end - first);
    rows->set_rows(int(shown.size()), [this, shown](int index, QWidget* parent) {
        auto* row = new mail_row(shown.at(index), parent);
        connect(row, &QPushButton::clicked, this, [this, row] { _open(row->mail_id(), row->read()); });
        return row;
    });
    _content_rows->addStretch(1);
    _paging->show();
    _previous->setEnabled(page > 0);
    _next->setEnabled(page + 1 < pages);
    _page_label->setText(QStringLiteral("%1 / %2").arg(QString::number(page + 1), QString::number(pages)));
    // Looks at `list`, not `kept`, so a filter that hides the mails with attachments does not
    // switch the claim button off.
    const bool attachments =
        _remote_enabled ? json::integer(_remote_page, "attachments") > 0 : mail_rules::any_attachment(list);
    _claim->setText(QStringLiteral("全部领取"));
    // Unread mail alone is enough to enable this, even when nothing has an attachment.
    _claim->setEnabled(attachments || unread > 0);
    _delete->setText(QStringLiteral("清理已读"));
    // Any mail enables this, whether or not one can be cleaned; any_clearable() is not consulted
    // here.
    _delete->setEnabled(!list.isEmpty());
    _delete->setToolTip(QStringLiteral("仅清理已读且没有附件的邮件"));
    _hint->setText(LIST_HINT);
}

// Shown at once, not at the layout's next pass, so what the mailbox shows is current as soon
// as it has drawn.
void mail_panel::_add(QWidget* widget)
{
    _content_rows->addWidget(widget);
    widget->show();
}

QLabel* mail_panel::_content_label(const QString& text, int size, const QString& colour)
{
    QLabel* label = social_style::label(_content, text, size, colour);
    _add(label);
    // Kept in the order of creation, which is the top to bottom order detail_texts() returns.
    _detail_labels << label;
    return label;
}

// ---- read by tests and hosts ------------------------------------------------------------

QList<mail_row*> mail_panel::rows() const
{
    QList<mail_row*> found;
    for (mail_row* row : _content ? _content->findChildren<mail_row*>() : QList<mail_row*>()) {
        // isVisibleTo() leaves out rows hidden by _clear_content() that still await deletion, yet
        // counts live ones even while the window itself is not shown.
        if (row->isVisibleTo(_content)) found << row;
    }
    return found;
}

QList<GameMenuItemSlot*> mail_panel::attachment_slots() const
{
    QList<GameMenuItemSlot*> found;
    for (GameMenuItemSlot* slot : _content ? _content->findChildren<GameMenuItemSlot*>() : QList<GameMenuItemSlot*>()) {
        if (slot->isVisibleTo(_content)) found << slot;
    }
    return found;
}

QString mail_panel::summary_text() const
{
    return _summary ? _summary->text() : QString();
}

QString mail_panel::page_text() const
{
    return _page_label ? _page_label->text() : QString();
}

QString mail_panel::hint_text() const
{
    return _hint ? _hint->text() : QString();
}

QString mail_panel::empty_text() const
{
    return _empty ? _empty->text() : QString();
}

QString mail_panel::attachment_page_text() const
{
    return _attachment_label ? _attachment_label->text() : QString();
}

QStringList mail_panel::detail_texts() const
{
    QStringList texts;
    // The back button tells the mode: the detail shows it and the list hides it. Without this test
    // the empty-list text, also made by _content_label(), would be returned as a detail text.
    if (_back && _back->isHidden()) return texts;
    for (const QLabel* label : _detail_labels) texts << label->text();
    return texts;
}
