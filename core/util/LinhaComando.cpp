/*
 * Runs programs in two ways. Executa blocks the calling thread, collects the output and returns it
 * with the exit details. ExecutaEAguarda lets the output go to this process's own streams, keeps
 * handling events while it waits and returns just a code. Both kill a program that passes its
 * limit and then give it up to 5 seconds to disappear.
 */
#include "core/util/LinhaComando.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>

TResultadoComando TvdCommandLine::Executa(const QString& programa, const QStringList& argumentos, const QString& pasta,
                                          int tempoLimiteMs, const TAoLerParte& aoLerParte) {
    TResultadoComando r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    // No terminal input: a program that asks a question reads the end of its input and goes on.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, argumentos, QIODevice::ReadOnly);
    // Starting gets the caller's limit but at most 30 seconds: 5000 stays 5000, 60000 becomes
    // 30000. On failure the result keeps its defaults, with iniciou false and code -1.
    if (!p.waitForStarted(qMin(tempoLimiteMs > 0 ? tempoLimiteMs : 30000, 30000))) return r;
    r.iniciou = true;
    QByteArray bytes;
    // The callback gets raw bytes, and a part may end in the middle of a character. That is why
    // the text is decoded once, from all the bytes, at the end.
    const auto le = [&] {
        const QByteArray parte = p.readAll();
        if (parte.isEmpty()) return;
        if (aoLerParte) aoLerParte(parte);
        bytes += parte;
    };
    // The limit counts from here, so the time spent starting is not part of it.
    const QDeadlineTimer prazo(tempoLimiteMs > 0 ? tempoLimiteMs : TempoLimitePadraoMs);
    while (p.state() != QProcess::NotRunning && !prazo.hasExpired()) {
        // Waits of at most 200 ms let the loop check the deadline even when the program writes
        // nothing.
        p.waitForReadyRead(static_cast<int>(qMin<qint64>(prazo.remainingTime(), 200)));
        le();
    }
    if (p.state() != QProcess::NotRunning) {
        r.expirou = true;
        p.kill();
        p.waitForFinished(5000);
    }
    // Picks up what arrived between the last read and the end of the program.
    le();
    // A crashed or killed program keeps the code -1.
    if (!r.expirou && p.exitStatus() == QProcess::NormalExit) r.codigoSaida = p.exitCode();
    r.saida = QString::fromLocal8Bit(bytes);
    return r;
}

QString TvdCommandLine::ExecutaComando(const QString& programa, const QStringList& argumentos, const QString& pasta,
                                       int tempoLimiteMs, const TAoLerParte& aoLerParte) {
    return Executa(programa, argumentos, pasta, tempoLimiteMs, aoLerParte).saida;
}

int ExecutaEAguarda(const QString& programa, const QStringList& argumentos, const QString& pasta, bool aguarda,
                    int tempoLimiteMs) {
    // Here 0 says only that the program started; its own exit code is never known.
    if (!aguarda) return QProcess::startDetached(programa, argumentos, pasta) ? 0 : -1;
    QProcess p;
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted()) return -1;
    // Zero or less means no limit here, while Executa falls back to its default.
    const QDeadlineTimer prazo = tempoLimiteMs > 0 ? QDeadlineTimer(tempoLimiteMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    while (!p.waitForFinished(100)) {
        // waitForFinished also returns false for a process that has already ended, for instance
        // while events were handled. Without this test the loop would go on.
        if (p.state() == QProcess::NotRunning) break;
        // Slots and user actions can run inside this call, so the caller may be entered again
        // before it returns.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (prazo.hasExpired()) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
