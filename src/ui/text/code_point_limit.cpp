#include "ui/text/code_point_limit.h"

#include "core/code_points.h"

#include <QLineEdit>
#include <algorithm>

namespace code_point_limit {

// Cleaning sets the text again, which comes back here clean and within the limit.
void apply(QLineEdit* input, int limit)
{
    QObject::connect(input, &QLineEdit::textChanged, input, [input, limit](const QString& text) {
        const QString line = code_points::one_line(text);
        if (line == text && code_points::count(text) <= limit) {
            return;
        }
        const int cursor = input->cursorPosition();
        const QString kept = code_points::left(line, limit);
        input->setText(kept);
        input->setCursorPosition(std::min<int>(cursor, int(kept.size())));
    });
}

}  // namespace code_point_limit
