/*
 * Keeps the options of the graph windows in the database and works out how a date range is divided
 * into periods. The Carrega functions read the row of a screen and, when there is none, create or
 * select one and read again. The Grava functions only update, so a window's options must have been
 * loaded once before they can be saved. PeriodosDoTipo turns the kind of period and the dates into
 * counts and limits, which DefinePeriodosGrafico copies to the graph and EhComparativo later
 * reads.
 */
#include "graphs/base/ConfigGraficoBase.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/SQLProduto.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Datas.h"
#include "core/util/MascaraNumero.h"
#include "graphs/base/ObjetoGrafico.h"

#include <cmath>

namespace {

QString Flag(bool v) { return TextoSQL(v ? QStringLiteral("S") : QStringLiteral("N")); }
// Only "S" counts as yes; a blank or other value reads as false.
bool EhSim(const TvdField& f) { return f.AsString().trimmed() == QLatin1String("S"); }
// A blank column gives the caller's default, so t.at(0) is never reached on an empty text.
QChar PrimeiroCaractere(const TvdField& f, QChar padrao) {
    const QString t = f.AsString().trimmed();
    return t.isEmpty() ? padrao : t.at(0);
}

// These two columns identify the screen in every settings table here; callers append cdGrafico,
// cdSubGrafico or cdCampoAnalise to narrow the row.
TCamposSQL ChaveTela(const TChaveTela& t) {
    return {{QStringLiteral("cdBotaoFase"), RetornaSQLProduto().getFormatedInteger(t.cdBotaoFase)},
            {QStringLiteral("cdItemId"), RetornaSQLProduto().getFormatedInteger(t.cdItemId)}};
}

// Joins the keys as "cdBotaoFase = 3 AND cdItemId = 7". The values must already be SQL literals,
// and at least one key is needed, or the WHERE would be left empty.
QString Condicao(const TCamposSQL& chaves) {
    QStringList partes;
    for (const auto& c : chaves) partes << c.campo + QStringLiteral(" = ") + c.valor;
    return partes.join(QStringLiteral(" AND "));
}

// Opens the row of the key; false when there is none.
bool LeLinha(TvdQuery& q, const QString& tabela, const QString& colunas, const TCamposSQL& chaves) {
    // The same query object is reused for the second reading, so it is closed before its text is
    // replaced.
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                          Condicao(chaves)};
    q.Open();
    return !q.IsEmpty();
}

}  // namespace

// Reads the period options, creating the row at the first use of a screen with series "B" and
// every flag on.
TConfigPeriodo CarregaConfigPeriodo(TvdConnection& conexao, const TChaveTela& tela) {
    static const QString tabela = QStringLiteral("evdConfGraficoPeriodo");
    static const QString colunas = QStringLiteral("tipoSerie, flMostraLinhaMeta, flMostraLinhaMedia, flMostraRotulos, flAgrupado");
    TConfigPeriodo c;
    TvdQuery q(&conexao);
    const TCamposSQL chave = ChaveTela(tela);
    if (!LeLinha(q, tabela, colunas, chave)) {
        TEscopoTransacao escopo(conexao);
        TCamposSQL campos = chave;
        campos << TCampoSQL{QStringLiteral("tipoSerie"), TextoSQL(QStringLiteral("B"))} << TCampoSQL{QStringLiteral("flMostraLinhaMeta"), Flag(true)}
               << TCampoSQL{QStringLiteral("flMostraLinhaMedia"), Flag(true)} << TCampoSQL{QStringLiteral("flMostraRotulos"), Flag(true)}
               << TCampoSQL{QStringLiteral("flAgrupado"), Flag(true)};
        TvdQuery ins(&conexao);
        RetornaSQLProduto().SQLInsert(ins, tabela, campos);
        escopo.Commit();
        // Reading again takes the values from the table itself; if the row still cannot be found,
        // the defaults of TConfigPeriodo are returned.
        if (!LeLinha(q, tabela, colunas, chave)) return c;
    }
    c.tipoSerie = PrimeiroCaractere(q.FieldByName(QStringLiteral("tipoSerie")), QLatin1Char('B'));
    c.mostraLinhaMeta = EhSim(q.FieldByName(QStringLiteral("flMostraLinhaMeta")));
    c.mostraLinhaMedia = EhSim(q.FieldByName(QStringLiteral("flMostraLinhaMedia")));
    c.mostraRotulos = EhSim(q.FieldByName(QStringLiteral("flMostraRotulos")));
    // The comparison option is stored in the column flAgrupado, here and in GravaConfigPeriodo.
    c.comparativo = EhSim(q.FieldByName(QStringLiteral("flAgrupado")));
    return c;
}

// Updates only: without the row made by CarregaConfigPeriodo, nothing is stored.
void GravaConfigPeriodo(TvdConnection& conexao, const TChaveTela& tela, const TConfigPeriodo& c) {
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    RetornaSQLProduto().SQLUpdate(q, QStringLiteral("evdConfGraficoPeriodo"),
                          {{QStringLiteral("tipoSerie"), TextoSQL(QString(c.tipoSerie))},
                           {QStringLiteral("flMostraLinhaMeta"), Flag(c.mostraLinhaMeta)},
                           {QStringLiteral("flMostraLinhaMedia"), Flag(c.mostraLinhaMedia)},
                           {QStringLiteral("flMostraRotulos"), Flag(c.mostraRotulos)},
                           {QStringLiteral("flAgrupado"), Flag(c.comparativo)}},
                          ChaveTela(tela));
    escopo.Commit();
}

// Returns the options of the selected sub-graph. When none is selected, sub-graph 1 becomes the
// selected one, so a later call finds it directly.
TConfigAgrupado CarregaConfigAgrupado(TvdConnection& conexao, const TChaveTela& tela, int cdGrafico) {
    static const QString tabela = QStringLiteral("evdConfGraficoAgrupado");
    static const QString colunas = QStringLiteral("cdSubGrafico, tipoSerie, flPorFaixa");
    TConfigAgrupado c;
    TCamposSQL chave = ChaveTela(tela);
    chave << TCampoSQL{QStringLiteral("cdGrafico"), RetornaSQLProduto().getFormatedInteger(cdGrafico)};
    // Two keys are kept apart: chave covers all sub-graphs of the graph, and selecionado adds the
    // flag that picks one of them.
    TCamposSQL selecionado = chave;
    selecionado << TCampoSQL{QStringLiteral("flSelecionado"), Flag(true)};
    TvdQuery q(&conexao);
    if (!LeLinha(q, tabela, colunas, selecionado)) {
        TEscopoTransacao escopo(conexao);
        TvdQuery aux(&conexao);
        // A row of sub-graph 1 may exist unselected: it becomes the selected one.
        TCamposSQL primeiro = chave;
        primeiro << TCampoSQL{QStringLiteral("cdSubGrafico"), QStringLiteral("1")};
        if (LeLinha(aux, tabela, colunas, primeiro)) {
            // Only the flag changes, so the series and the range option already saved for
            // sub-graph 1 are kept.
            RetornaSQLProduto().SQLUpdate(aux, tabela, {{QStringLiteral("flSelecionado"), Flag(true)}}, primeiro);
        } else {
            TCamposSQL campos = primeiro;
            campos << TCampoSQL{QStringLiteral("tipoSerie"), TextoSQL(QStringLiteral("T"))} << TCampoSQL{QStringLiteral("flSelecionado"), Flag(true)}
                   << TCampoSQL{QStringLiteral("flPorFaixa"), Flag(true)};
            RetornaSQLProduto().SQLInsert(aux, tabela, campos);
        }
        escopo.Commit();
        if (!LeLinha(q, tabela, colunas, selecionado)) return c;
    }
    c.cdSubGrafico = static_cast<int>(q.FieldByName(QStringLiteral("cdSubGrafico")).AsInteger());
    c.tipoSerie = PrimeiroCaractere(q.FieldByName(QStringLiteral("tipoSerie")), QLatin1Char('T'));
    c.porFaixa = EhSim(q.FieldByName(QStringLiteral("flPorFaixa")));
    return c;
}

// Saves the options of one sub-graph by its number and leaves the selection alone;
// SelecionaSubGrafico changes that.
void GravaConfigAgrupado(TvdConnection& conexao, const TChaveTela& tela, int cdGrafico, int cdSubGrafico, QChar tipoSerie,
                         bool porFaixa) {
    TCamposSQL chave = ChaveTela(tela);
    chave << TCampoSQL{QStringLiteral("cdGrafico"), RetornaSQLProduto().getFormatedInteger(cdGrafico)}
          << TCampoSQL{QStringLiteral("cdSubGrafico"), RetornaSQLProduto().getFormatedInteger(cdSubGrafico)};
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    RetornaSQLProduto().SQLUpdate(q, QStringLiteral("evdConfGraficoAgrupado"),
                          {{QStringLiteral("tipoSerie"), TextoSQL(QString(tipoSerie))}, {QStringLiteral("flPorFaixa"), Flag(porFaixa)}}, chave);
    escopo.Commit();
}

// Leaves cdSubGrafico as the one selected row of the graph, creating it with series "T" if it does
// not exist.
void SelecionaSubGrafico(TvdConnection& conexao, const TChaveTela& tela, int cdGrafico, int cdSubGrafico) {
    static const QString tabela = QStringLiteral("evdConfGraficoAgrupado");
    TCamposSQL grafico = ChaveTela(tela);
    grafico << TCampoSQL{QStringLiteral("cdGrafico"), RetornaSQLProduto().getFormatedInteger(cdGrafico)};
    TCamposSQL sub = grafico;
    sub << TCampoSQL{QStringLiteral("cdSubGrafico"), RetornaSQLProduto().getFormatedInteger(cdSubGrafico)};
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    // Clears the flag on all sub-graphs before setting the new one; in the other order this would
    // clear the new choice too. With 1 selected and 3 asked for, 1 is turned off first and then 3
    // on.
    RetornaSQLProduto().SQLUpdate(q, tabela, {{QStringLiteral("flSelecionado"), Flag(false)}}, grafico);
    if (LeLinha(q, tabela, QStringLiteral("cdSubGrafico"), sub)) {
        RetornaSQLProduto().SQLUpdate(q, tabela, {{QStringLiteral("flSelecionado"), Flag(true)}}, sub);
    } else {
        TCamposSQL campos = sub;
        campos << TCampoSQL{QStringLiteral("tipoSerie"), TextoSQL(QStringLiteral("T"))} << TCampoSQL{QStringLiteral("flSelecionado"), Flag(true)};
        RetornaSQLProduto().SQLInsert(q, tabela, campos);
    }
    escopo.Commit();
}

// The scale is kept per analysed field, so two fields on the same screen have separate limits. A
// field not seen before gets an automatic scale with both limits at 0.
TConfigEscala CarregaConfigEscala(TvdConnection& conexao, const TChaveTela& tela, int cdCampoAnalise) {
    static const QString tabela = QStringLiteral("evdConfGraficoEscala");
    static const QString colunas = QStringLiteral("flLimiteAutomatico, LimiteMinimo, LimiteMaximo");
    TConfigEscala c;
    TCamposSQL chave = ChaveTela(tela);
    chave << TCampoSQL{QStringLiteral("cdCampoAnalise"), RetornaSQLProduto().getFormatedInteger(cdCampoAnalise)};
    TvdQuery q(&conexao);
    if (!LeLinha(q, tabela, colunas, chave)) {
        TEscopoTransacao escopo(conexao);
        TCamposSQL campos = chave;
        campos << TCampoSQL{QStringLiteral("flLimiteAutomatico"), Flag(true)} << TCampoSQL{QStringLiteral("LimiteMinimo"), NumeroSQL(0, 4)}
               << TCampoSQL{QStringLiteral("LimiteMaximo"), NumeroSQL(0, 4)};
        TvdQuery ins(&conexao);
        RetornaSQLProduto().SQLInsert(ins, tabela, campos);
        escopo.Commit();
        if (!LeLinha(q, tabela, colunas, chave)) return c;
    }
    c.automatica = EhSim(q.FieldByName(QStringLiteral("flLimiteAutomatico")));
    c.limiteMinimo = q.FieldByName(QStringLiteral("LimiteMinimo")).AsFloat();
    c.limiteMaximo = q.FieldByName(QStringLiteral("LimiteMaximo")).AsFloat();
    return c;
}

// Writes the limits even when the scale is automatic, so the typed values are still there when it
// is turned off. The row must already exist, as CarregaConfigEscala leaves it.
void GravaConfigEscala(TvdConnection& conexao, const TChaveTela& tela, int cdCampoAnalise, const TConfigEscala& c) {
    TCamposSQL chave = ChaveTela(tela);
    chave << TCampoSQL{QStringLiteral("cdCampoAnalise"), RetornaSQLProduto().getFormatedInteger(cdCampoAnalise)};
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    RetornaSQLProduto().SQLUpdate(q, QStringLiteral("evdConfGraficoEscala"),
                          {{QStringLiteral("flLimiteAutomatico"), Flag(c.automatica)},
                           {QStringLiteral("LimiteMinimo"), RetornaSQLProduto().getFormatedFloat(c.limiteMinimo)},
                           {QStringLiteral("LimiteMaximo"), RetornaSQLProduto().getFormatedFloat(c.limiteMaximo)}},
                          chave);
    escopo.Commit();
}

// Both limits go through the same mask, so they show alike in the hint, the minimum first.
QString DicaEscalaFixa(double minimo, double maximo) {
    static const QString mascara = QStringLiteral("#,#0.0");
    return FormataMascara(minimo, mascara) + QStringLiteral(" - ") + FormataMascara(maximo, mascara);
}

// Returns false and leaves both dates untouched when no period has been stored, so the caller can
// set its own beforehand.
bool LePeriodoPadrao(TvdConnection& conexao, QDate& inicial, QDate& final) {
    TvdQuery q(&conexao);
    q.SQL() = QStringList{QStringLiteral("SELECT DataInicial, DataFinal FROM evdConfGraficoBase")};
    q.Open();
    if (q.IsEmpty()) return false;
    inicial = q.FieldByName(QStringLiteral("DataInicial")).AsDate();
    final = q.FieldByName(QStringLiteral("DataFinal")).AsDate();
    return true;
}

void GravaPeriodoPadrao(TvdConnection& conexao, const QDate& inicial, const QDate& final) {
    TEscopoTransacao escopo(conexao);
    // There is no WHERE: the table is treated as holding a single period, the way LePeriodoPadrao
    // reads it.
    conexao.ExecutaComando(QStringLiteral("UPDATE evdConfGraficoBase SET DataInicial = ") + RetornaSQLProduto().getFormatedDate(inicial) +
                               QStringLiteral(", DataFinal = ") + RetornaSQLProduto().getFormatedDate(final),
                           QStringLiteral("GravaPeriodoPadrao"));
    escopo.Commit();
}

QString TextoPeriodoGrafico(const QDate& inicial, const QDate& final) {
    return FormataDataCalendario(true, inicial) + QStringLiteral(" a ") + FormataDataCalendario(true, final);
}

// The result is built in r and copied to p only on success, so a refused kind or band leaves p as
// it was. diasBanda is read only for the band kind.
bool PeriodosDoTipo(int tag, const QDate& inicial, const QDate& final, const QString& diasBanda, TPeriodosGrafico& p) {
    TPeriodosGrafico r;
    r.CampoPeriodo = QStringLiteral("Periodo");
    r.PeriodoInicial = 1;
    switch (tag) {
        case TipoPeriodo::Mes: r.PeriodosPorAno = 12; r.PeriodoFinal = 12; break;
        case TipoPeriodo::Trimestre: r.PeriodosPorAno = 4; r.PeriodoFinal = 4; break;
        case TipoPeriodo::Semestre: r.PeriodosPorAno = 2; r.PeriodoFinal = 2; break;
        case TipoPeriodo::Ano:
            r.PeriodosPorAno = 1;
            // For years the limits are the calendar years themselves, not positions within a year:
            // 2021 to 2023 gives 2021 and 2023, and the period field becomes "Ano".
            r.PeriodoInicial = inicial.year();
            r.PeriodoFinal = final.year();
            r.CampoPeriodo = QStringLiteral("Ano");
            break;
        case TipoPeriodo::Semana: r.PeriodosPorAno = 53; r.PeriodoFinal = 53; break;
        case TipoPeriodo::Banda: {
            bool ok = false;
            const int dias = diasBanda.trimmed().toInt(&ok);
            // A band must be a whole number of days above zero, which also keeps the division
            // below from dividing by zero.
            if (!ok || dias <= 0) return false;
            // For bands this is a marker that EhComparativo tests, not the number of bands, which
            // goes into PeriodoFinal.
            r.PeriodosPorAno = 99;
            // rint rounds ties to even under the default rounding mode
            r.PeriodoFinal = static_cast<int>(std::rint(365.0 / dias)) + 1;
            break;
        }
        default: return false;
    }
    p = r;
    return true;
}

// Copies the periods to the graph only when PeriodosDoTipo accepts them; on false the graph keeps
// its former periods.
bool DefinePeriodosGrafico(TObjetoGrafico& g, int tag, const QDate& inicial, const QDate& final, const QString& diasBanda) {
    TPeriodosGrafico p;
    if (!PeriodosDoTipo(tag, inicial, final, diasBanda, p)) return false;
    g.CampoAno = QStringLiteral("Ano");
    g.PeriodosPorAno = p.PeriodosPorAno;
    g.PeriodoInicial = p.PeriodoInicial;
    g.PeriodoFinal = p.PeriodoFinal;
    g.CampoPeriodo = p.CampoPeriodo;
    return true;
}

// All three conditions are needed: a series other than "T", dates in different years and exactly
// one series field.
bool MostraSequenciaComparativo(QChar tipoSeriePeriodo, const QDate& inicial, const QDate& final, int camposSeries) {
    return tipoSeriePeriodo != QLatin1Char('T') && inicial.year() != final.year() && camposSeries == 1;
}

// More than one series field always makes a comparison, whatever the dates. Otherwise the window's
// option counts only when the dates fall in different years and the period is neither the year (1)
// nor the band (99): months from 2022 to 2023 follow the option, months within 2023 do not.
bool EhComparativo(const TObjetoGrafico& g, const QDate& inicial, const QDate& final, bool comparativoJanela) {
    if (g.CamposSeries.size() > 1) return true;
    if (g.PeriodosPorAno != 1 && g.PeriodosPorAno != 99 && inicial.year() != final.year()) return comparativoJanela;
    return false;
}
