/*
 * Builds the notice editor and the recruitment settings, both filled from the sect in _detail, and
 * sends them. Each save button hands its payload to _send_form, which closes the dialog on success
 * and leaves it open on failure, so the player's input is kept. An answer that arrives after the
 * dialog was closed or replaced has no effect on the forms.
 */
#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "features/sect/sect_page.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int NOTICE_LIMIT = 100;
constexpr int NAMED_REALM_LIMIT = 37;

QComboBox* choice_list(QWidget* body)
{
    auto* list = new QComboBox(body);
    list->setFixedHeight(52);
    set_pixel_size(list, 20);
    body->layout()->addWidget(list);
    return list;
}

}  // namespace

QString sect_page::realm_stage_name(int stage)
{
    if (stage <= 0) {
        return QStringLiteral("不限");
    }
    const QStringList& names = GameEquipmentQuality::REALMS;
    // Stages 1 to 36 take their name from the list as far as it reaches; the rest are numbered, so
    // 37 reads 第 37 重.
    if (stage < NAMED_REALM_LIMIT && stage < names.size()) {
        return names[stage];
    }
    return QStringLiteral("第 %1 重").arg(stage);
}

void sect_page::open_notice_editor()
{
    QWidget* body = _open_dialog(QStringLiteral("编辑公告"));
    auto* field = new QPlainTextEdit(body);
    field->setObjectName("NoticeField");
    field->setMinimumHeight(180);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setPlainText(json::text(json::object(_detail, "sect"), "notice"));
    set_pixel_size(field, 19);
    _style_field(field);
    body->layout()->addWidget(field);
    elided_label* counter = _line({}, 16, MUTED, body);
    counter->setObjectName("NoticeCounter");
    QPushButton* save = _dialog_action_button(body, QStringLiteral("保存"));
    const auto update = [field, counter, save] {
        // Counts the trimmed text in code points, just as it will be sent: outer blanks are free,
        // and an emoji that takes two QChars counts as one. 100 can be saved, 101 can't.
        const qsizetype length = code_points::count(field->toPlainText().trimmed());
        const bool too_long = length > NOTICE_LIMIT;
        counter->set_full_text(QStringLiteral("%1 / %2").arg(QString::number(length), QString::number(NOTICE_LIMIT)));
        counter->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg((too_long ? WARN : MUTED).name()));
        save->setEnabled(!too_long);
    };
    connect(field, &QPlainTextEdit::textChanged, counter, update);
    // The text was set before the signal was connected, so the counter and button need this first
    // run.
    update();
    connect(save, &QPushButton::clicked, this, [this, field] {
        _send_form({{"kind", "notice"}, {"text", field->toPlainText().trimmed()}});
    });
}

void sect_page::open_settings()
{
    const QJsonObject sect = json::object(_detail, "sect");
    QWidget* body = _open_dialog(QStringLiteral("招收设置"));
    _line(QStringLiteral("招收方式"), 19, MUTED, body);
    QComboBox* modes = choice_list(body);
    modes->setObjectName("JoinModeList");
    modes->addItems(JOIN_MODES);
    // The list index is itself the mode number that gets sent, so the order of JOIN_MODES must
    // match the stored values.
    modes->setCurrentIndex(join_mode(sect));
    _line(QStringLiteral("最低境界"), 19, MUTED, body);
    QComboBox* realms = choice_list(body);
    realms->setObjectName("MinRealmList");
    const int current = checked_number::to_int(std::max<qint64>(0, json::integer(sect, "min_realm")));
    // A stored stage above the usual maximum extends the list. If the maximum were 10 and the sect
    // had 12, the list would run to 12, and saving without a change would keep 12.
    const int top = std::max(MAX_MIN_REALM, current);
    for (int stage = 0; stage <= top; ++stage) {
        realms->addItem(realm_stage_name(stage), stage);
    }
    realms->setCurrentIndex(std::clamp(current, 0, top));
    connect(_dialog_action_button(body, QStringLiteral("保存")), &QPushButton::clicked, this, [this, modes, realms] {
        _send_form(
            {{"kind", "settings"}, {"mode", modes->currentIndex()}, {"min_realm", realms->currentData().toInt()}});
    });
}

QCoro::Task<void> sect_page::_send_form(QJsonObject payload)
{
    QPointer<QWidget> body = _dialog_body;
    QPointer<sect_page> self(this);
    const bool done = co_await act(payload);
    // The body noted before the wait must still be the current one, or this answer would close or
    // alter a different dialog.
    if (!self || !body || _dialog_body != body) {
        co_return;
    }
    if (done) {
        close_dialog();
    } else {
        _update_create();  // enables "创建" again when the rules allow; other forms just stay open
    }
}
