/*
 * Turns the integrator name stored in the database into the key the program works with, and
 * answers questions that depend on the integrator or its integration systems. RetornaIntegradora
 * reads the stored name and passes it through ChaveIntegradora. EhIntegradora instead compares
 * with the name held in ContextoGranja, so that shared context has to be filled before
 * RetornaRotuloBaixoPeso can pick the right label.
 */
#include "core/herd/Integradora.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

bool EhIntegradora(const QString& nome) {
    return ContextoGranja.nmIntegradora.compare(nome, Qt::CaseInsensitive) == 0;
}

QString ChaveIntegradora(const QString& nomeArmazenado) {
    const QString nome = nomeArmazenado.trimmed().toUpper();
    // Text made of blanks alone also ends here after the trim, so the key is never empty.
    if (nome.isEmpty()) return QStringLiteral("PARTICULAR");
    if (nome == QLatin1String("QUENDA")) return QStringLiteral("Kelbo");
    if (nome == QLatin1String("ULMBROOK")) return QStringLiteral("TRIALIS");
    if (nome == QLatin1String("BRISCA")) return QStringLiteral("Norvia");
    if (nome == QLatin1String("GALDREN")) return QStringLiteral("Brevan");
    if (nome == QLatin1String("ORVISTO")) return QStringLiteral("Orvisto");
    return nome;
}

QString RetornaIntegradora(TvdConnection& conexao) {
    QString nome;
    try {
        TvdQuery q(&conexao);
        q.SQL() << QStringLiteral(" select nmIntegradora from emrconfigintegradora ");
        q.Open();
        if (!q.IsEmpty()) nome = q.FieldByName(QStringLiteral("nmintegradora")).AsString();
    } catch (const EvdErro&) {
        // A failed read and a table without rows both leave the name empty, which ChaveIntegradora
        // turns into "PARTICULAR"; exceptions other than EvdErro still reach the caller.
        nome.clear();
    }
    return ChaveIntegradora(nome);
}

bool RetornaSistemasIntegracao(TvdConnection& conexao, int codigo, QString& nomes) {
    nomes.clear();
    TvdQuery q(&conexao);
    QString filtro = QStringLiteral("WHERE flIntegracaoDisponivel=") + TextoSQL(QStringLiteral("S"));
    if (codigo >= 0) filtro += QStringLiteral(" AND cdIntegracaoSistema=") + QString::number(codigo);
    q.SQL() << QStringLiteral("SELECT * FROM emrIntegracaoSistema") << filtro
            << QStringLiteral("ORDER BY cdIntegracaoSistema");
    q.Open();
    QStringList lista;
    for (q.First(); !q.Eof(); q.Next()) lista << q.FieldByName(QStringLiteral("nmSistema")).AsString();
    nomes = lista.join(QStringLiteral("\r\n"));
    // The names are already in nomes whatever is returned, so on another database type the caller
    // can get false together with a filled list.
    return vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird && !q.IsEmpty();
}

QString RetornaRotuloBaixoPeso() {
    if (EhIntegradora(Integradoras::Orvisto)) return Traduz(QStringLiteral("Leitões nasc. < 0.6 kg"));
    if (EhIntegradora(Integradoras::Pollenta)) return Traduz(QStringLiteral("Leitões nasc. < 1 kg"));
    return Traduz(QStringLiteral("Leitões baixa viab."));
}
