/*
 * Collects the sales of lots, sows and boars into one work table and opens a report on it with
 * weighted averages. Each kind of sale is written as a SELECT with the same 28 columns in the same
 * order; the parts are joined by UNION ALL and inserted in VendaGlobal. A second pass stores sums
 * per farm, phase and buyer or breed in VendaGlobalTotais, and the final statement looks them up
 * for each row to form the ratios. Both tables are emptied on each run, and the order insert,
 * totals, open must hold because each step reads what the one before wrote.
 */
#include "data/reports/mrSQLVendaGlobal.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/RotuloSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString tabela(const char* t) { return RetornaTabelaTemp(QLatin1String(t)); }
// The labels hold accents, as in "Peso leitão (Kg)", so the source bytes are read as UTF-8 and not
// as Latin-1.
QString rotulo(const char* t) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(QString::fromUtf8(t))); }
// This helper and the casts below keep a union column at one type in all its parts, NULLs
// included: a bare NULL or a literal of another length could give the column a different type from
// one part to the next.
QString texto(const QString& x, int n = 60) { return TmrCustomSQL::ComoTexto(x, n); }
QString real(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS DOUBLE PRECISION)"); }
QString inteiro(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS INTEGER)"); }
QString dataHora(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS TIMESTAMP)"); }
QString nulo() { return QStringLiteral("NULL"); }

// The columns of one part of the union, in the order every part writes them.
const char* const kColunas[] = {"cdEmpresa",  "nmEmpresa",   "cdFase",          "nmFase",          "cdComprador", "dtVenda",
                                "nmTipoVenda", "nmComprador", "nuNota",          "stIdentificacao", "nmIdentificacao",
                                "cdRaca",      "stRaca",      "nmRaca",          "stIdadeOuCiclo",  "IdadeOuCiclo",
                                "stCausa",     "nmCausa",     "Quantidade",      "PesoTotal",       "PesoLeitao",
                                "vlTotal",     "vlKg",        "stQuantidade",    "stPesoTotal",     "stPesoLeitao",
                                "vlIdadeOuCiclo", "GTA"};

// One SELECT of the union, kept in pieces so that a variant can copy it and replace single columns
// by index. valores must have exactly the length and order of kColunas: index 18 is Quantidade, 21
// vlTotal, 27 GTA. A new column therefore goes into kColunas and into each list of values, and the
// index replacements behind it shift.
struct TParte {
    QStringList valores;  // one per kColunas entry
    QString de;           // FROM ... WHERE ...
    QString Select(const QString& extra = {}) const {
        QStringList l;
        for (int i = 0; i < valores.size(); ++i) l << valores[i] + QStringLiteral(" AS ") + QLatin1String(kColunas[i]);
        return QStringLiteral("SELECT ") + l.join(QStringLiteral(", ")) + extra + QLatin1Char('\n') + de;
    }
};

// Starts with AND, so it can only follow a WHERE that already has a condition. Both ends are
// inclusive, and with no dates the text is empty.
QString periodo(const QString& coluna, const QDate& inicio, const QDate& fim) {
    QString r;
    if (TmrCustomSQL::DataInformada(inicio)) r += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + s().getFormatedDate(inicio);
    if (TmrCustomSQL::DataInformada(fim)) r += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + s().getFormatedDate(fim);
    return r;
}

// The farm condition also for all farms: the consolidated view's farm choice holds here too.
QString farm(const QString& alias) { return QStringLiteral(" AND ") + alias + QLatin1Char('.') + FiltroEmpresa(); }

// Days from birth to the movement (0 without a movement date).
QString idadeLote() {
    // Both dates become day numbers, so day 163 less day 100 gives 63; a missing birth date makes
    // the result NULL, not 0.
    return QStringLiteral("IIF(MA.dtMovimentacao IS NOT NULL, ") + s().GetSQLDateToInt(QStringLiteral("MA.dtMovimentacao"), true) +
           QStringLiteral(" - ") + s().GetSQLDateToInt(QStringLiteral("MA.dtNascimento"), true) + QStringLiteral(", 0)");
}
QString idadeReprodutor() {
    return QStringLiteral("IIF(Rep.dtSaida IS NOT NULL, ") + s().GetSQLDateToInt(QStringLiteral("Rep.dtSaida"), true) + QStringLiteral(" - ") +
           s().GetSQLDateToInt(QStringLiteral("Rep.dtNascimento"), true) + QStringLiteral(", 0)");
}
// Text with one decimal, for display. The final statement casts this same text back to
// NUMERIC(8,1), so the pattern must stay free of units and thousands separators.
QString formatada(const QString& x) { return texto(s().GetSQLFormatFloat(x, QStringLiteral("#0.0")), 20); }

// The lot sales (and, with usable deaths, the lot deaths sold) of the chosen phases.
QString partesLotes(const TParametrosVendaGlobal& p, const QString& fases, const QString& tiposVenda, const QString& lote,
                    const QString& comprador) {
    const QString concat = s().GetSQLConcat();
    // ABS removes the sign of the stored counts, and COALESCE keeps a missing qtAnimaisPosAbate
    // from making the sum NULL: -50 and 2 give 52.
    const QString quantidade = QStringLiteral("(ABS(MA.qtAnimais) + COALESCE(ABS(MA.qtAnimaisPosAbate), 0))");
    // Shared by the sale and the death SELECT, so both must join under the aliases MA, L, E and F.
    // The phase condition also drops movements whose phase is not found, in spite of the left
    // joins.
    QString filtros;
    filtros += farm(QStringLiteral("MA"));
    if (!lote.isEmpty()) filtros += QStringLiteral(" AND L.cdLote = ") + lote;
    if (!comprador.isEmpty()) filtros += QStringLiteral(" AND E.cdEntidade = ") + comprador;
    filtros += QStringLiteral(" AND F.cdFase IN (") + fases + QLatin1Char(')');

    TParte venda;
    // A sale with cdGranja set goes to a farm instead of an outside buyer. Its code is stored
    // negative, farm 3 as -3, to keep it apart from buyer 3 when rows are grouped by cdComprador,
    // and its name shows that farm and the lot of cdLote2. The divisors fall back to 1, so a value
    // of 500 with no weight gives 500 per kg rather than a division by zero. The breed is 0 and
    // empty here; only the breed grouping fills it.
    venda.valores = {
        inteiro(QStringLiteral("MA.cdEmpresa")), texto(QStringLiteral("Emp.nmEmpresa")), inteiro(QStringLiteral("F.cdFase")),
        texto(QStringLiteral("F.nmFase")), inteiro(QStringLiteral("IIF(MA.cdGranja IS NOT NULL, MA.cdGranja * -1, MA.cdEntidade)")),
        dataHora(QStringLiteral("MA.dtMovimentacao")),
        texto(QStringLiteral("CASE MA.flTipoVenda WHEN 'N' THEN ") + rotulo("Normal") + QStringLiteral(" WHEN 'L' THEN ") +
              rotulo("Desclassificado") + QStringLiteral(" WHEN 'O' THEN 'Venda Aprov.' ELSE '' END")),
        texto(QStringLiteral("IIF(MA.cdGranja IS NOT NULL, Emp2.nmEmpresa ") + concat + QStringLiteral(" ' - ' ") + concat +
              QStringLiteral(" L2.nmLote, E.nmEntidade)")),
        texto(QStringLiteral("N.nuNota")), rotulo("Lote"), texto(QStringLiteral("L.nmLote")), QStringLiteral("0"), texto(nulo()),
        texto(nulo()), rotulo("Idade"), formatada(idadeLote()), texto(nulo()), texto(nulo()), real(quantidade),
        real(QStringLiteral("MA.Peso")), real(QStringLiteral("MA.Peso / IIF(") + quantidade + QStringLiteral(" > 0, ") + quantidade + QStringLiteral(", 1)")),
        real(QStringLiteral("MA.Valor")), real(QStringLiteral("MA.Valor / IIF(MA.Peso > 0, MA.Peso, 1)")), rotulo("Quantidade"),
        rotulo("Peso total (Kg)"), rotulo("Peso leitão (Kg)"), real(idadeLote()), texto(QStringLiteral("CA.GTA"), 100)};
    venda.de = QStringLiteral(
                   "FROM emrMovAnimais MA\n"
                   " LEFT JOIN evdEntidade E ON E.cdEntidade = MA.cdEntidade\n"
                   " LEFT JOIN evdNota N ON N.cdNota = MA.cdNota\n"
                   " LEFT JOIN emrEmpresa Emp ON Emp.cdEmpresa = MA.cdEmpresa\n"
                   " LEFT JOIN emrEmpresa Emp2 ON Emp2.cdEmpresa = MA.cdGranja\n"
                   " LEFT JOIN emrLote L ON L.cdLote = MA.cdLote\n"
                   " LEFT JOIN emrLote L2 ON L2.cdLote = MA.cdLote2\n"
                   " LEFT JOIN emrFase F ON F.cdFase = MA.cdFase\n"
                   " LEFT JOIN emrCargaAnimal CA ON CA.cdCargaAnimal = MA.cdCargaAnimal\n"
                   "WHERE MA.flTipo = 'V'") +
               periodo(QStringLiteral("MA.dtMovimentacao"), p.inicio, p.fim) + filtros;
    // The conditions on the sale kind are added to the sale only; the death part writes its own
    // FROM and WHERE and reuses just filtros.
    if (!tiposVenda.isEmpty()) venda.de += QStringLiteral(" AND MA.flTipoVendaMult IN (") + tiposVenda + QLatin1Char(')');
    if (!p.desclassificados) venda.de += QStringLiteral(" AND MA.flTipoVenda <> 'L'");
    if (!p.mortesAproveitaveis) venda.de += QStringLiteral(" AND MA.flTipoVenda <> 'O'");

    const bool porRaca = p.agrupamento == 2;
    // The piglets are linked by movement, so the breed grouping needs this key in the inner
    // SELECT. It is not in kColunas and stays out of the final insert.
    const QString chave = porRaca ? QStringLiteral(", MA.cdMovAnimais") : QString();
    QString sql = venda.Select(chave);
    if (p.mortesAproveitaveis) {
        const QString qt = QStringLiteral("ABS(MA.qtAnimais)");
        // Starts as a copy of the sale and takes buyer, date and value from the finance row MF
        // instead. nuNota and GTA turn NULL because N and CA are not joined in this part; phase,
        // lot, age and total weight stay those of the movement.
        TParte morte = venda;
        morte.valores[4] = inteiro(QStringLiteral("MF.cdEntidade"));
        morte.valores[5] = dataHora(QStringLiteral("MF.dtMovimento"));
        morte.valores[6] = texto(rotulo("Morte Aprov."));
        morte.valores[7] = texto(QStringLiteral("E.nmEntidade"));
        morte.valores[8] = texto(nulo());
        morte.valores[18] = real(qt);
        morte.valores[20] = real(QStringLiteral("MA.Peso / IIF(") + qt + QStringLiteral(" > 0, ") + qt + QStringLiteral(", 1)"));
        morte.valores[21] = real(QStringLiteral("MF.vlMovimento"));
        morte.valores[22] = real(QStringLiteral("IIF(MA.Peso > 0, MF.vlMovimento / MA.Peso, NULL)"));
        morte.valores[27] = texto(nulo(), 100);
        // The finance row drives this part: a death without one in these accounts is not listed,
        // and the period runs over its dtMovimento. The account condition matters because
        // cdOrigemMovimento is matched by number alone, and in partesAnimais the same column
        // points to occurrences for accounts 4 and 5.
        morte.de = QStringLiteral(
                       "FROM evdMovFinanceira MF\n"
                       " INNER JOIN emrMovAnimais MA ON MF.cdOrigemMovimento = MA.cdMovAnimais AND MF.cdConta IN (6, 7)\n"
                       " LEFT JOIN evdEntidade E ON E.cdEntidade = MF.cdEntidade\n"
                       " LEFT JOIN emrLote L ON L.cdLote = MA.cdLote\n"
                       " LEFT JOIN emrFase F ON F.cdFase = MA.cdFase\n"
                       " LEFT JOIN emrEmpresa Emp ON Emp.cdEmpresa = MA.cdEmpresa\n"
                       "WHERE MA.flTipo = 'O'") +
                   periodo(QStringLiteral("MF.dtMovimento"), p.inicio, p.fim) + filtros;
        // UNION ALL, since a plain UNION would merge two equal sales into one and lose their
        // quantity.
        sql += QStringLiteral("\nUNION ALL\n") + morte.Select(chave);
    }
    if (!porRaca) return sql;

    // One row per sale and breed of its registered piglets.
    QStringList v;
    for (int i = 0; i < int(std::size(kColunas)); ++i) v << QStringLiteral("MA.") + QLatin1String(kColunas[i]);
    v[11] = QStringLiteral("R.cdRaca");
    v[12] = rotulo("Raça");
    v[13] = texto(QStringLiteral("R.nmRaca"));
    v[15] = QStringLiteral("MAX(MA.IdadeOuCiclo)");
    v[18] = real(QStringLiteral("COUNT(*)"));
    v[19] = real(QStringLiteral("SUM(LE.PesoVenda)"));
    v[20] = real(QStringLiteral("AVG(LE.PesoVenda)"));
    // The value is split by the weight of each breed: at 8 per kg, 60 kg of one breed and 40 kg of
    // another get 480 and 320.
    v[21] = real(QStringLiteral("MA.vlKg * SUM(LE.PesoVenda)"));
    v[26] = QStringLiteral("MAX(MA.vlIdadeOuCiclo)");
    TParte raca;
    raca.valores = v;
    // The inner joins leave out movements with no registered piglets. Columns passed through from
    // the inner SELECT without an aggregate must stand in the GROUP BY, so a new entry in kColunas
    // has to be added there too.
    raca.de = QStringLiteral("FROM (") + sql +
              QStringLiteral(") MA\n"
                             " INNER JOIN emrVendaLeitaoMult LV ON LV.cdMovAnimais = MA.cdMovAnimais\n"
                             " INNER JOIN emrLeitaoMult LE ON LE.cdLeitao = LV.cdLeitao\n"
                             " INNER JOIN emrRaca R ON R.cdRaca = LE.cdRaca\n"
                             "GROUP BY MA.cdMovAnimais, MA.cdEmpresa, MA.nmEmpresa, MA.cdFase, MA.nmFase, MA.cdComprador, MA.dtVenda,"
                             " MA.nmTipoVenda, MA.nmComprador, MA.nuNota, MA.stIdentificacao, MA.nmIdentificacao, MA.stIdadeOuCiclo,"
                             " MA.stCausa, MA.nmCausa, MA.stQuantidade, MA.stPesoTotal, MA.stPesoLeitao, MA.GTA, R.cdRaca, R.nmRaca,"
                             " MA.vlTotal, MA.vlKg, MA.PesoTotal");
    return raca.Select();
}

// The sow (or boar) sales and, with usable deaths, the sows (boars) that died and were sold.
QString partesAnimais(const TParametrosVendaGlobal& p, bool machos, const QString& comprador) {
    const TGlobaisGranja& g = ContextoGranja;
    QString id = g.ID1.nome;
    id.remove(QLatin1Char('&'));
    const QString alias = machos ? QStringLiteral("Rep") : QStringLiteral("M");
    // Ends in an open "=", completed later with V or O, as the same join serves the sale and the
    // death.
    const QString animal = machos ? QStringLiteral("emrReprodutor Rep ON Rep.cdReprodutor = ") : QStringLiteral("emrMatriz M ON M.cdMatriz = ");
    const QString chave = machos ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz");
    const QString nmFase = machos ? s().TextoTraduzido(g.TermoReprodutor())
                                  : RotuloSQL(TraduzSemAtalho(QStringLiteral("Matriz")) + QLatin1Char('/') + g.TermoMarra());
    const QString flAnimal = machos ? QStringLiteral("'R'") : QStringLiteral("'M'");
    // Sows are measured in cycles and boars in days since birth; idade is the shown text, and
    // vlIdade the same measure as a number for the sums.
    const QString idade = machos ? formatada(idadeReprodutor()) : texto(QStringLiteral("M.nuCiclos"), 20);
    const QString vlIdade = machos ? real(idadeReprodutor()) : real(QStringLiteral("M.nuCiclos"));

    TParte venda;
    // Each row is one animal, hence the quantity 1 and no piglet weight. The fixed phases 0 and 1
    // lie below the lot phases 3 to 9, so sows and boars get phase totals of their own and come
    // first where the phase decides the order.
    venda.valores = {inteiro(QStringLiteral("V.cdEmpresa")), texto(QStringLiteral("Emp.nmEmpresa")), machos ? QStringLiteral("1") : QStringLiteral("0"),
                     texto(nmFase), inteiro(QStringLiteral("V.cdEntidade")), dataHora(QStringLiteral("V.dtVenda")),
                     texto(QStringLiteral("IIF(V.flTipo = 'A', ") + rotulo("Morte Aprov.") + QStringLiteral(", ") + rotulo("Normal") + QLatin1Char(')')),
                     texto(QStringLiteral("E.nmEntidade")), texto(QStringLiteral("N.nuNota")), texto(s().TextoTraduzido(id)),
                     texto(alias + QStringLiteral(".ID1")), inteiro(QStringLiteral("R.cdRaca")), rotulo("Raça"),
                     texto(QStringLiteral("R.nmRaca")), machos ? rotulo("Idade") : rotulo("Ciclo"), idade, rotulo("Causa descarte"),
                     texto(QStringLiteral("C.nmCausa")), real(QStringLiteral("1")), real(QStringLiteral("V.PesoSaida")), real(nulo()),
                     real(QStringLiteral("V.Valor")), real(QStringLiteral("V.Valor / IIF(V.PesoSaida > 0, V.PesoSaida, 1)")), texto(nulo()),
                     rotulo("Peso total (Kg)"), texto(nulo()), vlIdade, texto(QStringLiteral("CA.GTA"), 100)};
    venda.de = QStringLiteral("FROM emrVenda V\n LEFT JOIN ") + animal + QStringLiteral("V.") + chave +
               QStringLiteral("\n LEFT JOIN evdEntidade E ON E.cdEntidade = V.cdEntidade\n"
                              " LEFT JOIN evdNota N ON N.cdNota = V.cdNota\n"
                              " LEFT JOIN emrRaca R ON R.cdRaca = ") +
               alias +
               QStringLiteral(".cdRaca\n"
                              " LEFT JOIN emrCausa C ON C.cdCausa = V.cdCausa\n"
                              " LEFT JOIN emrCargaAnimal CA ON CA.cdCargaAnimal = V.cdCargaAnimal\n"
                              " LEFT JOIN emrEmpresa Emp ON Emp.cdEmpresa = V.cdEmpresa\n"
                              "WHERE V.flAnimal = ") +
               flAnimal + periodo(QStringLiteral("V.dtVenda"), p.inicio, p.fim);
    venda.de += farm(QStringLiteral("V"));
    if (!p.mortesAproveitaveis) venda.de += QStringLiteral(" AND V.flTipo = 'N'");
    if (!comprador.isEmpty()) venda.de += QStringLiteral(" AND V.cdEntidade = ") + comprador;
    QString sql = venda.Select();
    if (!p.mortesAproveitaveis) return sql;

    // V, N and CA are not in the FROM of this part, so each column that names one of them has to
    // be replaced here. A column added to the sale from V needs a replacement too, or the
    // statement fails.
    TParte morte = venda;
    morte.valores[0] = inteiro(QStringLiteral("O.cdEmpresa"));
    morte.valores[4] = inteiro(QStringLiteral("MF.cdEntidade"));
    morte.valores[5] = dataHora(QStringLiteral("MF.dtMovimento"));
    morte.valores[6] = texto(rotulo("Morte Aprov."));
    morte.valores[8] = texto(nulo());
    morte.valores[19] = real(alias + QStringLiteral(".PesoSaida"));
    morte.valores[21] = real(QStringLiteral("MF.vlMovimento"));
    morte.valores[22] = real(QStringLiteral("IIF(") + alias + QStringLiteral(".PesoSaida > 0, MF.vlMovimento / ") + alias +
                             QStringLiteral(".PesoSaida, NULL)"));
    morte.valores[27] = texto(nulo(), 100);
    // only death occurrences: the finance row of a sale may carry a code equal to an occurrence of another kind
    morte.de = QStringLiteral("FROM evdMovFinanceira MF\n"
                              " INNER JOIN emrOcorrencia O ON MF.cdOrigemMovimento = O.cdOcorrencia AND MF.cdConta IN (4, 5)"
                              " AND O.cdTipoOcorrencia = 1\n LEFT JOIN ") +
               animal + QStringLiteral("O.") + chave +
               QStringLiteral("\n LEFT JOIN evdEntidade E ON E.cdEntidade = MF.cdEntidade\n"
                              " LEFT JOIN emrRaca R ON R.cdRaca = ") +
               alias +
               QStringLiteral(".cdRaca\n"
                              " LEFT JOIN emrCausa C ON C.cdCausa = O.cdCausa\n"
                              " LEFT JOIN emrEmpresa Emp ON Emp.cdEmpresa = O.cdEmpresa\n"
                              "WHERE O.flAnimal = ") +
               flAnimal + periodo(QStringLiteral("MF.dtMovimento"), p.inicio, p.fim);
    morte.de += farm(QStringLiteral("O"));
    if (!comprador.isEmpty()) morte.de += QStringLiteral(" AND MF.cdEntidade = ") + comprador;
    // CA is not joined here: the GTA column is NULL
    return sql + QStringLiteral("\nUNION ALL\n") + morte.Select();
}

}  // namespace

// Turns the switches into codes for an IN list: creche and terminacao together give 4,6. An empty
// result means no lot phase was chosen, and GeraVendaGlobal then skips the lot part, as an empty
// IN () is not valid SQL.
QString TmrSQLVendaGlobal::ListaFases(const TParametrosVendaGlobal& p, bool hospitalUnico) {
    QStringList l;
    if (p.preCreche) l << QStringLiteral("3");
    if (p.creche) l << QStringLiteral("4");
    if (p.recria) l << QStringLiteral("5");
    if (p.terminacao) l << QStringLiteral("6");
    // This switch acts in two places: it adds phase 7 here and lets the sale kind 'L' through in
    // partesLotes.
    if (p.desclassificados) l << QStringLiteral("7");
    if (p.hospital && hospitalUnico) l << QStringLiteral("9");
    return l.join(QLatin1Char(','));
}

// The farm comes first and the group before the phase, so rows that share a total stand together.
// Grouping 1 with order 3 gives cdEmpresa, nmComprador, cdFase, nmTipoVenda, dtVenda,
// nmIdentificacao.
QString TmrSQLVendaGlobal::Ordenacao(int agrupamento, int ordem) {
    QString r = agrupamento == 1   ? QStringLiteral("ORDER BY cdEmpresa, nmComprador, cdFase")
                : agrupamento == 2 ? QStringLiteral("ORDER BY cdEmpresa, nmRaca, cdFase")
                                   : QStringLiteral("ORDER BY cdEmpresa, cdFase");
    switch (ordem) {
    case 1: r += QStringLiteral(", nmIdentificacao, dtVenda"); break;
    case 2:
        if (agrupamento == 0) r += QStringLiteral(", nmComprador");
        break;
    case 3: r += QStringLiteral(", nmTipoVenda, dtVenda, nmIdentificacao"); break;
    default: r += QStringLiteral(", dtVenda, nmIdentificacao"); break;
    }
    return r;
}

// The codes are quoted anew instead of copied, so lo, 'LE' comes out as 'LO','LE' and nothing but
// one or two letters per item enters the statement. An empty list gives an empty text, which
// switches the filter off; an item of blanks throws.
QString TmrSQLVendaGlobal::TiposVendaValidos(const QString& lista) {
    static const QRegularExpression codigo(QStringLiteral("^'?([A-Za-z]{1,2})'?$"));
    QStringList r;
    for (const QString& parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto m = codigo.match(parte.trimmed());
        if (!m.hasMatch()) throw EvdErro(QStringLiteral("Tipo de venda inválido: \"%1\".").arg(parte.trimmed()));
        r << QLatin1Char('\'') + m.captured(1).toUpper() + QLatin1Char('\'');
    }
    return r.join(QLatin1Char(','));
}

void TmrSQLVendaGlobal::GeraVendaGlobal(TvdQuery& query, const TParametrosVendaGlobal& p) {
    // Every outside value checked before any statement runs.
    const QString comprador = p.comprador.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(p.comprador);
    const QString lote = p.lote.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(p.lote);
    // The sale kinds are read only in system "12"; elsewhere the parameter is ignored, even an
    // invalid one.
    const QString tiposVenda = vdAplicacao.GetSistema() == QLatin1String("12") ? TiposVendaValidos(p.tiposVendaMultiplicadora) : QString();
    const QString fases = ListaFases(p, ContextoGranja.flHospital == QLatin1String("U"));
    // sows and boars have no lot, no registered piglets and no multiplier sale kind of lots
    const bool animais = lote.isEmpty() && tiposVenda != QLatin1String("'LO','LE'") && p.agrupamento != 2;

    // Emptied even when no part follows, or the rows of the last run would show up as this one's.
    s().LimpaTabelaTemp(QStringLiteral("VendaGlobal"));
    QStringList partes;
    if (!fases.isEmpty()) partes << partesLotes(p, fases, tiposVenda, lote, comprador);
    if (animais && p.matrizes) partes << partesAnimais(p, false, comprador);
    if (animais && p.reprodutores) partes << partesAnimais(p, true, comprador);
    if (!partes.isEmpty()) {
        QStringList colunas, selecao;
        for (const char* c : kColunas) colunas << QLatin1String(c);
        // These labels are the same for each row, so they are added once outside the union; their
        // order must match the labels appended to selecao.
        colunas << QStringLiteral("stTipoVenda") << QStringLiteral("stComprador") << QStringLiteral("stNota") << QStringLiteral("stVlTotal")
                << QStringLiteral("stKg");
        for (const char* c : kColunas) selecao << QStringLiteral("X.") + QLatin1String(c);
        selecao << rotulo("Tipo venda") << rotulo("Comprador") << rotulo("Núm.Nota") << rotulo("Valor (R$)") << rotulo("Valor/Kg (R$)");
        ConvencoesSQL::Executa(query, QStringLiteral("INSERT INTO ") + tabela("VendaGlobal") + QStringLiteral(" (") +
                                          colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nSELECT ") +
                                          selecao.join(QStringLiteral(", ")) + QStringLiteral("\nFROM (\n") +
                                          partes.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\n) AS X"));
    }

    // Writes a over b as a named column. For a phase with 8300 kg and 80 animals,
    // PesoPonderadoFase is 103.75. The names must be the ones GeraVendaGlobalTotais gives its
    // subqueries.
    const auto razao = [](const char* a, const char* b, const char* nome) {
        return ConvencoesSQL::RazaoProtegida(s(), QLatin1String(a), QLatin1String(b)) + QStringLiteral(" AS ") + QLatin1String(nome);
    };
    query.Close();
    query.SQL().clear();
    // IdadeOuCiclo is text, so a decimal comma is made a point before the cast: 10 animals at
    // "63,5" give 635. The statement stops inside an open subquery after VG.*, and the next call
    // completes it.
    query.SQL() << QStringLiteral("SELECT quantidade * CAST(REPLACE(IdadeOuCiclo, ',', '.') AS NUMERIC(8,1)) AS IdadePonderadaComprador, VG2.*,")
                << razao("SomaIdadeFase", "SomaQtdFase", "IdadePonderadaFase") + QLatin1Char(',')
                << razao("SomaPesoFase", "SomaQtdFase", "PesoPonderadoFase") + QLatin1Char(',')
                << razao("SomaPeso", "SomaQtd", "PesoPonderadoTotal") + QLatin1Char(',')
                << razao("SomaValorFase", "SomaPesoFase", "vlKgPonderadoFase") + QLatin1Char(',')
                << razao("SomaValorComprador", "SomaPesoComprador", "vlKgPonderadoComprador") + QLatin1Char(',')
                << razao("SomaValorCompradorFase", "SomaPesoCompradorFase", "vlKgCompradorFase") + QLatin1Char(',')
                << razao("SomaPesoCompradorFase", "SomaQtdCompradorFase", "PesoPonderadoCompradorFase") + QLatin1Char(',')
                << razao("SomaValor", "SomaPeso", "vlKgPonderadoTotal") << QStringLiteral("FROM (SELECT VG.*,");
    // In the breed grouping the sums named after the buyer are kept per breed, so the ratios above
    // read the same column names for either group.
    GeraVendaGlobalTotais(query, p.agrupamento == 2 ? QStringLiteral("CDRACA") : QStringLiteral("CDCOMPRADOR"));
    query.SQL() << Ordenacao(p.agrupamento, p.ordem);
    query.Open();
}

// Expects VendaGlobal to be filled and the query to hold the report up to an open "(SELECT VG.*,".
// First the sums are stored, one row per group and total; then the report gets one lookup per
// total and its closing parenthesis.
void TmrSQLVendaGlobal::GeraVendaGlobalTotais(TvdQuery& query, const QString& chave) {
    const QString k = chave.trimmed().toUpper();
    if (k != QLatin1String("CDCOMPRADOR") && k != QLatin1String("CDRACA"))
        throw EvdErro(QStringLiteral("Chave de agrupamento inválida: \"%1\".").arg(chave));
    // A copy of the unfinished report, because the inserts below run through the same query; it is
    // put back after them.
    const QStringList relatorio = query.SQL();
    const QString vg = tabela("VendaGlobal"), totais = tabela("VendaGlobalTotais");
    // NULL never equals NULL in SQL, so a missing buyer or breed is stored and looked up as -999;
    // otherwise its rows would find no total.
    const auto expressao = [&k](const QString& alias) {
        const QString c = alias.isEmpty() ? k : alias + QLatin1Char('.') + k;
        return QStringLiteral("IIF(") + c + QStringLiteral(" IS NULL, -999, ") + c + QLatin1Char(')');
    };
    // What a total is summed over besides the farm: the phase, the buyer or breed, both, or
    // nothing more.
    enum Grupo { Fase, Chave, FaseChave, Granja };
    struct TTotal {
        const char* nome;
        const char* soma;
        Grupo grupo;
    };
    // The position in this table is the flTipo of the rows, written and read by the two loops
    // below. Each name is both a column of VendaGlobalTotais and an alias in the report, so
    // renaming one affects the ratios of GeraVendaGlobal. Ages are weighted by animals: 50 at 160
    // days and 30 at 168 make 13040, which over 80 animals is 163.
    static const TTotal kTotais[] = {{"SomaIdadeFase", "VG.Quantidade * VG.vlIdadeOuCiclo", Fase},
                                     {"SomaPesoFase", "VG.PesoTotal", Fase},
                                     {"SomaQtdFase", "VG.Quantidade", Fase},
                                     {"SomaValorFase", "VG.vlTotal", Fase},
                                     {"SomaPesoComprador", "VG.PesoTotal", Chave},
                                     {"SomaValorComprador", "VG.vlTotal", Chave},
                                     {"SomaQtdCompradorFase", "VG.Quantidade", FaseChave},
                                     {"SomaPesoCompradorFase", "VG.PesoTotal", FaseChave},
                                     {"SomaValorCompradorFase", "VG.vlTotal", FaseChave},
                                     {"SomaPeso", "VG.PesoTotal", Granja},
                                     {"SomaQtd", "VG.Quantidade", Granja},
                                     {"SomaValor", "VG.vlTotal", Granja}};
    s().LimpaTabelaTemp(QStringLiteral("VendaGlobalTotais"));
    // Each total gets its own insert, which fills only its own sum column, since the grouping
    // differs from one to another.
    for (int tipo = 0; tipo < int(std::size(kTotais)); ++tipo) {
        const TTotal& t = kTotais[tipo];
        // the report's totals are kept per farm, so each farm's rows find their own
        QStringList colunas{QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")}, valores{QStringLiteral("VG.cdEmpresa"), QStringLiteral("VG.nmEmpresa")};
        QStringList grupo{QStringLiteral("VG.cdEmpresa"), QStringLiteral("VG.nmEmpresa")};
        if (t.grupo == Fase || t.grupo == FaseChave) {
            colunas << QStringLiteral("cdFase");
            valores << QStringLiteral("VG.cdFase");
            grupo << QStringLiteral("VG.cdFase");
        }
        if (t.grupo == Chave || t.grupo == FaseChave) {
            colunas << k;
            valores << expressao(QStringLiteral("VG"));
            grupo << expressao(QStringLiteral("VG"));
        }
        colunas << QLatin1String(t.nome) << QStringLiteral("flTipo");
        valores << QStringLiteral("SUM(") + QLatin1String(t.soma) + QLatin1Char(')') << QString::number(tipo);
        ConvencoesSQL::Executa(query, QStringLiteral("INSERT INTO ") + totais + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
                                          QStringLiteral(")\nSELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + vg +
                                          QStringLiteral(" VG GROUP BY ") + grupo.join(QStringLiteral(", ")));
        query.Close();
    }
    query.SQL() = relatorio;
    for (int tipo = 0; tipo < int(std::size(kTotais)); ++tipo) {
        const TTotal& t = kTotais[tipo];
        // The levels must be those of the insert: a total grouped by phase has to be matched by
        // phase, or a row would take another phase's sum.
        QString condicao = QStringLiteral("A2.cdEmpresa = VG.cdEmpresa");
        if (t.grupo == Fase || t.grupo == FaseChave) condicao += QStringLiteral(" AND A2.cdFase = VG.cdFase");
        if (t.grupo == Chave || t.grupo == FaseChave)
            condicao += QStringLiteral(" AND ") + expressao(QStringLiteral("A2")) + QStringLiteral(" = ") + expressao(QStringLiteral("VG"));
        // Totals of all types share the table; SomaPeso and SomaQtd have the same group and are
        // told apart only by this number.
        condicao += QStringLiteral(" AND A2.flTipo = ") + QString::number(tipo);
        // A subquery used as a column may return one row only, hence the limit of 1. The last one
        // has no comma because FROM follows.
        query.SQL() << QStringLiteral("(SELECT") + s().GetSQLTop() + QStringLiteral("1 ") + QLatin1String(t.nome) + QStringLiteral(" FROM ") +
                           totais + QStringLiteral(" A2 WHERE ") + condicao + QStringLiteral(") AS ") + QLatin1String(t.nome) +
                           (tipo + 1 < int(std::size(kTotais)) ? QStringLiteral(",") : QString());
    }
    // Closes the parenthesis opened in GeraVendaGlobal and gives the alias VG2 that its outer
    // SELECT uses.
    query.SQL() << QStringLiteral("FROM ") + vg + QStringLiteral(" AS VG) AS VG2");
}
