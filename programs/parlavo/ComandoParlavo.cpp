/*
 * Turns a command between its three forms: an argument list, a queue line and the parameters it
 * runs with. Both ways of reading end in DosArgumentos, which fixes the order and number of the
 * values; Argumentos must list them in the same order, or a line written by LinhaFila would come
 * back with its values swapped.
 */
#include "programs/parlavo/ComandoParlavo.h"

#include "core/util/Texto.h"

#include <QFileInfo>

namespace {
constexpr int kValores = 9;
}

TComandoParlavo TComandoParlavo::DosArgumentos(const QStringList& argumentos) {
    QStringList v;
    // Three arguments leave the other six values empty; arguments after the ninth are dropped.
    for (int i = 0; i < kValores; ++i) v << (i < argumentos.size() ? argumentos.at(i).trimmed() : QString());
    TComandoParlavo c;
    c.cdTipoComunicacao = v[0];
    c.nuSerieCliente = v[1];
    c.nuComputadorCliente = v[2];
    c.remote_dir = v[3];
    c.local_file = v[4];
    c.remote_filename = v[5];
    c.overwrite_remote_file = v[6];
    c.delete_local_file = v[7];
    c.farm_guid = v[8];
    return c;
}

QStringList TComandoParlavo::Argumentos() const {
    return {cdTipoComunicacao, nuSerieCliente, nuComputadorCliente, remote_dir, local_file,
            remote_filename,   overwrite_remote_file, delete_local_file, farm_guid};
}

QString TComandoParlavo::LinhaFila() const {
    QString linha;
    for (const QString& v : Argumentos()) linha += v + QLatin1Char(';');
    return linha;
}

TComandoParlavo TComandoParlavo::DaLinhaFila(const QString& linha) {
    QStringList partes = linha.split(QLatin1Char(';'));
    // Every value is followed by ";": the piece after the last one is not a value.
    if (partes.size() > 1) partes.removeLast();
    if (partes.size() <= kValores) return DosArgumentos(partes);
    // A local file "C:/a;b.txt" makes ten pieces, so extras is 1: pieces 4 and 5 are joined again
    // with ";" and the last four start at piece 6.
    const int extras = int(partes.size()) - kValores;
    QStringList v = partes.mid(0, 4);
    v << partes.mid(4, extras + 1).join(QLatin1Char(';'));
    v << partes.mid(5 + extras);
    return DosArgumentos(v);
}

QString PastaRemotaFtp(int operacao, const QString& pastaDoComando) {
    switch (operacao) {
    case 1: return QStringLiteral("/mirel_vdr/");
    case 2: return QStringLiteral("/mirel_backup/");
    case 3: return QStringLiteral("/mirel_sync/");
    default: return pastaDoComando;
    }
}

TParametrosComando InicializaParametros(const TComandoParlavo& comando, const QTime& agora) {
    TParametrosComando p;
    p.comando = comando;
    p.operacao = comando.cdTipoComunicacao.toInt(&p.operacaoNumerica);
    // With -1 no fixed folder matches, so the command's own remote folder is used.
    if (!p.operacaoNumerica) p.operacao = -1;
    // At 9:05:07 the stamp is "090507", so "dados.zip" becomes "090507_dados.zip" and its log
    // "090507_dados.log", beside the local file.
    const QString carimbo = StrZero(agora.hour(), 2) + StrZero(agora.minute(), 2) + StrZero(agora.second(), 2);
    p.remote_filename = (carimbo + QLatin1Char('_') + comando.remote_filename).trimmed();
    const QFileInfo local(comando.local_file);
    const int ponto = p.remote_filename.lastIndexOf(QLatin1Char('.'));
    p.remote_file_log = local.path() + QLatin1Char('/') + (ponto > 0 ? p.remote_filename.left(ponto) : p.remote_filename) +
                        QStringLiteral(".log");
    p.self_close = comando.cdTipoComunicacao == QLatin1String("0");
    p.flTelaVisivel = !p.self_close;
    // Any letter case of "true" counts; every other value, empty included, keeps the local file.
    p.delete_local_file = comando.delete_local_file.toUpper() == QLatin1String("TRUE");
    p.remote_dir = PastaRemotaFtp(p.operacao, comando.remote_dir);
    p.dest_dir = QStringLiteral("/");
    // 64-bit: a backup beyond 2 GiB keeps its true size.
    p.file_bytes = !comando.local_file.isEmpty() && local.isFile() ? local.size() : 0;
    p.file_size = double(p.file_bytes) / 1024.0;
    return p;
}
