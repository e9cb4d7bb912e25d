#include "core/util/LinhaComando.h"

#include <QDeadlineTimer>
#include <QProcess>

TResultadoComando TvdCommandLine::Executa(const QString& programa, const QStringList& argumentos, const QString& pasta,
                                          int tempoLimiteMs, const TAoLerParte& aoLerParte) {
    TResultadoComando r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.start(programa, argumentos, QIODevice::ReadOnly);
    if (!p.waitForStarted(qMin(tempoLimiteMs > 0 ? tempoLimiteMs : 30000, 30000))) return r;
    r.iniciou = true;
    QByteArray bytes;
    const auto le = [&] {
        const QByteArray parte = p.readAll();
        if (parte.isEmpty()) return;
        if (aoLerParte) aoLerParte(parte);
        bytes += parte;
    };
    const QDeadlineTimer prazo(tempoLimiteMs > 0 ? tempoLimiteMs : TempoLimitePadraoMs);
    while (p.state() != QProcess::NotRunning && !prazo.hasExpired()) {
        p.waitForReadyRead(static_cast<int>(qMin<qint64>(prazo.remainingTime(), 200)));
        le();
    }
    if (p.state() != QProcess::NotRunning) {
        r.expirou = true;
        p.kill();
        p.waitForFinished(5000);
    }
    le();
    if (!r.expirou && p.exitStatus() == QProcess::NormalExit) r.codigoSaida = p.exitCode();
    r.saida = QString::fromLocal8Bit(bytes);
    return r;
}

QString TvdCommandLine::ExecutaComando(const QString& programa, const QStringList& argumentos, const QString& pasta,
                                       int tempoLimiteMs, const TAoLerParte& aoLerParte) {
    return Executa(programa, argumentos, pasta, tempoLimiteMs, aoLerParte).saida;
}
