// Entries, exits and deaths of a growing-pig phase distributed by category (see mrSQLGraficosLoteFase.h).
#include "data/reports/mrSQLGraficosLoteFase.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// The result is pasted into the SQL with no quotes added around it, so it has to come back as a
// complete SQL text expression.
QString texto(const QString& t) { return RotuloSQL(TraduzSemAtalho(t)); }

// Whole days from the birth to the movement.
QString idadeMovimento() {
    // Both dates are turned into numbers and subtracted, and ROUND drops what a time of day leaves
    // over: a difference of 21.3 gives 21. A NULL birth date gives a NULL age.
    return QStringLiteral("ROUND(") + s().GetSQLDateToFloat(QStringLiteral("M.dtMovimentacao")) + QLatin1Char('-') +
           s().GetSQLDateToFloat(QStringLiteral("M.dtNascimento")) + QStringLiteral(", 0)");
}

// The movement type's name: sales by their kind, phase transfers and downgrading, transfers
// between lots or into the hospital lot, internal replacement of females or males.
QString descricaoTipo() {
    // Opens an IIF and leaves it unclosed: the next test in the chain becomes its "else" branch.
    // Both markers are filled in one arg() call, so a percent sign in a translated name is not
    // taken for a marker.
    auto venda = [](const char* k, const char* nome) {
        return QStringLiteral("IIF((M.flTipo = 'V') AND (M.flTipoVenda = '%1'), %2, ").arg(QLatin1String(k), texto(QString::fromUtf8(nome)));
    };
    // One chain of nested IIFs in which the first match wins. The last string closes the chain, so
    // a new branch here needs one more parenthesis there. A sale of a kind not listed, or an 'L'
    // movement whose cdLote2 is zero or NULL, falls through to "Não Identificado".
    QString r = QStringLiteral("IIF(M.flTipo = 'D', ") + texto(QStringLiteral("Desmame")) + QStringLiteral(", ") +
                QStringLiteral("IIF(M.flTipo = 'C', ") + texto(QStringLiteral("Compra")) + QStringLiteral(", ") +
                QStringLiteral("IIF(M.flTipo = 'X', ") + texto(QStringLiteral("Ajuste de Estoque")) + QStringLiteral(", ") +
                venda("N", "Venda - Normal") + venda("L", "Venda - Leitão Desclassificados") + venda("D", "Outras Saídas - Doação") +
                venda("A", "Outras Saídas - Auto-Consumo") + venda("O", "Morte Aproveitável") +
                QStringLiteral("IIF(M.flTipo = 'F', IIF(M.cdRelacionado = 7, ") + texto(QStringLiteral("Desclassificação de Leitão")) +
                QStringLiteral(", ") + texto(QStringLiteral("Transferência entre Fases")) + QStringLiteral("), ") +
                QStringLiteral("IIF((M.flTipo = 'L') AND (M.cdLote2 > 0), ") + texto(QStringLiteral("Transferência entre Lotes")) +
                QStringLiteral(", ") + QStringLiteral("IIF((M.flTipo = 'L') AND (M.cdLote2 < 0), ") +
                TextoSQL(ContextoGranja.TermoHospital()) + QStringLiteral(", ") + QStringLiteral("IIF(M.flTipo IN ('M', 'R'), ") +
                texto(QStringLiteral("Reposição Interna")) + QStringLiteral(" || IIF(M.flTipo = 'M', ") +
                texto(QStringLiteral(" (Fêmeas)")) + QStringLiteral(", ") + texto(QStringLiteral(" (Machos)")) + QStringLiteral("), ") +
                texto(QStringLiteral("Não Identificado")) + QStringLiteral("))))))))))))");
    return r;
}

// Returns what follows FROM. The opening parentheses must equal the joins closed below: three for
// H, L and AD, four when the cause (C) is joined too. The calendar AD is joined on the date that
// places the movement in time, so a period condition on AD.Data follows the same choice as the
// date range.
QString juncoesMovimentos(const QString& data, bool comCausa) {
    return (comCausa ? QStringLiteral("((((") : QStringLiteral("(((")) +
           QStringLiteral("emrMovAnimais M LEFT JOIN emrHistoricoLote H ON ((M.cdLote = H.cdLote) AND (M.cdFase = H.cdFase)))") +
           QStringLiteral(" LEFT JOIN emrLote L ON L.cdLote = M.cdLote)") +
           (comCausa ? QStringLiteral(" LEFT JOIN emrCausa C ON C.cdCausa = M.cdCausa)") : QString()) +
           QStringLiteral(" LEFT JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = ") + data + QLatin1Char(')') +
           JuncaoEmpresa(QStringLiteral("M.cdEmpresa"));
}

}  // namespace

void TmrSQLGraficosLoteFase::RetornaGraficoDistribuicaoMovimentacao(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                    const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                    int TipoPeriodo, int Categoria, int Fase, bool PorClasses,
                                                                    bool LotesQueSairam, bool IncluiHospital, const QString& Direcao) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Other categories stop here, before any SQL is built, which is why the default branch of the
    // next switch can stand for the farm grouping.
    switch (Categoria) {
    case 1: case 2: case 3: case 4: case CategoriaGranja: break;
    default: throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    }
    // Spaces and case do not matter, so " e " means entries. Whatever is not "E", an empty text
    // included, is read as exits.
    const bool entradas = Direcao.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
    // Entries carry a positive qtAnimais and exits a negative one, so this sign picks the
    // direction wherever it is inserted below.
    const QString sinal = entradas ? QStringLiteral(">") : QStringLiteral("<");
    // Entries are classed by the classes of the phase before, exits by those of the phase itself:
    // with Fase 4, entries use the classes of 3 and exits those of 4.
    const int faseClasse = entradas ? Fase - 1 : Fase;
    const QString data = ColunaDataMovimento(LotesQueSairam);

    // conditions of the rows and of the total, in that order: selection, phase, dates, period, filters
    auto comuns = [&] {
        // Used for the rows and again for the TotalAnimais subquery, so a change here reaches both
        // sides of PercDistrib. Both ends of the date range are included.
        QStringList c{QStringLiteral("AND M.cdFase = ") + QString::number(Fase),
                      QStringLiteral("AND ") + data + QStringLiteral(" >= ") + s().getFormatedDate(DataInicial),
                      QStringLiteral("AND ") + data + QStringLiteral(" <= ") + s().getFormatedDate(DataFinal)};
        const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
        if (!periodo.isEmpty()) c << periodo;
        c << LinhasFiltros(Filtros, TRegraFiltro::C);
        return c;
    };

    // The three pieces each category supplies. colunas must end with a comma, because the entry
    // and exit columns follow it in the SELECT list; grupo and ordem go in without one.
    QString colunas, grupo, ordem;
    switch (Categoria) {
    case 1: {
        // The name also depends on cdRelacionado and cdLote2, so the whole expression is repeated
        // in the GROUP BY beside the type and sale kind. Exits sum to negative numbers, hence the
        // ABS that puts the largest group first.
        const QString d = descricaoTipo();
        colunas = d + QStringLiteral(" AS Descricao, M.flTipo AS Ordem, M.flTipoVenda AS Ordem2,");
        grupo = QStringLiteral("M.flTipo, M.flTipoVenda, ") + d;
        ordem = QStringLiteral("ABS(SUM(M.qtAnimais)) DESC");
        break;
    }
    case 2:
    case 3: {
        // The mean weight is the movement's weight per head, rounded: 126 for 20 animals gives
        // 6.3, so 6. When the quantity is zero or of the other direction the divisor is 1, which
        // also prevents a division by zero.
        const QString valor = Categoria == 2 ? idadeMovimento()
                                             : QStringLiteral("ROUND((M.Peso/IIF(M.qtAnimais ") + sinal +
                                                   QStringLiteral(" 0,ABS(M.qtAnimais),1)),0)");
        if (PorClasses) {
            // Classes turns the value into two SQL expressions, the class caption and its sort
            // key. Auxiliar is handed over for this so that Query stays free for the graph itself.
            const TClassesGrafico c =
                Classes(Auxiliar, TipoClasse(Categoria == 2 ? QStringLiteral("IS") : QStringLiteral("PS"), faseClasse), valor);
            colunas = c.descricao + QStringLiteral(" AS Descricao, ") + c.ordem + QStringLiteral(" AS Ordem,");
            // by position: without configured classes both are constants, which Firebird
            // would read as column positions
            grupo = QStringLiteral("1, 2");
            ordem = QStringLiteral("2");
        } else {
            // The weight's caption is text, and as text "10" would sort before "9". The number
            // therefore goes along as Ordem, and the sort uses that second column.
            const QString descricao = Categoria == 2 ? valor : s().GetSQLFormatFloat(valor, QStringLiteral("#0"));
            colunas = descricao + QStringLiteral(" AS Descricao, ") + valor + QStringLiteral(" AS Ordem,");
            grupo = Categoria == 2 ? valor : descricao + QStringLiteral(", ") + valor;
            ordem = QStringLiteral("2");
        }
        break;
    }
    case 4:
        colunas = QStringLiteral("L.nmLote as descricao, L.cdLote AS ordem,");
        // The code is grouped with the name, so two lots of the same name stay two rows.
        grupo = QStringLiteral("L.nmLote, L.cdLote");
        ordem = QStringLiteral("L.nmLote");
        break;
    default:
        colunas = QStringLiteral("E.cdEmpresa as ordem, E.nmEmpresa as Descricao,");
        grupo = QStringLiteral("E.cdEmpresa, E.nmEmpresa");
        ordem = QStringLiteral("E.cdEmpresa");
        break;
    }

    // The total of the chosen direction, without deaths. The subquery declares its own M, H, L, AD
    // and E, so its conditions bind to them and not to the outer row: each group receives the same
    // total.
    QStringList total{QStringLiteral("(SELECT ABS(SUM(M.qtAnimais)) FROM ") + juncoesMovimentos(data, false),
                      QStringLiteral("  WHERE M.") + FiltroEmpresa(), QStringLiteral("  AND M.flTipo <> 'O'"),
                      QStringLiteral("  AND M.qtAnimais ") + sinal + QStringLiteral(" 0")};
    total << CondicoesSelecao(LotesQueSairam, IncluiHospital, true) << comuns() << QStringLiteral(") AS TotalAnimais");

    // The percentages are taken one level above the sums because they use the aliases of EXT. With
    // 200 entries and 5 deaths the mortality is 2.5; without entries it is 0. A total of zero or
    // NULL is replaced by 1 as divisor. The decimals in the 100 keep the division from being cut
    // to whole numbers.
    QStringList l{QStringLiteral("SELECT EXT.*,"),
                  QStringLiteral("IIF(EXT.TotalEntrada > 0, (EXT.TotalMortos * 100.00000 / EXT.TotalEntrada), 0) AS PercMortalidade,"),
                  QStringLiteral("(EXT.Quantidade * 100.00 / IIF(EXT.TotalAnimais>0, EXT.TotalAnimais,1)) AS PercDistrib,"),
                  ColunaLegenda(),
                  QStringLiteral("FROM (SELECT"),
                  colunas};
    l << ColunasEntradaSaida();
    l << (entradas ? s().RetornaExpressaoQuantidadeEntradas() : s().RetornaExpressaoSomaQuantidade()) + QStringLiteral(" AS Quantidade,");
    l << total;
    l << QStringLiteral("FROM ") + juncoesMovimentos(data, false) << QStringLiteral("WHERE M.") + FiltroEmpresa();
    l << CondicoesSelecao(LotesQueSairam, IncluiHospital, true);
    // By lot or farm the rows keep both directions and the deaths, so that one row can hold the
    // entries and the deaths PercMortalidade compares. The other categories describe single
    // movements, so there the rows are narrowed to the chosen direction, plus those with a
    // negative qtAnimaisPosAbate.
    if (Categoria != 4 && Categoria != CategoriaGranja)
        l << QStringLiteral("AND (((M.qtAnimais ") + sinal + QStringLiteral(" 0) AND (M.flTipo<>'O')) OR (M.qtAnimaisPosAbate < 0))");
    l << comuns();
    l << QStringLiteral("GROUP BY ") + grupo << QStringLiteral("ORDER BY ") + ordem << QStringLiteral(") EXT");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

void TmrSQLGraficosLoteFase::RetornaGraficoMortalidadeCausaIdade(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                 const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                 int TipoPeriodo, int Fase, int Categoria, bool PorClasses,
                                                                 int NumeroCruzamento, bool LotesQueSairam, bool IncluiHospital) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    if (Categoria < 1 || Categoria > 3) throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Categoria));
    const QString data = ColunaDataMovimento(LotesQueSairam);
    const QString idade = idadeMovimento();
    const QString tipoClasse = TipoClasse(QStringLiteral("IM"), Fase);
    QString tabela;
    TClassesGrafico classes;
    // The cross table's name is needed for the INSERT below. Cause by age uses the condensed
    // classes whatever PorClasses says; grouping by cause leaves classes empty and does not read
    // it.
    if (Categoria == 3) {
        tabela = RetornaGraficoTotaisReproducao(NumeroCruzamento, QLatin1Char('S'));
        classes = ClassesResumidas(Auxiliar, tipoClasse, idade);
    } else if (Categoria == 2 && PorClasses) {
        classes = Classes(Auxiliar, tipoClasse, idade);
    }

    // One list serves the rows and their total. Deaths are chosen by type 'O', so the transfer
    // lines of CondicoesSelecao are not needed, and the hospital lots drop out through the test
    // for a positive cdLote.
    QStringList condicoes{QStringLiteral("WHERE M.") + FiltroEmpresa(), QStringLiteral("AND M.cdFase = ") + QString::number(Fase)};
    if (!IncluiHospital) condicoes << QStringLiteral("AND M.cdLote > 0");
    condicoes << QStringLiteral("AND ") + data + QStringLiteral(" >= ") + s().getFormatedDate(DataInicial)
              << QStringLiteral("AND ") + data + QStringLiteral(" <= ") + s().getFormatedDate(DataFinal)
              << QStringLiteral("AND M.flTipo = 'O'");
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) condicoes << periodo;
    condicoes << LinhasFiltros(Filtros, TRegraFiltro::C);

    QString colunasInternas, colunasExternas, grupo, ordem;
    switch (Categoria) {
    case 1:
        colunasInternas = QStringLiteral("C.nmCausa as Descricao, C.cdCausa,");
        colunasExternas = QStringLiteral("tbl.Descricao, tbl.cdCausa,");
        grupo = QStringLiteral("C.nmCausa, C.cdCausa");
        ordem = QStringLiteral("SUM(ABS(M.qtAnimais)) DESC");
        break;
    case 2: {
        // Without classes the age in days is both caption and sort key, so a single expression is
        // enough for the GROUP BY.
        const QString d = PorClasses ? classes.descricao : idade, o = PorClasses ? classes.ordem : idade;
        colunasInternas = d + QStringLiteral(" AS Descricao, ") + o + QStringLiteral(" AS OrdemIdade,");
        colunasExternas = QStringLiteral("tbl.Descricao, tbl.OrdemIdade,");
        grupo = PorClasses ? QStringLiteral("1, 2") : idade;
        ordem = QStringLiteral("2");
        break;
    }
    default:
        colunasInternas = QStringLiteral("C.nmCausa as nmVariavel, C.nmCausa as ordemVariavel, ") + classes.descricao +
                          QStringLiteral(" AS nmTituloColuna, ") + classes.ordem + QStringLiteral(" AS cdTituloColuna,");
        colunasExternas = QStringLiteral("tbl.nmVariavel, tbl.ordemVariavel, tbl.nmTituloColuna, tbl.cdTituloColuna,");
        // 3 and 4 are the places of the class caption and its order in colunasInternas. Adding or
        // moving a column there means changing these numbers too.
        grupo = QStringLiteral("C.cdCausa, C.nmCausa, 3, 4");
        ordem = QStringLiteral("C.cdCausa, C.nmCausa, ") + classes.descricao;
        break;
    }

    QStringList l;
    if (Categoria == 3)
        l << QStringLiteral("INSERT INTO ") + tabela +
                 QStringLiteral(" (nmVariavel,ordemVariavel,nmTituloColuna,cdTituloColuna, QUANTIDADE, TOTAL, PERCMORTE, NMLEGENDA)");
    // For category 3 these columns feed the INSERT by position: the four of colunasExternas, then
    // quantity, total, percentage and legend. Both lists must keep the same order. A group of 3
    // deaths in a total of 12 gives 25.
    l << QStringLiteral("SELECT ") + colunasExternas + QStringLiteral(" tbl.QUANTIDADE, tbl.TOTAL,")
      << QStringLiteral("(100.00 *  tbl.Quantidade) / IIF(tbl.Total>0,tbl.Total,1) AS PercMorte,") << ColunaLegenda()
      << QStringLiteral("FROM (SELECT ") + colunasInternas << QStringLiteral("SUM(ABS(M.qtAnimais)) AS Quantidade,")
      << QStringLiteral("(SELECT SUM(ABS(M.qtAnimais)) FROM ") + juncoesMovimentos(data, true);
    l << condicoes << QStringLiteral(") AS Total");
    l << QStringLiteral("FROM ") + juncoesMovimentos(data, true);
    l << condicoes;
    l << QStringLiteral("GROUP BY ") + grupo << QStringLiteral("ORDER BY ") + ordem << QStringLiteral(") tbl");
    // The INSERT returns no rows, so it is executed and the result is left in the cross table. The
    // other categories leave Query open on their rows.
    if (Categoria == 3)
        ConvencoesSQL::Executa(Query, l.join(QLatin1Char('\n')));
    else
        ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
