#pragma once
// The alliance's FTP server for the tests: two vsftpd peers speaking explicit FTPS with the three
// cooperatives' logins, one of them refusing passive data connections, started once per test
// program on first use and stopped when it ends. Sistema.ini [Trialis] is pointed at either.
#include "core/util/SistemaIni.h"
#include "support/ParLocal.h"

#include <QString>
#include <memory>

namespace TesteUlmbrook {

struct TServidoresTrialis {
    std::unique_ptr<TServidorFTPS> normal;
    std::unique_ptr<TServidorFTPS> semPassivo;
    QString erro;  // why they are not running (empty when they are)
};

inline TServidoresTrialis& ServidoresTrialis() {
    static TServidoresTrialis s = [] {
        TServidoresTrialis r;
        r.erro = TServidorFTPS::Indisponivel();
        if (!r.erro.isEmpty()) return r;
        const QList<TServidorFTPS::TConta> contas = {{QStringLiteral("ulmbrook"), QStringLiteral("Q7vend59")},
                                                     {QStringLiteral("fennick"), QStringLiteral("K4lum307")},
                                                     {QStringLiteral("tarsel"), QStringLiteral("R8fen926")}};
        r.normal = std::make_unique<TServidorFTPS>(contas, true);
        r.semPassivo = std::make_unique<TServidorFTPS>(contas, false);
        QString e;
        if (!r.normal->Inicia(&e) || !r.semPassivo->Inicia(&e)) r.erro = e.isEmpty() ? QStringLiteral("vsftpd não iniciou") : e;
        return r;
    }();
    return s;
}

// Sistema.ini [Trialis] of the test's data folder names the peer, trusts its certificate and
// gives up on a silent step after `ocioso` seconds.
inline void ApontaServidorTrialis(const TServidorFTPS& servidor, int ocioso = 3) {
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Porta"), QString::number(servidor.Porta()));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("ArquivoCA"), servidor.Certificado());
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("TempoConexao"), QStringLiteral("5"));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("TempoOcioso"), QString::number(ocioso));
}

}  // namespace TesteUlmbrook
