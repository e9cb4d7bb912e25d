// Feed consumption and its cost per period, phase and lot, the feed lines of the economic
// result and of the lot card, the feed items of notes and the consumption against the work
// schedule; with the small report helpers they stand on (monthly columns, lot entries, the
// age of a lot's stock at each launch, the sow stock day by day).
#include "data/analytics/CustoRacaoDia.h"
#include "data/analytics/EstoqueFemeasDia.h"
#include "data/herd/EstoqueMatrizGranjas.h"
#include "data/herd/LeituraSituacoesMatrizes.h"
#include "data/herd/OrdemEventos.h"
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/GravacaoEmBlocos.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace {
// The unit cost of alias SP (SP_CustoRacao) by the mill's cost method.
QString custoUnitario() { return TfabSQLFirebird::RetornaCampoCustoUnitario(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto); }
// A consumption taken from a purchase delivered straight to it costs what that purchase did.
QString custoComOrigem() {
    // Needs two aliases in the caller's statement: LC, left joined on the consumption's origin
    // launch, and SP for the mill's cost. When the consumption has no origin, LC is all NULL and
    // the SP cost is taken.
    return QStringLiteral("IIF(LC.cdLancamentoRacao IS NOT NULL, LC.vlUnitario,") + custoUnitario() + QStringLiteral(")");
}
// The consumptions (LR) of the period the economic result's feed line counts.
QString consumosResultado(const TmrCustomSQL& s, const QDate& inicio, const QDate& fim) {
    // Shared by the feed line and by the preparation of its cost table, so both cover the same
    // consumptions. A change made for one alone would leave consumptions without a cost row. Both
    // dates go into the text unconditionally, so the caller must give a complete period.
    return QStringLiteral("WHERE LR.") + FiltroEmpresa() + QStringLiteral(" AND LR.dtLancamento >= ") + s.getFormatedDate(inicio) +
           QStringLiteral(" AND LR.dtLancamento <= ") + s.getFormatedDate(fim) + QStringLiteral(" AND LR.flTipoLancamento = 'U'");
}
}  // namespace

// ---- report helpers ------------------------------------------------------------------------------

QString TmrCustomSQL::AjustaChaveAgrupamento(const QString& chave) const {
    // Firebird reads a bare integer in GROUP BY as a position in the select list, so 100 would
    // point past the last column. It becomes 1, which groups by the first selected column.
    return TipoBanco() == TvdDBType::vddbtypeFirebird && chave == QLatin1String("100") ? QStringLiteral("1") : chave;
}

// Appends twelve columns, vlMes01 to vlMes12, each the absolute sum of the values dated in that
// month. Only the month number is compared, so a period longer than a year adds the same month of
// different years together.
void TmrCustomSQL::RetornaColunasMeses(QStringList& sql, const QString& campoData, const QString& valor) const {
    // The first column brings its own leading comma and the last has no trailing one, so the line
    // before must end without a comma and whatever follows must start with one. For m = 3 the
    // alias is vlMes03, padded to two digits.
    for (int m = 1; m <= 12; ++m)
        sql << QString(m == 1 ? QStringLiteral(",") : QString()) + QStringLiteral("ABS(SUM(IIF(") + GetSQLMonth(campoData) + QStringLiteral("=") +
                   QString::number(m) + QStringLiteral(",") + valor + QStringLiteral(",0))) AS vlMes") +
                   QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + (m < 12 ? QStringLiteral(",") : QString());
}

// Adds a LEFT JOIN, tbl1, that gives each launch day of the lot the stock row in force on that
// day, with its mean date and the age. EstoqueLote must be filled beforehand and hold just this
// lot's movements, since neither of its two aliases is matched to the launch by lot. The alias
// passed in is the launch table of the caller's FROM.
void TmrCustomSQL::RetornaIdadeEstoqueLote(QStringList& sql, const QString& cdLote, const QString& fase, const QDate& inicio,
                                           const QDate& fim, const QString& tabela, const QString& alias) const {
    const QString x = ExigeIdentificadorSQL(alias);
    const QString estoque = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    // The launch date is turned into a day number so that the mean date can be subtracted from it.
    // With launch day 45010 and a mean of 44980.4 the difference is 29.6 and the age 30; a mean on
    // or after the launch day gives 0.
    const QString dia = GetSQLDateToInt(QStringLiteral("L.dtLancamento"), true);
    sql << QStringLiteral("LEFT JOIN ( SELECT L.cdEmpresa, L.cdFase, L.cdLote, L.dtLancamento, A.dtMediaEstoque, A.dtMediaEstoque AS DataNasc, A.qtEstoque,")
        << QStringLiteral("  IIF(A.dtMediaEstoque < ") + dia + QStringLiteral(", ROUND(") + dia + QStringLiteral(" - A.dtMediaEstoque), 0) AS Idade")
        << QStringLiteral("  FROM ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" AS L, ") + estoque + QStringLiteral(" AS A, ") + estoque +
               QStringLiteral(" AS B")
        << QStringLiteral("  WHERE L.") + FiltroEmpresa() << QStringLiteral("  AND L.dtLancamento >= A.dtMovimentacao")
        << QStringLiteral("  AND L.dtLancamento >= B.dtMovimentacao");
    // A blank phase leaves the lot's launches of all phases in; each still joins by its own phase
    // further down.
    if (!fase.trimmed().isEmpty()) sql << QStringLiteral("  AND L.cdFase = ") + CodigoSQL(fase);
    sql << QStringLiteral("  AND L.cdLote = ") + CodigoSQL(cdLote);
    if (DataInformada(inicio)) sql << QStringLiteral("  AND L.dtLancamento >= ") + getFormatedDate(inicio);
    if (DataInformada(fim)) sql << QStringLiteral("  AND L.dtLancamento <= ") + getFormatedDate(fim);
    // Picks the latest movement up to the launch day. With movements on days 1, 10 and 20 and a
    // launch on day 15, B offers 1 and 10, the maximum is 10, and the A row of day 10 alone
    // survives HAVING. Grouping by launch day also folds several launches of one day into one row,
    // so the join does not multiply them.
    sql << QStringLiteral("  GROUP BY L.cdEmpresa, L.cdFase, L.cdLote, L.dtLancamento, A.dtMovimentacao, A.dtMediaEstoque, A.qtEstoque")
        << QStringLiteral("  HAVING A.dtMovimentacao = MAX(B.dtMovimentacao) ) AS tbl1")
        << QStringLiteral("ON ") + x + QStringLiteral(".cdEmpresa = tbl1.cdEmpresa AND ") + x + QStringLiteral(".cdFase = tbl1.cdFase AND ") + x +
               QStringLiteral(".cdLote = tbl1.cdLote AND ") + x + QStringLiteral(".dtLancamento = tbl1.dtLancamento");
}

// Returns a parenthesised scalar subquery, not a number: the count is worked out by the database
// inside the statement that embeds it. The lot card divides the feed quantity by it to get the
// consumption per piglet.
QString TmrCustomSQL::RetornaEntradasLote(const QString& cdLote, const QString& fase) const {
    // the farm's way of counting the lot for feed: entries ('E'), entries less deaths ('S') or its balance
    const QString calculo = QStringLiteral("COALESCE((SELECT E.flTipoCalculoConsumoRacao FROM emrEmpresa E WHERE E.cdEmpresa = ") +
                            CodigoSQL(vdAplicacao.GetEmpresa()) + QStringLiteral("), '')");
    // The result serves as a divisor, so a sum that is zero, negative or NULL becomes 1.
    QString s = QStringLiteral("(SELECT IIF(SUM(QTANIMAIS)>0,SUM(QTANIMAIS),1) FROM emrMovAnimais WHERE cdLote = ") + CodigoSQL(cdLote);
    if (!fase.trimmed().isEmpty()) s += QStringLiteral(" AND cdFase = ") + CodigoSQL(fase);
    // Take rows of +100, -5 of type O and -95 of type S, the first of neither type. Setting E
    // counts 100, setting S counts 100 - 5 = 95, and any other setting sums all three to 0, which
    // turns into 1. The COALESCE to an empty text matters: a NULL setting would make NOT IN
    // unknown and select no rows at all.
    s += QStringLiteral(" AND ((") + calculo + QStringLiteral(" = 'E' AND (qtAnimais > 0) AND (flTipo <> 'S'))") + QStringLiteral(" OR (") + calculo +
         QStringLiteral(" = 'S' AND ((qtAnimais > 0) OR ((qtAnimais < 0) and (flTipo = 'O'))) AND (flTipo <> 'S'))") + QStringLiteral(" OR (") +
         calculo + QStringLiteral(" NOT IN ('E', 'S')))");
    return s + QStringLiteral(")");
}

namespace {
// The timeline the sow stock has just read for the same period, as its readers call them in
// turn; otherwise read from the events here.
std::shared_ptr<const TSituacoesMatrizes> linhaDoPeriodo(TmrCustomSQL& s, TvdConnection& conexao, const QDate& inicio, const QDate& fim) {
    // The timeline already read is reused when there is one for this connection and period;
    // reading it again would go through the events a second time. The result is shared, so callers
    // hold the pointer while they use what it refers to.
    std::shared_ptr<const TSituacoesMatrizes> linha = SituacoesMatrizesLidas(conexao, inicio, fim);
    if (linha) return linha;
    TvdQuery query(&conexao);
    return std::make_shared<const TSituacoesMatrizes>(LeSituacoesMatrizes(s, query, inicio, fim));
}

// Reads farm and breed of the sows on all farms, keyed by sow code, with no farm condition. A NULL
// breed is stored as -1, which nuloSeNegativo turns back into NULL when the row is written.
TCadastroFemeas leCadastroFemeas(TvdConnection& conexao) {
    TCadastroFemeas cadastro;
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdMatriz, cdEmpresa, cdRaca FROM emrMatriz"), QStringLiteral("CadastroFemeas"));
    while (q.next()) cadastro.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).isNull() ? -1 : q.value(2).toInt()});
    return cadastro;
}

// The empty value still carries its type, Int here and QString below, so a NULL is bound as the
// kind of column it goes to.
QVariant nuloSeNegativo(qint32 v) { return v < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v); }
QVariant estadoOuNulo(char e) { return e ? QVariant(QString(QLatin1Char(e))) : QVariant(QMetaType(QMetaType::QString)); }
}  // namespace

// Writes the grouped stock: one row per day, farm, breed, cycle and state with a quantity. The
// overload that takes a timeline fills the same table with one row per sow and day instead. The
// pointer returned by linhaDoPeriodo lives until this whole expression ends, so the reference
// passed on stays valid during the call.
void TmrCustomSQL::GeraEstoqueDiaADia(TvdQuery& chamador, const QDate& inicio, const QDate& fim, const TProgressoDados& progresso) {
    GeraEstoqueFemeasDia(chamador, *linhaDoPeriodo(*this, *chamador.Connection(), inicio, fim), progresso);
}

// Empties EstoqueDiaADia and refills it with counts for the whole period of the timeline. The
// columns cdMatriz and dias are not among those written, as a row stands for a group of females;
// readers must add up Quantidade rather than count rows.
void TmrCustomSQL::GeraEstoqueFemeasDia(TvdQuery& chamador, const TSituacoesMatrizes& linha, const TProgressoDados& progresso) {
    TvdConnection& conexao = *chamador.Connection();
    // The four steps match the four Avanca calls below: table emptied, register read, groups
    // counted, rows written. A step added or removed has to change this number too.
    progresso.Inicia(4, 1);
    LimpaTabelaTemp(QStringLiteral("EstoqueDiaADia"));
    progresso.Avanca();
    const TCadastroFemeas cadastro = leCadastroFemeas(conexao);
    progresso.Avanca();
    const std::vector<TGrupoFemeasDia> grupos =
        FemeasPorDia(linha.Permanencias(), cadastro, qint32(linha.Inicio().toJulianDay()), qint32(linha.Fim().toJulianDay()));
    progresso.Avanca();
    // The order of these columns is the order of the values handed to Adiciona below; the two
    // lists must change together.
    TGravacaoEmBlocos gravacao(conexao, RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia")),
                               {{QStringLiteral("Data"), QStringLiteral("DATE")},
                                {QStringLiteral("cdEmpresa"), QStringLiteral("INTEGER")},
                                {QStringLiteral("cdRaca"), QStringLiteral("INTEGER")},
                                {QStringLiteral("Ciclo"), QStringLiteral("INTEGER")},
                                {QStringLiteral("flSituacao"), QStringLiteral("CHAR(1)")},
                                {QStringLiteral("flEstadoReprodutivo"), QStringLiteral("CHAR(1)")},
                                {QStringLiteral("Quantidade"), QStringLiteral("INTEGER")}},
                               QStringLiteral("GeraEstoqueFemeasDia"));
    // A negative breed or cycle and an empty state are written as NULL. The situation is the
    // constant A for all groups.
    for (const TGrupoFemeasDia& g : grupos)
        gravacao.Adiciona({QDate::fromJulianDay(g.dia), g.empresa, nuloSeNegativo(g.raca), nuloSeNegativo(g.ciclo), QStringLiteral("A"),
                           estadoOuNulo(g.estado), g.quantidade});
    // Must come after the last row, because rows are written in blocks and the last block may be
    // only partly filled.
    gravacao.Conclui();
    progresso.Avanca();
}

// Fills EstoqueMatrizGranja with one row per farm and day, holding the sow balance split by
// category. The farms come from the sow register under the current farm filter, so a chosen farm
// without a registered sow gets no rows. The query passed in serves just for its connection; its
// own result is left alone.
void PreencheEstoqueMatrizGranjas(TmrCustomSQL& s, TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // Checked before anything is read or emptied, so a call with an incomplete period leaves the
    // table as it was.
    if (!TmrCustomSQL::DataInformada(inicio) || !TmrCustomSQL::DataInformada(fim))
        throw EvdErro(QStringLiteral("Período inválido para o estoque de matrizes."));
    TvdConnection& conexao = *query.Connection();
    const std::shared_ptr<const TSituacoesMatrizes> linha = linhaDoPeriodo(s, conexao, inicio, fim);
    // each farm chosen, in code order, its column block in the count
    QHash<qint32, int> grupoDaMatriz;
    std::vector<qint32> granjas;
    {
        // Needed only while the farms are numbered; afterwards grupoDaMatriz leads from sow to
        // block and granjas from block to farm code.
        QHash<qint32, int> indice;
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT M.cdMatriz, M.cdEmpresa FROM emrMatriz AS M WHERE M.") + FiltroEmpresa() +
                                          QStringLiteral(" AND M.cdEmpresa > 0 ORDER BY M.cdEmpresa"),
                                      QStringLiteral("EstoqueMatrizGranjas"));
        while (q.next()) {
            const qint32 granja = q.value(1).toInt();
            auto i = indice.find(granja);
            // A farm seen for the first time takes the next free position, read before it is added
            // to granjas. If the sows belong to farms 7, 7 and 12, farm 7 gets block 0 and farm 12
            // block 1, and the ORDER BY keeps the blocks in code order.
            if (i == indice.end()) {
                i = indice.insert(granja, int(granjas.size()));
                granjas.push_back(granja);
            }
            grupoDaMatriz.insert(q.value(0).toInt(), *i);
        }
    }
    // The count asks for the block of a sow through this function. A sow that the farm filter left
    // out is not in the map and answers -1, which is no block.
    const TContagemDiaria contagem = linha->ContagemCategoriasPorGrupo([&](qint32 m) { return grupoDaMatriz.value(m, -1); }, int(granjas.size()));
    s.LimpaTabelaTemp(QStringLiteral("EstoqueMatrizGranja"));
    TGravacaoEmBlocos gravacao(conexao, RetornaTabelaTemp(QStringLiteral("EstoqueMatrizGranja")),
                               {{QStringLiteral("cdEmpresa"), QStringLiteral("INTEGER")},
                                {QStringLiteral("Data"), QStringLiteral("DATE")},
                                {QStringLiteral("SaldoMatrizes"), QStringLiteral("INTEGER")},
                                {QStringLiteral("SaldoMarras"), QStringLiteral("INTEGER")},
                                {QStringLiteral("SaldoVazias"), QStringLiteral("INTEGER")},
                                {QStringLiteral("SaldoGestantes"), QStringLiteral("INTEGER")},
                                {QStringLiteral("SaldoLactantes"), QStringLiteral("INTEGER")}},
                               QStringLiteral("PreencheEstoqueMatrizGranjas"));
    const std::vector<std::vector<int>> saldos = contagem.Saldos();
    // The counts of a day lie in one flat row, farm after farm, with NumCategoriasMatriz entries
    // each. Block 2 therefore starts at twice that number, and the category constant is added to
    // it.
    for (size_t g = 0; g < granjas.size(); ++g) {
        const size_t b = g * NumCategoriasMatriz;
        for (int d = 0; d < contagem.Dias(); ++d) {
            const std::vector<int>& c = saldos[size_t(d)];
            // The sow balance is the sum of these three; gilts go to their own column and are not
            // part of it. With 10 empty, 60 pregnant and 15 lactating sows and 8 gilts,
            // SaldoMatrizes is 85 and SaldoMarras 8.
            const int vazias = c[b + CategoriaVazia], gestantes = c[b + CategoriaGestante], lactantes = c[b + CategoriaLactante];
            gravacao.Adiciona({granjas[g], contagem.Dia(d), vazias + gestantes + lactantes, c[b + CategoriaMarra], vazias, gestantes, lactantes});
        }
    }
    gravacao.Conclui();
}

// Fills EstoqueDiasEstado with quantities by reproductive state and number of days in that state.
// The timeline is read from inicio, so that a state begun before the days of interest keeps its
// true length, while gravaDesde limits which days are counted.
void TmrCustomSQL::GeraDiasNoEstado(TvdQuery& chamador, const QDate& inicio, const QDate& fim, const QDate& gravaDesde) {
    TvdConnection& conexao = *chamador.Connection();
    const std::shared_ptr<const TSituacoesMatrizes> linha = linhaDoPeriodo(*this, conexao, inicio, fim);
    LimpaTabelaTemp(QStringLiteral("EstoqueDiasEstado"));
    // A missing gravaDesde counts from inicio, and one earlier than inicio is raised to it, since
    // the timeline does not reach further back. With inicio on 1 January and gravaDesde on 1 June,
    // counting starts on 1 June.
    const qint32 primeiro = qint32(std::max(inicio, DataInformada(gravaDesde) ? gravaDesde : inicio).toJulianDay());
    const std::vector<TDiasNoEstado> dias = DiasNoEstado(linha->Permanencias(), leCadastroFemeas(conexao), primeiro, qint32(fim.toJulianDay()));
    // Quantidade is declared BIGINT because it adds up sows over all the counted days and not just
    // over one.
    TGravacaoEmBlocos gravacao(conexao, RetornaTabelaTemp(QStringLiteral("EstoqueDiasEstado")),
                               {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("CHAR(1)")},
                                {QStringLiteral("dias"), QStringLiteral("INTEGER")},
                                {QStringLiteral("Quantidade"), QStringLiteral("BIGINT")}},
                               QStringLiteral("GeraDiasNoEstado"));
    for (const TDiasNoEstado& d : dias) gravacao.Adiciona({estadoOuNulo(d.estado), d.dias, d.quantidade});
    gravacao.Conclui();
}

// Writes one row per sow and day, with cycle, state, breed and running days in the state. Stays
// are packed into a byte buffer, and each full buffer goes to the database as the parameters of
// one EXECUTE BLOCK that unfolds them into days. The day offsets count from the start of the
// timeline, even when gravaDesde delays the first day written.
void TmrCustomSQL::GeraEstoqueDiaADia(TvdQuery& chamador, const TSituacoesMatrizes& linha, const TProgressoDados& progresso,
                                      const QDate& gravaDesde) {
    // a query of its own on the caller's connection: the caller's query may hold rows it still reads
    TvdQuery query(chamador.Connection());
    const QDate inicio = linha.Inicio(), fim = linha.Fim();
    const std::vector<TPermanenciaMatriz> estadias = linha.Permanencias();
    QByteArray bloco;
    // a statement's text parameter holds 8,000 characters at most: four of them a block
    constexpr int largura = 10 + 6 + 10 + 1 + 5 + 5 + 6, porParte = 8000 / largura, partes = 4, porBloco = porParte * partes;
    // One step for each full block, plus one for the emptying, one for the breeds and one for a
    // last partial block. Skipped stays can make the real number smaller.
    progresso.Inicia(int(estadias.size() / porBloco) + 3, 1);
    LimpaTabelaTemp(QStringLiteral("EstoqueDiaADia"));
    progresso.Avanca();
    // Doubles as the list of known sows: a sow found here with -1 is registered without a breed,
    // while one not found is skipped altogether.
    QHash<qint32, qint32> racas;  // -1: no breed
    {
        QSqlQuery q = query.Connection()->Executa(QStringLiteral("SELECT cdMatriz, cdRaca FROM emrMatriz"), QStringLiteral("RacasMatrizes"));
        while (q.next()) racas.insert(q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt());
    }
    progresso.Avanca();
    // Each stay is written day by day by the database itself: the program hands over the stays
    // packed in fixed-width text, a block's worth at a time, and the block writes the days.
    // Sow, cycle, breed (-1: NULL), state (blank: NULL), first and last day from the start, the
    // days in the state on its first day. (A variable is written ": name": the driver would take
    // ":name" for a placeholder; the parts past a block's end come as NULL.)
    const QString insercao =
        QStringLiteral("EXECUTE BLOCK (S1 VARCHAR(8000) CHARACTER SET ASCII = ?, S2 VARCHAR(8000) CHARACTER SET ASCII = ?,\n"
                       "  S3 VARCHAR(8000) CHARACTER SET ASCII = ?, S4 VARCHAR(8000) CHARACTER SET ASCII = ?) AS\n"
                       "DECLARE S VARCHAR(32000) CHARACTER SET ASCII; DECLARE P INTEGER = 1; DECLARE N INTEGER;\n"
                       "DECLARE M INTEGER; DECLARE C INTEGER; DECLARE R INTEGER; DECLARE E CHAR(1);\n"
                       "DECLARE D INTEGER; DECLARE A INTEGER; DECLARE K INTEGER; DECLARE B DATE;\n"
                       "BEGIN\n"
                       "  B = %1; S = S1 || COALESCE(S2, '') || COALESCE(S3, '') || COALESCE(S4, ''); N = CHAR_LENGTH(S);\n"
                       "  WHILE (P < N) DO BEGIN\n"
                       "    M = CAST(SUBSTRING(S FROM P FOR 10) AS INTEGER);\n"
                       "    C = NULLIF(CAST(SUBSTRING(S FROM P + 10 FOR 6) AS INTEGER), -1);\n"
                       "    R = NULLIF(CAST(SUBSTRING(S FROM P + 16 FOR 10) AS INTEGER), -1);\n"
                       "    E = NULLIF(SUBSTRING(S FROM P + 26 FOR 1), ' ');\n"
                       "    D = CAST(SUBSTRING(S FROM P + 27 FOR 5) AS INTEGER);\n"
                       "    A = CAST(SUBSTRING(S FROM P + 32 FOR 5) AS INTEGER);\n"
                       "    K = CAST(SUBSTRING(S FROM P + 37 FOR 6) AS INTEGER);\n"
                       "    WHILE (D <= A) DO BEGIN\n"
                       "      INSERT INTO %2 (cdMatriz, Data, Ciclo, flSituacao, flEstadoReprodutivo, cdRaca, dias)\n"
                       "        VALUES (: M, DATEADD(: D DAY TO : B), : C, 'A', : E, : R, : K);\n"
                       "      D = D + 1; K = K + 1;\n"
                       "    END\n"
                       "    P = P + %3;\n"
                       "  END\n"
                       "END")
            .arg(getFormatedDate(inicio), RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia")))
            .arg(largura);
    // First and last day travel as offsets from this day, and the block adds them to the same
    // start date: offset 4 from 1 March is 5 March.
    const qint32 base = qint32(inicio.toJulianDay());
    // Never earlier than the start of the timeline, so the offsets cannot become negative.
    const qint32 primeiroGravado = DataInformada(gravaDesde) ? std::max(base, qint32(gravaDesde.toJulianDay())) : base;
    bloco.reserve(porBloco * largura);
    // Hands over what the buffer holds and empties it. An empty buffer sends nothing, which covers
    // both a period without stays and a last block that was exactly full.
    const auto grava = [&] {
        if (bloco.isEmpty()) return;
        QVariantList valores;
        // Cuts the buffer at record boundaries into the four parameters. With 200 records, 8,600
        // characters, the first part takes 7,998, the second the other 602, and the last two are
        // past the end; the block replaces their NULL with an empty text, because joining a NULL
        // would make the whole of S NULL.
        for (int i = 0; i < partes; ++i) valores << QString::fromLatin1(bloco.mid(i * porParte * largura, porParte * largura));
        ExecutaComValores(*query.Connection(), insercao, valores, QStringLiteral("GeraEstoqueDiaADia"));
        bloco.clear();
        progresso.Avanca();
    };
    // Padding on the left gives each number its fixed width, and the CAST in the block accepts the
    // blanks. A number longer than n is not cut: it would push the fields after it out of place,
    // so values must fit their widths.
    const auto campo = [&](qint64 valor, int n) { bloco.append(QByteArray::number(valor).rightJustified(n, ' ')); };
    for (const TPermanenciaMatriz& e : estadias) {
        const auto raca = racas.constFind(e.matriz);
        // a sow the register does not hold is not in the stock
        if (raca == racas.cend()) continue;
        // A stay that began before the first day to write is shortened to that day; one that ended
        // before it is dropped by the next line.
        const qint32 primeiro = std::max(e.primeiro, primeiroGravado);
        if (primeiro > e.ultimo) continue;
        // The appends must follow the layout the block reads: sow at position 0 of the record,
        // cycle at 10, breed at 16, state at 26, first day at 27, last day at 32 and days in the
        // state at 37, 43 characters in all.
        campo(e.matriz, 10);
        // All negative cycles become -1, the one value the block turns into NULL.
        campo(e.ciclo < 0 ? -1 : e.ciclo, 6);
        campo(*raca, 10);
        // A blank stands for no state, so that the record keeps its length; the block stores NULL
        // for it.
        bloco.append(e.estado ? e.estado : ' ');
        campo(primeiro - base, 5);
        campo(e.ultimo - base, 5);
        // Counted from the day the state began, with that day as 1, even if the stay was shortened
        // above. A state begun on day 100 and first written on day 110 starts at 11, and the block
        // adds 1 for each further day.
        campo(primeiro - e.desde + 1, 6);
        // Records are added whole, so the buffer reaches the limit exactly at 744 of them and is
        // sent before S could overflow.
        if (bloco.size() >= porBloco * largura) grava();
    }
    // Sends the records left after the last full block; without it the final stays would be
    // missing from the table.
    grava();
}

// ---- consumption and cost ------------------------------------------------------------------------

void TmrCustomSQL::RetornaConsumoRacaoPeriodo(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                              const QString& cdLote, const QString& tipoMaternidade, bool historicoLote,
                                              bool percentuais, const QString& situacao) {
    const QString u = custoUnitario();
    // Builds and opens one statement in two forms, so the totals and the lines share the same
    // joins and conditions. Ungrouped, it returns a single row of totals; grouped, one row per
    // ration, wrapped in an outer SELECT when percentages are wanted. The texts q and v are the
    // totals those percentages divide by.
    const auto constroi = [&](bool agrupado, const QString& q, const QString& v) {
        QStringList l;
        const bool comPercentuais = agrupado && percentuais;
        // Each divisor falls back to 1 when it is not above zero, so an empty period or a ration
        // without quantity divides without an error. With a total of 1,000 kg, a ration of 250 kg
        // gets percQtde 25; if it cost 300, vlCustoUnitario is 1.2.
        if (comPercentuais)
            l << QStringLiteral("SELECT tbl1.*,")
              << QStringLiteral("(cast(qtMovRacao as numeric(18,5)) / IIF(") + q + QStringLiteral(">0,") + q + QStringLiteral(",1))*100 AS percQtde,")
              << QStringLiteral("(cast(vlCustoTotal as numeric(18,5)) / IIF(") + v + QStringLiteral(">0,") + v + QStringLiteral(",1))*100 AS percValor,")
              << QStringLiteral("cast(vlCustoTotal as numeric(18,5)) / IIF(qtMovRacao>0,qtMovRacao,1) AS vlCustoUnitario")
              << QStringLiteral("FROM (");
        l << QStringLiteral("SELECT ");
        if (agrupado) l << QStringLiteral("RA.nmRacao,");
        l << QStringLiteral("ABS(SUM(-1*(LA.qtRacao))) AS qtMovRacao") << QStringLiteral(",SUM(") + u + QStringLiteral(" * ABS(LA.qtRacao)) AS vlCustoTotal ")
          << QStringLiteral("FROM efabLancamentoRacao AS LA") << QStringLiteral("INNER JOIN efabRacao AS RA ON LA.cdRacao = RA.cdRacao")
          << QStringLiteral("INNER JOIN efabTipoRacao AS TR ON LA.cdRacao = TR.cdRacao and TR.cdEmpresa = LA.cdEmpresa")
          << QStringLiteral("LEFT JOIN SP_CustoRacao(LA.cdRacao, LA.cdEmpresa, LA.dtLancamento) SP ON LA.cdRacao = SP.s_cdRacao")
          << QStringLiteral("LEFT JOIN emrFase AS F ON LA.cdFase = F.cdFase") << QStringLiteral("LEFT JOIN emrLote AS LO ON LA.cdLote = LO.cdLote");
        if (historicoLote) l << QStringLiteral("LEFT JOIN emrHistoricoLote AS H2 ON H2.cdLote = LO.cdLote");
        l << QStringLiteral("WHERE LA.") + FiltroEmpresa();
        // With lot history the period bounds the lot's exit date and not the launch date, so feed
        // eaten before the period still counts for a lot that left within it.
        const QString campoData = historicoLote ? QStringLiteral("H2.dtSaida") : QStringLiteral("LA.dtLancamento");
        if (DataInformada(inicio)) l << QStringLiteral("AND ") + campoData + QStringLiteral(" >= ") + getFormatedDate(inicio);
        if (DataInformada(fim)) l << QStringLiteral("AND ") + campoData + QStringLiteral(" <= ") + getFormatedDate(fim);
        if (!cdRacao.trimmed().isEmpty()) l << QStringLiteral(" AND LA.cdRacao = ") + CodigoSQL(cdRacao);
        // the maternity ration type is a per-farm setting of the ration
        if (!tipoMaternidade.trimmed().isEmpty())
            l << QStringLiteral(" AND TR.flMaternidadeTipoRacao = ") + getFormatedString(tipoMaternidade.trimmed());
        if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND LO.cdLote = ") + CodigoSQL(cdLote);
        const QString sit = situacao.trimmed().left(1).toUpper();
        if (sit == QLatin1String("A") || sit == QLatin1String("I")) l << QStringLiteral(" AND TR.flSituacao = ") + getFormatedString(sit);
        l << QStringLiteral(" AND LA.flTipoLancamento = 'U'");
        if (agrupado) l << QStringLiteral("group by RA.nmRacao");
        if (comPercentuais) l << QStringLiteral(") tbl1");
        AbreTexto(query, l);
    };
    QString q = QStringLiteral("0"), v = QStringLiteral("0");
    if (percentuais) {
        // This opening only fetches the totals. They must be copied into q and v before the second
        // opening, which reuses the same query and replaces its rows.
        constroi(false, {}, {});
        if (!query.IsEmpty()) {
            q = getFormatedFloat(query.FieldByName(QStringLiteral("qtMovRacao")).AsFloat());
            v = getFormatedFloat(query.FieldByName(QStringLiteral("vlCustoTotal")).AsFloat());
        }
    }
    // The opening whose rows the caller receives; q and v are used in it only when percentages are
    // on.
    constroi(true, q, v);
}

// Returns the text of a SELECT that sums consumption by phase group, one row per value of the key.
// The dates arrive as finished SQL expressions and are inserted as they are, so the caller must
// have formatted them.
QString TmrCustomSQL::SelectConsumoRacaoFases(const QString& campos, const QString& chave, const QString& inicio, const QString& fim) const {
    QString c = campos, k = AjustaChaveAgrupamento(chave);
    // The first percent sign in the columns, and likewise in the key, stands for the alias of the
    // launches: %.cdEmpresa becomes L.cdEmpresa. Later percent signs are left untouched, so any
    // further column needs its alias written out.
    const int pc = c.indexOf(QLatin1Char('%'));
    if (pc >= 0) c.replace(pc, 1, QStringLiteral("L"));
    const int pk = k.indexOf(QLatin1Char('%'));
    if (pk >= 0) k.replace(pk, 1, QStringLiteral("L"));
    // The launches summed as read, no sort: only a maternity launch asks its ration's kind on its
    // farm (one row at most, by the kind's key). A launch names an existing ration (foreign key).
    const QString tipo = QStringLiteral("(SELECT TR.flMaternidadeTipoRacao FROM efabTipoRacao AS TR WHERE TR.cdRacao = L.cdRacao AND "
                                        "TR.cdEmpresa = L.cdEmpresa)");
    // Launches are multiplied by -1, so a consumption stored as -50 adds 50. In phase 2 the
    // ration's kind decides between sows, M, and piglets, L; a launch of another kind, or of a
    // later phase, counts in the total alone, which can therefore exceed the sum of the other
    // columns.
    return QStringList{QStringLiteral("SELECT ") + c + QStringLiteral(", SUM(-1*(L.qtRacao)) AS ConsumoTotalRacao,"),
                       QStringLiteral("SUM(IIF(L.cdFase = 0, -1*(L.qtRacao),0)) AS ConsumoRacaoPlantelReprodutivo,"),
                       QStringLiteral("SUM(IIF(L.cdFase = 1, -1*(L.qtRacao),0)) AS ConsumoRacaoReproducao,"),
                       QStringLiteral("SUM(IIF(L.cdFase=2 AND ") + tipo + QStringLiteral("='M',-1*(L.qtRacao),0)) AS ConsumoRacaoFemeasMaternidade,"),
                       QStringLiteral("SUM(IIF(L.cdFase=2 AND ") + tipo + QStringLiteral("='L',-1*(L.qtRacao),0)) AS ConsumoRacaoLeitoesMaternidade"),
                       QStringLiteral("FROM efabLancamentoRacao AS L WHERE L.") + FiltroEmpresa(),
                       QStringLiteral("AND L.flTipoLancamento = 'U' AND L.cdRacao IS NOT NULL"),
                       QStringLiteral("AND L.dtLancamento >=") + inicio,
                       QStringLiteral("AND L.dtLancamento <=") + fim,
                       QStringLiteral("GROUP BY ") + k}
        .join(QStringLiteral("\r\n"));
}

// Wraps the SELECT as the join Rac for a larger statement. That statement must have a table
// aliased emp and an opening parenthesis before it, which the last one here closes, and the chosen
// columns must include cdEmpresa for the join condition.
QString TmrCustomSQL::RetornaConsumoRacaoFases(const QString& campos, const QString& chave, const QString& inicio, const QString& fim) const {
    return QStringLiteral(" LEFT JOIN \r\n( ") + SelectConsumoRacaoFases(campos, chave, inicio, fim) +
           QStringLiteral("\r\n   ) AS Rac ON emp.cdEmpresa = Rac.cdEmpresa)");
}

// Offers the feed total per farm, phase and lot in one of two forms that both fit in a FROM
// clause. Without a query it returns the SELECT in parentheses; with one it fills a temporary
// table and returns the table's name. The caller adds the alias in either case. No farm condition
// is applied, so the caller must match cdEmpresa.
QString TmrCustomSQL::RetornaConsumoRacaoFaseLote(TvdQuery* query, const QDate& data) {
    // An absent date sets no limit and sums all consumptions; a given date is included in the sum.
    const QString condicao = DataInformada(data) ? QStringLiteral("AND R.dtLancamento <= ") + getFormatedDate(data) : QString();
    const QStringList select{QStringLiteral("SELECT R.cdEmpresa, R.cdFase, R.cdLote, "), QStringLiteral("SUM(Abs(R.qtRacao)) AS Total, "),
                             QStringLiteral("IIf(SUM(Abs(R.qtRacao))>0,SUM(Abs(R.qtRacao)),0) AS Racao"),
                             QStringLiteral(" FROM efabLancamentoRacao AS R"), QStringLiteral("WHERE R.flTipoLancamento = 'U'")};
    if (!query) {
        QString s = QStringLiteral("(  ") + select.join(QLatin1Char(' '));
        if (!condicao.isEmpty()) s += QStringLiteral(" ") + condicao + QStringLiteral("\r\n");
        return s + QStringLiteral(" GROUP BY R.cdEmpresa, R.cdFase, R.cdLote") + QStringLiteral(") ");
    }
    const QString tabela = RetornaTabelaTemp(QStringLiteral("RacaoEmpresaFaseLote"));
    // Old rows go first, since the INSERT below only adds and the totals of an earlier date would
    // remain beside the new ones.
    SQLDelete(*query, tabela, {});
    const QStringList indices{QStringLiteral("cdEmpresa"), QStringLiteral("cdLote"), QStringLiteral("cdFase")};
    // The indexes are switched off for the mass insert and on again after it, so they are built
    // once over the finished table instead of being updated row by row.
    for (const QString& c : indices) AtivaIndice(*query, QStringLiteral("RacaoEmpresaFaseLote"), false, c);
    QStringList l{QStringLiteral("INSERT INTO ") + tabela};
    l << select;
    if (!condicao.isEmpty()) l << condicao;
    l << QStringLiteral("GROUP BY R.cdEmpresa, R.cdFase, R.cdLote");
    ExecutaTexto(*query, l);
    for (const QString& c : indices) AtivaIndice(*query, QStringLiteral("RacaoEmpresaFaseLote"), true, c);
    return QStringLiteral(" ") + tabela + QStringLiteral(" ");
}

// Returns a scalar subquery with the feed cost of a lot, in one phase or, with a blank phase, in
// all of them. The LC join supplies the purchase price that custoComOrigem prefers: 100 kg taken
// from a purchase at 1.20 cost 120, whatever the mill's own cost is that day.
QString TmrCustomSQL::RetornaCustoRacaoLote(const QString& cdLote, const QString& cdFase) const {
    QString s = QStringLiteral(" (SELECT SUM(") + custoComOrigem() + QStringLiteral(" * ABS(L.qtRacao)) ") +
                QStringLiteral("   FROM efabLancamentoRacao AS L ") +
                QStringLiteral("   LEFT JOIN SP_CustoRacao(L.cdRacao, L.cdEmpresa, L.dtLancamento) SP ON L.cdRacao = SP.s_cdRacao ") +
                QStringLiteral("   LEFT JOIN efabLancamentoRacao AS LC ON L.cdOrigemLancamento = LC.cdLancamentoRacao ") +
                QStringLiteral("   WHERE L.") + FiltroEmpresa() + QStringLiteral("   AND L.cdLote =") + CodigoSQL(cdLote);
    if (!cdFase.trimmed().isEmpty()) s += QStringLiteral(" AND L.cdFase =") + CodigoSQL(cdFase);
    return s + QStringLiteral(" ) ");
}

// Appends the feed line of the economic result, a single row of sums over the period.
// PreparaCustoRacaoResultado must have run for the same period and farms first, because the costs
// are read from the table it fills. The layout decides which extra columns follow: phases for F,
// months for M, S or T, none otherwise.
void TmrCustomSQL::RetornaCustoRacaoResultado(QStringList& sql, QChar modoConta, const QDate& inicio, const QDate& fim, QChar layout,
                                              double kgVendidos, const QString& fasesPreCreche, const QString& fasesCreche) const {
    const QString u = custoUnitario();
    // The kilograms sold enter the text as a number and divide the cost; zero or less divides by
    // 1, so ValorKgVendido then equals the whole cost. A cost of 5,000 over 2,000 kg gives 2.5.
    const QString k = getFormatedFloat(kgVendidos);
    const QString consumo = TextoTraduzido(QStringLiteral("Consumo de Ração"));
    sql << QStringLiteral("SELECT 'S' AS Grupo, 'S' AS flTipo, 2 AS Ordem,")
        << QStringLiteral("2 AS cdGrupoConta, ") + TextoTraduzido(QStringLiteral("Nutrição")) + QStringLiteral(" AS nmGrupoConta,")
        << (modoConta == QLatin1Char('R') ? QStringLiteral("-1") : QStringLiteral("NULL")) + QStringLiteral(" AS cdConta, ") + consumo +
               QStringLiteral(" AS nmConta,")
        << QStringLiteral("ABS(sum(cast((LR.qtRacao *") + u + QStringLiteral(") as numeric(18,5)))) AS Valor, ABS(SUM(LR.qtRacao)) AS Peso,")
        << QStringLiteral("CAST( ABS(SUM(cast((LR.qtRacao *") + u + QStringLiteral(") as NUMERIC(18,5))))/IIF(") + k + QStringLiteral(">0,") + k +
               QStringLiteral(",1) as numeric (18,5)) AS ValorKgVendido,")
        << QStringLiteral("'N' AS flSomarTotalPeso, 'S' AS flCusto");
    if (layout == QLatin1Char('F')) {
        // Appends one column that sums the cost of the launches meeting the condition, with 0 for
        // the others. The comma stands at the front, so the columns can follow the fixed ones in
        // any number.
        const auto fase = [&](const QString& condicao, const char* nome, bool ultima = false) {
            sql << QStringLiteral(",SUM(IIF(") + condicao + QStringLiteral(",") + QStringLiteral("ABS(cast(LR.qtRacao * ") + u +
                       QStringLiteral(" as double precision)),0)) AS ") + QLatin1String(nome) + (ultima ? QString() : QString());
        };
        fase(QStringLiteral("LR.cdFase IN (0,1)"), "vlReproducao");
        fase(QStringLiteral("LR.cdFase = 2"), "vlMaternidade");
        // The phase list may come with or without parentheses. They are removed before the codes
        // are formatted and put back once, so (3,4) and 3,4 both end as one pair around the list.
        fase(QStringLiteral("LR.cdFase in ") + QStringLiteral("(") + ListaCodigosSQL(QString(fasesPreCreche).remove(QLatin1Char('(')).remove(QLatin1Char(')'))) +
                 QStringLiteral(")"),
             "vlPreCreche");
        fase(QStringLiteral("LR.cdFase in ") + QStringLiteral("(") + ListaCodigosSQL(QString(fasesCreche).remove(QLatin1Char('(')).remove(QLatin1Char(')'))) +
                 QStringLiteral(")"),
             "vlCreche");
        fase(QStringLiteral("LR.cdFase = 5"), "vlRecria");
        fase(QStringLiteral("LR.cdFase = 6"), "vlTerminacao");
        sql << QStringLiteral(",0 AS flRateado");
    } else if (layout == QLatin1Char('M') || layout == QLatin1Char('S') || layout == QLatin1Char('T')) {
        // The helper writes its own leading comma, as the fixed columns above end without one.
        RetornaColunasMeses(sql, QStringLiteral("LR.dtLancamento"), QStringLiteral("LR.qtRacao * ") + u);
    }
    // The table takes the alias SP, the name custoUnitario reads its columns from, in place of the
    // procedure other statements join. As a LEFT JOIN it keeps a consumption without a cost row:
    // its weight still counts in Peso, while its NULL cost is ignored by the sums.
    sql << QStringLiteral("FROM efabLancamentoRacao AS LR")
        << QStringLiteral("LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("CustoRacaoDia")) +
               QStringLiteral(" SP ON SP.cdRacao = LR.cdRacao AND SP.cdEmpresa = LR.cdEmpresa AND SP.dtLancamento = LR.dtLancamento")
        << consumosResultado(*this, inicio, fim);
}

// Works in three reads and one write: the ration, farm and day combinations consumed, the entries
// that give those rations a value, and the months each farm averages over; then one cost row per
// combination.
void TmrCustomSQL::PreparaCustoRacaoResultado(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // every consumption of a ration on one day costs the same: the cost of each ration, farm and
    // day the period's consumptions name is swept from the ration's entries in one ordered pass
    // (SP_CustoRacao's figures, which it would sum from the whole history once per day). The
    // stock column stays NULL: the feed line reads only the unit costs, and the stock would cost
    // a read of the rations' whole history.
    TvdConnection& conexao = *query.Connection();
    // Emptied before the early return below, so a period without consumption does not leave the
    // costs of an earlier one behind.
    LimpaTabelaTemp(QStringLiteral("CustoRacaoDia"));
    struct TRacaoGranja {
        std::vector<TEntradaCustoRacao> entradas;
        std::vector<qint32> dias;
    };
    std::map<std::pair<qint32, qint32>, TRacaoGranja> racoes;
    // Both this and semChave depend on column positions: ration, farm and date must stay the first
    // three columns of the two statements below.
    const auto chave = [](const QSqlQuery& q) { return std::pair{q.value(0).toInt(), q.value(1).toInt()}; };
    const auto semChave = [](const QSqlQuery& q) { return q.value(0).isNull() || q.value(1).isNull() || q.value(2).isNull(); };
    {
        // DISTINCT gives each day of a ration and farm once, and the order puts the days in
        // ascending sequence, as the entries also are, for the ordered pass over both.
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT DISTINCT LR.cdRacao, LR.cdEmpresa, LR.dtLancamento FROM efabLancamentoRacao AS LR ") +
                                          consumosResultado(*this, inicio, fim) + QStringLiteral(" ORDER BY 1, 2, 3"),
                                      QStringLiteral("PreparaCustoRacaoResultado"));
        // a launch without a ration, farm or date joins no consumption
        while (q.next())
            if (!semChave(q)) racoes[chave(q)].dias.push_back(qint32(q.value(2).toDate().toJulianDay()));
    }
    if (racoes.empty()) return;
    // The entries are limited only by the end of the period. Those from before its start are
    // needed as well, since a consumption on the first day is costed by what came in earlier.
    const QString ate = getFormatedDate(fim);
    {
        // the valued entries: purchases and productions that bring the ration in with a value
        QSqlQuery q = conexao.Executa(
            QStringLiteral("SELECT cdRacao, cdEmpresa, dtLancamento, qtRacao, vlTotal, vlUnitario FROM efabLancamentoRacao "
                           "WHERE flTipoLancamento IN ('C', 'P') AND qtRacao > 0 AND COALESCE(vlTotal, vlUnitario) IS NOT NULL AND dtLancamento <= ") +
                ate + QStringLiteral(" AND ") + FiltroEmpresa() + QStringLiteral(" ORDER BY cdRacao, cdEmpresa, dtLancamento, cdLancamentoRacao"),
            QStringLiteral("PreparaCustoRacaoResultado"));
        while (q.next()) {
            if (semChave(q)) continue;
            const auto r = racoes.find(chave(q));
            // Entries of a ration and farm that the period did not consume are skipped, so they
            // take no memory and get no cost row.
            if (r == racoes.end()) continue;
            const double qt = q.value(3).toDouble();
            const QVariant total = q.value(4), unitario = q.value(5);
            // Whichever of total and unit value is missing is derived from the other: 500 kg with
            // a total of 600 gives a unit of 1.2, and 500 kg at 1.3 gives a total of 650. The
            // statement's conditions guarantee that one of them is present and that the quantity
            // is above zero, so the division holds.
            r->second.entradas.push_back({qint32(q.value(2).toDate().toJulianDay()), qt,
                                          total.isNull() ? qt * unitario.toDouble() : total.toDouble(),
                                          unitario.isNull() ? total.toDouble() / qt : unitario.toDouble()});
        }
    }
    // The months are a setting of the farm, so the procedure is asked once per farm however many
    // rations it consumed.
    QHash<qint32, int> meses;
    for (const auto& [k, v] : racoes) {
        if (meses.contains(k.second)) continue;
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT MESES FROM SP_MESESCUSTO(") + QString::number(k.second) + QLatin1Char(')'),
                                      QStringLiteral("PreparaCustoRacaoResultado"));
        // A farm for which the procedure returns no row uses 6 months.
        meses.insert(k.second, q.next() ? q.value(0).toInt() : 6);
    }
    // 32 rows a block: a block of 128 took the database longer to compile and to release than its rows
    TGravacaoEmBlocos gravacao(conexao, RetornaTabelaTemp(QStringLiteral("CustoRacaoDia")),
                               {{QStringLiteral("cdRacao"), QStringLiteral("INTEGER")},
                                {QStringLiteral("cdEmpresa"), QStringLiteral("INTEGER")},
                                {QStringLiteral("dtLancamento"), QStringLiteral("DATE")},
                                {QStringLiteral("S_CDRACAO"), QStringLiteral("INTEGER")},
                                {QStringLiteral("S_VLMEDIAPONDERADA"), QStringLiteral("DOUBLE PRECISION")},
                                {QStringLiteral("S_VLULTIMACOMPRA"), QStringLiteral("DOUBLE PRECISION")}},
                               QStringLiteral("PreparaCustoRacaoResultado"), 32);
    for (const auto& [k, v] : racoes) {
        // The costs come back in the order of v.dias, one per day, which is why the loop below
        // pairs them by index.
        const std::vector<TCustoRacaoNoDia> custos = CustoRacaoNosDias(v.entradas, v.dias, meses.value(k.second, 6));
        for (size_t d = 0; d < v.dias.size(); ++d)
            gravacao.Adiciona({k.first, k.second, QDate::fromJulianDay(v.dias[d]), k.first, custos[d].mediaPonderada, custos[d].ultimaCompra});
    }
    gravacao.Conclui();
}

// Appends the feed rows of the lot card: one per launch, in the generic numbered columns of the
// card, with age, quantity, quantity per piglet and, on request, the cost. EstoqueLote must
// already hold the lot's stock, because the age comes from RetornaIdadeEstoqueLote. The text ends
// in its conditions without an order, which is left to the caller.
void TmrCustomSQL::RetornaCustoRacaoFichaLote(QStringList& sql, const QString& cdLote, const QString& cdFase, bool custo,
                                              const QDate& inicio, const QDate& fim) const {
    const QString consumo = TextoTraduzido(QStringLiteral("Consumo"));
    const QString racao = TextoTraduzido(QStringLiteral("Ração"));
    sql << QStringLiteral("SELECT 1 AS Prioridade,") << consumo + QStringLiteral(" AS TipoOperacao,") << racao + QStringLiteral(" AS Tipo,")
        << QStringLiteral("CAST(LA.dtLancamento AS TIMESTAMP) AS Data, LA.cdLancamentoRacao AS codigo,") << racao + QStringLiteral(" AS nmCampo1,")
        << QStringLiteral("RA.nmRacao AS vlCampo1, DataNasc, Idade,") << consumo + QStringLiteral(" AS nmCampo2a,")
        << TextoTraduzido(QStringLiteral("Total (kg)")) + QStringLiteral(" AS nmCampo2b,")
        << GetSQLFormatFloat(QStringLiteral("ABS(LA.qtRacao)"), QStringLiteral("#,0.00")) + QStringLiteral(" AS vlCampo2, ABS(LA.qtRacao) as Quantidade,")
        << consumo + QStringLiteral(" AS nmCampo3a,") << TextoTraduzido(QStringLiteral("Leitão (kg)")) + QStringLiteral(" AS nmCampo3b,")
        << GetSQLFormatFloat(QStringLiteral("ABS(LA.qtRacao)/") + RetornaEntradasLote(cdLote, cdFase), QStringLiteral("#,0.00")) +
               QStringLiteral(" AS vlCampo3,")
        << QStringLiteral("NULL AS nmCampo6, NULL AS vlCampo6,")
        << QStringLiteral("NULL AS nmCampo7, NULL AS vlCampo7, NULL AS nmCampo8, NULL AS vlCampo8, ")
        << TextoTraduzido(QStringLiteral("Idade")) + QStringLiteral(" AS nmCampo4, N.nuNota,")
        << TextoTraduzido(QStringLiteral("Valor unitário (R$)")) + QStringLiteral(" AS nmCampo5,");
    // Without cost the two columns remain as NULL, so the list has the same columns either way.
    // The SP alias is then absent from the statement, and naming it here would make it fail.
    if (custo)
        sql << custoComOrigem() + QStringLiteral(" AS vlCampo5,") << custoComOrigem() + QStringLiteral("*ABS(LA.qtRacao) AS Valor");
    else
        sql << QStringLiteral("NULL as vlCampo5,") << QStringLiteral("NULL AS Valor");
    // Three parentheses open here: the first two to close end the age join and the ration join,
    // and the third closes after the origin launch has been joined.
    sql << QStringLiteral("FROM (((efabLancamentoRacao AS LA");
    // Supplies DataNasc and Idade, which the column list names without an alias. Being a LEFT
    // JOIN, it leaves both NULL for a launch made before the first stock movement.
    RetornaIdadeEstoqueLote(sql, cdLote, cdFase, inicio, fim, QStringLiteral("efabLancamentoRacao"), QStringLiteral("LA"));
    sql << QStringLiteral(") INNER JOIN efabRacao AS RA ON LA.cdRacao = RA.cdRacao)")
        << QStringLiteral("LEFT JOIN (efabLancamentoRacao AS LC LEFT JOIN evdNota AS N ON LC.cdNota = N.cdNota)")
        << QStringLiteral("ON LA.cdOrigemLancamento = LC.cdLancamentoRacao)");
    // Joined under the same condition as the cost columns; the two have to be switched together.
    if (custo) sql << QStringLiteral("LEFT JOIN SP_CustoRacao(LA.cdRacao, LA.cdEmpresa, LA.dtLancamento) SP ON LA.cdRacao = SP.s_cdRacao");
    sql << QStringLiteral("WHERE LA.") + FiltroEmpresa() << QStringLiteral("AND LA.cdLote =") + CodigoSQL(cdLote);
    if (!cdFase.trimmed().isEmpty()) sql << QStringLiteral("AND LA.cdFase =") + CodigoSQL(cdFase);
    if (DataInformada(inicio)) sql << QStringLiteral("AND LA.dtLancamento >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) sql << QStringLiteral("AND LA.dtLancamento <=") + getFormatedDate(fim);
}

// Appends a SELECT of the ration items on notes, with no condition of its own, so the caller must
// narrow it to the notes it wants. A launch of type C is labelled a purchase, and any other type a
// sale.
void TmrCustomSQL::RetornaItensNotaRacao(QStringList& sql) const {
    // The value is recomputed as unit value times quantity when the mill shows unit values, and
    // otherwise taken from the stored total. The two can differ by rounding: 3 kg with a total of
    // 10 and a stored unit of 3.3333 give 9.9999 or 10.
    const bool unitario = ConfiguracaoFabrica.MostraValor == QLatin1String("U");
    sql << QStringLiteral("SELECT N.cdNota, IIF(M.flTipoLancamento='C',12,13),")
        << QStringLiteral("IIF(M.flTipoLancamento='C',") + ComoTexto(TextoTraduzido(QStringLiteral("Compra de ração"))) + QStringLiteral(",") +
               ComoTexto(TextoTraduzido(QStringLiteral("Venda de ração"))) + QStringLiteral(") AS Tipo,")
        << getFormatedString(TraduzSemAtalho(QStringLiteral("Ração")) + QLatin1Char(' ')) + GetSQLConcat() + QStringLiteral("R.nmRacao AS Descricao,")
        << (unitario ? QStringLiteral("ABS(M.vlUnitario * M.qtRacao) AS Valor,") : QStringLiteral("ABS(M.vlTotal) AS Valor,"))
        << GetSQLFormatFloat(QStringLiteral("ABS(M.vlUnitario)"), QStringLiteral("#,0.0000")) + QStringLiteral(" AS ValorUnitario,")
        << GetSQLFormatFloat(QStringLiteral("ABS(M.qtRacao)"), QStringLiteral("#,0.000")) + QStringLiteral(" AS Quantidade")
        << QStringLiteral("FROM evdNota AS N INNER JOIN (efabLancamentoRacao AS M INNER JOIN efabRacao AS R")
        << QStringLiteral("ON M.cdRacao = R.cdRacao) ON N.cdNota = M.cdNota");
}

// The ingredient counterpart of RetornaItensNotaRacao. Its columns match in number, order and
// meaning, which a UNION of the two needs, so a column changed in one must be changed in the
// other. The codes 10 and 11 keep ingredient items apart from the ration's 12 and 13.
void TmrCustomSQL::RetornaItensNotaIngrediente(QStringList& sql) const {
    const bool unitario = ConfiguracaoFabrica.MostraValor == QLatin1String("U");
    sql << QStringLiteral("SELECT N.cdNota, IIF(M.flTipoLancamento='C',10,11),")
        << QStringLiteral("IIF(M.flTipoLancamento='C',") + ComoTexto(TextoTraduzido(QStringLiteral("Compra de ingrediente"))) + QStringLiteral(",") +
               ComoTexto(TextoTraduzido(QStringLiteral("Venda de ingrediente"))) + QStringLiteral(") AS Tipo,")
        << getFormatedString(TraduzSemAtalho(QStringLiteral("Ingrediente")) + QLatin1Char(' ')) + GetSQLConcat() +
               QStringLiteral("P.nmIngrediente AS Descricao,")
        << (unitario ? QStringLiteral("ABS(M.vlUnitario * M.qtIngrediente) AS Valor,") : QStringLiteral("ABS(M.vltotal) AS Valor,"))
        << GetSQLFormatFloat(QStringLiteral("ABS(M.vlUnitario)"), QStringLiteral("#,0.0000")) + QStringLiteral(" AS ValorUnitario,")
        << GetSQLFormatFloat(QStringLiteral("ABS(M.qtIngrediente)"), QStringLiteral("#,0.000")) + QStringLiteral(" AS Quantidade")
        << QStringLiteral("FROM evdNota AS N INNER JOIN (efabLancamentoIngrediente AS M INNER JOIN efabIngrediente AS P")
        << QStringLiteral("ON M.cdIngrediente = P.cdIngrediente) ON N.cdNota = M.cdNota");
}

// Compares the feed consumed with the work schedule: for each schedule line it gives the planned
// quantity and the average actually eaten per day and per animal. Two temporary tables are
// refilled on the way before the final statement is opened on the caller's query.
void TmrCustomSQL::RetornaEstoqueRacaoPlanilha(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                               const QString& cdLote) {
    // sow-days need the herd from a year before the period (their days in a state count from
    // there); only the period's days are read. The sow stock leaves its day table as before.
    PreencheEstoqueMatrizDia(query, {}, inicio.addDays(-365), fim, {}, {}, {});
    // The period is the same as in the call above, so the timeline it read can be reused; only the
    // days from inicio on are counted.
    GeraDiasNoEstado(query, inicio.addDays(-365), fim, inicio);
    // daysTo leaves out one end, so the statement adds 1: from the 1st to the 30th is 29, and the
    // interval is 30 days.
    const QString d = QString::number(inicio.daysTo(fim));
    const QString ini = getFormatedDate(inicio), f = getFormatedDate(fim);
    // Both subqueries return animal-days over the period and depend on the schedule line, PT, for
    // their range of days, so they can stand only where PT is visible.
    const QString leitoes = QStringLiteral("( SELECT cast(SUM(QTANIMAIS) as numeric(15,2)) AS TOTAL   FROM SP_PREPARAESTOQUELEITAODIA(PT.Inicio,PT.Fim,") +
                            ini + QStringLiteral(",") + f + QStringLiteral(",PT.cdFase)) ");
    // the period's sow-days in the line's state and range of days in the state
    const QString matrizes = QStringLiteral("( SELECT cast(COALESCE(SUM(ED.Quantidade), 0) as numeric(15,2)) AS TOTAL   FROM ") +
                             RetornaTabelaTemp(QStringLiteral("EstoqueDiasEstado")) + QStringLiteral(" as ED ") +
                             QStringLiteral("  WHERE ED.dias >= PT.Inicio ") + QStringLiteral("  AND ED.dias <= PT.Fim ") +
                             QStringLiteral("  AND ED.flEstadoReprodutivo = PT.flAnimal ") + QStringLiteral(" ) ");
    const QString c = GetSQLConcat();
    // Phases from 3 on count piglets, earlier ones sows. For 30 days, 9,000 kg and 3,000
    // animal-days, the stock per day is 100, ConsumoMedio 300 kg and ConsumoMedioDiario 3 kg. The
    // guards divide by 1 when an interval or stock is not above zero.
    QStringList l{QStringLiteral("SELECT tbl1.*,"), QStringLiteral("F.nmFase,"),
                  GetSQLIntToStr(QStringLiteral("tbl1.Inicio"), 10) + c + QStringLiteral("' - '") + c + GetSQLIntToStr(QStringLiteral("tbl1.Fim"), 10) +
                      QStringLiteral(" AS nmIntervalo,"),
                  QStringLiteral("tbl1.Quantidade as ConsumoMeta,"),
                  QStringLiteral("(tbl1.qtMovRacao / IIF(tbl1.Intervalo > 0, Intervalo, 1)) as ConsumoMedio,"),
                  QStringLiteral("(tbl1.qtMovRacao/ IIF(tbl1.Intervalo > 0, Intervalo, 1)) / IIF(tbl1.estoquePorDia >0, estoquePorDia, 1) as ConsumoMedioDiario"),
                  QStringLiteral("FROM ("), QStringLiteral("SELECT"),
                  QStringLiteral("PT.cdFase, RA.nmRacao, CR.qtMovRacao, PT.inicio, PT.fim, PT.Quantidade,"),
                  QStringLiteral("(") + d + QStringLiteral("+1) as Intervalo,"),
                  QStringLiteral("IIF(PT.cdFase >= 3, ") + leitoes + QStringLiteral(", ") + matrizes + QStringLiteral(")"),
                  QStringLiteral("/ (") + d + QStringLiteral("+1) as estoquePorDia"),
                  QStringLiteral("FROM ((emrplanilhatrabalho as PT"),
                  QStringLiteral("INNER JOIN efabRacao AS RA ON PT.cdRacao = RA.cdRacao)"),
                  QStringLiteral("INNER JOIN ("),
                  QStringLiteral("SELECT LA.cdFase, LA.cdRacao,"),
                  QStringLiteral("ABS(SUM(-1*(LA.qtRacao))) AS qtMovRacao"),
                  QStringLiteral("FROM efabLancamentoRacao AS LA"),
                  QStringLiteral("WHERE LA.") + FiltroEmpresa(),
                  QStringLiteral("AND LA.flTipoLancamento = 'U'")};
    if (DataInformada(inicio)) l << QStringLiteral("AND LA.dtLancamento >= ") + ini;
    if (DataInformada(fim)) l << QStringLiteral("AND LA.dtLancamento <= ") + f;
    if (!cdRacao.trimmed().isEmpty()) l << QStringLiteral("AND LA.cdRacao = ") + CodigoSQL(cdRacao);
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND LA.cdLote = ") + CodigoSQL(cdLote);
    // CR holds one row per phase and ration. The inner join drops schedule lines whose ration was
    // not consumed in that phase, and lines that differ just in their range of days carry the same
    // qtMovRacao.
    l << QStringLiteral("GROUP BY LA.cdFase, LA.cdRacao") << QStringLiteral(") AS CR ON CR.cdFase = PT.cdFase AND CR.cdRacao = PT.cdRacao)")
      << QStringLiteral("WHERE PT.") + FiltroEmpresa() << QStringLiteral("AND PT.cdTarefaPlanilhaTrabalho = 1") << QStringLiteral(") AS tbl1 ")
      << QStringLiteral("INNER JOIN emrFase as F on F.cdFase = tbl1.cdFase") << QStringLiteral("ORDER BY tbl1.cdFase, tbl1.inicio");
    AbreTexto(query, l);
}
