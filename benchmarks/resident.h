#pragma once
// The resident memory of this process, for the benchmarks and the blank window alike.

#include <QByteArray>
#include <QFile>
#include <QList>

namespace bench {

// The resident memory of this process, in KiB.
inline long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

}  // namespace bench
