/*
 * Builds the panel's widget tree once, in the constructor, and wires its signals to the methods
 * that find a target, compose an action and submit it. The target card, tab row, amount row, note,
 * review frame, submit button and log share one column, and a stack between the tab row and the
 * amount row holds the pages. Inputs that shape an action report their changes to _edited, while
 * typing in the target field goes to _target_typed. Builders keep the widgets that other methods
 * need in members, and Qt's parent ownership frees them with the panel.
 */
#include "core/code_points.h"
#include "features/admin/gm_action_kind.h"
#include "features/admin/gm_item_picker.h"
#include "features/admin/gm_panel.h"
#include "ui/text/code_point_limit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Plain text format keeps Qt from reading angle brackets in a caption as rich text. Without a
// colour the label sets no style of its own and takes the QLabel colour of PANEL_STYLE.
QLabel* plain_label(const QString& text, QWidget* parent, const QString& colour = {})
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (!colour.isEmpty()) {
        label->setStyleSheet("color: " + colour + ";");
    }
    return label;
}

// The first rule matches by class name, so it must follow a rename of the class; the last matches
// the object name set in _build_target_card, which keeps its border off other frames.
const char* PANEL_STYLE =
    "gm_panel { background: #1f232a; }"
    "QLabel, QCheckBox { color: #e6dcc6; font-size: 18px; }"
    "QLineEdit, QPlainTextEdit, QSpinBox { background: #2b3038; color: #f2ead8; border: 1px solid #5d5646;"
    " border-radius: 4px; padding: 4px; font-size: 18px; }"
    "QPushButton { background: #333a44; color: #ead7a7; border: 1px solid #7b6d4c; border-radius: 5px;"
    " padding: 6px 10px; font-size: 18px; }"
    "QPushButton:checked { background: #6b5a32; color: #fff3cf; border-color: #d6bd85; }"
    "QPushButton:disabled { color: #777; border-color: #444; }"
    "QFrame#gm_target_card { border: 1px solid #4d4738; border-radius: 6px; }";

}  // namespace

gm_panel::gm_panel(QWidget* parent) : QWidget(parent)
{
    setObjectName("gm_panel");
    // A QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(PANEL_STYLE);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->addWidget(_build_target_card());
    column->addWidget(_build_tab_row());
    // Pages are added in the order of the Tab enum, GRANT 0 to HISTORY 4, which is also the order
    // of the captions in _build_tab_row. A new tab needs the same position in all three.
    _pages = new QStackedWidget(this);
    _pages->addWidget(_build_grant_page());
    _pages->addWidget(_build_deduct_page());
    _pages->addWidget(_build_mail_page());
    _pages->addWidget(_build_broadcast_page());
    _pages->addWidget(_build_history_page());
    column->addWidget(_pages);
    // The amount row and the note stand outside the stack, so their contents survive a change of
    // tab.
    column->addWidget(_build_amount_row());
    _note = new QLineEdit(this);
    _note->setPlaceholderText("备注（可选，写入操作记录，如“维护补偿”）");
    code_point_limit::apply(_note, NOTE_LIMIT);
    connect(_note, &QLineEdit::textChanged, this, &gm_panel::_edited);
    column->addWidget(_note);
    _review_panel = new QFrame(this);
    _review_panel->setObjectName("gm_review_panel");
    auto* review_layout = new QVBoxLayout(_review_panel);
    _status = plain_label("所有操作记录管理员、目标、内容与备注。道具发放遵循目标的掉落规则，背包不足进入邮箱。",
                          _review_panel);
    review_layout->addWidget(_status);
    column->addWidget(_review_panel);
    _submit = new QPushButton("检查操作", this);
    _submit->setObjectName("gm_submit");
    connect(_submit, &QPushButton::clicked, this, &gm_panel::_submit_pressed);
    column->addWidget(_submit);
    // Log lines get a layout of their own above the stretch, which takes up spare height and keeps
    // the rows at the top.
    _log_layout = new QVBoxLayout();
    column->addLayout(_log_layout);
    column->addStretch(1);
    // The starting choices are made last, once every widget member is set.
    choose_grant_kind(0);
    choose_deduct_kind(0);
    choose_tab(GRANT);
}

QWidget* gm_panel::_build_target_card()
{
    auto* card = new QFrame(this);
    card->setObjectName("gm_target_card");
    auto* column = new QVBoxLayout(card);
    column->addWidget(plain_label("目标玩家（当前服务器）", card, AMBER_COLOUR));
    auto* row = new QHBoxLayout();
    _target_input = new QLineEdit(card);
    _target_input->setObjectName("gm_target_input");
    _target_input->setPlaceholderText("输入角色名，可模糊查找");
    // textChanged also fires for a setText from code, so _choose_target raises _setting_target
    // around its own write.
    connect(_target_input, &QLineEdit::textChanged, this, &gm_panel::_target_typed);
    connect(_target_input, &QLineEdit::returnPressed, this, &gm_panel::_lookup_target);
    _lookup = new QPushButton("查找", card);
    connect(_lookup, &QPushButton::clicked, this, &gm_panel::_lookup_target);
    _self = new QPushButton("选自己", card);
    // The name is read at the click, not here: the opener calls set_state only after construction.
    connect(_self, &QPushButton::clicked, this, [this] { _choose_target(_own_name()); });
    row->addWidget(_target_input, 1);
    row->addWidget(_lookup);
    row->addWidget(_self);
    column->addLayout(row);
    // candidates() returns each push button directly inside this box, so no other button may be
    // placed in it.
    _candidate_box = new QWidget(card);
    _candidate_layout = new QGridLayout(_candidate_box);
    _candidate_layout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_candidate_box);
    _info = plain_label("输入名字后点“查找”，或点候选直接选中；选中后显示概况。", card, GREY_COLOUR);
    _info->setObjectName("gm_info_line");
    column->addWidget(_info);
    return card;
}

// Adds a row of checkable buttons to the page and returns them in caption order. The page must
// already have a QVBoxLayout, because the cast below is unchecked. No exclusive button group is
// made here, so a click toggles just the chip pressed.
QList<QPushButton*> gm_panel::_chip_row(QWidget* page, const QStringList& captions, std::function<void(int)> choose)
{
    auto* row = new QHBoxLayout();
    QList<QPushButton*> chips;
    for (int index = 0; index < captions.size(); ++index) {
        auto* chip = new QPushButton(captions[index], page);
        chip->setCheckable(true);
        // Both values are captured by copy, since the parameter and the loop variable are gone
        // when a click arrives. The third tab chip, for example, calls choose_tab(2), which is
        // MAIL.
        connect(chip, &QPushButton::clicked, this, [choose, index] { choose(index); });
        row->addWidget(chip);
        chips.append(chip);
    }
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return chips;
}

QWidget* gm_panel::_build_tab_row()
{
    auto* holder = new QWidget(this);
    new QVBoxLayout(holder);
    holder->layout()->setContentsMargins(0, 0, 0, 0);
    _tabs = _chip_row(holder, {"发放", "扣除", "邮件", "公告", "记录"}, [this](int tab) { choose_tab(tab); });
    return holder;
}

QWidget* gm_panel::_build_grant_page()
{
    auto* page = new QWidget(this);
    new QVBoxLayout(page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    QStringList captions;
    // A chip's index is the position of its kind in grants(), so captions must be added without
    // skipping or sorting.
    for (const gm_action_kind& kind : gm_action_kind::grants()) {
        captions.append(kind.caption);
    }
    _grant_chips = _chip_row(page, captions, [this](int index) { choose_grant_kind(index); });
    // The loading text stands until _read_catalog gives this picker a source.
    _grant_picker = new gm_item_picker(true, false, "正在读取道具列表…", page);
    connect(_grant_picker, &gm_item_picker::picked, this, &gm_panel::_edited);
    page->layout()->addWidget(_grant_picker);
    return page;
}

QWidget* gm_panel::_build_deduct_page()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        plain_label("用于纠正误发或违规所得：余额或数量不足时整笔拒绝，不会扣成负数。", page, WARN_COLOUR));
    QStringList captions;
    // As on the grant page, the chip index is the position in deductions().
    for (const gm_action_kind& kind : gm_action_kind::deductions()) {
        captions.append(kind.caption);
    }
    _deduct_chips = _chip_row(page, captions, [this](int index) { choose_deduct_kind(index); });
    // The same sentence is UNLOADED_ITEMS in the calls source, shown again whenever the overview
    // is forgotten; change both together.
    _deduct_picker = new gm_item_picker(false, true, "先在上方选中目标，显示其背包道具", page);
    connect(_deduct_picker, &gm_item_picker::picked, this, &gm_panel::_edited);
    column->addWidget(_deduct_picker);
    return page;
}

QWidget* gm_panel::_build_mail_page()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    _mail_title = new QLineEdit(page);
    _mail_title->setPlaceholderText("邮件标题（最多20字）");
    code_point_limit::apply(_mail_title, TITLE_LIMIT);
    connect(_mail_title, &QLineEdit::textChanged, this, &gm_panel::_edited);
    _mail_text = new QPlainTextEdit(page);
    _mail_text->setPlaceholderText("邮件正文（最多300字）");
    _mail_text->setFixedHeight(120);
    connect(_mail_text, &QPlainTextEdit::textChanged, this, &gm_panel::_edited);
    _attach = new QCheckBox("附带道具（玩家从邮箱领取）", page);
    _attach_picker = new gm_item_picker(false, false, "正在读取道具列表…", page);
    // The box starts unchecked and toggled fires only on a change, so the picker has to be hidden
    // by hand at first.
    _attach_picker->hide();
    connect(_attach_picker, &gm_item_picker::picked, this, &gm_panel::_edited);
    // An attachment changes both the layout and the action, so the amount row is updated before
    // the edit is reported.
    connect(_attach, &QCheckBox::toggled, this, [this](bool on) {
        _attach_picker->setVisible(on);
        _update_amount_row();
        _edited();
    });
    column->addWidget(_mail_title);
    column->addWidget(_mail_text);
    column->addWidget(_attach);
    column->addWidget(_attach_picker);
    return page;
}

QWidget* gm_panel::_build_broadcast_page()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(plain_label("向本服所有在线玩家发布顶部公告横幅，并同步到世界频道（以当前GM角色记录审计）。",
                                  page, GREY_COLOUR));
    _banner = new QLineEdit(page);
    _banner->setPlaceholderText("公告内容（最多80字，不支持换行）");
    // Keep this ahead of the connection below: Qt calls slots in connection order, and the counter
    // relies on the text being cut already.
    code_point_limit::apply(_banner, BANNER_LIMIT);
    // The 80 here, in the placeholder and in the slot below is written out, so it must follow
    // BANNER_LIMIT.
    _counter = plain_label("0 / 80", page, GREY_COLOUR);
    // Read from the field, not the signal: a text over the limit is cut before this runs
    // for it, and the cut text is what stays.
    connect(_banner, &QLineEdit::textChanged, this, [this] {
        // QString::size would count UTF-16 units, where one emoji can take two.
        _counter->setText(QString("%1 / 80").arg(code_points::count(_banner->text())));
        _edited();
    });
    column->addWidget(_banner);
    column->addWidget(_counter);
    return page;
}

QWidget* gm_panel::_build_history_page()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(plain_label("服务器审计记录（最近30条）", page), 1);
    _history_refresh = new QPushButton("刷新", page);
    // The returned task may be dropped: a QCoro task starts at once and runs on without its
    // handle.
    connect(_history_refresh, &QPushButton::clicked, this, [this] { _read_history(); });
    row->addWidget(_history_refresh);
    column->addLayout(row);
    // Stays empty until _set_history fills it; the heading and refresh button lie outside, so
    // clearing the rows leaves them alone.
    _history_layout = new QVBoxLayout();
    column->addLayout(_history_layout);
    return page;
}

QWidget* gm_panel::_build_amount_row()
{
    _amount_row = new QWidget(this);
    auto* row = new QHBoxLayout(_amount_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(plain_label("数量", _amount_row));
    _amount = new QSpinBox(_amount_row);
    // Range and start value are set before the signal is connected; otherwise _edited would run
    // while _note, _status and _submit are still null.
    _amount->setRange(1, gm_action_kind::MONEY_LIMIT);
    _amount->setValue(START_AMOUNT);
    _amount->setMinimumWidth(130);
    connect(_amount, &QSpinBox::valueChanged, this, &gm_panel::_edited);
    row->addWidget(_amount);
    // The quick buttons get neither caption nor amount here. Each reads its "amount" property at
    // the click, so the amounts can change without reconnecting. With no property the value is 0,
    // which the spin box raises to its minimum of 1.
    for (int index = 0; index < 5; ++index) {
        auto* quick = new QPushButton(_amount_row);
        connect(quick, &QPushButton::clicked, this,
                [this, quick] { _amount->setValue(quick->property("amount").toInt()); });
        row->addWidget(quick);
        _quick.append(quick);
    }
    return _amount_row;
}
