/*
 * Turns the address into one socket address, connects to it without blocking, and then lets a
 * single poll loop both send the greeting and wait for the first byte back. The reply is never
 * read: its arrival alone decides the result. One deadline, set before the loop, bounds all the
 * rounds together.
 */
#include "system/session_bus.h"

#include "system/file_replace.h"

#include <QByteArrayList>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace sys {

namespace {

// A D-Bus address value with its %xx escapes undone.
QByteArray unescaped(const QByteArray& value) {
    return QByteArray::fromPercentEncoding(value);
}

// Monotonic, so setting the system's clock can neither stretch nor cut short the wait.
qint64 nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

BusAnswer askSessionBus(const QByteArray& address, int timeoutMs) {
    // The first Unix socket among the addresses, as the bus library tries them in order.
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    // Stays 0 until an address fits, which is how the code below tells that none did.
    socklen_t length = 0;
    for (const QByteArray& one : address.split(';')) {
        if (!one.startsWith("unix:")) continue;
        for (const QByteArray& pair : one.mid(5).split(',')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq < 0) continue;
            const QByteArray key = pair.left(eq);
            const QByteArray value = unescaped(pair.mid(eq + 1));
            // Strictly shorter than sun_path, as both kinds need one byte more: a path its closing
            // NUL, an abstract name its leading one.
            if ((key != "path" && key != "abstract") ||
                value.size() >= qsizetype(sizeof where.sun_path))
                continue;
            const qsizetype start = key == "abstract" ? 1 : 0;  // a leading NUL
            std::memcpy(where.sun_path + start, value.constData(), std::size_t(value.size()));
            // An abstract name ends where the length says, so no closing NUL is counted: "bus"
            // adds 1 + 3 bytes, the path "/bus" 4 + 1.
            length = socklen_t(offsetof(sockaddr_un, sun_path) + start + value.size() +
                               (key == "path" ? 1 : 0));
            break;
        }
        if (length) break;
    }
    if (!length) return BusAnswer::NothingToAsk;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd < 0) return BusAnswer::NothingToAsk;
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&where), length) != 0 &&
        errno != EINPROGRESS && errno != EAGAIN)
        return BusAnswer::NothingToAsk;
    // The handshake's first words (a NUL, then an authentication offer); the bus answers them
    // with OK or REJECTED.
    QByteArray hello(1, '\0');
    // The user id goes as the hex of its decimal digits: 1000 becomes 31303030.
    hello += "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    qsizetype sent = 0;
    const qint64 deadline = nowMs() + timeoutMs;
    while (true) {
        const qint64 left = deadline - nowMs();
        if (left <= 0) return BusAnswer::Silent;
        // POLLOUT is dropped once all is sent; a writable socket would otherwise wake poll at
        // once, over and over.
        pollfd p{socket.fd, short(POLLIN | (sent < hello.size() ? POLLOUT : 0)), 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return BusAnswer::NothingToAsk;
        if (ready == 0) return BusAnswer::Silent;
        if (p.revents & POLLIN) return BusAnswer::Answers;  // words, or the bus hanging up
        if (p.revents & (POLLERR | POLLHUP)) return BusAnswer::NothingToAsk;
        if (p.revents & POLLOUT) {
            // MSG_NOSIGNAL turns a closed peer into an error here instead of a SIGPIPE that would
            // end the process.
            const ssize_t n = ::send(socket.fd, hello.constData() + sent,
                                     std::size_t(hello.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR) return BusAnswer::NothingToAsk;
            if (n > 0) sent += n;
        }
    }
}

}  // namespace sys
