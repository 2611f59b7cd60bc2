/*
 * Turns one set of panel inputs into the checks and texts that the review and the sending need.
 * The panel asks problem() first; only an empty answer leads on to review_text() and then
 * request(). What is fixed per kind (limit, verb, danger) comes from gm_action_kind::find, while
 * the special cases for mail and items are decided here.
 */
#include "features/admin/gm_action_draft.h"

#include "core/code_points.h"
#include "features/admin/gm_action_kind.h"

// Mail is decided before the limit is looked up: its record carries limit 100 with or without an
// attachment, so a plain mail would otherwise claim an amount.
bool gm_action_draft::has_amount() const
{
    if (kind == gm_action_kind::mail().kind) {
        return attached;
    }
    return gm_action_kind::find(kind).limit > 0;
}

bool gm_action_draft::is_dangerous() const
{
    return gm_action_kind::find(kind).dangerous;
}

// Goes by kind and not by item_id, because the panel fills item_id from a picker even for kinds
// such as "coin".
bool gm_action_draft::_has_item() const
{
    return kind == "item" || kind == "deduct_item" || (kind == gm_action_kind::mail().kind && attached);
}

// The first failing check wins, so a mail that lacks both target and title reports the target.
QString gm_action_draft::problem() const
{
    if (gm_action_kind::find(kind).kind.isEmpty()) {
        return "请选择操作类型";
    }
    if (target.trimmed().isEmpty()) {
        return "请先选择目标角色";
    }
    if (kind == "item" && item_id.isEmpty()) {
        return "请先在网格中选择要发放的道具";
    }
    if (kind == "deduct_item" && item_id.isEmpty()) {
        return "请先选中目标，并在其背包道具中选择要扣除的道具";
    }
    if (kind == gm_action_kind::mail().kind) {
        if (title.trimmed().isEmpty() || body.trimmed().isEmpty()) {
            return "请填写邮件标题与正文";
        }
        // The limit is inclusive: 300 passes, 301 is refused.
        if (code_points::count(body) > MAIL_TEXT_LIMIT) {
            return "邮件正文最多300字";
        }
        if (attached && item_id.isEmpty()) {
            return "请选择附件道具，或取消“附带道具”";
        }
    }
    if (kind == gm_action_kind::broadcast().kind && body.trimmed().isEmpty()) {
        return "请填写公告内容";
    }
    return {};
}

// "deduct_coin" with amount 500 gives "扣除银两 ×500"; "item" shows the item's name, or "道具" when that
// is empty.
QString gm_action_draft::summary() const
{
    const QString item = item_name.isEmpty() ? QStringLiteral("道具") : item_name;
    if (kind == gm_action_kind::mail().kind) {
        const QString attachment = attached ? QString("，附%1 ×%2").arg(item, QString::number(amount)) : QString();
        // The arg() overload with several strings fills all places in one pass, so a "%2" typed
        // into the title stays plain text.
        return QString("邮件「%1」%2").arg(title.trimmed(), attachment);
    }
    if (kind == gm_action_kind::broadcast().kind) {
        return QString("全服公告「%1」").arg(body.trimmed());
    }
    const QString caption = _has_item() ? item : gm_action_kind::find(kind).caption;
    const QString prefix = kind.startsWith("deduct_") ? QStringLiteral("扣除") : QString();
    return QString("%1%2 ×%3").arg(prefix, caption, QString::number(amount));
}

QString gm_action_draft::review_text() const
{
    const bool everyone = kind == gm_action_kind::broadcast().kind;
    const QString receiver = everyone ? QStringLiteral("本服全部在线玩家") : QString("【%1】").arg(target);
    QString text = QString("请核对：向%1%2 %3").arg(receiver, gm_action_kind::find(kind).verb, summary());
    if (!everyone && !overview_line.isEmpty()) {
        text += "\n目标概况：" + overview_line;
    }
    if (!note.trimmed().isEmpty()) {
        text += "\n备注：" + note.trimmed();
    }
    return text + "\n确认无误后再点一次“确认执行”。";
}

// amount and item_id are present for every kind, as 0 and an empty string where they do not apply,
// so a leftover picker choice is not sent. Title, body and reason are added only where they apply.
QJsonObject gm_action_draft::request(const QString& server_id, const QString& request_id) const
{
    QJsonObject body_record{
        {"request_id", request_id},
        {"server_id", server_id},
        {"name", target},
        {"kind", kind},
        {"amount", has_amount() ? amount : 0},
        {"item_id", _has_item() ? item_id : QString()},
    };
    if (kind == gm_action_kind::mail().kind) {
        body_record.insert("title", title.trimmed());
    }
    if (kind == gm_action_kind::mail().kind || kind == gm_action_kind::broadcast().kind) {
        body_record.insert("body", body.trimmed());
    }
    if (!note.trimmed().isEmpty()) {
        body_record.insert("reason", note.trimmed());
    }
    return body_record;
}
