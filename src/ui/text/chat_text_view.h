#pragma once

#include <QStringList>
#include <QTextBrowser>

// A read-only rich-text view of chat lines in bracket markup. It never follows a link or
// loads a resource itself: a tapped link is reported with its value, and the play screen's
// link handler decides what it means.
class chat_text_view : public QTextBrowser {
    Q_OBJECT
public:
    explicit chat_text_view(QWidget* parent = nullptr);

    void set_lines(const QStringList& lines);
    void append_line(const QString& line);
    const QStringList& lines() const { return _lines; }

    void set_font_size(int pixels);
    void set_line_spacing(int pixels);
    int line_spacing() const { return _line_spacing; }
    // Whether the view scrolls to the newest line when lines change.
    void set_follow(bool follow) { _follow = follow; }
    bool follow() const { return _follow; }

    QVariant loadResource(int type, const QUrl& name) override;

Q_SIGNALS:
    void link_activated(const QString& value);

private:
    void _render();

    QStringList _lines;
    int _line_spacing = 2;
    bool _follow = true;
};
