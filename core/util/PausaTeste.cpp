/*
 * Parks the calling thread for good at a point chosen through the environment, after a marker file
 * has been written and synced to disk for an outside observer.
 */
#include "core/util/PausaTeste.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QThread>
#include <mutex>
#include <unistd.h>

void PontoPausaTeste(const char* ponto) {
    static const QString pedido = qEnvironmentVariable("MIREL_PAUSA_TESTE");
    if (pedido.isEmpty()) return;
    const QString nome = QString::fromLatin1(ponto);
    const qsizetype separador = pedido.lastIndexOf(QLatin1Char(':'));
    const QString alvo = separador < 0 ? pedido : pedido.left(separador);
    if (alvo != nome) return;
    static std::mutex trava;
    static QHash<QString, int> passagens;
    int vez = 0;
    {
        std::lock_guard<std::mutex> guarda(trava);
        vez = ++passagens[nome];
    }
    // With "ponto:3" the first two passages return here and the third stops; without a number the
    // first passage stops.
    if (separador >= 0 && vez != pedido.mid(separador + 1).toInt()) return;
    QFile marca(qEnvironmentVariable("MIREL_PAUSA_ARQUIVO"));
    if (marca.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        marca.write(nome.toUtf8());
        marca.flush();
        ::fsync(marca.handle());
        marca.close();
    }
    for (;;) QThread::sleep(60);
}
