/*
 * Builds and runs the SQL behind a per-farm list of integration marks with a partner system.
 * CarregaGranjasIntegracao fills a temporary table with one row per farm, the Marca routines
 * change its flag column, and GravaIntegracoes merges the result into the permanent table. That
 * temporary table is the state these routines share, so it has to be loaded before anything is
 * marked, counted or stored. The count from ContaGranjasAtivadas is what ValidaTermoAceite needs
 * to decide whether the marks may be stored; GravaIntegracoes does not repeat that check. Every
 * write here opens its own transaction scope and commits it.
 */
#include "central/IntegracaoSistemas.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>

namespace {
const QString kTabela = QStringLiteral("IntegracaoSistemaGranja");

// The SQL quotes are part of the result, so it can be joined into a statement as it stands.
QString marca(bool ativa) { return ativa ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
}  // namespace

TSistemaIntegracao AbreSistemaIntegracao(TvdConnection& conexao, int sistema) {
    TSistemaIntegracao s;
    // The LEFT JOIN keeps a system that has no active farm: its count is then NULL, the comparison
    // with 0 is not true and the CASE gives 'N'. A code that matches no row leaves the result at
    // its defaults, with existe false.
    QSqlQuery q = conexao.Executa(
        QStringLiteral("SELECT I.cdIntegracaoSistema, I.nmSistema, I.deTermoAceite, "
                       "CASE WHEN IG.nuIntegracoesAtivas > 0 THEN 'S' ELSE 'N' END AS flHaGranjasIntegracaoAtiva "
                       "FROM emrIntegracaoSistema I LEFT JOIN (SELECT cdIntegracaoSistema, COUNT(*) AS nuIntegracoesAtivas "
                       "FROM emrIntegracaoSistemaGranja WHERE flSituacao = 'A' GROUP BY cdIntegracaoSistema) IG "
                       "ON IG.cdIntegracaoSistema = I.cdIntegracaoSistema WHERE I.cdIntegracaoSistema = ") +
        QString::number(sistema));
    if (q.next()) {
        s.existe = true;
        s.codigo = q.value(0).toInt();
        s.nome = q.value(1).toString();
        s.termoAceite = q.value(2).toString();
        s.haGranjasAtivas = q.value(3).toString().trimmed() == QLatin1String("S");
    }
    return s;
}

QString TabelaGranjasIntegracao() { return RetornaTabelaTemp(kTabela); }

int CarregaGranjasIntegracao(TvdConnection& conexao, int sistema) {
    // Rebuilt before the insert, so a second load does not add its farms to those of the first.
    RecriaTabelaTemp(kTabela);
    // The filter goes inside the grouped subquery, not into the outer WHERE, so a farm without a
    // row for this system is still listed, marked 'N'.
    const QString filtroSistema =
        sistema > 0 ? QStringLiteral(" AND I.cdIntegracaoSistema = ") + QString::number(sistema) : QString();
    {
        TEscopoTransacao t(conexao);
        // A farm with one 'A' row and one 'I' row sums to 1 and gets 'S'; one with only 'I' rows
        // sums to 0, and one with no rows has NULL, so both get 'N'. Company codes of 0 and below
        // are left out.
        conexao.ExecutaComando(
            QStringLiteral("INSERT INTO ") + TabelaGranjasIntegracao() +
            QStringLiteral(" (cdEmpresa, nmEmpresa, flAtivaIntegracao) "
                           "SELECT emp.cdEmpresa, emp.nmEmpresa, CASE WHEN IG.nuAtivas > 0 THEN 'S' ELSE 'N' END "
                           "FROM emrEmpresa emp LEFT JOIN (SELECT G.cdEmpresa, "
                           "SUM(CASE WHEN G.flSituacao = 'A' THEN 1 ELSE 0 END) AS nuAtivas "
                           "FROM emrIntegracaoSistemaGranja G JOIN emrIntegracaoSistema I ON I.cdIntegracaoSistema = G.cdIntegracaoSistema "
                           "WHERE I.flIntegracaoDisponivel = 'S'") +
            filtroSistema +
            QStringLiteral(" GROUP BY G.cdEmpresa) IG ON emp.cdEmpresa = IG.cdEmpresa WHERE emp.cdEmpresa > 0 ORDER BY emp.cdEmpresa"));
        t.Commit();
    }
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT COUNT(*) FROM ") + TabelaGranjasIntegracao());
    return q.next() ? q.value(0).toInt() : 0;
}

void MarcaGranjaIntegracao(TvdConnection& conexao, int cdEmpresa, bool ativa) {
    TEscopoTransacao t(conexao);
    // A company code that is not in the work table matches no row and changes nothing.
    conexao.ExecutaComando(QStringLiteral("UPDATE ") + TabelaGranjasIntegracao() + QStringLiteral(" SET flAtivaIntegracao = ") +
                           marca(ativa) + QStringLiteral(" WHERE cdEmpresa = ") + QString::number(cdEmpresa));
    t.Commit();
}

void MarcaTodasGranjasIntegracao(TvdConnection& conexao, bool ativa) {
    TEscopoTransacao t(conexao);
    conexao.ExecutaComando(QStringLiteral("UPDATE ") + TabelaGranjasIntegracao() + QStringLiteral(" X SET X.flAtivaIntegracao = ") +
                           marca(ativa));
    t.Commit();
}

int ContaGranjasAtivadas(TvdConnection& conexao) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT COUNT(*) AS nuIntegracoesAtivas FROM ") + TabelaGranjasIntegracao() +
                                  QStringLiteral(" WHERE flAtivaIntegracao = 'S'"));
    return q.next() ? q.value(0).toInt() : 0;
}

// With 3 farms on, the term must be accepted; with 0 farms on, an accepted term is refused as
// having no farm to apply to. With 0 farms and no acceptance nothing is refused, so switching
// every farm off can be stored.
TRecusaIntegracao ValidaTermoAceite(int granjasAtivadas, bool termoAceito) {
    if (granjasAtivadas > 0 && !termoAceito) return TRecusaIntegracao::TermoObrigatorio;
    if (granjasAtivadas == 0 && termoAceito) return TRecusaIntegracao::SemGranja;
    return TRecusaIntegracao::Nenhuma;
}

void GravaIntegracoes(TvdConnection& conexao, int sistema, int cdUsuario, bool termoAceito, const QDate& hoje) {
    // Joined into the statement without added quotes, so getFormatedDate has to give a complete
    // SQL date expression.
    const QString dia = mrSQLFirebird.getFormatedDate(hoje);
    const QString usuario = QString::number(cdUsuario);
    const QString termo = marca(termoAceito);
    const QString sis = QString::number(sistema);
    TEscopoTransacao t(conexao);
    // The system code is part of the match, so rows of other systems stay untouched; unlike in the
    // load, it must name one system here. COALESCE keeps a date already set: a farm switched on on
    // day 1 and stored again on day 5 keeps day 1, while switching it off on day 5 clears the
    // activation and sets day 5 as deactivation. A farm without a row gets one even when it is
    // off, with situation 'I'. Farms that are off store 'N' for the term whatever was accepted.
    conexao.ExecutaComando(
        QStringLiteral("MERGE INTO emrIntegracaoSistemaGranja I USING (SELECT * FROM ") + TabelaGranjasIntegracao() +
        QStringLiteral(") X ON (I.cdEmpresa = X.cdEmpresa AND I.cdIntegracaoSistema = ") + sis +
        QStringLiteral(") WHEN MATCHED THEN UPDATE SET I.cdUsuario = ") + usuario +
        QStringLiteral(", I.dtAtivacaoIntegracao = CASE WHEN X.flAtivaIntegracao = 'S' THEN COALESCE(I.dtAtivacaoIntegracao, ") + dia +
        QStringLiteral(") ELSE NULL END, I.dtDesativacaoIntegracao = CASE WHEN X.flAtivaIntegracao = 'N' THEN "
                       "COALESCE(I.dtDesativacaoIntegracao, ") +
        dia +
        QStringLiteral(") ELSE NULL END, I.flSituacao = CASE WHEN X.flAtivaIntegracao = 'N' THEN 'I' ELSE 'A' END, "
                       "I.flTermoAceite = CASE WHEN X.flAtivaIntegracao = 'N' THEN 'N' ELSE ") +
        termo +
        QStringLiteral(" END WHEN NOT MATCHED THEN INSERT (cdIntegracaoSistemaGranja, cdIntegracaoSistema, cdEmpresa, cdUsuario, "
                       "dtAtivacaoIntegracao, dtDesativacaoIntegracao, flSituacao, flTermoAceite) VALUES "
                       "(NEXT VALUE FOR SEQ_EMRINTEGRACAOSISTEMAGRANJA, ") +
        sis + QStringLiteral(", X.cdEmpresa, ") + usuario + QStringLiteral(", CASE WHEN X.flAtivaIntegracao = 'S' THEN ") + dia +
        QStringLiteral(" ELSE NULL END, CASE WHEN X.flAtivaIntegracao = 'N' THEN ") + dia +
        QStringLiteral(" ELSE NULL END, CASE WHEN X.flAtivaIntegracao = 'N' THEN 'I' ELSE 'A' END, "
                       "CASE WHEN X.flAtivaIntegracao = 'N' THEN 'N' ELSE ") +
        termo + QStringLiteral(" END)"));
    t.Commit();
}
