/*
 * Lays out a small question card as a child widget of its host, not as a window of its own, and
 * sends both buttons through _answer(). The card is spent after one answer: it hides, schedules
 * its own deletion and emits confirmed() only for a yes. A cancel is not signalled.
 */
#include "features/settings/update_repair_popup.h"

#include "ui/dialogs/game_dialog_content.h"
#include "ui/kit/popup_style.h"
#include "ui/text/hud_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString TITLE = QStringLiteral("修复资源");
const QString QUESTION = QStringLiteral("恢复安装包内的资源？账号和角色数据保留，重新打开游戏生效。");
const QString STYLE = QStringLiteral(
    "#RepairPopup { background-color: #201c18; border: 2px solid #a8874f; border-radius: 12px; }"
    "QLabel { color: #eadfc6; font-size: 18px; }"
    "#RepairTitle { color: #f3e3bd; font-size: 22px; }");

}  // namespace

update_repair_popup::update_repair_popup(QWidget* host) : QWidget(host)
{
    setObjectName("RepairPopup");
    // A QWidget subclass needs this to paint the background and border of its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(STYLE);
    setFixedSize(WIDTH, HEIGHT);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto* title = new QLabel(TITLE, this);
    title->setObjectName("RepairTitle");
    title->setAlignment(Qt::AlignCenter);
    auto* question = new QLabel(QUESTION, this);
    question->setObjectName("RepairQuestion");
    question->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(question, 1);
    auto* answers = new QHBoxLayout;
    _confirm = new QPushButton(QStringLiteral("恢复"), this);
    _confirm->setObjectName("RepairConfirm");
    _cancel = new QPushButton(QStringLiteral("取消"), this);
    _cancel->setObjectName("RepairCancel");
    for (QPushButton* button : {_confirm, _cancel}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(GameDialogContent::action_style());
        button->setFixedHeight(BUTTON_HEIGHT);
        QFont font = hud_font::bold();
        font.setPixelSize(BUTTON_TEXT_SIZE);
        button->setFont(font);
        answers->addWidget(button);
    }
    column->addLayout(answers);
    for (QWidget* label : {static_cast<QWidget*>(title), static_cast<QWidget*>(question)}) {
        hud_font::apply(label);
    }
    popup_style::apply(this);
    connect(_confirm, &QPushButton::clicked, this, [this] { _answer(true); });
    connect(_cancel, &QPushButton::clicked, this, [this] { _answer(false); });
    // Placed once, from the host's size at this moment: a 1280 x 720 host puts the card at (410,
    // 260). A later resize of the host does not move it.
    if (host) {
        move((host->width() - WIDTH) / 2, (host->height() - HEIGHT) / 2);
    }
    raise();
}

// Runs inside the click of a child button, so deletion has to wait for the event loop. The card is
// already hidden when the listeners run. The parameter hides the signal of the same name, hence
// the explicit this.
void update_repair_popup::_answer(bool confirmed)
{
    hide();
    deleteLater();
    if (confirmed) {
        Q_EMIT this->confirmed();
    }
}
