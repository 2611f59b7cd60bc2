#pragma once

#include "fuzz_support.h"

#include <QJsonObject>
#include <QList>

// What the fuzz targets of the screens share: a widget application on the offscreen
// platform, made once. The targets host their screens with the test fixtures (tests/support).
namespace fuzz {

void ensure_screens();
// The messages of the input that are JSON objects, in order.
QList<QJsonObject> objects(const uint8_t* data, size_t size);

// Answers the oldest waiting call of a scripted client object (tests/support), whichever
// request it is; false when none waits.
template <typename Api>
bool answer_oldest(Api& api, const QJsonObject& result)
{
    for (int index = 0; index < api.calls().size(); ++index) {
        if (!api.calls().at(index).answered) {
            api.answer(index, result);
            return true;
        }
    }
    return false;
}

}  // namespace fuzz
