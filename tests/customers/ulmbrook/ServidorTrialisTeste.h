#pragma once
// The alliance's FTP server for the tests: two vsftpd peers speaking explicit FTPS with the three
// cooperatives' logins, one of them refusing passive data connections, started once per test
// program on first use and stopped when it ends. Sistema.ini [Trialis] is pointed at either.
#include "core/util/SistemaIni.h"
#include "support/ParLocal.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

namespace TesteUlmbrook {

struct TServidoresTrialis {
    std::unique_ptr<TServidorFtpLocal> normal;
    std::unique_ptr<TServidorFtpLocal> semPassivo;
    QString erro;  // why they are not running (empty when they are)
};

inline TServidoresTrialis& ServidoresTrialis() {
    static TServidoresTrialis s = [] {
        TServidoresTrialis r;
        r.erro = TServidorFtpLocal::Indisponivel();
        if (!r.erro.isEmpty()) return r;
        const QList<TServidorFtpLocal::TConta> contas = {{QStringLiteral("ulmbrook"), QStringLiteral("Q7vend59")},
                                                     {QStringLiteral("fennick"), QStringLiteral("K4lum307")},
                                                     {QStringLiteral("tarsel"), QStringLiteral("R8fen926")}};
        r.normal = std::make_unique<TServidorFtpLocal>(TServidorFtpLocal::TOpcoes{true, true, 0, contas});
        r.semPassivo = std::make_unique<TServidorFtpLocal>(TServidorFtpLocal::TOpcoes{false, true, 0, contas});
        QString e;
        if (!r.normal->Inicia(&e) || !r.semPassivo->Inicia(&e)) r.erro = e.isEmpty() ? QStringLiteral("vsftpd não iniciou") : e;
        return r;
    }();
    return s;
}

// Sistema.ini [Trialis] of the test's data folder names the peer, trusts its certificate and
// gives up on a silent step after `ocioso` seconds.
inline void ApontaServidorTrialis(const TServidorFtpLocal& servidor, int ocioso = 3) {
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Porta"), QString::number(servidor.Porta()));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("ArquivoCA"), servidor.Certificado());
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("TempoConexao"), QStringLiteral("5"));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("TempoOcioso"), QString::number(ocioso));
}

// A file of an account's tree ("Envio/x.MirelR").
inline void PoeArquivo(const TServidorFtpLocal& s, const QString& conta, const QString& caminho, const QByteArray& conteudo) {
    const QString arquivo = s.Raiz() + QLatin1Char('/') + conta + QLatin1Char('/') + caminho;
    QDir().mkpath(arquivo.section(QLatin1Char('/'), 0, -2));
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
}

// The names in a folder of an account's tree, sorted.
inline QStringList Arquivos(const TServidorFtpLocal& s, const QString& conta, const QString& pasta) {
    return QDir(s.Raiz() + QLatin1Char('/') + conta + QLatin1Char('/') + pasta).entryList(QDir::Files, QDir::Name);
}

// Empties a folder of an account's tree (and makes it when missing).
inline void EsvaziaPasta(const TServidorFtpLocal& s, const QString& conta, const QString& pasta) {
    QDir d(s.Raiz() + QLatin1Char('/') + conta + QLatin1Char('/') + pasta);
    d.mkpath(QStringLiteral("."));
    for (const QString& nome : d.entryList(QDir::Files)) d.remove(nome);
}

}  // namespace TesteUlmbrook
