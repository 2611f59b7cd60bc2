#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;

// The content of the dialog 确认上架强化装备: listing enhanced equipment resets it to +0,
// which cannot be undone, so the seller sees what is lost and which materials come back
// before the listing goes out.
class listing_reset_confirm : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static const QStringList MATERIAL_ORDER;
    static QString material_name(const QString& id);

    explicit listing_reset_confirm(QWidget* parent = nullptr);

    // Set before the content enters the screen.
    QJsonObject item;
    qint64 price = 0;

    // "灵砂×3、天元石×1"; "无" when nothing comes back.
    static QString refund_text(const QJsonValue& refund);
    QPushButton* confirm_button() const { return _confirm; }
    QList<QMetaObject::Connection> dialog_connect(const GameDialogHooks& hooks) override
    {
        return {connect(this, &listing_reset_confirm::dialog_close_requested, hooks.dialog, hooks.close)};
    }

Q_SIGNALS:
    void confirmed();
    void dialog_close_requested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _build();

    QPointer<QPushButton> _confirm;
};
