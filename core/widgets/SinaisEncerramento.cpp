/*
 * Turns pending SIGTERM and SIGINT into data on a descriptor that the Qt event loop watches, which
 * works only while both signals stay blocked, as their default action would end the process.
 */
#include "core/widgets/SinaisEncerramento.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

static sigset_t conjunto() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    return s;
}

void BloqueiaSinaisEncerramento() {
    const sigset_t s = conjunto();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void InstalaSinaisEncerramento() {
    static int fd = -1;
    if (fd >= 0) return;
    const sigset_t s = conjunto();
    fd = signalfd(-1, &s, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0) return;
    auto* notificador = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
    QObject::connect(notificador, &QSocketNotifier::activated, qApp, [] {
        signalfd_siginfo info;
        // Drains the queued records; the descriptor is non-blocking, so the read fails when none
        // is left and the loop ends.
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}
