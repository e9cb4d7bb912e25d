/*
 * Builds and runs the SQL of three listings: boars that entered the farm, sows or boars that were
 * sold, and animal movements with their values. Each statement is put together as text from fixed
 * pieces plus the filters the caller filled in, and the rows are left open in the query that was
 * passed in. The boar entries need a single SELECT. The other two first empty their work tables,
 * then fill them with totals or means, and only then open a listing that joins those tables, so
 * that order must be kept. Deaths with a value can be added to both as a second half of a UNION
 * ALL, which forces the two halves to keep the same columns in the same order.
 */
#include "data/reports/mrSQLVendasAnimais.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QRegularExpression>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString data(const QDate& d) { return s().getFormatedDate(d); }
bool informada(const QDate& d) { return TmrCustomSQL::DataInformada(d); }
// An empty result means no filter. Callers then leave the whole condition out, because IN () with
// nothing inside is not valid SQL.
QString lista(const QString& t) { return ConvencoesSQL::FiltroCodigos(t); }
QString tabela(const char* t) { return RetornaTabelaTemp(QLatin1String(t)); }
QString traduzido(const QString& t) { return RotuloSQL(Traduz(t)); }

// With abre true the statement is opened for its rows; with false it is only run, as for the
// DELETE and INSERT statements of the work tables.
void executa(TvdQuery& q, const QString& sql, bool abre) { abre ? ConvencoesSQL::Abre(q, sql) : ConvencoesSQL::Executa(q, sql); }

// Both limits are inclusive and independent: a date that was not informed adds nothing, so the
// period may be open at either end. The pieces start with AND, so the list must already hold a
// WHERE condition.
void periodo(QStringList& l, const QString& coluna, const QDate& inicio, const QDate& fim) {
    if (informada(inicio)) l << QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + data(inicio);
    if (informada(fim)) l << QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + data(fim);
}

// One source of the sow and boar sale lists: the sales or the deaths used as carcass.
struct TFonteVenda {
    // The instances are filled by position, so the order of these fields matters. The date must
    // carry its table alias: the text before its dot is reused as the alias for other columns, and
    // a leading V marks the sales source.
    QString de, data, peso, valor, comprador, nota, animal, tabelaTotais;
};

}  // namespace

// Reduces a caller's sort list to the items that name one of the given columns; the rest are
// dropped without an error. With nmRaca and dtEntrada allowed, "dtEntrada DESC, xyz, nmRaca" gives
// "dtEntrada DESC, nmRaca". The result can be empty, so callers test it before writing their ORDER
// BY text.
QString TmrSQLVendasAnimais::OrdemValida(const QString& ordem, const QStringList& colunas) {
    QStringList r;
    // Group 1 is an optional table alias with its dot, group 2 the column and group 4 the
    // direction. The anchors make the whole item fit this shape, so an expression, a function call
    // or a column number does not match.
    static const QRegularExpression item(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?([A-Za-z_][A-Za-z0-9_]*)(\\s+(ASC|DESC))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& parte : ordem.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto m = item.match(parte.trimmed());
        if (!m.hasMatch()) continue;
        // Only the bare column name is compared, ignoring case, but the item is kept whole, with
        // its alias and direction.
        if (colunas.contains(m.captured(2), Qt::CaseInsensitive)) r << parte.trimmed();
    }
    return r.join(QStringLiteral(", "));
}

// Lists boar entries with one SELECT and no work table. The breed, supplier and invoice come
// through LEFT JOINs, so a boar without one of them still appears, with NULL in those columns.
void TmrSQLVendasAnimais::RetornaEntradaReprodutores(TvdQuery& query, bool semSemen, const QString& racas, const QString& fornecedor,
                                                     const QString& ordem, const QDate& inicio, const QDate& fim, bool comFornecedorZero) {
    // Weight and price are selected twice, as the raw number and as formatted text; only the raw
    // ones are accepted for sorting, since text would not sort by size. The last piece opens the
    // WHERE, which lets the optional filters below start with AND.
    QStringList l{QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("RE"), QStringLiteral("RA")) +
                      QStringLiteral(" AS IDReprodutor, RE.dtEntrada, RA.nmRaca, EN.nmEntidade, RE.PesoEntrada, ") +
                      s().GetSQLFormatFloat(QStringLiteral("RE.PesoEntrada"), QStringLiteral("#,0.000")) + QStringLiteral(" AS PesoEntradaF, RE.vlCompra, ") +
                      s().GetSQLFormatFloat(QStringLiteral("RE.vlCompra"), QStringLiteral("#,0.00")) + QStringLiteral(" AS vlCompraF,"),
                  QStringLiteral(" RE.flSituacao, RE.flEhSemen, RE.flUtilizadoEmInseminacao, IIF(RE.flEhSemen = 'S', 'X', '') AS Semen,"
                                 " IIF(RE.flUtilizadoEmInseminacao = 'S', 'X', '') AS UsadoIA, RE.dtNascimento, N.nuNota, ") +
                      s().GetSQLDiasAteHoje(QStringLiteral("RE.dtNascimento")) + QStringLiteral(" AS Idade"),
                  QStringLiteral(" FROM emrReprodutor RE LEFT JOIN emrRaca RA ON RA.cdRaca = RE.cdRaca"
                                 " LEFT JOIN evdEntidade EN ON EN.cdEntidade = RE.cdEntidade LEFT JOIN evdNota N ON N.cdNota = RE.cdNota"),
                  QStringLiteral(" WHERE RE.") + FiltroEmpresa()};
    if (semSemen) l << QStringLiteral(" AND RE.flEhSemen = 'N'");
    periodo(l, QStringLiteral("RE.dtEntrada"), inicio, fim);
    if (!lista(racas).isEmpty()) l << QStringLiteral(" AND RE.cdRaca IN (") + lista(racas) + QLatin1Char(')');
    // The cleaned list only tells whether a supplier was given; the condition itself compares with
    // one single code.
    if (!lista(fornecedor).isEmpty()) l << QStringLiteral(" AND RE.cdEntidade = ") + TmrCustomSQL::CodigoSQL(fornecedor);
    // Comparing NULL with <> 0 is not true in SQL, so without the IS NULL part the boars that have
    // no supplier at all would vanish together with those of supplier 0.
    if (!comFornecedorZero) l << QStringLiteral(" AND (RE.cdEntidade <> 0 OR RE.cdEntidade IS NULL)");
    // These are names from the SELECT above, including the aliases IDReprodutor and Idade. A new
    // sortable column has to be added here too, or the request to sort by it is ignored.
    const QString o = OrdemValida(ordem, {QStringLiteral("IDReprodutor"), QStringLiteral("dtEntrada"), QStringLiteral("nmRaca"),
                                          QStringLiteral("nmEntidade"), QStringLiteral("PesoEntrada"), QStringLiteral("vlCompra"),
                                          QStringLiteral("flSituacao"), QStringLiteral("dtNascimento"), QStringLiteral("nuNota"),
                                          QStringLiteral("Idade")});
    if (!o.isEmpty()) l << QStringLiteral(" ORDER BY ") + o;
    executa(query, l.join(QLatin1Char('\n')), true);
}

// Lists the sales of sows or of boars, optionally followed by the deaths that brought in money.
// The lambdas below write the SQL for either source from its TFonteVenda, so a change in one of
// them reaches both halves of the listing.
void TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores(TvdQuery& query, const QString& racas, const QDate& inicio, const QDate& fim,
                                                           const QString& comprador, const QString& tipoAnimal, const QString& categoria,
                                                           int ordem, bool comMortesAproveitaveis, const QString& tipoVenda) {
    const QString tipo = tipoAnimal.trimmed().toUpper();
    // This letter picks the animal table and its key and is also compared with flAnimal, so any
    // other value stops here, before the work tables are emptied. Lower case and outer blanks are
    // accepted: " m" becomes "M".
    if (tipo != QLatin1String("M") && tipo != QLatin1String("R")) throw EvdErro(QStringLiteral("Flag fora do escopo esperado!"));
    const bool matrizes = tipo == QLatin1String("M");
    const QString animais = matrizes ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
    const QString chave = matrizes ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor");

    // The listing joins these tables by farm alone. A row left from an earlier run would give the
    // farm two totals and so show its animals twice.
    executa(query, QStringLiteral("DELETE FROM ") + tabela("RelVendas"), false);
    executa(query, QStringLiteral("DELETE FROM ") + tabela("RelVendasMA"), false);

    // The alias A used in some fields is not part of the source itself; it comes from juncoes, so
    // the FROM text must always be followed by those joins.
    const TFonteVenda vendas{QStringLiteral("emrVenda AS V"), QStringLiteral("V.dtVenda"), QStringLiteral("V.PesoSaida"),
                             QStringLiteral("V.Valor"), QStringLiteral("V.cdEntidade"), QStringLiteral("V.cdNota"),
                             QStringLiteral("V.") + chave, tabela("RelVendas")};
    // only death occurrences: a sale's finance row carries a sale code, which may equal an
    // occurrence code of another kind
    const TFonteVenda mortes{QStringLiteral("evdMovFinanceira MF INNER JOIN emrOcorrencia O ON MF.cdOrigemMovimento = O.cdOcorrencia"
                                            " AND MF.cdConta IN (4, 5) AND O.cdTipoOcorrencia = 1"),
                             QStringLiteral("O.dtOcorrencia"), QStringLiteral("A.PesoSaida"), QStringLiteral("MF.vlMovimento"),
                             QStringLiteral("MF.cdEntidade"), QStringLiteral("MF.cdNota"), QStringLiteral("O.") + chave, tabela("RelVendasMA")};

    // Writes the WHERE clause shared by the totals and the listing. comTipo adds the sale type
    // condition, which names the alias V and so can be used with the sales source only; the deaths
    // have no such table.
    auto filtros = [&](const TFonteVenda& f, bool comTipo) {
        QStringList l{QStringLiteral(" WHERE A.") + FiltroEmpresa()};
        periodo(l, f.data, inicio, fim);
        // The alias is cut from the date column: "V.dtVenda" gives "V" and "O.dtOcorrencia" gives
        // "O".
        l << QStringLiteral(" AND ") + f.data.left(f.data.indexOf(QLatin1Char('.'))) + QStringLiteral(".flAnimal = ") + TextoSQL(tipo);
        if (!lista(racas).isEmpty()) l << QStringLiteral(" AND R.cdRaca IN (") + lista(racas) + QLatin1Char(')');
        if (!lista(comprador).isEmpty()) l << QStringLiteral(" AND ") + f.comprador + QStringLiteral(" = ") + TmrCustomSQL::CodigoSQL(comprador);
        // L keeps sows with no cycle and M those with at least one; any other text leaves both in.
        // The letter must be upper case here, and it is ignored for boars.
        if (matrizes && categoria.trimmed() == QLatin1String("L")) l << QStringLiteral(" AND A.nuCiclos = 0");
        if (matrizes && categoria.trimmed() == QLatin1String("M")) l << QStringLiteral(" AND A.nuCiclos > 0");
        if (comTipo && !tipoVenda.trimmed().isEmpty()) l << QStringLiteral(" AND V.flTipo IN (") + s().ListaTextosSQL(tipoVenda) + QLatin1Char(')');
        return l.join(QLatin1Char('\n'));
    };
    // Must come right after the source, because the first join uses the source's animal key. LEFT
    // JOINs keep a row whose buyer, breed or cause is missing.
    auto juncoes = [&](const TFonteVenda& f) {
        return QStringLiteral(" LEFT JOIN ") + animais + QStringLiteral(" A ON A.") + chave + QStringLiteral(" = ") + f.animal +
               QStringLiteral(" LEFT JOIN evdEntidade EN ON EN.cdEntidade = ") + f.comprador +
               QStringLiteral(" LEFT JOIN emrRaca R ON R.cdRaca = A.cdRaca LEFT JOIN emrCausa C ON C.cdCausa = ") +
               (f.data.startsWith(QLatin1Char('V')) ? QStringLiteral("V.cdCausa") : QStringLiteral("O.cdCausa"));
    };
    // The INSERT names no columns, so the SELECT must match the work table by position. comNulos
    // adds three NULLs to fill the further columns of RelVendas, which RelVendasMA does not take.
    auto totais = [&](const TFonteVenda& f, bool comNulos) {
        const QString empresa = f.data.left(f.data.indexOf(QLatin1Char('.'))) + QStringLiteral(".cdEmpresa");
        executa(query,
                QStringLiteral("INSERT INTO ") + f.tabelaTotais + QStringLiteral(" SELECT ") + empresa +
                    QStringLiteral(", SUM(A.PesoSaida) AS PesoTotal, SUM(") + f.valor + QStringLiteral(") AS ValorTotal") +
                    (comNulos ? QStringLiteral(", NULL, NULL, NULL") : QString()) + QStringLiteral(" FROM ") + f.de + juncoes(f) + filtros(f, false) +
                    QStringLiteral(" GROUP BY ") + empresa,
                false);
    };
    // Writes one half of the listing. The nuCiclos column depends on the kind of animal and not on
    // the source, so both halves have it or neither does, as the UNION needs. X holds one row of
    // totals per farm, which makes TotalValorKg the same on all rows of a farm within one half.
    auto listagem = [&](const TFonteVenda& f, bool comTipo) {
        const QString empresa = f.data.left(f.data.indexOf(QLatin1Char('.'))) + QStringLiteral(".cdEmpresa");
        return QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("A"), QStringLiteral("R")) +
               QStringLiteral(" AS Identificador, ") + (matrizes ? QStringLiteral("A.nuCiclos, ") : QString()) + QStringLiteral("R.nmRaca, ") +
               f.data + QStringLiteral(" AS dtSaida, ") + f.peso + QStringLiteral(" AS PesoSaida, ") + f.valor + QStringLiteral(" AS vlVenda, A.dtEntrada, ") +
               ConvencoesSQL::RazaoProtegida(s(), f.valor, f.peso) + QStringLiteral(" AS Valorkg, ") +
               ConvencoesSQL::RazaoProtegida(s(), QStringLiteral("X.ValorTotal"), QStringLiteral("X.PesoTotal")) +
               QStringLiteral(" AS TotalValorKg, EN.nmEntidade, C.nmCausa, N.nuNota, A.ID1 FROM ") + f.de + juncoes(f) +
               QStringLiteral(" LEFT JOIN evdNota N ON N.cdNota = ") + f.nota + QStringLiteral(" LEFT JOIN ") + f.tabelaTotais +
               QStringLiteral(" X ON X.cdEmpresa = ") + empresa + filtros(f, comTipo);
    };

    // The totals have to be stored before the final SELECT is opened, since it reads them through
    // its join.
    totais(vendas, true);
    if (comMortesAproveitaveis) totais(mortes, false);
    // The outer SELECT lets the ORDER BY use the output names over both halves. ID1 is among the
    // selected columns for this sort.
    QString sql = QStringLiteral("SELECT * FROM(") + listagem(vendas, true);
    // UNION ALL keeps rows that happen to be equal; a plain UNION would merge two animals with the
    // same data into one.
    if (comMortesAproveitaveis) sql += QStringLiteral("\nUNION ALL\n") + listagem(mortes, false);
    switch (ordem) {
    case 1: sql += QStringLiteral(")ORDER BY ID1, dtSaida, nmEntidade"); break;
    case 2: sql += QStringLiteral(")ORDER BY nmEntidade, dtSaida, ID1"); break;
    // Covers 0 and any value not listed above, so an unknown order still gives a fixed sort by
    // date.
    default: sql += QStringLiteral(")ORDER BY dtSaida, nmEntidade, ID1"); break;
    }
    executa(query, sql, true);
}

// Lists animal movements with weight, age and value, beside the means of their farm and phase. The
// lambdas capture by reference, so the SQL fragments they use are read when a lambda is called,
// not when it is defined.
void TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(TvdQuery& query, const QString& tipoMovimento, const QDate& inicio, const QDate& fim,
                                                     const QString& tiposVenda, const QString& fases, const QString& lotes,
                                                     const QString& entidade, const QString& ordem, bool porHistoricoLote, bool todosLotes,
                                                     bool comMortesAproveitaveis) {
    const QString tipo = tipoMovimento.trimmed().toUpper();
    // One letter or nothing is accepted. An empty type lists movements of all types, but then no
    // means are computed for them and the invoice columns stay NULL.
    if (!tipo.isEmpty() && !QRegularExpression(QStringLiteral("^[A-Z]$")).match(tipo).hasMatch())
        throw EvdErro(QStringLiteral("Tipo de movimento inválido: \"%1\".").arg(tipoMovimento.trimmed()));
    const QString vendas = s().ListaTextosSQL(tiposVenda);
    QStringList codigosVenda;
    // The codes keep their quotes after the split, so they must be compared with quoted text, as
    // the checks through TextoSQL do.
    for (const QString& c : vendas.split(QLatin1Char(','), Qt::SkipEmptyParts)) codigosVenda << c.trimmed();
    const QString listaFases = lista(fases), listaLotes = lista(lotes);

    // Typed NULLs hold the place of the invoice columns, so the listing has the same columns for
    // every movement type. They are replaced further down for types C and V.
    QString nmNota = QStringLiteral("CAST(NULL AS VARCHAR(20))"), nuNota = QStringLiteral("CAST(NULL AS VARCHAR(15))");
    QString quantidade = QStringLiteral("MV.qtAnimais");
    executa(query, QStringLiteral("DELETE FROM ") + tabela("ValoresGeraisAnimal"), false);
    if (tipo.contains(QLatin1Char('V'))) {
        const QString o = TextoSQL(QStringLiteral("O"));
        // With sale type O alone the count is qtAnimaisPosAbate; with O among others, as in O and
        // N, it is the sum of both columns. Without O, or with an empty list, it stays qtAnimais.
        if (codigosVenda == QStringList{o}) quantidade = QStringLiteral("MV.qtAnimaisPosAbate");
        else if (codigosVenda.contains(o)) quantidade = QStringLiteral("(MV.qtAnimais + MV.qtAnimaisPosAbate)");
    }

    // averages per farm and phase, on a query of their own on the same connection
    auto medias = [&](const QString& tipoMedia, QChar vendaMorte) {
        const auto aux = TvdCustomSQL::CriaQueryMesmaConexao(query);
        const QString qt = QStringLiteral("ABS(M.qtAnimais)");
        // The inner SELECT sums per farm and phase, the outer one divides, giving NULL for a zero
        // divisor. Take 10 animals of 1000 kg sold for 8000 and 5 animals of 600 kg without a
        // value: PesoMedio is 1600 / 15 = 106.67, but ValorKg is 8000 / 1000 = 8, because weight
        // without value stays out of PesoTotal. Age is weighted by animals: 150 and 180 days give
        // (1500 + 900) / 15 = 160.
        QStringList l{QStringLiteral("INSERT INTO ") + tabela("ValoresGeraisAnimal") +
                          QStringLiteral(" (cdEmpresa, cdFase, VendaMorte, PesoTotal, ValorTotal, PesoMedio, IdadeMedia, ValorKg)"),
                      QStringLiteral(" SELECT X.cdEmpresa, X.cdFase, ") + TextoSQL(QString(vendaMorte)) +
                          QStringLiteral(", X.PesoTotal, X.ValorTotal, IIF(X.Qt = 0, NULL, X.Peso / X.Qt), IIF(X.Qt = 0, NULL, ROUND(X.Idade / X.Qt, 0)),"
                                         " IIF(X.PesoTotal = 0, NULL, ROUND(X.ValorTotal / X.PesoTotal, 3))"),
                      QStringLiteral(" FROM (SELECT M.cdEmpresa, M.cdFase, SUM(IIF(M.Peso > 0 AND M.Valor > 0, M.Peso, 0)) AS PesoTotal,"
                                     " SUM(IIF(M.Valor > 0, M.Valor, 0)) AS ValorTotal, ") +
                          s().GetSQLFloat(QStringLiteral("SUM(M.Peso)")) + QStringLiteral(" AS Peso, SUM(") + qt + QStringLiteral(") AS Qt, ") +
                          s().GetSQLFloat(QStringLiteral("SUM(") + s().GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento")) +
                                          QStringLiteral(" * ") + qt + QLatin1Char(')')) +
                          QStringLiteral(" AS Idade FROM emrMovAnimais M INNER JOIN emrLote L ON L.cdLote = M.cdLote"),
                      QStringLiteral(" WHERE M.") + FiltroEmpresa() + QStringLiteral(" AND M.flTipo = ") + TextoSQL(tipoMedia)};
        // The sale types apply to the N rows only. The S rows come from deaths, and the listing
        // leaves this filter out for them as well.
        if (vendaMorte == QLatin1Char('N') && !vendas.isEmpty()) l << QStringLiteral(" AND M.flTipoVenda IN (") + vendas + QLatin1Char(')');
        periodo(l, QStringLiteral("M.dtMovimentacao"), inicio, fim);
        if (!listaFases.isEmpty()) l << QStringLiteral(" AND M.cdFase IN (") + listaFases + QLatin1Char(')');
        if (!listaLotes.isEmpty()) l << QStringLiteral(" AND M.cdLote IN (") + listaLotes + QLatin1Char(')');
        if (!lista(entidade).isEmpty()) l << QStringLiteral(" AND M.cdEntidade = ") + TmrCustomSQL::CodigoSQL(entidade);
        l << QStringLiteral(" GROUP BY M.cdEmpresa, M.cdFase) X");
        executa(*aux, l.join(QLatin1Char('\n')), false);
    };

    // Writes one half of the listing: movements, or deaths whose value comes from the finance row
    // instead of the movement. medias must have run first for the mean columns to be filled.
    auto listagem = [&](bool morte, const QString& tipoLista) {
        const QString valor = morte ? QStringLiteral("M.vlMovimento") : QStringLiteral("MV.Valor");
        // Decides which rows show a value. For other movement types the value columns are NULL and
        // their labels empty.
        const QString comValor = morte ? QStringLiteral("MV.flTipo = 'O'") : QStringLiteral("MV.flTipo IN ('C', 'V')");
        const QString fase2 = RotuloSQL(RetornaNomeFase(2));
        // Phase code 0 is shown under the name of phase 2.
        QString nmFase = QStringLiteral("IIF(MV.cdFase = 0, ") + fase2 + QStringLiteral(", F.nmFase)");
        // The suffix gives the deaths a phase name of their own, so the sort by nmFase keeps them
        // together. Their cdFase is raised by 0.5 for the same purpose: phase 5 becomes 5.5.
        if (morte) nmFase = QStringLiteral("TRIM(") + nmFase + QStringLiteral(") || ' - ' || ") + traduzido(QStringLiteral("Morte Aproveitável"));
        const QString lembrete = codigosVenda.contains(TextoSQL(QStringLiteral("N")))
                                     ? RotuloSQL(Traduz(QStringLiteral("LEMBRETE: Para calcular o índice Valor/kg, consideramos apenas os pesos dos "
                                                                      "lançamentos com valor."),
                                                       QStringLiteral("* REL_CUSTO_LEMBRETE")))
                                     : QStringLiteral("CAST(NULL AS VARCHAR(120))");
        // Quantities can be negative, hence ABS for Quantidade and for the mean weight per animal.
        // When the movement points to another farm that exists, nmEntidade shows that farm and the
        // lot there, as in "Farm B - L12"; otherwise it shows the entity. COALESCE is needed
        // because joining text with a NULL lot name would make the whole name NULL.
        QStringList l{QStringLiteral("SELECT MV.dtMovimentacao, GR.cdEmpresa, GR.nmEmpresa AS Granja, ") + TmrCustomSQL::NomeLoteCortado(QStringLiteral("L")) +
                          QStringLiteral(" AS nmLote, ") + nmNota + QStringLiteral(" AS nmnuNota, ") + nuNota + QStringLiteral(" AS nuNota,"),
                      QStringLiteral(" ") + quantidade + QStringLiteral(" AS qtAnimais, MV.Peso, ABS(") + quantidade + QStringLiteral(") AS Quantidade, ") +
                          ConvencoesSQL::RazaoProtegida(s(), QStringLiteral("MV.Peso"), QStringLiteral("ABS(") + quantidade + QLatin1Char(')')) +
                          QStringLiteral(" AS PesoLeitao, ROUND(") +
                          s().GetSQLDiferencaDias(QStringLiteral("MV.dtMovimentacao"), QStringLiteral("MV.dtNascimento")) + QStringLiteral(", 0) AS Idade,"),
                      QStringLiteral(" IIF(MV.cdGranja IS NOT NULL AND Emp.cdEmpresa IS NOT NULL, TRIM(Emp.nmEmpresa) || ' - ' || COALESCE(TRIM(L2.nmLote), ''), ") +
                          (morte ? QStringLiteral("EM.nmEntidade") : QStringLiteral("E.nmEntidade")) + QStringLiteral(") AS nmEntidade, MV.flTipo,"),
                      QStringLiteral(" MV.cdFase") + (morte ? QStringLiteral(" + 0.5") : QString()) + QStringLiteral(" AS cdFase, ") + nmFase + QStringLiteral(" AS nmFase,"),
                      QStringLiteral(" IIF(") + comValor + QStringLiteral(", ") + traduzido(QStringLiteral("Valor")) + QStringLiteral(", '') AS nmValor,"),
                      QStringLiteral(" IIF(") + comValor + QStringLiteral(", ") + valor + QStringLiteral(", NULL) AS Valor,"),
                      QStringLiteral(" IIF(") + comValor + QStringLiteral(", ") + traduzido(QStringLiteral("Valor")) + QStringLiteral(" || '/' || ") +
                          traduzido(QStringLiteral("kg")) + QStringLiteral(", '') AS nmValorKg,"),
                      QStringLiteral(" IIF(") + comValor + QStringLiteral(" AND MV.Peso > 0, ") + s().GetSQLFloat(valor) +
                          QStringLiteral(" / MV.Peso, NULL) AS ValorKg,"),
                      QStringLiteral(" IIF(") + comValor + QStringLiteral(", ") + traduzido(QStringLiteral("(R$)")) + QStringLiteral(", '') AS nmValorReais,"),
                      QStringLiteral(" VLA.ValorKg AS MediaValorKg, VLA.PesoMedio, VLA.IdadeMedia, ") + lembrete + QStringLiteral(" AS Lembrete,"),
                      QStringLiteral(" ") + s().RetornaRateioPesoCarcaca(QStringLiteral("MV")) +
                          QStringLiteral(" AS PesoCarcacas, I.PercCarneMagra, I.PercBonificacao, I.vlEspToucinho")};
        // The INNER JOIN leaves only deaths that have a finance row in these accounts, one listed
        // row per finance row.
        if (morte)
            l << QStringLiteral(" FROM evdMovFinanceira M INNER JOIN emrMovAnimais MV ON M.cdOrigemMovimento = MV.cdMovAnimais AND M.cdConta IN (6, 7)")
              << QStringLiteral(" LEFT JOIN evdEntidade EM ON EM.cdEntidade = M.cdEntidade");
        else
            l << QStringLiteral(" FROM emrMovAnimais MV");
        // The means are joined by farm, phase and the S or N mark. Without the mark, a phase with
        // both sales and deaths would match two rows and list its movements twice.
        l << QStringLiteral(" INNER JOIN emrEmpresa GR ON GR.cdEmpresa = MV.cdEmpresa INNER JOIN emrFase F ON F.cdFase = MV.cdFase")
          << QStringLiteral(" LEFT JOIN ") + tabela("ValoresGeraisAnimal") +
                 QStringLiteral(" VLA ON VLA.cdEmpresa = MV.cdEmpresa AND VLA.cdFase = MV.cdFase AND VLA.VendaMorte = ") +
                 TextoSQL(morte ? QStringLiteral("S") : QStringLiteral("N"))
          << QStringLiteral(" LEFT JOIN emrLote L ON L.cdLote = MV.cdLote LEFT JOIN emrCargaAnimal I ON I.cdCargaAnimal = MV.cdCargaAnimal")
          << QStringLiteral(" LEFT JOIN evdEntidade E ON E.cdEntidade = MV.cdEntidade LEFT JOIN emrEmpresa Emp ON Emp.cdEmpresa = MV.cdGranja")
          << QStringLiteral(" LEFT JOIN emrLote L2 ON L2.cdLote = MV.cdLote2 LEFT JOIN evdNota N ON N.cdNota = MV.cdNota");
        // A movement appears once per history row of its lot that passes the filters below, and
        // movements without a lot drop out.
        if (porHistoricoLote) l << QStringLiteral(" INNER JOIN emrHistoricoLote H2 ON H2.cdLote = L.cdLote");
        l << QStringLiteral(" WHERE MV.") + FiltroEmpresa();
        if (!tipoLista.isEmpty()) l << QStringLiteral(" AND MV.flTipo = ") + TextoSQL(tipoLista);
        if (!morte && !vendas.isEmpty()) l << QStringLiteral(" AND MV.flTipoVenda IN (") + vendas + QLatin1Char(')');
        if (porHistoricoLote) {
            if (!listaFases.isEmpty()) {
                // The same phase codes are used twice: as quoted text against the lot's situation
                // and as plain codes against the history.
                l << QStringLiteral(" AND L.flSituacao NOT IN (") + s().ListaTextosSQL(listaFases) + QLatin1Char(')');
                l << QStringLiteral(" AND H2.cdFase IN (") + listaFases + QLatin1Char(')');
            }
            // In this mode the period applies to the date the lot left the phase, not to the date
            // of the movement.
            periodo(l, QStringLiteral("H2.dtSaida"), inicio, fim);
            if (!listaLotes.isEmpty()) l << QStringLiteral(" AND H2.cdLote IN (") + listaLotes + QLatin1Char(')');
        } else {
            periodo(l, QStringLiteral("MV.dtMovimentacao"), inicio, fim);
            // Unless all lots are asked for, lot codes of zero or below are left out, except in
            // phase 7. Movements with no lot need the IS NULL test to stay in.
            if (!todosLotes) l << QStringLiteral(" AND (MV.cdLote > 0 OR MV.cdLote IS NULL OR MV.cdFase = 7)");
            if (ContextoGranja.flSPS == QLatin1String("U") && tipoLista == QLatin1String("F")) l << QStringLiteral(" AND MV.qtAnimais < 0");
        }
        // Applies in both modes: with the lot history, the movement itself must also belong to one
        // of the chosen phases.
        if (!listaFases.isEmpty()) l << QStringLiteral(" AND MV.cdFase IN (") + listaFases + QLatin1Char(')');
        if (!listaLotes.isEmpty()) l << QStringLiteral(" AND MV.cdLote IN (") + listaLotes + QLatin1Char(')');
        if (!lista(entidade).isEmpty()) l << QStringLiteral(" AND MV.cdEntidade = ") + TmrCustomSQL::CodigoSQL(entidade);
        return l.join(QLatin1Char('\n'));
    };

    // These steps must come before the listing is written: the means fill the work table it joins,
    // and the two assignments change the invoice columns that listagem picks up.
    if (tipo.contains(QLatin1Char('C')) || tipo.contains(QLatin1Char('V'))) {
        medias(tipo, QLatin1Char('N'));
        nmNota = traduzido(QStringLiteral("Núm.Nota"));
        nuNota = QStringLiteral("N.nuNota");
    }
    QString sql = QStringLiteral("SELECT * FROM(") + listagem(false, tipo);
    if (comMortesAproveitaveis) {
        // The deaths get their own means, marked S, from movements of type O, so they do not mix
        // with those of the main type.
        medias(QStringLiteral("O"), QLatin1Char('S'));
        sql += QStringLiteral("\nUNION ALL\n") + listagem(true, QStringLiteral("O"));
    }
    const QString o = OrdemValida(ordem, {QStringLiteral("dtMovimentacao"), QStringLiteral("cdEmpresa"), QStringLiteral("Granja"),
                                          QStringLiteral("nmLote"), QStringLiteral("nuNota"), QStringLiteral("qtAnimais"), QStringLiteral("Peso"),
                                          QStringLiteral("Quantidade"), QStringLiteral("PesoLeitao"), QStringLiteral("Idade"),
                                          QStringLiteral("nmEntidade"), QStringLiteral("flTipo"), QStringLiteral("cdFase"), QStringLiteral("nmFase"),
                                          QStringLiteral("Valor"), QStringLiteral("ValorKg")});
    // Farm and phase name always come first, which keeps the rows of a group together; the
    // caller's order works inside each group. "Peso DESC" gives "ORDER BY cdEmpresa, nmFase, Peso
    // DESC".
    sql += QStringLiteral(")ORDER BY cdEmpresa, nmFase") + (o.isEmpty() ? QString() : QStringLiteral(", ") + o);
    executa(query, sql, true);
}
