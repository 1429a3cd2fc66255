/*
 * Checks how askSessionBus() classes a bus address: something answers, something takes the
 * connection but stays silent, or there is nothing to ask. Real Unix sockets stand in for the bus,
 * at a file path or an abstract name. Each case sets up its FakeBus if it needs one, asks with a
 * bounded wait, then checks both the verdict and the time taken.
 */
#include "system/session_bus.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A bus at a Unix socket: one that answers the handshake's first words, or one that takes the
// connection and never says anything.
class FakeBus {
public:
    FakeBus(const QByteArray& name, bool abstract, bool answers) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // An abstract name begins with a zero byte, which the zeroed struct already supplies, so
        // the name itself is copied in one place further on.
        const std::size_t start = abstract ? 1 : 0;
        std::memcpy(where.sun_path + start, name.constData(), std::size_t(name.size()));
        // The length must be exact, because every byte counted belongs to an abstract name,
        // trailing zeros included. On Linux a 20-byte abstract name gives 2 + 1 + 20 = 23.
        const socklen_t length =
            socklen_t(offsetof(sockaddr_un, sun_path) + start + std::size_t(name.size()));
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&where), length), 0);
        EXPECT_EQ(::listen(fd_, 4), 0);
        if (answers) {
            // Serves one client only, and speaks after the client has. Even a refusal counts as an
            // answer.
            server_ = std::thread([this] {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                char words[256];
                if (::read(client, words, sizeof words) > 0)
                    (void)::write(client, "REJECTED EXTERNAL\r\n", 19);
                ::close(client);
            });
        }
        // A silent bus never accepts: the kernel takes the connection all the same.
    }
    // Shutting the socket down first wakes an accept() that no client ever reached, without which
    // join() would wait forever. The descriptor is closed last, when the thread can no longer use
    // it.
    ~FakeBus() {
        ::shutdown(fd_, SHUT_RDWR);
        if (server_.joinable()) server_.join();
        ::close(fd_);
    }

private:
    int fd_ = -1;
    std::thread server_;
};

TEST(SessionBus, OnlyABusThatTakesTheConnectionAndStaysSilentIsSilent) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    struct Case {
        const char* what;
        bool listening, abstract, answers;
        QByteArray address;
        sys::BusAnswer expected;
    };
    // The process id keeps test programs running at the same time from claiming the same abstract
    // name.
    const QByteArray abstractName = "amorifa-test-bus-" + QByteArray::number(::getpid());
    const Case cases[] = {
        {"a bus that answers", true, false, true, "unix:path=" + path, sys::BusAnswer::Answers},
        {"a silent bus", true, false, false, "unix:path=" + path, sys::BusAnswer::Silent},
        {"a silent bus at an abstract name, with a guid", true, true, false,
         "unix:abstract=" + abstractName + ",guid=0123", sys::BusAnswer::Silent},
        {"escaped in the address", true, false, false, "unix:path=" + path.toPercentEncoding("/"),
         sys::BusAnswer::Silent},
        {"the first of two addresses is asked", true, false, true,
         "unix:path=" + path + ";unix:path=/nonexistent/bus", sys::BusAnswer::Answers},
        {"no socket there", false, false, false, "unix:path=" + path, sys::BusAnswer::NothingToAsk},
        {"another transport", false, false, false, "tcp:host=localhost,port=1",
         sys::BusAnswer::NothingToAsk},
        {"no address", false, false, false, "", sys::BusAnswer::NothingToAsk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(path.constData());
        // Lives for one turn of the loop, so its socket is closed before the next case binds.
        // Closing leaves the socket's file behind, and bind() fails on an existing file, hence the
        // unlink beforehand.
        std::optional<FakeBus> bus;
        if (c.listening) bus.emplace(c.abstract ? abstractName : path, c.abstract, c.answers);
        const auto began = std::chrono::steady_clock::now();
        // With a silent bus nothing but the bound ends the wait, so those cases test the 200
        // itself.
        EXPECT_EQ(sys::askSessionBus(c.address, 200), c.expected);
        // Never longer than the bound (with room for a slow machine).
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    }
}

}  // namespace
