#pragma once

#include <QJsonObject>
#include <QPushButton>

class elided_label;

// One mail of the list as a button across the content: the title (marked when unread) and a
// meta line with the sender, the short date and the attachment count. Its labels let taps
// through, so a press anywhere on the row reaches the row.
class mail_row : public QPushButton {
    Q_OBJECT
public:
    static constexpr int HEIGHT = 86;

    mail_row(const QJsonObject& mail, QWidget* parent);

    const QString& mail_id() const { return _mail_id; }
    bool read() const { return _read; }
    QString title_text() const;
    QString meta_text() const;
    QString attachment_text() const;

private:
    QString _mail_id;
    bool _read = false;
    elided_label* _title = nullptr;
    elided_label* _meta = nullptr;
    elided_label* _attachments = nullptr;
};
