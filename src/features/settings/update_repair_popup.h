#pragma once

#include <QWidget>

class QPushButton;

// The confirmation before a repair: a 460 x 200 card centred over its host, titled "修复资源",
// with "恢复" and "取消". Either answer releases it.
class update_repair_popup : public QWidget {
    Q_OBJECT
public:
    static constexpr int WIDTH = 460;
    static constexpr int HEIGHT = 200;
    static constexpr int BUTTON_HEIGHT = 48;
    static constexpr int BUTTON_TEXT_SIZE = 18;

    explicit update_repair_popup(QWidget* host);

    QPushButton* confirm_button() const { return _confirm; }
    QPushButton* cancel_button() const { return _cancel; }

Q_SIGNALS:
    void confirmed();

private:
    void _answer(bool confirmed);

    QPushButton* _confirm = nullptr;
    QPushButton* _cancel = nullptr;
};
