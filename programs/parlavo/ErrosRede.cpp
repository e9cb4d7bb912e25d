/*
 * Maps Qt socket errors to a small set of kinds, and those kinds to numbers and Portuguese texts.
 * ErroRedeSocket does the first step; CodigoErroRede and TextoErroRede do the second through one
 * shared table, so number and text cannot drift apart.
 */
#include "programs/parlavo/ErrosRede.h"


namespace {
struct TLinhaErro {
    TErroRede erro;
    const char* codigo;
    const char16_t* texto;
};
const TLinhaErro kErros[] = {
    {TErroRede::Recusada, "10061", u"conexão recusada"},
    {TErroRede::TempoEsgotado, "10060", u"tempo de conexão esgotado"},
    {TErroRede::Reiniciada, "10054", u"conexão reiniciada pelo servidor"},
    {TErroRede::Perdida, "10065", u"conexão perdida"},
    {TErroRede::NaoEncontrado, "11001", u"servidor não encontrado"},
};
// Returns null for a kind with no row, which are Nenhum and Outro; both callers check for it.
const TLinhaErro* linha(TErroRede erro) {
    for (const TLinhaErro& l : kErros)
        if (l.erro == erro) return &l;
    return nullptr;
}
}  // namespace

TErroRede ErroRedeSocket(QAbstractSocket::SocketError erro) {
    switch (erro) {
    case QAbstractSocket::ConnectionRefusedError: return TErroRede::Recusada;
    case QAbstractSocket::SocketTimeoutError: return TErroRede::TempoEsgotado;
    case QAbstractSocket::RemoteHostClosedError: return TErroRede::Reiniciada;
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::TemporaryError: return TErroRede::Perdida;
    case QAbstractSocket::HostNotFoundError: return TErroRede::NaoEncontrado;
    // Errors with no kind of their own, TLS failures among them, end here and show only their
    // detail text.
    default: return TErroRede::Outro;
    }
}

QString CodigoErroRede(TErroRede erro) {
    const TLinhaErro* l = linha(erro);
    return l ? QString::fromLatin1(l->codigo) : QString();
}

QString TextoErroRede(TErroRede erro, const QString& detalhe) {
    const TLinhaErro* l = linha(erro);
    if (!l) return detalhe;
    QString t = QStringLiteral("Erro de soquete # %1: %2.").arg(QString::fromLatin1(l->codigo), QString::fromUtf16(l->texto));
    if (!detalhe.isEmpty()) t += QLatin1Char(' ') + detalhe;
    return t;
}
