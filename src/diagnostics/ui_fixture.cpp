/*
 * Reads the payload on first use; a failed read stays cached as empty.
 */
#include "diagnostics/ui_fixture.h"

#include "core/resource_fs.h"

const QByteArray& ui_fixture::DATA()
{
    static const QByteArray text = ResourceFs::instance().read(PATH).value_or(QByteArray());
    return text;
}
