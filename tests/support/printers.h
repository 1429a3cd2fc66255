/*
 * googletest finds these overloads by argument-dependent lookup when an expectation fails, and
 * prints the compared values through them.
 */
#pragma once

// Readable Qt values in test failure messages.
#include <QPointF>
#include <QString>
#include <QUrl>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QPointF& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QUrl& u, std::ostream* os) {
    *os << u.toString().toStdString();
}
