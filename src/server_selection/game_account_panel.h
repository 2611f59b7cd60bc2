#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The body of the account dialog: who is signed in, and the way back to login.
class GameAccountPanel : public QWidget {
    Q_OBJECT
public:
    explicit GameAccountPanel(QWidget* parent = nullptr);

    // The name is shown as plain text; an empty one reads as not signed in.
    void set_account(const QString& account_name);

Q_SIGNALS:
    void return_login_requested();

private:
    QLabel* _account_name = nullptr;
    QPushButton* _return_login = nullptr;
};
