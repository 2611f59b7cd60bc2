#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QJsonObject;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class update_notices;

// The body of the "更新公告" dialog: a status line with "刷新" above a vertical list of
// notice cards. Showing the list marks the newest notice as seen. Every text of a card
// comes from the update origin and is shown as plain text.
class notice_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr int SPACING = 10;
    static constexpr int CARD_SPACING = 12;
    static constexpr int STATUS_SIZE = 17;
    static constexpr int REFRESH_WIDTH = 88;
    static constexpr int REFRESH_HEIGHT = 44;
    static constexpr int REFRESH_SIZE = 18;
    static constexpr int TITLE_SIZE = 21;
    static constexpr int DATE_SIZE = 15;
    static constexpr int TEXT_SIZE = 18;
    static constexpr int CARD_ROW_SPACING = 6;

    explicit notice_panel(QWidget* parent = nullptr);

    // Set by the host before the panel is shown.
    void set_notices(update_notices* notices);
    update_notices* notices() const { return _notices; }
    void render();

    void set_dialog_body_height(int height) override;

    QLabel* status_line() const { return _status; }
    QPushButton* refresh_button() const { return _refresh; }
    QWidget* list() const { return _list; }
    QScrollArea* scroll_area() const { return _scroll; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _attach();
    QWidget* _card(const QJsonObject& entry);

    QPointer<update_notices> _notices;
    QMetaObject::Connection _connection;
    QLabel* _status = nullptr;
    QPushButton* _refresh = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _list_layout = nullptr;
};
