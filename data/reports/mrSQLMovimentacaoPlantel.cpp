// The herd inventory movement (see mrSQLMovimentacaoPlantel.h).
#include "data/reports/mrSQLMovimentacaoPlantel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLEstoqueRebanho.h"

#include <QSet>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
using TER = TmrSQLEstoqueRebanho;

QString junta(const QStringList& l) { return l.join(QLatin1Char('\n')); }
// SQL text uses the name RetornaTabelaTemp gives, whereas LimpaTabelaTemp is called with the
// logical name, so keep the two apart when adding a work table.
QString tabela(const char* nome) { return RetornaTabelaTemp(QString::fromLatin1(nome)); }
QString num(qint64 v) { return QString::number(v); }

// A translated text as a VARCHAR literal (no padding in IIF branches and unions).
QString texto(const QString& t) { return TmrCustomSQL::ComoTexto(TextoSQL(t), 100); }

// toLongLong gives 0 for a blank or non-numeric farm code, and the hospital step below takes 0 as
// all farms chosen.
qint64 empresaAtual() { return vdAplicacao.GetEmpresa().trimmed().toLongLong(); }

// The farm's hospital mode: 'N' none, 'V' one per phase, 'U' one for the whole farm (any
// other value, blank included, is the single hospital).
QChar modoHospital() {
    // Trimmed so that a padded code still matches. The comparison is case-sensitive, so a
    // lower-case 'n' or 'v' ends up as the single hospital.
    const QString h = ContextoGranja.flHospital.trimmed();
    if (h == QLatin1String("N")) return QLatin1Char(ModoHospital::Nenhum);
    if (h == QLatin1String("V")) return QLatin1Char(ModoHospital::PorFase);
    return QLatin1Char(ModoHospital::Unico);
}

// The hospital kept out of the phases: one for the whole farm, or one per phase the report
// does not count inside the phases.
bool hospitalForaDasFases(bool considerado) {
    // With 'U' this is true whatever the report asks, with 'N' it is false, and with 'V' it
    // follows the report: true when considerado is false. The phase balances and the phase
    // movements both depend on this one answer.
    const QChar h = modoHospital();
    return h == QLatin1Char(ModoHospital::Unico) || (h == QLatin1Char(ModoHospital::PorFase) && !considerado);
}

// The hospital transfers of a movement MV's farm E: farms with a single hospital, and farms
// with one per phase when the report keeps that one out of the phases.
QString condicaoFarmHospital(bool considerado) {
    // The NULL test is needed because a comparison with NULL is unknown in SQL and would drop the
    // farm. A farm without a mode thus counts as having a single hospital, in line with
    // modoHospital. The same holds for the stricter condition below.
    if (modoHospital() == QLatin1Char(ModoHospital::PorFase) && !considerado)
        return QStringLiteral("(E.flHospital IS NULL OR E.flHospital <> 'N')");
    return QStringLiteral("(E.flHospital IS NULL OR E.flHospital NOT IN ('N','V'))");
}

// "IIF(x > 0, x, 0)": a count that is not above 0 adds nothing.
QString positivo(const QString& x) { return QStringLiteral("IIF(") + x + QStringLiteral(" > 0, ") + x + QStringLiteral(", 0)"); }

// Membership in entradas or saidas decides the sign a column gets in insereLinha. AjustePositivo
// and AjusteNegativo are in neither list, because the adjustments already sit inside Nascimentos
// and Desmame and would otherwise be counted twice.
const QStringList entradas{QStringLiteral("Compra"),       QStringLiteral("RepInterna"),  QStringLiteral("DescarteEnt"),
                           QStringLiteral("CoberturaEnt"), QStringLiteral("Nascimentos"), QStringLiteral("TransfFaseEnt")};
const QStringList saidas{QStringLiteral("Morte"),         QStringLiteral("DescarteSai"), QStringLiteral("CoberturaSai"),
                         QStringLiteral("Desmame"),       QStringLiteral("TransfFaseSai"), QStringLiteral("Venda"),
                         QStringLiteral("Doacao"),        QStringLiteral("RepInternaSaida")};

// The order here is a contract with insereLinha, which builds its select list by position. A
// column added or moved here must be added or moved there too, or values land under the wrong
// name.
const QString colunas29 = QStringLiteral(
    "lbCategoria, Ordem, Ordem2, nmCategoria, DataEstInicial, DataEstFinal, AjustePositivo, AjusteNegativo, lbTemAjusteEntrada, "
    "lbTemAjusteSaida, EstoqueInicial, Compra, RepInterna, DescarteEnt, CoberturaEnt, Nascimentos, TransfFaseEnt, GrupoTransfEntrada, "
    "Morte, DescarteSai, CoberturaSai, Desmame, TransfFaseSai, Venda, Doacao, RepInternaSaida, GrupoTransfSaida, GrupoVenda, EstoqueFinal");
// Filled for the single hospital's row alone; the phase and breeding inserts leave these four
// columns out of their column list.
const QString colunasHospital = QStringLiteral("pesoEntrada, pesoSaida, Entrada, Saida");

// What every row of one report shares.
struct TCabecalho {
    // SQL text ready to paste, not raw values. dataInicial is the day before the period starts,
    // because the opening stock is the balance at the close of that day.
    QString plantel, ordem, dataInicial, dataFinal;
};

// One row of a block as the columns of the inner SELECT give it.
struct TLinha {
    // The blocks fill this struct by position, in the order ordem2, nome, contadas, grupoEntrada,
    // grupoSaida, grupoVenda. Reordering the fields would silently shift the grouped expressions,
    // since they are all strings.
    QString ordem2, nome;
    // the entry and exit columns counted in this row (numbers in the inner select); the
    // others are '-'
    QSet<QString> contadas;
    // the grouped columns: an expression over the outer alias X, or '-' when not given
    QString grupoEntrada, grupoSaida, grupoVenda;
};

// The inner select's leading columns.
QString colunasIniciais(const TCabecalho& c, const TLinha& l) {
    return c.plantel + QStringLiteral(" AS lbCategoria, ") + c.ordem + QStringLiteral(" AS Ordem, ") + l.ordem2 +
           QStringLiteral(" AS Ordem2, ") + l.nome + QStringLiteral(" AS nmCategoria, ") + c.dataInicial +
           QStringLiteral(" AS DataEstInicial, ") + c.dataFinal + QStringLiteral(" AS DataEstFinal");
}

// The outer INSERT ... SELECT over the inner select X of a block: the grouped columns and
// the stock on the other side of the period, each term counted only when above 0. Phases
// and hospital work forward from EstoqueInicial; breeding rows back from EstoqueFinal.
QString insereLinha(const QString& parte, const TLinha& l, const QString& interno, bool paraFrente, bool hospital) {
    // Collects the signed terms that lead from the known stock to the unknown one. A NULL count,
    // as SUM gives when no farm has a row, fails the "> 0" test inside positivo and adds 0 instead
    // of turning the whole stock into NULL.
    QString soma;
    // Going back in time reverses the signs. With a closing stock of 50, 10 bought, 2 dead and 3
    // culled, the opening stock is 50 - 10 + 2 + 3 = 45; going forward, 45 + 10 - 2 - 3 gives 50
    // again.
    for (const QString& c : entradas)
        if (l.contadas.contains(c)) soma += (paraFrente ? QStringLiteral(" + ") : QStringLiteral(" - ")) + positivo(QStringLiteral("X.") + c);
    for (const QString& c : saidas)
        if (l.contadas.contains(c)) soma += (paraFrente ? QStringLiteral(" - ") : QStringLiteral(" + ")) + positivo(QStringLiteral("X.") + c);
    // A column named in contadas must exist in the inner select under that alias, or the statement
    // fails. One that is selected but not named there shows '-' and stays out of the stock sum.
    const auto coluna = [&](const QString& c) { return l.contadas.contains(c) ? QStringLiteral("X.") + c : QStringLiteral("'-'"); };
    const auto grupo = [](const QString& g) { return g.isEmpty() ? QStringLiteral("'-'") : g; };
    QStringList sel{QStringLiteral("X.lbCategoria"), QStringLiteral("X.Ordem"), QStringLiteral("X.Ordem2"), QStringLiteral("X.nmCategoria"),
                    QStringLiteral("X.DataEstInicial"), QStringLiteral("X.DataEstFinal")};
    // The forward rows carry their adjustments, the marks '*' and '**' that point to the footnotes
    // of notaAjuste, and the opening stock as read. The breeding rows have no adjustments, so four
    // NULLs keep the positions, and their opening stock is worked out from the closing one.
    if (paraFrente)
        sel << QStringLiteral("X.AjustePositivo") << QStringLiteral("X.AjusteNegativo")
            << QStringLiteral("IIF(X.AjustePositivo > 0, '*', '')") << QStringLiteral("IIF(X.AjusteNegativo > 0, '**', '')")
            << QStringLiteral("X.EstoqueInicial");
    else
        sel << QStringLiteral("NULL") << QStringLiteral("NULL") << QStringLiteral("NULL") << QStringLiteral("NULL")
            << QStringLiteral("X.EstoqueFinal") + soma;
    // Same sequence as colunas29 from Compra to GrupoVenda, with each grouped column straight
    // after the columns it belongs to.
    sel << coluna(QStringLiteral("Compra")) << coluna(QStringLiteral("RepInterna")) << coluna(QStringLiteral("DescarteEnt"))
        << coluna(QStringLiteral("CoberturaEnt")) << coluna(QStringLiteral("Nascimentos")) << coluna(QStringLiteral("TransfFaseEnt"))
        << grupo(l.grupoEntrada) << coluna(QStringLiteral("Morte")) << coluna(QStringLiteral("DescarteSai"))
        << coluna(QStringLiteral("CoberturaSai")) << coluna(QStringLiteral("Desmame")) << coluna(QStringLiteral("TransfFaseSai"))
        << coluna(QStringLiteral("Venda")) << coluna(QStringLiteral("Doacao")) << coluna(QStringLiteral("RepInternaSaida"))
        << grupo(l.grupoSaida) << grupo(l.grupoVenda);
    // The mirror of the opening stock above: calculated for forward rows, taken as given for
    // breeding rows. The term list soma is therefore used once in a row, on whichever side is
    // unknown.
    sel << (paraFrente ? QStringLiteral("X.EstoqueInicial") + soma : QStringLiteral("X.EstoqueFinal"));
    if (hospital) sel << QStringLiteral("X.pesoEntrada") << QStringLiteral("X.pesoSaida") << QStringLiteral("X.Entrada") << QStringLiteral("X.Saida");
    return junta({QStringLiteral("INSERT INTO ") + parte + QStringLiteral(" (") + colunas29 +
                      (hospital ? QStringLiteral(", ") + colunasHospital : QString()) + QLatin1Char(')'),
                  QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")), QStringLiteral("FROM ("), interno, QStringLiteral(") AS X")});
}

// The movement columns shared by the phase rows and the hospital row, over MV; the transfer
// columns differ and come from the caller.
QString colunasMovimento(const QString& transfEntrada, const QString& transfSaida) {
    // Adjustments (flTipo 'X') are counted twice on purpose: in their own columns for the marks,
    // and in Nascimentos or Desmame for the stock. Opening 100 with P +40, X +3, D -30, X -2 and O
    // -5 gives Nascimentos 43, Desmame 32 and Morte 5, so the closing stock is 106. The transfer
    // exit must arrive with its alias TransfFaseSai, while the entry gets its alias here.
    return junta({QStringLiteral(", SUM(IIF(MV.flTipo = 'X' AND MV.qtAnimais > 0, ABS(MV.qtAnimais), 0)) AS AjustePositivo"),
                  QStringLiteral(", SUM(IIF(MV.flTipo = 'X' AND MV.qtAnimais < 0, ABS(MV.qtAnimais), 0)) AS AjusteNegativo"),
                  QStringLiteral(", SUM(IIF(MV.flTipo = 'C', MV.qtAnimais, 0)) AS Compra"),
                  QStringLiteral(", SUM(IIF(MV.flTipo IN ('P','X') AND MV.qtAnimais > 0, MV.qtAnimais, 0)) AS Nascimentos"),
                  QStringLiteral(", ") + transfEntrada + QStringLiteral(" AS TransfFaseEnt"),
                  QStringLiteral(", ABS(SUM(IIF(MV.flTipo = 'O', MV.qtAnimais, 0))) AS Morte"),
                  QStringLiteral(", ABS(SUM(IIF(MV.flTipo IN ('D','X') AND MV.qtAnimais < 0, MV.qtAnimais, 0))) AS Desmame"),
                  QStringLiteral(", ") + transfSaida,
                  QStringLiteral(", ABS(SUM(IIF(MV.flTipo = 'V' AND MV.flTipoVenda IN ('N','L','O'), MV.qtAnimais, 0))) AS Venda"),
                  QStringLiteral(", ABS(SUM(IIF(MV.flTipo = 'V' AND MV.flTipoVenda IN ('D','A'), MV.qtAnimais, 0))) AS Doacao"),
                  QStringLiteral(", ABS(SUM(IIF(MV.flTipo IN ('M','R'), MV.qtAnimais, 0))) AS RepInternaSaida")});
}

// Must name the columns colunasMovimento produces, apart from the two adjustments. The phase rows
// and the hospital row share it, so both show '-' for RepInterna, DescarteEnt, CoberturaEnt,
// DescarteSai and CoberturaSai.
const QSet<QString> contadasMovimento{QStringLiteral("Compra"),      QStringLiteral("Nascimentos"), QStringLiteral("TransfFaseEnt"),
                                      QStringLiteral("Morte"),       QStringLiteral("Desmame"),     QStringLiteral("TransfFaseSai"),
                                      QStringLiteral("Venda"),       QStringLiteral("Doacao"),      QStringLiteral("RepInternaSaida")};

// Empties a per-farm count table and fills it with one grouped INSERT ... SELECT.
void conta(TvdQuery& aux, const char* logica, const QString& colunas, const QStringList& select) {
    // The breeding blocks reuse the same few tables for different counts, so rows of the block
    // before would be joined in if they stayed. For the same reason a block must write its row
    // before the next conta call on its tables.
    s().LimpaTabelaTemp(QString::fromLatin1(logica));
    // colunas may name several columns, but the select must return the farm first and then one
    // value for each name, in the same order.
    ConvencoesSQL::Executa(aux, QStringLiteral("INSERT INTO ") + tabela(logica) + QStringLiteral(" (CDEMPRESA, ") + colunas +
                                    QStringLiteral(")\n") + junta(select));
}

// Occurrences of one type in the period per farm, of sows (nuCiclos condition on M) or of
// boars (semen records left out); culled: only animals that have a cull at any date, not
// culled: only those that have none, empty: every animal.
QStringList ocorrencias(bool matriz, int tipo, const QString& periodo, const QString& ciclos, const QString& descartado) {
    // The callers use type 1 for the death columns and type 2 for the cull columns. For boars the
    // ciclos argument is ignored, which is why those calls pass it empty.
    const QString animal = matriz ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor");
    QStringList l{QStringLiteral("SELECT O.cdEmpresa, COUNT(*)"), QStringLiteral("FROM ")};
    QString from = matriz ? QStringLiteral("emrOcorrencia AS O INNER JOIN emrMatriz AS M ON M.cdMatriz = O.cdMatriz")
                          : QStringLiteral("emrOcorrencia AS O INNER JOIN emrReprodutor AS R ON R.cdReprodutor = O.cdReprodutor");
    QString cond = QStringLiteral("WHERE O.") + FiltroEmpresa() + QStringLiteral(" AND O.flAnimal = ") +
                   (matriz ? QStringLiteral("'M'") : QStringLiteral("'R'")) + QStringLiteral(" AND O.cdTipoOcorrencia = ") + num(tipo) +
                   QStringLiteral(" AND O.dtOcorrencia") + periodo;
    cond += matriz ? QStringLiteral(" AND M.nuCiclos ") + ciclos : QStringLiteral(" AND R.flEhSemen = 'N'");
    // The subselect groups by animal, so an animal with two culls gives one row and its occurrence
    // is not counted twice by the join. It has no period or farm condition, since the question is
    // whether the animal has a cull at all.
    if (!descartado.isEmpty()) {
        const bool sim = descartado == QLatin1String("S");
        from = QLatin1Char('(') + from + QStringLiteral(")\n") + (sim ? QStringLiteral("INNER") : QStringLiteral("LEFT")) +
               QStringLiteral(" JOIN (SELECT ") + animal + QStringLiteral(" FROM emrOcorrencia WHERE cdTipoOcorrencia = 2 AND flAnimal = ") +
               (matriz ? QStringLiteral("'M'") : QStringLiteral("'R'")) + QStringLiteral(" GROUP BY ") + animal +
               QStringLiteral(") AS DC ON DC.") + animal + QStringLiteral(" = O.") + animal;
        // Together with the LEFT JOIN this keeps the animals that found no cull row. The INNER
        // JOIN of the other case needs no such test.
        if (!sim) cond += QStringLiteral(" AND DC.") + animal + QStringLiteral(" IS NULL");
    }
    // The join text is complete only now, so it is appended to the "FROM " element prepared at the
    // top.
    l[1] += from;
    l << cond << QStringLiteral("GROUP BY O.cdEmpresa");
    return l;
}

// Counts sales per farm with the same animal and cycle conditions as ocorrencias, leaving out
// flTipo 'A'. It does not check for a cull: whatever it finds is shown in the row of the culled
// animals, the one place where the blocks use it.
QStringList vendas(bool matriz, const QString& periodo, const QString& ciclos) {
    return {QStringLiteral("SELECT V.cdEmpresa, COUNT(*)"),
            matriz ? QStringLiteral("FROM emrVenda AS V INNER JOIN emrMatriz AS M ON M.cdMatriz = V.cdMatriz")
                   : QStringLiteral("FROM emrVenda AS V INNER JOIN emrReprodutor AS R ON R.cdReprodutor = V.cdReprodutor"),
            QStringLiteral("WHERE V.") + FiltroEmpresa() + QStringLiteral(" AND V.flAnimal = ") +
                (matriz ? QStringLiteral("'M'") : QStringLiteral("'R'")) + QStringLiteral(" AND V.flTipo <> 'A' AND V.dtVenda") + periodo +
                (matriz ? QStringLiteral(" AND M.nuCiclos ") + ciclos : QStringLiteral(" AND R.flEhSemen = 'N'")),
            QStringLiteral("GROUP BY V.cdEmpresa")};
}

// One breeding row: the farms under the farm condition, each joined with its counts, summed
// over every farm; the closing stock a literal from the rebuilt herd.
void blocoReprodutivo(TvdQuery& aux, int parte, const TCabecalho& c, const TLinha& l, qint64 estoqueFinal,
                      const QList<std::pair<QString, QString>>& contagens, const QStringList& juncoes) {
    // Each block owns one table, numbered like the block, and empties it just before writing its
    // single row.
    const QString tab = RetornaTabelaTemp(QStringLiteral("MovPlantelParte%1").arg(parte));
    s().LimpaTabelaTemp(QStringLiteral("MovPlantelParte%1").arg(parte));
    QStringList sel{QStringLiteral("SELECT ") + colunasIniciais(c, l)};
    // An aggregate without GROUP BY returns exactly one row, even when no farm matches, so a
    // breeding category appears in the report also when nothing happened in the period.
    for (const auto& [coluna, expressao] : contagens) sel << QStringLiteral(", SUM(") + expressao + QStringLiteral(") AS ") + coluna;
    // The closing stock is already a total over the chosen farms. It goes in as a literal outside
    // the SUM, because summing it over the farm rows would multiply it by the number of farms.
    sel << QStringLiteral(", ") + num(estoqueFinal) + QStringLiteral(" AS EstoqueFinal");
    QString from = QStringLiteral("emrEmpresa AS emp");
    // LEFT JOIN keeps a farm that has rows in one count table and none in another. The count
    // tables are grouped by farm, so a join adds no duplicate rows and the sums stay right. Each
    // round wraps the previous joins in brackets.
    for (const QString& j : juncoes) from = QLatin1Char('(') + from + QStringLiteral(" LEFT JOIN ") + j + QLatin1Char(')');
    sel << QStringLiteral("FROM ") + from << QStringLiteral("WHERE emp.") + FiltroEmpresa();
    ConvencoesSQL::Executa(aux, insereLinha(tab, l, junta(sel), false, false));
}

// A count-table join on the farm.
QString juncao(const char* logica, const char* alias) {
    // The alias is the prefix used in the block's expressions, such as EM.MORTEMARRA, so the two
    // must be changed together.
    return tabela(logica) + QStringLiteral(" AS ") + QString::fromLatin1(alias) + QStringLiteral(" ON ") + QString::fromLatin1(alias) +
           QStringLiteral(".CDEMPRESA = emp.cdEmpresa");
}

// The text of a footnote over the maternity stock adjustments of the period.
QString notaAjuste(bool positivo, const QString& periodo) {
    // The parameter positivo hides the helper function of the same name inside this method.
    const QString soma = positivo ? QStringLiteral("SUM(MV.qtAnimais)") : QStringLiteral("SUM(ABS(MV.qtAnimais))");
    const QString marca = positivo ? QStringLiteral("* ") : QStringLiteral("** ");
    const QString direcao = Traduz(positivo ? QStringLiteral("entrada") : QStringLiteral("saída"));
    // Builds a scalar subselect: with no GROUP BY it gives one value, and with no adjustments the
    // SUM is NULL, the test fails and the text is blank. Entry adjustments of 3 and 4 animals in
    // phase 2 give, untranslated, "* Acerto de estoque (entrada): 7".
    return junta({QStringLiteral("(SELECT IIF(") + soma + QStringLiteral(" > 0, ") +
                      TextoSQL(marca + Traduz(QStringLiteral("Acerto de estoque")) + QStringLiteral(" (") + direcao + QStringLiteral("): ")) +
                      s().GetSQLConcat() + s().GetSQLIntToStr(soma, 10) + QStringLiteral(", '')"),
                  QStringLiteral("  FROM emrMovAnimais AS MV WHERE MV.") + FiltroEmpresa() +
                      QStringLiteral(" AND MV.flTipo = 'X' AND MV.cdFase = 2 AND MV.dtMovimentacao") + periodo +
                      (positivo ? QStringLiteral(" AND MV.qtAnimais > 0)") : QStringLiteral(" AND MV.qtAnimais < 0)"))});
}

}  // namespace

// Not a complete expression: it continues a condition the caller has opened and closes the
// caller's brackets for the OR group, the IIF and the SUM. It also ends with a comma and a blank,
// ready for a next column. Changing the brackets here means changing the text in
// MontaMovimentacaoPlantel that comes before it.
QString TmrSQLMovimentacaoPlantel::RetornaTransferenciaFaseSaida() {
    return QStringLiteral(" and (MV.flTipo = 'L') and ") + CondicaoLoteHospitalUnico(QStringLiteral("MV.cdLote2"), empresaAtual()) +
           QStringLiteral(")) AND (MV.qtAnimais<0),ABS(MV.qtAnimais),0)) AS TransfFaseSai, ");
}

void TmrSQLMovimentacaoPlantel::AbreMovimentacaoPlantel(TvdQuery& Query, TvdQuery& QueryAux, int Ordem, const QDate& DataInicial,
                                                        const QDate& DataFinal, bool Refaz, bool HospitalConsiderado) {
    // Query is closed before its text is replaced. The preparation runs on QueryAux, so the two
    // must be different query objects: Query's SQL list is being filled while QueryAux executes.
    Query.Close();
    Query.SQL().clear();
    MontaMovimentacaoPlantel(Query.SQL(), QueryAux, Ordem, DataInicial, DataFinal, Refaz, HospitalConsiderado);
    Query.Open();
}

// Runs all the preparatory statements at once on QueryAux and returns in Linhas just the final
// select over the work tables. That text is valid for as long as the tables still hold this run's
// rows; a later run refills the same tables.
void TmrSQLMovimentacaoPlantel::MontaMovimentacaoPlantel(QStringList& Linhas, TvdQuery& QueryAux, int Ordem, const QDate& DataInicial,
                                                         const QDate& DataFinal, bool Refaz, bool HospitalConsiderado) {
    TvdQuery& aux = QueryAux;
    // BETWEEN includes both ends, so movements on the first and on the last day belong to the
    // period. The opening balances use a strict "less than" on the same start date, so no movement
    // falls in both or in neither.
    const QString inicio = s().getFormatedDate(DataInicial), fim = s().getFormatedDate(DataFinal);
    const QString periodo = QStringLiteral(" BETWEEN ") + inicio + QStringLiteral(" AND ") + fim;
    const bool passado = TER::DataPassada(DataFinal);
    const qint64 empresa = empresaAtual();
    const bool foraDasFases = hospitalForaDasFases(HospitalConsiderado);
    const QChar modo = modoHospital();

    // 1. the herd at the end date
    if (passado && Refaz) {
        // With Refaz false the rebuilt herd is not refreshed, though the culled count below still
        // reads the Estoque table for a past date. The caller must then have built it for the same
        // end date.
        TER::GeraEstoqueMatrizesData(aux, DataFinal);
        TER::GeraEstoqueReprodutores(aux, DataFinal);
    }

    // 2. closing stock of the breeding categories
    int marras = 0, matrizes = 0, vazias = 0, gestantes = 0, lactantes = 0;
    // Of the composition only the total and the gilts are used; sows are the remainder. A total of
    // 520 with 70 gilts leaves S = 450. Taking the difference keeps G + S equal to the total.
    const int T = s().RetornaComposicaoRebanho(aux, 1, DataFinal, marras, matrizes, vazias, gestantes, lactantes);
    const qint64 G = marras, S = T - G;
    // Counts culled females at the end date, from the Estoque table for a past date and from the
    // live herd otherwise. nuCiclos = 0 separates the gilts, the same split the occurrence and
    // sale counts use.
    ConvencoesSQL::Abre(aux, junta({QStringLiteral("SELECT COUNT(cdMatriz) AS CD, SUM(IIF(nuCiclos = 0, 1, 0)) AS CG"),
                                    passado ? QStringLiteral("FROM ") + tabela("Estoque") + QStringLiteral(" WHERE flSituacao = 'D'")
                                            : QStringLiteral("FROM emrMatriz WHERE ") + FiltroEmpresa() + QStringLiteral(" AND flSituacao = 'D'")}));
    // Both values are read before aux is closed, as the same query object runs the statements that
    // follow. With 12 culled females of which 3 are gilts, CS is 9.
    const qint64 CD = aux.FieldByName(QStringLiteral("CD")).AsInteger(), CG = aux.FieldByName(QStringLiteral("CG")).AsInteger();
    const qint64 CS = CD - CG;
    aux.Close();
    // The status is passed with its SQL quotes: 'A' gives the closing stock of the active boars
    // (block 6), 'D' that of the culled ones (block 7).
    const qint64 B = TER::RetornaEstoqueReprodutores(aux, QStringLiteral("'A'"), DataFinal, false);
    const qint64 BD = TER::RetornaEstoqueReprodutores(aux, QStringLiteral("'D'"), DataFinal, false);
    aux.Close();

    // 3. phase balances before the start
    s().LimpaTabelaTemp(QStringLiteral("SaldoFaseMovPlantel"));
    {
        // Sums the signed quantities of all movements before the start, which gives the animals
        // present in each phase when the period opens.
        QStringList l{QStringLiteral("INSERT INTO ") + tabela("SaldoFaseMovPlantel") + QStringLiteral(" (cdFase, SaldoInicial)"),
                      QStringLiteral("SELECT cdFase, SUM(qtAnimais) AS SaldoInicial"), QStringLiteral("FROM emrMovAnimais"),
                      QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND dtMovimentacao < ") + inicio};
        if (foraDasFases) {
            // Phases 0 and 3 to 6 count only rows with a lot above 0, and other phases pass
            // unchanged. The phase movements in step 5 repeat this condition; if just one of them
            // changed, the opening stock and the movements would cover different animals.
            l << QStringLiteral("AND ((cdFase IN (0,3,4,5,6) AND cdLote > 0) OR NOT cdFase IN (0,3,4,5,6))");
        } else {
            // With the hospital inside the phases, phase 0 alone needs a lot above 0. When the
            // farm has no hospital, the extra condition narrows the balance to phases 0 and 3 to 6
            // with a lot, plus 2, 7 and 8.
            l << QStringLiteral("AND ((cdFase = 0 AND cdLote > 0) OR NOT cdFase = 0)");
            if (modo == QLatin1Char(ModoHospital::Nenhum))
                l << QStringLiteral("AND (((cdFase IN (0,3,4,5,6) AND cdLote > 0) OR (cdFase = 2)) OR (cdFase = 8) OR (cdFase = 7))");
        }
        l << QStringLiteral("GROUP BY cdFase");
        ConvencoesSQL::Executa(aux, junta(l));
    }

    // 4. gilt entries and first coverings per farm
    s().LimpaTabelaTemp(QStringLiteral("MarraMovPlantel"));
    // Splits the gilts that entered with cycle 0 into internal replacement (cdEntidade 0) and
    // purchase (any other value). The IS NULL test is needed because NULL <> 0 is unknown; without
    // it a gilt with no entity would be in neither column.
    ConvencoesSQL::Executa(aux, junta({QStringLiteral("INSERT INTO ") + tabela("MarraMovPlantel") +
                                           QStringLiteral(" (cdEmpresa, CompraMarra, RepInternaMarra)"),
                                       QStringLiteral("SELECT M.cdEmpresa, SUM(IIF((M.cdEntidade <> 0) OR (M.cdEntidade IS NULL), 1, 0)), "
                                                      "SUM(IIF(M.cdEntidade = 0, 1, 0))"),
                                       QStringLiteral("FROM emrMatriz AS M WHERE M.") + FiltroEmpresa() +
                                           QStringLiteral(" AND M.CicloEntrada = 0 AND M.dtEntrada") + periodo,
                                       QStringLiteral("GROUP BY M.cdEmpresa")}));
    s().LimpaTabelaTemp(QStringLiteral("PrimeiraCobMovPlantel"));
    // This count serves two rows: it leaves the active gilts as CoberturaSai in block 2 and enters
    // the active sows as CoberturaEnt in block 4. It has its own table, which conta does not
    // empty, so it survives between those blocks.
    ConvencoesSQL::Executa(aux, junta({QStringLiteral("INSERT INTO ") + tabela("PrimeiraCobMovPlantel") + QStringLiteral(" (cdEmpresa, PrimeiraCob)"),
                                       QStringLiteral("SELECT M.cdEmpresa, COUNT(*) FROM emrMatriz AS M WHERE M.") + FiltroEmpresa() +
                                           QStringLiteral(" AND M.CicloEntrada = 0 AND M.dtPrimeiraCobertura") + periodo,
                                       QStringLiteral("GROUP BY M.cdEmpresa")}));

    // The opening date shown is one day before the start, so a period from 1 March shows the stock
    // of the last day of February. Ordem is the same constant in all the rows of one report.
    const TCabecalho cab{texto(Traduz(QStringLiteral("Plantel"))), num(Ordem), s().getFormatedDate(DataInicial.addDays(-1)), fim};

    // 5. phases
    const QString parte1 = tabela("MovPlantelParte1");
    // Emptied once for steps 5 and 6 together, since the hospital row is added to the same table
    // as the phase rows.
    s().LimpaTabelaTemp(QStringLiteral("MovPlantelParte1"));
    {
        // A lot transfer (flTipo 'L') between ordinary lots is not a phase movement. It counts
        // here only when cdLote2 meets the hospital lot condition and the farm's hospital is kept
        // apart.
        const QString hospitalL = QStringLiteral("(MV.flTipo = 'L' AND ") + condicaoFarmHospital(HospitalConsiderado) + QStringLiteral(" AND ") +
                                  CondicaoLoteHospitalUnico(QStringLiteral("MV.cdLote2"), empresa) + QLatin1Char(')');
        // A positive 'D' movement counts as a transfer in, while a negative one goes to Desmame in
        // colunasMovimento. So the weaned animals leave one phase as weaned and enter the next as
        // transferred.
        const QString transfEntrada = QStringLiteral("SUM(IIF((MV.flTipo IN ('F','D') OR ") + hospitalL +
                                      QStringLiteral(") AND MV.qtAnimais > 0, ABS(MV.qtAnimais), 0))");
        // Opens SUM, IIF and the OR group and leaves them unclosed; RetornaTransferenciaFaseSaida
        // supplies the rest of the condition and the closing brackets.
        const QString transfSaida = QStringLiteral("SUM(IIF(((MV.flTipo = 'F') OR (") + condicaoFarmHospital(HospitalConsiderado) +
                                    RetornaTransferenciaFaseSaida();
        // Trimming must come first: the fragment ends with a comma and a blank, and chop(1) alone
        // would remove just the blank and leave a double comma in the statement.
        QString saida = transfSaida.trimmed();
        saida.chop(1);  // the fragment ends with a comma for the next column
        // Adding 90 places the phases after the breeding rows, which use 0 to 5: phase 2 gets 92.
        // Phase 0 is placed at 93, beside phase 3, and gets its own label instead of the name in
        // emrFase.
        TLinha l{QStringLiteral("90+IIF(F.cdFase = 0, 3, F.cdFase)"),
                 QStringLiteral("IIF(F.cdFase = 0, ") + texto(Traduz(QStringLiteral("Leitões Desmamados"))) + QStringLiteral(", F.nmFase)"),
                 contadasMovimento,
                 QStringLiteral("X.Nascimentos + X.TransfFaseEnt"),
                 QStringLiteral("X.Desmame + X.TransfFaseSai + X.RepInternaSaida"),
                 QStringLiteral("X.Venda + X.Doacao")};
        // The rows come from the movements of the period, so a phase without any has no row. The
        // balance is repeated on each joined movement; MAX takes it once where SUM would multiply
        // it, and a phase with no earlier movement starts at 0.
        QStringList sel{QStringLiteral("SELECT ") + colunasIniciais(cab, l),
                        QStringLiteral(", IIF(MAX(Est.SaldoInicial) IS NULL, 0, MAX(Est.SaldoInicial)) AS EstoqueInicial"),
                        colunasMovimento(transfEntrada, saida),
                        QStringLiteral("FROM ((emrMovAnimais AS MV INNER JOIN emrFase AS F ON F.cdFase = MV.cdFase)"),
                        QStringLiteral("LEFT JOIN ") + tabela("SaldoFaseMovPlantel") + QStringLiteral(" AS Est ON Est.cdFase = F.cdFase)"),
                        QStringLiteral("LEFT JOIN emrEmpresa AS E ON E.cdEmpresa = MV.cdEmpresa"),
                        QStringLiteral("WHERE MV.") + FiltroEmpresa(),
                        QStringLiteral("AND ((E.flSPS = 'D' AND ((MV.cdFase >= 2) OR (MV.cdFase = 0))) OR (NOT E.flSPS = 'D' AND MV.cdFase >= 2))")};
        // The counterpart of the balance filter in step 3. Phase 9 is dropped as well, because its
        // order number 90 + 9 = 99 is the one the single hospital's own row uses.
        if (foraDasFases)
            sel << QStringLiteral("AND (MV.cdFase <> 9)")
                << QStringLiteral("AND ((MV.cdFase IN (0,3,4,5,6) AND MV.cdLote > 0) OR NOT MV.cdFase IN (0,3,4,5,6))");
        // Grouping by phase and not by farm adds up all the farms that FiltroEmpresa lets through.
        sel << QStringLiteral("AND MV.dtMovimentacao") + periodo << QStringLiteral("GROUP BY F.cdFase, F.nmFase");
        ConvencoesSQL::Executa(aux, insereLinha(parte1, l, junta(sel), true, false));
    }

    // 6. the single hospital, one row for all of the farm's (or, with all farms chosen, every
    // farm's) hospital lot movements
    if (modo == QLatin1Char(ModoHospital::Unico)) {
        // This condition is on cdLote, the lot the movement belongs to, whereas the phase rows
        // test cdLote2. The same text filters the opening balance and the movements, so both cover
        // the same lots.
        const QString lote = CondicaoLoteHospitalUnico(QStringLiteral("MV.cdLote"), empresa);
        // The key merely ties the one balance row to the movements. It is written as a constant on
        // both sides, so with all farms chosen a plain 0 does the job.
        const QString chave = num(empresa == 0 ? 0 : LoteHospitalDaGranja(empresa));
        s().LimpaTabelaTemp(QStringLiteral("EmpresaMatrizMorte"));
        // Borrows the EmpresaMatrizMorte table to hold the hospital's opening balance. The
        // breeding blocks empty it for their death counts, so the hospital row must be written
        // before step 7 starts. Without earlier movements the SUM is NULL, which the select below
        // turns into 0.
        ConvencoesSQL::Executa(aux, junta({QStringLiteral("INSERT INTO ") + tabela("EmpresaMatrizMorte") + QStringLiteral(" (CDLOTE, SALDOINICIAL)"),
                                           QStringLiteral("SELECT ") + chave + QStringLiteral(", SUM(MV.qtAnimais) FROM emrMovAnimais AS MV"),
                                           QStringLiteral("WHERE MV.") + FiltroEmpresa() + QStringLiteral(" AND ") + lote +
                                               QStringLiteral(" AND MV.dtMovimentacao < ") + inicio}));
        // Order number 99 puts the hospital after the phases. The grouped expressions are the same
        // as in the phase rows.
        TLinha l{QStringLiteral("99"), texto(Traduz(ContextoGranja.TermoHospital())), contadasMovimento,
                 QStringLiteral("X.Nascimentos + X.TransfFaseEnt"), QStringLiteral("X.Desmame + X.TransfFaseSai + X.RepInternaSaida"),
                 QStringLiteral("X.Venda + X.Doacao")};
        // The lot condition already limits the rows to the hospital, so 'F' and 'L' transfers need
        // no test on the other lot. Saida keeps its minus sign and leaves out deaths: movements of
        // +10, -4 of type 'F' and -1 of type 'O' give Entrada 10, Saida -4 and Morte 1.
        QStringList sel{QStringLiteral("SELECT ") + colunasIniciais(cab, l),
                        QStringLiteral(", IIF(MAX(S.SaldoInicial) IS NULL, 0, MAX(S.SaldoInicial)) AS EstoqueInicial"),
                        colunasMovimento(QStringLiteral("SUM(IIF(MV.flTipo IN ('F','L') AND MV.qtAnimais > 0, ABS(MV.qtAnimais), 0))"),
                                         QStringLiteral("SUM(IIF(MV.flTipo IN ('F','L') AND MV.qtAnimais < 0, ABS(MV.qtAnimais), 0)) AS TransfFaseSai")),
                        QStringLiteral(", SUM(IIF(MV.qtAnimais > 0, MV.Peso, 0)) AS pesoEntrada"),
                        QStringLiteral(", SUM(IIF(MV.qtAnimais < 0, MV.Peso, 0)) AS pesoSaida"),
                        QStringLiteral(", SUM(IIF(MV.qtAnimais > 0, MV.qtAnimais, 0)) AS Entrada"),
                        QStringLiteral(", SUM(IIF((MV.qtAnimais < 0) AND (MV.flTipo <> 'O'), MV.qtAnimais, 0)) AS Saida"),
                        QStringLiteral("FROM emrMovAnimais AS MV LEFT JOIN ") + tabela("EmpresaMatrizMorte") +
                            QStringLiteral(" AS S ON S.CDLOTE = ") + chave,
                        QStringLiteral("WHERE MV.") + FiltroEmpresa() + QStringLiteral(" AND ") + lote,
                        QStringLiteral("AND MV.dtMovimentacao") + periodo,
                        // no row when the hospital had no movement in the period
                        QStringLiteral("HAVING COUNT(*) > 0")};
        // The last flag adds the weight and head columns to both the column list and the select
        // list; the two must stay in step.
        ConvencoesSQL::Executa(aux, insereLinha(parte1, l, junta(sel), true, true));
    }

    // 7. breeding categories
    const QString ativas = QStringLiteral(" (") + Traduz(QStringLiteral("ativas")) + QLatin1Char(')');
    const QString descartadas = QStringLiteral(" (") + Traduz(QStringLiteral("descartadas")) + QLatin1Char(')');
    const QString marrasTermo = Traduz(ContextoGranja.Termo(1).plural), matrizesTermo = Traduz(QStringLiteral("Matrizes"));
    const QString machos = Traduz(ContextoGranja.Termo(3).plural);
    // A female with nuCiclos 0 counts as a gilt, any higher number as a sow. Blocks 2 and 3 use
    // the first condition, blocks 4 and 5 the second.
    const QString zero = QStringLiteral("= 0"), maisDeZero = QStringLiteral("> 0");
    // Reads the text as Latin-1, so use it for plain ASCII; accented text belongs in
    // QStringLiteral.
    const auto C = [](const char* c) { return QString::fromLatin1(c); };
    const auto juncoes = [](std::initializer_list<std::pair<const char*, const char*>> js) {
        QStringList l;
        for (const auto& [t, a] : js) l << juncao(t, a);
        return l;
    };

    // block 2: active gilts
    conta(aux, "EmpresaMatrizDescarte", C("DESCARTEMARRA"), ocorrencias(true, 2, periodo, zero, {}));
    // Only deaths of gilts without a cull belong to the active row. A culled gilt has already left
    // it through DescarteSai, and its death is counted in block 3, so it is not subtracted twice.
    conta(aux, "EmpresaMatrizMorte", C("MORTEMARRA"), ocorrencias(true, 1, periodo, zero, C("N")));
    // Works back from G. With 70 at the end, 20 bought, 5 from internal replacement, 1 dead, 2
    // culled and 12 covered, the opening stock is 70 - 20 - 5 + 1 + 2 + 12 = 60.
    blocoReprodutivo(aux, 2, cab,
                     {C("0"), texto(marrasTermo + ativas),
                      {C("Compra"), C("RepInterna"), C("Morte"), C("DescarteSai"), C("CoberturaSai")}, {}, C("X.CoberturaSai"), {}},
                     G,
                     {{C("Compra"), C("MM.CompraMarra")}, {C("RepInterna"), C("MM.RepInternaMarra")}, {C("Morte"), C("EM.MORTEMARRA")},
                      {C("DescarteSai"), C("ED.DESCARTEMARRA")}, {C("CoberturaSai"), C("PC.PrimeiraCob")}},
                     juncoes({{"MarraMovPlantel", "MM"}, {"PrimeiraCobMovPlantel", "PC"}, {"EmpresaMatrizDescarte", "ED"},
                              {"EmpresaMatrizMorte", "EM"}}));

    // block 3: culled gilts
    conta(aux, "EmpresaMatrizDescarte", C("DESCARTE"), ocorrencias(true, 2, periodo, zero, {}));
    // The other half of the deaths in block 2: "S" keeps the gilts that have a cull.
    conta(aux, "EmpresaMatrizMorte", C("MORTEMARRA"), ocorrencias(true, 1, periodo, zero, C("S")));
    conta(aux, "EmpresaMatrizVenda", C("VENDAMARRA"), vendas(true, periodo, zero));
    // DescarteEnt comes from the same query as DescarteSai in block 2, so the gilts that leave the
    // active row enter this one in equal number. Keep the arguments of both calls identical.
    blocoReprodutivo(aux, 3, cab, {C("1"), texto(marrasTermo + descartadas), {C("DescarteEnt"), C("Morte"), C("Venda")}, {}, {}, C("X.Venda")},
                     CG, {{C("DescarteEnt"), C("ED.DESCARTE")}, {C("Morte"), C("EM.MORTEMARRA")}, {C("Venda"), C("EV.VENDAMARRA")}},
                     juncoes({{"EmpresaMatrizDescarte", "ED"}, {"EmpresaMatrizMorte", "EM"}, {"EmpresaMatrizVenda", "EV"}}));

    // block 4: active sows
    conta(aux, "EmpresaMatrizVenda", C("COMPRAMATRIZ"),
          {C("SELECT M.cdEmpresa, COUNT(*) FROM emrMatriz AS M"),
           QStringLiteral("WHERE M.") + FiltroEmpresa() + QStringLiteral(" AND M.CicloEntrada > 0 AND M.dtEntrada") + periodo,
           C("GROUP BY M.cdEmpresa")});
    // The EmpresaMatrizVenda table has just been filled with purchases for this block, not sales;
    // the column name tells which. Purchases here are females that entered with a cycle above 0,
    // with no split for internal replacement.
    conta(aux, "EmpresaMatrizDescarte", C("DESCARTEMATRIZ"), ocorrencias(true, 2, periodo, maisDeZero, {}));
    conta(aux, "EmpresaMatrizMorte", C("MorteMatriz"), ocorrencias(true, 1, periodo, maisDeZero, C("N")));
    // CoberturaEnt reads the first-covering count used in block 2, so the 12 gilts that left there
    // arrive here as sows.
    blocoReprodutivo(aux, 4, cab,
                     {C("2"), texto(matrizesTermo + ativas), {C("Compra"), C("CoberturaEnt"), C("Morte"), C("DescarteSai")}, C("X.CoberturaEnt"), {}, {}},
                     S,
                     {{C("Compra"), C("EV.COMPRAMATRIZ")}, {C("CoberturaEnt"), C("PC.PrimeiraCob")}, {C("Morte"), C("EM.MorteMatriz")},
                      {C("DescarteSai"), C("ED.DESCARTEMATRIZ")}},
                     juncoes({{"EmpresaMatrizVenda", "EV"}, {"PrimeiraCobMovPlantel", "PC"}, {"EmpresaMatrizDescarte", "ED"},
                              {"EmpresaMatrizMorte", "EM"}}));

    // block 5: culled sows
    conta(aux, "EmpresaMatrizDescarte", C("DESCARTE"), ocorrencias(true, 2, periodo, maisDeZero, {}));
    conta(aux, "EmpresaMatrizMorte", C("MorteMatriz"), ocorrencias(true, 1, periodo, maisDeZero, C("S")));
    conta(aux, "EmpresaMatrizVenda", C("VendaMatriz"), vendas(true, periodo, maisDeZero));
    // Follows block 3 with sows in place of gilts: culls enter, deaths after a cull and sales
    // leave, and the opening stock is worked back from CS.
    blocoReprodutivo(aux, 5, cab, {C("3"), texto(matrizesTermo + descartadas), {C("DescarteEnt"), C("Morte"), C("Venda")}, {}, {}, C("X.Venda")},
                     CS, {{C("DescarteEnt"), C("ED.DESCARTE")}, {C("Morte"), C("EM.MorteMatriz")}, {C("Venda"), C("EV.VendaMatriz")}},
                     juncoes({{"EmpresaMatrizDescarte", "ED"}, {"EmpresaMatrizMorte", "EM"}, {"EmpresaMatrizVenda", "EV"}}));

    // block 6: active boars
    conta(aux, "EmpresaMatrizVenda", C("CompraReprodutor, RepInternaReprodutor"),
          {C("SELECT R.cdEmpresa, SUM(IIF((R.cdEntidade <> 0) OR (R.cdEntidade IS NULL), 1, 0)), SUM(IIF(R.cdEntidade = 0, 1, 0))"),
           QStringLiteral("FROM emrReprodutor AS R WHERE R.") + FiltroEmpresa() + QStringLiteral(" AND R.flEhSemen = 'N' AND R.dtEntrada") + periodo,
           C("GROUP BY R.cdEmpresa")});
    // Boars have no cycle condition, so ciclos is empty; semen records are left out inside
    // ocorrencias, and the purchase count above applies the same condition itself.
    conta(aux, "EmpresaMatrizMorte", C("MorteReprodutor"), ocorrencias(false, 1, periodo, {}, C("N")));
    conta(aux, "EmpresaMatrizDescarte", C("DescarteReprodutor"), ocorrencias(false, 2, periodo, {}, {}));
    // Purchases and internal replacements come from one table with two columns, split by
    // cdEntidade as for the gilts. Boars have no covering columns, as no category change follows a
    // covering.
    blocoReprodutivo(aux, 6, cab,
                     {C("4"), texto(machos + QStringLiteral(" (") + Traduz(C("ativos")) + QLatin1Char(')')),
                      {C("Compra"), C("RepInterna"), C("Morte"), C("DescarteSai")}, {}, {}, {}},
                     B,
                     {{C("Compra"), C("EV.CompraReprodutor")}, {C("RepInterna"), C("EV.RepInternaReprodutor")}, {C("Morte"), C("EM.MorteReprodutor")},
                      {C("DescarteSai"), C("ED.DescarteReprodutor")}},
                     juncoes({{"EmpresaMatrizVenda", "EV"}, {"EmpresaMatrizMorte", "EM"}, {"EmpresaMatrizDescarte", "ED"}}));

    // block 7: culled boars
    conta(aux, "EmpresaMatrizDescarte", C("DESCARTE"), ocorrencias(false, 2, periodo, {}, {}));
    conta(aux, "EmpresaMatrizMorte", C("MorteReprodutor"), ocorrencias(false, 1, periodo, {}, C("S")));
    conta(aux, "EmpresaMatrizVenda", C("VendaReprodutor"), vendas(false, periodo, {}));
    // With 4 culled boars at the end, 3 culled, 1 dead and 2 sold in the period, the opening stock
    // is 4 - 3 + 1 + 2 = 4.
    blocoReprodutivo(aux, 7, cab,
                     {C("5"), texto(machos + QStringLiteral(" (") + Traduz(C("descartados")) + QLatin1Char(')')),
                      {C("DescarteEnt"), C("Morte"), C("Venda")}, {}, {}, C("X.Venda")},
                     BD, {{C("DescarteEnt"), C("ED.DESCARTE")}, {C("Morte"), C("EM.MorteReprodutor")}, {C("Venda"), C("EV.VendaReprodutor")}},
                     juncoes({{"EmpresaMatrizDescarte", "ED"}, {"EmpresaMatrizMorte", "EM"}, {"EmpresaMatrizVenda", "EV"}}));

    // 8. the report: the seven blocks with the two footnotes
    const QString todas = colunas29 + QStringLiteral(", ") + colunasHospital;
    // Anything the caller had put in Linhas is dropped here, after all the work tables have been
    // filled.
    Linhas.clear();
    // The footnotes are scalar subselects beside SubT.*, so the same two texts are repeated on
    // each row of the report.
    Linhas << QStringLiteral("SELECT SubT.*,") << notaAjuste(true, periodo) + QStringLiteral(" AS lbExpAjustePositivo,")
           << notaAjuste(false, periodo) + QStringLiteral(" AS lbExpAjusteNegativo") << QStringLiteral("FROM") << QStringLiteral("(");
    // UNION needs the same columns in each branch, hence the shared list todas even for the tables
    // whose hospital columns are not filled. UNION also drops identical rows, which cannot merge
    // two breeding categories because their Ordem2 differs.
    for (int i = 1; i <= 7; ++i) {
        if (i > 1) Linhas << QStringLiteral(" UNION ");
        Linhas << QStringLiteral("SELECT ") + todas + QStringLiteral(" FROM ") + RetornaTabelaTemp(QStringLiteral("MovPlantelParte%1").arg(i));
    }
    // Ordem is constant within one report, so Ordem2 decides: breeding categories 0 to 5, then the
    // phases from 92, with the single hospital at 99.
    Linhas << QStringLiteral(") AS SubT") << QStringLiteral("ORDER BY Ordem, Ordem2");
}
