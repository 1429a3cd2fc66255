#pragma once

#include <QStringList>

// Rows for a wheel column under test: "r0", "r1", ... up to n - 1.
inline QStringList wheelRows(int n) {
    QStringList list;
    for (int i = 0; i < n; ++i) list << QStringLiteral("r%1").arg(i);
    return list;
}
