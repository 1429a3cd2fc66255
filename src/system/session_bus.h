#pragma once

#include <QByteArray>

namespace sys {

// Whether the session bus at a D-Bus address (DBUS_SESSION_BUS_ADDRESS) answers: its first
// Unix socket (path= or abstract=) is connected and the bus's handshake begun; any answer
// within timeoutMs counts. Only a bus that takes the connection and then stays silent is
// Silent: Qt's accessibility bridge and settings would wait on it for ever, on the event
// thread, before the window shows. Nothing to connect to (no address, a socket that refuses,
// another kind of transport) is for the bus library to find out, as quickly as ever.
enum class BusAnswer { Answers, Silent, NothingToAsk };
BusAnswer askSessionBus(const QByteArray& address, int timeoutMs);

}  // namespace sys
