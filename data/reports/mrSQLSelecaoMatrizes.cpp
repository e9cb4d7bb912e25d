/*
 * Puts together the SQL text of sow lists and of an occurrence rate, and opens it on the caller's
 * query. Conditions are appended to a string list one by one, an optional one only when its filter
 * is filled, and the finished list is joined with line breaks before it is opened. The sow
 * selection can also be taken as bare text without opening it. Nothing is kept between calls; the
 * farm context and the shared SQL dialect object are read each time.
 */
#include "data/reports/mrSQLSelecaoMatrizes.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString data(const QDate& d) { return s().getFormatedDate(d); }
bool informada(const QDate& d) { return TmrCustomSQL::DataInformada(d); }

void abre(TvdQuery& q, const QStringList& l) { ConvencoesSQL::Abre(q, l.join(QLatin1Char('\n'))); }

}  // namespace

// The state decides the source, and with it the meaning of the date and day bounds. With a state,
// M is a subquery that brings its own Dias; without one, M is emrMatriz and the days come from the
// last operation U. The bounds inicio, fim, diasMinimo and diasMaximo are read only when a state
// is given.
void TmrSQLSelecaoMatrizes::RetornaSelecaoMatrizes(QStringList& sql, const TFiltroSelecao& f) {
    // Case and outer blanks are forgiven, so " g " counts as G; another letter throws before
    // anything is added to sql.
    const QString estado = f.estado.trimmed().toUpper();
    if (!estado.isEmpty() && estado != QLatin1String("G") && estado != QLatin1String("L") && estado != QLatin1String("V"))
        throw EvdErro(QStringLiteral("Estado reprodutivo inválido: \"%1\".").arg(f.estado.trimmed()));
    const bool comEstado = !estado.isEmpty();
    QString colunas = QStringLiteral("SELECT M.cdMatriz");
    if (!f.somenteChaves) {
        // R exists only in the source without a state, where the breed table is joined by itself;
        // with a state both aliases have to be M.
        colunas += QStringLiteral(", ") + s().RetornaIdentificacaoAnimal(QStringLiteral("M"), comEstado ? QStringLiteral("M") : QStringLiteral("R")) +
                   QStringLiteral(" AS ID1, M.Id2, M.nuCiclos, IIF(M.flEstadoReprodutivo = 'V', ") + RotuloSQL(Traduz(QStringLiteral("Vazia"))) +
                   QStringLiteral(", IIF(M.flEstadoReprodutivo = 'G', ") + RotuloSQL(Traduz(QStringLiteral("Gestação"))) + QStringLiteral(", ") +
                   RotuloSQL(Traduz(QStringLiteral("Lactação"))) +
                   QStringLiteral(")) AS EstadoReprodutivo, IIF(X.cdMatriz IS NOT NULL, '>', '') AS Selecionada, ") +
                   (comEstado ? QStringLiteral("M.Dias, M.dtEntrada")
                              : s().GetSQLDiasAteHoje(QStringLiteral("U.DataUltimaOperacao")) + QStringLiteral(" AS Dias"));
    }
    sql << colunas;
    if (estado == QLatin1String("G")) sql << QStringLiteral("FROM") + s().RetornaSubconsultaMatrizesCobertas() + QStringLiteral("M");
    else if (estado == QLatin1String("L")) sql << QStringLiteral("FROM") + s().RetornaSubconsultaMatrizesLactantes() + QStringLiteral("M");
    else if (estado == QLatin1String("V")) sql << QStringLiteral("FROM") + s().RetornaSubconsultaMatrizesVazias() + QStringLiteral("M");
    else
        sql << QStringLiteral("FROM emrMatriz M LEFT JOIN ") + s().RetornaTabelaUltimaOperacao() +
                   QStringLiteral(" U ON U.cdMatriz = M.cdMatriz LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca");
    // A left join, so that sows outside the group stay in the list, with X.cdMatriz null and an
    // empty mark.
    sql << QStringLiteral("LEFT JOIN emrGrupoFichaMatriz X ON X.cdMatriz = M.cdMatriz") << QStringLiteral("WHERE M.") + FiltroEmpresa();
    if (f.somenteAtivas) sql << QStringLiteral("AND M.flSituacao = 'A'");
    if (!ConvencoesSQL::FiltroCodigos(f.sala).isEmpty()) sql << QStringLiteral("AND M.cdSala = ") + TmrCustomSQL::CodigoSQL(f.sala);
    if (!ConvencoesSQL::FiltroCodigos(f.racas).isEmpty()) sql << QStringLiteral("AND M.cdRaca IN (") + ConvencoesSQL::FiltroCodigos(f.racas) + QLatin1Char(')');
    if (f.somenteMarras) sql << QStringLiteral("AND M.nuCiclos = 0");
    if (f.somenteComCiclos) sql << QStringLiteral("AND M.nuCiclos <> 0");
    if (comEstado) {
        // For gilts the dates bound dtEntrada and the days bound the age since birth, instead of
        // the time in the state. A day bound of 0 or less is left out.
        if (f.somenteMarras) {
            const QString idade = s().GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento"));
            if (informada(f.inicio)) sql << QStringLiteral("AND M.dtEntrada >= ") + data(f.inicio);
            if (informada(f.fim)) sql << QStringLiteral("AND M.dtEntrada <= ") + data(f.fim);
            if (f.diasMinimo > 0) sql << QStringLiteral("AND ") + idade + QStringLiteral(" >= ") + QString::number(f.diasMinimo);
            if (f.diasMaximo > 0) sql << QStringLiteral("AND ") + idade + QStringLiteral(" <= ") + QString::number(f.diasMaximo);
        } else {
            // the day the sow entered her state
            const QString inicioEstado = QStringLiteral("DATEADD(DAY, -M.Dias, CURRENT_DATE)");
            // With Dias 10 on 20 March the state began on 10 March, so an inicio of 10 March keeps
            // the sow and 11 March drops her; both ends are inclusive.
            if (informada(f.inicio)) sql << QStringLiteral("AND ") + inicioEstado + QStringLiteral(" >= ") + data(f.inicio);
            if (informada(f.fim)) sql << QStringLiteral("AND ") + inicioEstado + QStringLiteral(" <= ") + data(f.fim);
            if (f.diasMinimo > 0) sql << QStringLiteral("AND M.Dias >= ") + QString::number(f.diasMinimo);
            if (f.diasMaximo > 0) sql << QStringLiteral("AND M.Dias <= ") + QString::number(f.diasMaximo);
        }
        sql << QStringLiteral("ORDER BY M.Dias DESC, M.ID1");
    } else {
        sql << QStringLiteral("ORDER BY U.DataUltimaOperacao, M.ID1");
    }
}

// The filter arrives by value, so forcing all columns here does not touch the caller's copy.
void TmrSQLSelecaoMatrizes::AbreSelecaoMatrizes(TvdQuery& query, TFiltroSelecao filtro) {
    filtro.somenteChaves = false;
    QStringList l;
    RetornaSelecaoMatrizes(l, filtro);
    abre(query, l);
}

void TmrSQLSelecaoMatrizes::AbreRelatorioOcorrencias(TvdQuery& query, const TFiltroRelatorioOcorrencias& filtro, const TAvisoRelatorio& aviso) {
    QStringList l;
    s().RetornaOcorrenciasRelatorio(l, filtro, aviso);
    abre(query, l);
}

// Works in nested layers because a column alias cannot be used in the SELECT that defines it: X
// counts the coverings per year and period, Y adds the occurrences, Z the percentage, and the
// outermost SELECT the cap. 8 coverings with 2 occurrences give 25; with 10 occurrences they give
// 125, shown as 100. A period with no covering has no row, whatever its occurrences.
void TmrSQLSelecaoMatrizes::RetornaPainelTaxaOcorrencia(TvdQuery& query, const QString& tipoOcorrencia, const QDate& inicio, const QDate& fim,
                                                        const QString& funcionario, int periodo, int periodosAno) {
    const QString tipo = ConvencoesSQL::FiltroCodigos(tipoOcorrencia);
    if (tipo.isEmpty() || tipo.contains(QLatin1Char(','))) throw EvdErro(QStringLiteral("Informe um tipo de ocorrência."));
    const bool consolidado = ContextoGranja.Consolidado();
    const QString periodoC = s().RetornaExpressaoPeriodoAno(QStringLiteral("C.dtCobertura"), periodosAno);
    const QString periodoO = s().RetornaExpressaoPeriodoAno(QStringLiteral("O.dtOcorrencia"), periodosAno);
    const QString anoC = s().GetSQLYear(QStringLiteral("C.dtCobertura"));
    const QString func = ConvencoesSQL::FiltroCodigos(funcionario);
    // the occurrences of each covering period, counted by their own date
    QString ocorrencias = QStringLiteral("(SELECT COUNT(*) FROM emrOcorrencia O");
    // The employee is taken from the covering, which the occurrence reaches through cdCobertura;
    // with this filter, occurrences without a covering drop out.
    if (!func.isEmpty()) ocorrencias += QStringLiteral(" INNER JOIN emrCobertura CO ON CO.cdCobertura = O.cdCobertura");
    ocorrencias += QStringLiteral(" WHERE O.cdTipoOcorrencia = ") + tipo + QStringLiteral(" AND ") + periodoO + QStringLiteral(" = X.Periodo AND ") +
                   s().GetSQLYear(QStringLiteral("O.dtOcorrencia")) + QStringLiteral(" = X.Ano");
    // When consolidated, X has no cdEmpresa to compare with: one row stands for the period in all
    // the farms it covers.
    if (!consolidado) ocorrencias += QStringLiteral(" AND O.cdEmpresa = X.cdEmpresa");
    if (!func.isEmpty()) ocorrencias += QStringLiteral(" AND CO.cdFuncionario = ") + TmrCustomSQL::CodigoSQL(funcionario);
    ocorrencias += QLatin1Char(')');
    // The count goes through GetSQLFloat because integer division in Firebird would make 2 / 8
    // zero.
    QStringList l{QStringLiteral("SELECT Z.*, IIF(Z.PercOcoAux > 100, 100, Z.PercOcoAux) AS PercOco FROM ("),
                  QStringLiteral("SELECT Y.*, IIF(Y.QtdeCoberturas > 0, ") + s().GetSQLFloat(QStringLiteral("Y.QtdeOcorrencias")) +
                      QStringLiteral(" / Y.QtdeCoberturas * 100, 0) AS PercOcoAux FROM ("),
                  QStringLiteral("SELECT X.*, ") + ocorrencias + QStringLiteral(" AS QtdeOcorrencias FROM ("),
                  QStringLiteral("SELECT ") + (consolidado ? QString() : QStringLiteral("C.cdEmpresa, ")) + QStringLiteral("COUNT(C.cdCobertura) AS QtdeCoberturas, ") +
                      anoC + QStringLiteral(" AS Ano, ") + periodoC + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM emrCobertura C WHERE C.") + FiltroEmpresa()};
    if (periodo != 0) l << QStringLiteral("AND ") + periodoC + QStringLiteral(" = ") + QString::number(periodo);
    if (informada(inicio)) l << QStringLiteral("AND C.dtCobertura >= ") + data(inicio);
    if (informada(fim)) l << QStringLiteral("AND C.dtCobertura <= ") + data(fim);
    l << QStringLiteral("AND C.flMaeDeLeite = 'N'");
    if (!func.isEmpty()) l << QStringLiteral("AND C.cdFuncionario = ") + TmrCustomSQL::CodigoSQL(funcionario);
    // The grouping must repeat the year and period expressions of the SELECT, and cdEmpresa must
    // come and go in both together.
    l << QStringLiteral("GROUP BY ") + (consolidado ? QString() : QStringLiteral("C.cdEmpresa, ")) + anoC + QStringLiteral(", ") + periodoC
      << QStringLiteral(") X) Y) Z ORDER BY Z.Ano, Z.Periodo");
    abre(query, l);
}

// Minutes are counted first and then cut to hours: from 22:50 to 00:10 of the next day is 80
// minutes, so 1 hour, where DATEDIFF by hour would look at the hour parts alone and give 2. The
// statement using this text must name the farrowing P. A database other than these two gets an
// empty text.
QString TmrSQLSelecaoMatrizes::RetornaExpressaoHorasParto() {
    if (s().TipoBanco() == TvdDBType::vddbtypeMSAccess)
        return QStringLiteral("format(P.HoraFimParto+(P.dtFimParto-P.dtInicioParto) - P.HoraInicioParto,'hh')");
    if (s().TipoBanco() != TvdDBType::vddbtypeFirebird) return {};
    return s().GetSQLFormatFloat(QStringLiteral("FLOOR(DATEDIFF(MINUTE, P.dtInicioParto + CAST(P.HoraInicioParto AS TIME), "
                                                "P.dtFimParto + CAST(P.HoraFimParto AS TIME)) / 60)"),
                                 QStringLiteral("##00"));
}
