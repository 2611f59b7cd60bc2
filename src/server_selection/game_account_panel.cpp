/*
 * Lays out the account name above a return button and passes the button's press on as a signal.
 * The panel neither logs out nor changes screen itself; whoever opens it fills in the name and
 * handles the signal.
 */
#include "server_selection/game_account_panel.h"

#include "ui/text/hud_font.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NAME_SIZE = 28;
constexpr int BUTTON_SIZE = 26;
constexpr int BUTTON_HEIGHT = 76;

}  // namespace

GameAccountPanel::GameAccountPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 4);
    layout->setSpacing(28);

    _account_name = new QLabel(this);
    _account_name->setObjectName("AccountName");
    // Without this the label would guess the format, and a name holding markup would be rendered
    // instead of shown as typed.
    _account_name->setTextFormat(Qt::PlainText);
    _account_name->setWordWrap(true);
    _account_name->setAlignment(Qt::AlignCenter);
    QFont name_font = hud_font::bold();
    name_font.setPixelSize(NAME_SIZE);
    _account_name->setFont(name_font);
    // The selector matches the object name set above, so the two must change together; the same
    // holds for the button below.
    _account_name->setStyleSheet(QStringLiteral(
        "#AccountName { color: #f3e3bd; background-color: rgba(12, 10, 18, 150); border: 1px solid #6d5a3a;"
        " border-radius: 12px; padding: 22px 16px; }"));
    layout->addWidget(_account_name);

    _return_login = new QPushButton(QStringLiteral("返回登录"), this);
    _return_login->setObjectName("ReturnLoginButton");
    _return_login->setMinimumHeight(BUTTON_HEIGHT);
    QFont button_font = hud_font::bold();
    button_font.setPixelSize(BUTTON_SIZE);
    button_font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    _return_login->setFont(button_font);
    _return_login->setStyleSheet(QStringLiteral(
        "#ReturnLoginButton { color: #f8e7e0; border: 2px solid #d99a86; border-radius: 14px;"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #9c3f2f, stop:1 #6b2519); }"
        "#ReturnLoginButton:pressed { background-color: #5a1f15; }"
        "#ReturnLoginButton:disabled { color: #a08c84; border-color: #6b5a52; background-color: #4a3a34; }"));
    layout->addWidget(_return_login);
    // Signal to signal: the press is forwarded with no slot of the panel in between.
    connect(_return_login, &QPushButton::clicked, this, &GameAccountPanel::return_login_requested);
    // Gives the label its signed-out text, so it is never blank before the owner calls
    // set_account.
    set_account(QString());
}

void GameAccountPanel::set_account(const QString& account_name)
{
    _account_name->setText(account_name.isEmpty() ? QStringLiteral("账号：未登录")
                                                  : QStringLiteral("账号：%1").arg(account_name));
}
