/*
 * Turns termination signals into an orderly exit: the handler writes a byte to a socket pair, and
 * a notifier on the other end closes the windows from the event loop. The QApplication must
 * already exist.
 */
#include "core/app/SinaisEncerramento.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_par[2] = {-1, -1};

// Only async-signal-safe calls such as write are allowed here; Qt calls are not.
void aoSinal(int) {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(g_par[0], &c, 1);
}
}  // namespace

void InstalaSinaisEncerramento() {
    if (g_par[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0) return;
    auto* notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, qApp);
    QObject::connect(notificador, &QSocketNotifier::activated, qApp, [] {
        char c;
        [[maybe_unused]] auto n = ::read(g_par[1], &c, 1);
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
