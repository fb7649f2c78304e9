/*
 * Turns termination signals into a Qt signal: the handler writes the signal's number as one byte
 * into a socket pair, and the notifier at the other end lets the event loop read it and emit
 * Received. The pair is global because a signal handler gets no object.
 */
#include "TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler's end and the event loop's end of a socket pair: a signal handler may do little
// more than write a byte.
int sockets[2] = {-1, -1};

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets);
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    struct sigaction action {};
    action.sa_handler = &TerminationSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // The default actions return before the sockets close, so no later signal writes to a closed
    // descriptor.
    for (const int signal : kSignals) std::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}

void TerminationSignals::Handle(int signal) {
    // write may change errno, which the interrupted code may still need.
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &number, 1);
    errno = savedErrno;
}

void TerminationSignals::Read() {
    char number = 0;
    if (::read(sockets[1], &number, 1) == 1) emit Received(number);
}
