/*
 * Builds one row of the mail list from a mail record. The constructor reads the record once and
 * keeps only the id, the read flag and three labels, so a changed mail needs a new row. The text
 * getters return the full texts, not what fits on screen.
 */
#include "features/mail/mail_row.h"

#include "core/json_helpers.h"
#include "features/mail/mail_rules.h"
#include "features/social/social_style.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString ROW_STYLE = QStringLiteral(
    "QPushButton { background: #2c251e; border: 1px solid #5c4a30; border-radius: 8px; text-align: left; }"
    "QPushButton:pressed { background: #3b3024; border-color: #a8874f; }");

// Makes the label but does not place it; the caller adds it to a layout.
elided_label* line(QWidget* parent, int size, const QString& colour)
{
    auto* label = new elided_label(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet("background: transparent; color: " + colour + ";");
    set_pixel_size(label, size);
    return label;
}

}  // namespace

mail_row::mail_row(const QJsonObject& mail, QWidget* parent)
    : QPushButton(parent), _mail_id(json::to_text(mail.value("id"))), _read(mail_rules::is_read(mail))
{
    setObjectName("MailRow");
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(HEIGHT);
    setStyleSheet(ROW_STYLE);
    const QString title = json::text(mail, "title");
    // Qt tooltips draw text that looks like HTML as rich text. Escaping makes a title with tags
    // appear letter for letter.
    setToolTip(title.toHtmlEscaped());
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(14, 8, 14, 8);
    rows->setSpacing(4);
    _title = line(this, 22, _read ? social_style::TEXT : social_style::GOLD);
    // The mark is part of the text, so title_text() of an unread mail starts with it too.
    _title->set_full_text((_read ? QString() : QStringLiteral("● ")) + title);
    rows->addWidget(_title);
    auto* meta_row = new QHBoxLayout;
    meta_row->setSpacing(8);
    _meta = line(this, 14, social_style::MUTED);
    _meta->set_full_text(json::text(mail, "sender") + QStringLiteral(" · ") +
                         mail_rules::short_date(json::integer(mail, "created")));
    // The stretch gives this label all the spare width, which pushes the attachment count to the
    // right edge.
    meta_row->addWidget(_meta, 1);
    const qint64 count = mail_rules::attachment_count(mail);
    _attachments = line(this, 14, count > 0 ? social_style::GOLD : social_style::MUTED);
    // The number comes from attachment_count(), so it can be right even when the record carries no
    // items.
    _attachments->set_full_text(count > 0 ? QStringLiteral("附件 %1种").arg(count) : QStringLiteral("无附件"));
    _attachments->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The count is short and must stay whole; the sender and date give way instead.
    _attachments->setMinimumWidth(_attachments->fontMetrics().horizontalAdvance(_attachments->full_text()) + 4);
    meta_row->addWidget(_attachments);
    rows->addLayout(meta_row);
}

QString mail_row::title_text() const
{
    return _title->full_text();
}

QString mail_row::meta_text() const
{
    return _meta->full_text();
}

QString mail_row::attachment_text() const
{
    return _attachments->full_text();
}
