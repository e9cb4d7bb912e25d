// The performance indices (auxiliary tables, event and stock blocks, the whole computation) over the small farm of the herd
// fixture, extended with what the covering, loss, farrowing and weaning writers record. Every
// expected value is counted by hand from the fixture's events (see support/RebanhoTeste.h).
#include "TesteRelatoriosBase.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TI = TmrSQLIndicesDesempenho;

// The group pieces of a grouping by month ("2024/07"), keyed on the event date.
const QString kMes = QStringLiteral("EXTRACT(YEAR FROM %.$) || '/' || LPAD(EXTRACT(MONTH FROM %.$), 2, '0')");

// The SQL text that turns one block into a grouped or an ungrouped run. Each piece carries its own
// punctuation: campos and select end with a comma, groupBy begins with one and join begins with
// AND, as mensal() shows. An empty piece therefore drops out of the statement without leaving a
// stray comma, which is what geral() relies on.
struct TPecas {
    QString campos, join, campoEmpresa, chaveEmpresa, select, groupBy;
};

// Fixture for the event blocks. SetUp completes the herd, prepara() fills the auxiliary tables for
// a period, a block method then runs one block, and the helpers below read its work table. Blocks
// and helpers share the query q, so the values of an open row have to be read before the next
// block or helper is called.
class IndicesEventos : public TTesteRelatorios {
protected:
    void SetUp() override {
        // The updates below change rows of the herd that must already be there. An UPDATE that
        // matches no row raises no error, so with another order the tests would count on
        // unfinished events.
        TTesteRelatorios::SetUp();
        // what the covering writer records: insemination, bought pregnant and the days since weaning
        r.Executa(QStringLiteral("UPDATE emrCobertura SET flInseminacao = 'S', flCompraGestante = 'N'"));
        // Comes after the update of the whole table, which would otherwise set this covering back
        // to an insemination. The result is four inseminated coverings of the ordinary kind and
        // one bought pregnant.
        r.Executa(QStringLiteral("UPDATE emrCobertura SET flInseminacao = 'N', flCompraGestante = 'S' WHERE cdCobertura = %1").arg(r.CobM3));
        // 05/07 to 10/07 is 5 days. The blocks read this stored interval for IDC and for the
        // seven-day split, so it has to agree with the weaning and covering dates of the herd.
        r.Executa(QStringLiteral("UPDATE emrCobertura SET IDCobertura = 5 WHERE cdCobertura = %1").arg(r.CobM1C2a));
        // Counted from the same weaning of 05/07, not from the return to heat: 26 days to 31/07
        // and one more to 01/08 make 27, the value expected later for the effective interval.
        r.Executa(QStringLiteral("UPDATE emrCobertura SET IDCobertura = 27 WHERE cdCobertura = %1").arg(r.CobM1C2b));
        // the return to heat is a loss of the covering of 10/07
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(r.CobM1C2a).arg(r.OcoRepCioM1));
        // litters: one stillborn for 101, one mummified for 102, litter weights
        r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = 1, PesoLeitegada = 18 WHERE cdParto = %1").arg(r.PartoM1C1));
        // The three litter weights add up to 18 + 14 + 17.5 = 49.5 kg, the numerator of the mean
        // birth weight. With the stillborn of the litter before, the born rise from 35 live to 37
        // in total.
        r.Executa(QStringLiteral("UPDATE emrParto SET nuMumificado = 1, PesoLeitegada = 14 WHERE cdParto = %1").arg(r.PartoM2C1));
        r.Executa(QStringLiteral("UPDATE emrParto SET PesoLeitegada = 17.5 WHERE cdParto = %1").arg(r.PartoM1C2));
        // weanings: 101 gave 2 piglets to 102 and lost one; the nurse took 8
        r.Executa(QStringLiteral("UPDATE emrDesmame SET nuDoado = 2, nuMorto = 1 WHERE cdDesmame = %1").arg(r.DesmM1C1));
        // The 2 piglets taken here are the 2 that 101 gave away, so the transfer cancels out
        // between the two sows: 12 - 2 and 10 + 2 still make 22 piglets to wean.
        r.Executa(QStringLiteral("UPDATE emrDesmame SET nuRecebido = 2 WHERE cdDesmame = %1").arg(r.DesmM2C1));
        r.Executa(QStringLiteral("UPDATE emrDesmame SET nuRecebido = 8 WHERE cdDesmame = %1").arg(r.DesmM2Ama));
        // One farm by default. A test over all farms calls this again with 0 before it builds its
        // pieces, because geral() and mensal() take the farm field and key at the moment they are
        // called.
        EscolheGranja(QStringLiteral("1"));
    }

    static QString data(int a, int m, int d) { return mrSQLFirebird.getFormatedDate(QDate(a, m, d)); }
    // Fills the auxiliary tables that the event blocks read, PartoRel, OcoRel, CobRelCompleto and
    // DNPRelPrincipal among them. A test changes the herd first, then calls this, then runs a
    // block over the same dates. With somenteCoberturas set, the covering tables are redone and
    // the others keep what an earlier call left in them.
    void prepara(const QDate& inicio, const QDate& fim, bool somenteCoberturas = false) {
        TI::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(inicio), mrSQLFirebird.getFormatedDate(fim), somenteCoberturas);
    }

    // Ungrouped pieces of the chosen farm (one farm, or every farm as the key 100).
    static TPecas geral() { return {{}, {}, ConvencoesSQL::CampoEmpresa(), ConvencoesSQL::ChaveEmpresa(mrSQLFirebird), {}, {}}; }
    // Groups by the month key. The same expression goes into select and groupBy, since Firebird
    // needs the grouped expression repeated there, while campos and join use the name cdGrupo that
    // select gives it. A date in June 2024 gets the key 2024/06, and the zero on the left keeps
    // the months in order as text.
    static TPecas mensal() {
        return {QStringLiteral("cdGrupo,"), QStringLiteral(" AND emp.cdGrupo = %.cdGrupo"), ConvencoesSQL::CampoEmpresa(),
                ConvencoesSQL::ChaveEmpresa(mrSQLFirebird), kMes + QStringLiteral(" AS cdGrupo,"), QStringLiteral(", ") + kMes};
    }

public:
    // Each block over the period with the pieces given; returns the join text.
    QString cobertura(const QString& s, const QString& e, const TPecas& g = geral()) {
        // The block answers in two places: its figures go into the work table
        // CoberturasPeriodoRel, and res receives the text that joins that table to the farm under
        // the alias C. Tests of single figures read the table, tests of combined figures use the
        // text.
        QString res;
        TI::RetornaIndicesCobertura(QStringLiteral("C"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {},
                                    {}, s, e, q, res);
        return res;
    }
    QString parto(const QString& s, const QString& e, const TPecas& g = geral()) {
        QString res;
        TI::RetornaIndicesParto(q, QStringLiteral("P"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {},
                                {}, {}, s, e, res);
        return res;
    }
    QString desmame(const QString& s, const QString& e, const TPecas& g = geral()) {
        QString res;
        TI::RetornaIndicesDesmame(q, QStringLiteral("D"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {},
                                  {}, {}, {}, s, e, res);
        return res;
    }
    // Runs the losses block under the alias O, which the filter texts and the derived figures also
    // use, so the alias is part of what the other blocks expect.
    QString ocorrencia(const QString& s, const QString& e, const TPecas& g = geral()) {
        QString res;
        TI::RetornaIndicesOcorrencia(q, QStringLiteral("O"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {},
                                     {}, {}, {}, s, e, res);
        return res;
    }
    // Takes no dates: the deaths and culls it counts were already chosen by prepara() for its
    // period. Its alias is O1 because the losses block uses O and both joins can stand in the same
    // select.
    QString dnp(const TPecas& g = geral()) {
        QString res;
        TI::RetornaIndicesDNP(q, QStringLiteral("O1"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {},
                              {}, {}, res);
        return res;
    }
    // Leaves out g.campos and g.join, unlike the other blocks, so a monthly run yields several
    // rows for the farm. That is why somaPrevistos() adds them up. The figures are read through
    // the returned join text and not from a work table.
    QString previstos(const QString& s, const QString& e, const TPecas& g = geral(), bool refaz = true) {
        QString res;
        TI::RetornaIndicesPartosPrevistos(QStringLiteral("PP"), {}, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {}, {},
                                          {}, s, e, refaz ? &q : nullptr, res);
        return res;
    }

    // The one row of a block's work table (ungrouped, one farm key).
    void abreUnica(const QString& tabela) {
        // Leaves q on the first row, ready for Coluna(). A second row is not looked for here; a
        // test that needs exactly one row moves on with q.Next() and checks q.Eof() itself.
        Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(tabela));
        // A failed ASSERT leaves just this helper, by the rules of GoogleTest. The calling test
        // records the failure and goes on to its own checks.
        ASSERT_FALSE(q.IsEmpty()) << tabela.toStdString();
    }
    int linhas(const QString& tabela) {
        Abre(QStringLiteral("SELECT COUNT(*) AS n FROM ") + RetornaTabelaTemp(tabela));
        return Coluna(QStringLiteral("n")).toInt();
    }
    // The sum over all groups of the block, which makes a monthly run comparable with an ungrouped
    // one. A NULL sum, as over an empty table, is read as 0.
    double soma(const QString& tabela, const QString& coluna) {
        Abre(QStringLiteral("SELECT SUM(") + coluna + QStringLiteral(") AS s FROM ") + RetornaTabelaTemp(tabela));
        return Coluna(QStringLiteral("s")).toDouble();
    }
    // The expected farrowings through their join, summed over their groups.
    double somaPrevistos(const QString& juncao, const QString& coluna) {
        // The parenthesis opened before emrEmpresa is closed by the join text itself, as each
        // block's text ends with one. Leaving it out would unbalance the statement.
        Abre(QStringLiteral("SELECT SUM(PP.") + coluna + QStringLiteral(") AS s FROM (emrEmpresa emp") + juncao +
             QStringLiteral(" WHERE emp.cdEmpresa = 1"));
        return Coluna(QStringLiteral("s")).toDouble();
    }

    // Ready-made limits of 2024 in the SQL date format. They are public, like the block methods,
    // because the lambdas of kBlocos reach them from outside the class.
    const QString S24 = data(2024, 1, 1), E24 = data(2024, 12, 31);
};

// The base count for the coverings of the year: one for 102, one for 103 and three for 101, who
// was covered once in her first cycle and twice in her second. The other tests measure what they
// add or filter against these five.
TEST_F(IndicesEventos, CoberturasDoAnoComRecoberturaEIntervaloDesmameCobertura) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString juncao = cobertura(S24, E24);
    EXPECT_TRUE(juncao.contains(QStringLiteral("AS C ON Emp.cdEmpresa = C.cdEmpresa"))) << juncao.toStdString();
    abreUnica(QStringLiteral("CoberturasPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturas")).toInt(), 5);  // the wet-nurse covering left out
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturasIA")).toInt(), 4);
    // 103's covering has flInseminacao 'N' too, yet it is not counted as a natural mating, because
    // bought pregnant is a class of its own. The three classes add up to the total: 4 + 0 + 1 = 5.
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturasMN")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturasCG")).toInt(), 1);  // 103, bought pregnant
    EXPECT_EQ(Coluna(QStringLiteral("nuRecoberturas")).toInt(), 1);  // 101 on 01/08
    EXPECT_EQ(Coluna(QStringLiteral("nuPrimiparasCobertas")).toInt(), 3);
    // 101's second cycle: weaned 05/07, covered 10/07 (5 days), returned 31/07, covered 01/08
    EXPECT_EQ(Coluna(QStringLiteral("TotalCoberturasPara7Dias")).toInt(), 1);
    // The interval of 5 days falls within the seven. The other coverings of the year stay out of
    // both sides of this split, so the total it is measured against is 1 and not 5.
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturas7Dias")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturasAcima7Dias")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("IDC")).toDouble(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("SomaIDC")).toInt(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("SomaDiasParadas")).toInt(), 1);  // 31/07 to 01/08
    // the effective interval is the cycle's last covering, the one without a loss: 05/07 to 01/08
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("IDCEfetivo")).toDouble(), 27);
    EXPECT_EQ(Coluna(QStringLiteral("TotalIDCEfetivo")).toInt(), 1);
    // born 200 days before entry: 101 and 102 covered 41 days after entry, 103 29 days before hers
    EXPECT_NEAR(Coluna(QStringLiteral("IdadePrimeiraCobertura")).toDouble(), (241 + 241 + 171) / 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("IntervaloEntradaCobertura")).toDouble(), 41);  // 103 left out
    EXPECT_EQ(Coluna(QStringLiteral("nuMultiplasMontas")).toInt(), 1);
    // The mean is (2 + 1 + 1 + 1) / 4 = 1.25, so the divisor is four coverings and not the five of
    // the year.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("nuMediaMontas")).toDouble(), 1.25);  // 2, 1, 1, 1 matings
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoMatrizCobertura")).toDouble(), 180.5);
}

// A stored interval alone is not enough: the covering also needs an earlier weaning of the sow.
// 103 gets one in cycle 2 with an interval of 3 days but has weaned nothing. Were it counted, the
// seven-day total would be 2, SomaIDC 8 and IDC (5 + 3) / 2 = 4, so each of those checks would
// notice.
TEST_F(IndicesEventos, CoberturaSemDesmameAnteriorFicaForaDosSeteDiasEDoIDC) {
    const int c = r.InsereCobertura(r.M3, 2, QDate(2024, 9, 2));
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flInseminacao = 'S', flCompraGestante = 'N', IDCobertura = 3 WHERE cdCobertura = %1").arg(c));
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    cobertura(S24, E24);
    abreUnica(QStringLiteral("CoberturasPeriodoRel"));
    // The new covering does enter the plain count, 5 + 1, which shows that the unchanged interval
    // figures come from the weaning rule and not from a lost row.
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturas")).toInt(), 6);
    EXPECT_EQ(Coluna(QStringLiteral("TotalCoberturasPara7Dias")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturas7Dias")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("IDC")).toDouble(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("SomaIDC")).toInt(), 5);
}

// A reader that names its measures gets those, equal to the whole block's, and NULL in the
// others; the lookups only the others read are not made, unless a filter reads them.
TEST_F(IndicesEventos, SoAsMedidasPedidasComAsMesmasContas) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const TPecas g = geral();
    QStringList comandos;
    // Collects the text of every statement the connection runs from here on. It is connected after
    // prepara(), whose statements read the loss and mating tables for their own ends and would
    // blur the search below.
    const auto ligacao = QObject::connect(&r.Conexao(), &TvdConnection::WillExecute, [&](const QString& sql) { comandos << sql; });
    QString res;
    // The list in the last argument names the measures wanted. Both of these come from intervals,
    // so neither the first loss nor the number of matings has to be looked up.
    TI::RetornaIndicesCobertura(QStringLiteral("C"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {}, {},
                                S24, E24, q, res, {QStringLiteral("SomaIDC"), QStringLiteral("SomaDiasParadas")});
    TI::RetornaIndicesParto(q, QStringLiteral("P"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {}, {},
                            {}, S24, E24, res, {QStringLiteral("nuPartos")});
    // The lambda holds a reference to the local list, while the connection object belongs to the
    // fixture and lives longer. Disconnecting ends that link before the list goes away, and also
    // keeps the queries below out of it.
    QObject::disconnect(ligacao);
    // Keeps the statements that name the block's own work table, so a mention of emrMonta or
    // OcoRel in another block's statement cannot decide the check. Case is ignored since SQL names
    // may be written either way.
    const QString coberturas = comandos.filter(RetornaTabelaTemp(QStringLiteral("CoberturasPeriodoRel")), Qt::CaseInsensitive).join(QLatin1Char('\n'));
    EXPECT_FALSE(coberturas.contains(QStringLiteral("OcoRel"), Qt::CaseInsensitive)) << coberturas.toStdString();
    EXPECT_FALSE(coberturas.contains(QStringLiteral("emrMonta"), Qt::CaseInsensitive)) << coberturas.toStdString();
    abreUnica(QStringLiteral("CoberturasPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("SomaIDC")).toInt(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("SomaDiasParadas")).toInt(), 1);
    // The columns still exist when they were not asked for, but hold NULL. A reader can tell a
    // measure that was not computed from one that came out as zero.
    for (const char* outra : {"nuCoberturas", "IDCEfetivo", "nuMediaMontas", "IdadePrimeiraCobertura"})
        EXPECT_TRUE(Coluna(QString::fromLatin1(outra)).isNull()) << outra;
    abreUnica(QStringLiteral("PartosPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nuPartos")).toInt(), 3);
    EXPECT_TRUE(Coluna(QStringLiteral("nuTotalVivos")).isNull());
    EXPECT_TRUE(Coluna(QStringLiteral("MediaIntervaloEntrePartos")).isNull());

    // a filter on the first loss keeps its lookup: the covering of 10/07 returned to heat
    TI::RetornaIndicesCobertura(QStringLiteral("C"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy,
                                QStringLiteral(" AND O.cdOcorrenciaAux IS NULL"), {}, {}, {}, S24, E24, q, res,
                                {QStringLiteral("nuCoberturas")});
    abreUnica(QStringLiteral("CoberturasPeriodoRel"));
    // Of the five coverings the one of 10/07 has a loss and drops out. Getting 4 proves that the
    // lookup was made for the filter although nuCoberturas on its own does not need it.
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturas")).toInt(), 4);

    // One unknown name is enough to refuse the whole request, even next to a valid one. The
    // message carries the block's work table and the measure, so the text is compared in full;
    // reaching the line after the call counts as a failure.
    try {
        TI::RetornaIndicesParto(q, QStringLiteral("P"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, {}, {}, {},
                                {}, {}, S24, E24, res, {QStringLiteral("nuPartos"), QStringLiteral("nuLeitoes")});
        ADD_FAILURE() << "uma medida que o bloco não tem foi aceita";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O bloco PartosPeriodoRel não tem a medida nuLeitoes."));
    }
}

// A block asks the sow only when a filter or a group reads her: the same farrowings either way.
TEST_F(IndicesEventos, MatrizSoConsultadaQuandoUmFiltroALe) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const TPecas g = geral();
    QStringList comandos;
    const auto ligacao = QObject::connect(&r.Conexao(), &TvdConnection::WillExecute, [&](const QString& sql) { comandos << sql; });
    // Runs the farrowings block with one filter and returns its count. The list is emptied at the
    // start, so consultouMatriz() speaks of the last run alone. The reading query below is
    // recorded as well and names the work table, but it does not mention emrMatriz and so does not
    // disturb the answer.
    const auto partos = [&](const QString& filtro) {
        comandos.clear();
        QString res;
        TI::RetornaIndicesParto(q, QStringLiteral("P"), g.campos, g.join, g.campoEmpresa, g.chaveEmpresa, g.select, g.groupBy, filtro, {},
                                {}, {}, {}, S24, E24, res, {QStringLiteral("nuPartos")});
        // A filter that leaves no farrowing can leave the table without rows, where SUM gives
        // NULL; COALESCE turns that into the 0 expected in the last case.
        Abre(QStringLiteral("SELECT COALESCE(SUM(nuPartos), 0) AS n FROM ") + RetornaTabelaTemp(QStringLiteral("PartosPeriodoRel")));
        return Coluna(QStringLiteral("n")).toInt();
    };
    const auto consultouMatriz = [&] {
        return comandos.filter(RetornaTabelaTemp(QStringLiteral("PartosPeriodoRel")), Qt::CaseInsensitive)
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("emrMatriz"), Qt::CaseInsensitive);
    };
    EXPECT_EQ(partos({}), 3);
    EXPECT_FALSE(consultouMatriz());
    EXPECT_EQ(partos(QStringLiteral(" AND M.dtNascimento IS NOT NULL")), 3);
    EXPECT_TRUE(consultouMatriz());
    // The opposite filter has to bring the count to 0. The 3 of the run before equals the
    // unfiltered count, so on its own it would not show that the filter was applied at all.
    EXPECT_EQ(partos(QStringLiteral(" AND M.dtNascimento IS NULL")), 0);
    QObject::disconnect(ligacao);
}

// Three farrowings: 101 with 12 and 13 live piglets, 102 with 10. The nurse's farrowing record,
// which only opens her second lactation, is left out of every count and mean here.
TEST_F(IndicesEventos, PartosDoAnoSemOPartoDaMaeDeLeite) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    parto(S24, E24);
    abreUnica(QStringLiteral("PartosPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nuPartos")).toInt(), 3);
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalVivos")).toInt(), 35);
    // 35 live, 1 stillborn and 1 mummified. Total born is the divisor of the percentages, so
    // PercVivos is 3500 / 37, about 94.6, while the birth weight further down divides by the 35
    // live.
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalNascidos")).toInt(), 37);
    EXPECT_NEAR(Coluna(QStringLiteral("MediaVivos")).toDouble(), 35.0 / 3, 1e-4);
    EXPECT_NEAR(Coluna(QStringLiteral("MediaTotalNascidos")).toDouble(), 37.0 / 3, 1e-4);
    EXPECT_NEAR(Coluna(QStringLiteral("PercVivos")).toDouble(), 3500.0 / 37, 1e-4);
    EXPECT_NEAR(Coluna(QStringLiteral("PercNatimortos")).toDouble(), 100.0 / 37, 1e-4);
    EXPECT_EQ(Coluna(QStringLiteral("PercTotalNascidos")).toInt(), 100);
    // Cycles 1, 1 and 2 over three farrowings. The nurse's record would add another cycle and
    // another farrowing and move the mean.
    EXPECT_NEAR(Coluna(QStringLiteral("CicloMedioPartos")).toDouble(), 4.0 / 3, 1e-4);
    // gestations of 115, 114 and 114 days
    EXPECT_NEAR(Coluna(QStringLiteral("PeriodoMedioGestacao")).toDouble(), 343.0 / 3, 1e-4);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PeriodoTotalGestacao")).toDouble(), 343);
    // 101: 14/06 to 23/11
    EXPECT_EQ(Coluna(QStringLiteral("TotalPartosParaIntervalo")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaIntervaloEntrePartos")).toDouble(), 162);
    // 49.5 kg over the 35 born alive gives about 1.41 kg. The stillborn and the mummified are not
    // in the divisor.
    EXPECT_NEAR(Coluna(QStringLiteral("PesoMedioNascimento")).toDouble(), 49.5 / 35, 1e-4);
    // No farrowing here has start and end hours. The count of farrowings with a duration is then 0
    // and the mean is NULL, so a missing time is not shown as a duration of zero.
    EXPECT_EQ(Coluna(QStringLiteral("TotalPartosComDuracao")).toInt(), 0);
    EXPECT_TRUE(Coluna(QStringLiteral("MediaDuracaoAux")).isNull());
    EXPECT_TRUE(Coluna(QStringLiteral("nmCampoEspecificoPartoTotal")).isNull());
    EXPECT_TRUE(Coluna(QStringLiteral("nmCampoSexoFemea")).isNull());  // not the multiplier edition
}

TEST_F(IndicesEventos, DuracaoMediaEmMinutosAtravessandoAMeiaNoite) {
    // 1:50 and 2:10 (the second one past midnight): 2:00, not the hours and minutes averaged apart
    r.Executa(QStringLiteral("UPDATE emrParto SET horaInicioParto = '2024-06-14 08:00:00', horaFimParto = '2024-06-14 09:50:00' "
                             "WHERE cdParto = %1").arg(r.PartoM1C1));
    r.Executa(QStringLiteral("UPDATE emrParto SET dtFimParto = '2024-06-19', horaInicioParto = '2024-06-18 22:30:00', "
                             "horaFimParto = '2024-06-19 00:40:00' WHERE cdParto = %1").arg(r.PartoM2C1));
    // June holds the two farrowings that were given hours, 14/06 and 18/06, and leaves out the one
    // of November. The mean is (110 + 130) / 2 = 120 minutes.
    prepara(QDate(2024, 6, 1), QDate(2024, 6, 30));
    parto(data(2024, 6, 1), data(2024, 6, 30));
    abreUnica(QStringLiteral("PartosPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("TotalPartosComDuracao")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("MediaDuracaoAux")).toString().trimmed(), QStringLiteral("2:00"));
}

// One farm setup and what the columns for weak piglets must show. Label and figures are decided
// apart: a farm can have a label and still no figures, as the third case has, so the struct keeps
// an expectation for each.
struct CasoRotulo {
    const char* nome;
    const char* integradora;
    const char* baixaViabilidade;
    const char* rotulo;  // nullptr: no label, no figures
    bool figuras;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages in place of the raw bytes of the struct.
void PrintTo(const CasoRotulo& c, std::ostream* os) { *os << c.nome; }

class RotuloLeitoesFracos : public IndicesEventos, public ::testing::WithParamInterface<CasoRotulo> {};

// The weak piglets are 2 + 1 = 3 over the three litters of the year. The farm's settings are
// changed before the block runs, since the label and the figures are worked out inside it and
// stored in its table.
TEST_P(RotuloLeitoesFracos, RotuloEFigurasDaGranja) {
    const auto& c = GetParam();
    Integradora(QString::fromLatin1(c.integradora));
    ContextoGranja.flLeitoesBaixaViabilidade = QString::fromLatin1(c.baixaViabilidade);
    r.Executa(QStringLiteral("UPDATE emrParto SET nuLeitoesAbaixo = 2 WHERE cdParto = %1").arg(r.PartoM1C1));
    r.Executa(QStringLiteral("UPDATE emrParto SET nuLeitoesAbaixo = 1 WHERE cdParto = %1").arg(r.PartoM1C2));
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    parto(S24, E24);
    abreUnica(QStringLiteral("PartosPeriodoRel"));
    // Without a label the total and percentage captions are NULL. With one, the three captions
    // share its text and differ by the suffix, so a new label has to be right in one place only.
    if (!c.rotulo) {
        EXPECT_TRUE(Coluna(QStringLiteral("nmCampoEspecificoPartoTotal")).isNull());
        EXPECT_TRUE(Coluna(QStringLiteral("nmCampoEspecificoPartoPerc")).isNull());
    } else {
        // The labels have accented letters, written in the source as UTF-8. Reading them as
        // Latin-1 would split each accent into two characters; the names above are plain ASCII,
        // where both readings agree.
        const QString rotulo = QString::fromUtf8(c.rotulo);
        EXPECT_EQ(Coluna(QStringLiteral("nmCampoEspecificoPartoTotal")).toString(), rotulo);
        EXPECT_EQ(Coluna(QStringLiteral("nmCampoEspecificoPartoPerc")).toString(), rotulo + QStringLiteral(" (%)"));
        EXPECT_EQ(Coluna(QStringLiteral("nmCampoEspecificoPartoMedia")).toString(), rotulo + QStringLiteral(" (média)"));
    }
    // The figures follow the flag flLeitoesBaixaViabilidade, whatever the label says: 3 piglets,
    // 300 / 35 or about 8.57 percent of the live ones, and 3 / 3 = 1 per litter. Without the flag
    // they are NULL although the two updates above wrote the counts.
    if (c.figuras) {
        EXPECT_EQ(Coluna(QStringLiteral("CampoEspecificoPartoTotal")).toInt(), 3);
        EXPECT_NEAR(Coluna(QStringLiteral("CampoEspecificoPartoPerc")).toDouble(), 300.0 / 35, 1e-4);
        EXPECT_NEAR(Coluna(QStringLiteral("CampoEspecificoPartoMedia")).toDouble(), 1.0, 1e-9);
    } else {
        EXPECT_TRUE(Coluna(QStringLiteral("CampoEspecificoPartoTotal")).isNull());
        EXPECT_TRUE(Coluna(QStringLiteral("CampoEspecificoPartoPerc")).isNull());
    }
}

// The four cases cross a farm with and without an integrator with the count switched off and on.
// Without an integrator the label appears only with the count; with one it appears either way and
// its weight limit depends on which integrator it is.
INSTANTIATE_TEST_SUITE_P(
    Granjas, RotuloLeitoesFracos,
    ::testing::Values(CasoRotulo{"independente_sem_contagem", "", "N", nullptr, false},
                      CasoRotulo{"independente_com_contagem", "", "S", "Leitões baixa viabilidade", true},
                      CasoRotulo{"orvisto_sem_contagem", "ORVISTO", "N", "Leitões nasc. < 0.6 kg", false},
                      CasoRotulo{"pollenta_com_contagem", "pollenta", "S", "Leitões nasc. < 1 kg", true}),
    [](const auto& i) { return std::string(i.param.nome); });

// Three ordinary weanings and the nurse's. The nurse counts in some divisors and not in others,
// which is what most of the checks below pin down.
TEST_F(IndicesEventos, DesmamesComunsEDaMaeDeLeite) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    desmame(S24, E24);
    abreUnica(QStringLiteral("DesmamePeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nuDesmamesComuns")).toInt(), 3);
    EXPECT_EQ(Coluna(QStringLiteral("nuDesmamesMaesDeLeite")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuDesmamesNulos")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalDesmames")).toInt(), 4);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDesmamesMaesDeLeite")).toDouble(), 25);
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalDesmamados")).toInt(), 39);  // 9 + 10 + 12 + the nurse's 8
    // Despite its name this column holds 3, the number of weanings that are not a nurse's, and not
    // the 31 piglets they weaned. It matches the divisor of the next line: 39 / 3 = 13.
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalDesmamadosSemML")).toInt(), 3);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaDesmamados")).toDouble(), 13);  // the nurse not in the divisor
    // to wean: 101 12 - 2 given, 102 10 + 2 taken, 101 13, the nurse 8 taken
    EXPECT_EQ(Coluna(QStringLiteral("nuLeitoesADesmamar")).toInt(), 43);
    EXPECT_NEAR(Coluna(QStringLiteral("PercDesmamados")).toDouble(), 3900.0 / 43, 1e-4);
    // One death gives different ratios by divisor: 1 / 4 per weaning, where the nurse's weaning
    // does count, and 1 / 43, about 2.33 percent, over the piglets that were to be weaned.
    EXPECT_EQ(Coluna(QStringLiteral("nuMortesRelDesmames")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaMortesRelDesmames")).toDouble(), 0.25);
    EXPECT_NEAR(Coluna(QStringLiteral("PercMortesRelDesmames")).toDouble(), 100.0 / 43, 1e-4);
    // lactations of the sows' last weaning of each cycle: 101 21 and 21 days; 102's cycle 1 closes
    // with the nurse weaning of 30/07, 42 days after her own farrowing
    EXPECT_EQ(Coluna(QStringLiteral("TotalDiasLactacaoMatriz")).toInt(), 3);
    // (21 + 21 + 42) / 3 = 28. Closing 102's cycle with her first weaning of 09/07 would give 21
    // days for her as well and a mean of 21.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("DiasLactacaoMatriz")).toDouble(), 28);
}

// The loss is tied to its covering by cdCobertura, which SetUp fills in. The days lost run from
// that covering of 10/07 to the loss of 31/07, so without the link there would be no date to count
// from.
TEST_F(IndicesEventos, RetornoAoCioDaCobertura) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString juncao = ocorrencia(S24, E24);
    EXPECT_TRUE(juncao.contains(QStringLiteral("AS O ON Emp.cdEmpresa = O.cdEmpresa"))) << juncao.toStdString();
    abreUnica(QStringLiteral("OcorrenciaPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nuRepCio")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalPerdasReprod")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SomaOcorrencia")).toDouble(), 21);  // 10/07 to 31/07
    // The number at the end of the column is the occurrence type, the same one InsereOcorrencia()
    // takes: 3 is the return to heat and 4 the abortion. The days must land in the column of their
    // own type and leave the other at 0.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SOMATIPOOCORRENCIA_3")).toDouble(), 21);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SOMATIPOOCORRENCIA_4")).toDouble(), 0);
}

TEST_F(IndicesEventos, PartosPrevistosEAjustadosContamSoAPrimeiraPerda) {
    // 103's covering of 01/02: first a cull for no reproductive cause, then (a later entry) an abortion
    r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flDescarteProblemaReprodutivo) VALUES (951, 'APRUMOS', 'N')"));
    // The cull comes ten days before the abortion and both are tied to the same covering. The
    // order of the dates decides which one counts, so moving either date past the other would turn
    // the expected counts round.
    const int descarte = r.InsereOcorrencia(r.M3, 2, QDate(2024, 3, 10));
    const int aborto = r.InsereOcorrencia(r.M3, 4, QDate(2024, 3, 20));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1, cdCausa = 951 WHERE cdOcorrencia = %2").arg(r.CobM3).arg(descarte));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(r.CobM3).arg(aborto));
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));

    // The losses block counts one loss per covering, the first: 101's return to heat and 103's
    // cull make 2, and the abortion stays at 0. The 38 days of the cull include 29 February, as
    // 2024 is a leap year.
    ocorrencia(S24, E24);
    abreUnica(QStringLiteral("OcorrenciaPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalPerdasReprod")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("nuDescarte")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuAbortos")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SOMATIPOOCORRENCIA_2")).toDouble(), 38);  // 01/02 to 10/03

    // expected on 2024 with a gestation goal of 114.9 days: coverings from 08/09/2023 to 08/09/2024
    const QString juncao = previstos(S24, E24);
    // All five coverings of the year fall in that window, and three of them led to a farrowing.
    // Those that returned to heat or ended in a loss remain expected here; only the adjusted count
    // takes some of them away.
    EXPECT_DOUBLE_EQ(somaPrevistos(juncao, QStringLiteral("nuPartosPrevistos")), 5);
    EXPECT_DOUBLE_EQ(somaPrevistos(juncao, QStringLiteral("nuParidasDasCobertas")), 3);
    // 103's cull is not reproductive: she leaves the adjusted count; 101's return to heat stays
    EXPECT_DOUBLE_EQ(somaPrevistos(juncao, QStringLiteral("nuPartosPrevistosAjust")), 4);
    // Three losses are tied to coverings at this point, 101's return and 103's cull and abortion,
    // and the table keeps two rows.
    EXPECT_EQ(linhas(QStringLiteral("ProblemaReprodutivo")), 2);
}

// Non-productive days run from the sow's last productive day, a weaning or a loss, to the first
// entry that takes her out of the herd. The three sows cover one rule each: two exits for one sow,
// a sow with no covering, and a loss before the death.
TEST_F(IndicesEventos, DiasNaoProdutivosDeMortesEDescartes) {
    // 301: weaned 16/06, culled 01/07, found dead 20/07: only the cull counts, 15 days
    const int m4 = r.InsereMatriz(QStringLiteral("301"), QDate(2024, 1, 5));
    const int c4 = r.InsereCobertura(m4, 1, QDate(2024, 2, 1));
    r.InserePartos(m4, c4, 1, QDate(2024, 5, 26), 11);
    r.InsereDesmame(m4, c4, 1, QDate(2024, 6, 16), 10);
    r.InsereOcorrencia(m4, 2, QDate(2024, 7, 1));
    r.InsereOcorrencia(m4, 1, QDate(2024, 7, 20));
    // 302: dead without ever being covered: nothing
    const int m5 = r.InsereMatriz(QStringLiteral("302"), QDate(2024, 1, 5));
    r.InsereOcorrencia(m5, 1, QDate(2024, 4, 1));
    // 303: covered 01/03, returned to heat 22/03 (her last productive day), dead 11/04: 20 days
    const int m6 = r.InsereMatriz(QStringLiteral("303"), QDate(2024, 1, 5));
    const int c6 = r.InsereCobertura(m6, 1, QDate(2024, 3, 1));
    const int rep = r.InsereOcorrencia(m6, 3, QDate(2024, 3, 22));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(c6).arg(rep));
    r.InsereOcorrencia(m6, 1, QDate(2024, 4, 11));

    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // The four rows fit the four entries added above: 301's cull and death, and the deaths of 302
    // and 303. Dropping 301's second exit shows only in the sums. Had her death been used, she
    // would give 34 days and not 15.
    EXPECT_EQ(linhas(QStringLiteral("DNPRelPrincipal")), 4);
    EXPECT_EQ(linhas(QStringLiteral("DNPRelAuxC")), 2);  // 302 has no covering
    const QString juncao = dnp();
    EXPECT_TRUE(juncao.contains(QStringLiteral("AS O1 ON Emp.cdEmpresa = O1.cdEmpresa"))) << juncao.toStdString();
    abreUnica(QStringLiteral("DNPRel"));
    // 15 days of 301 and 20 of 303. The two columns after it split the same total by cull and
    // death, so they must add up to it.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SomaDNP1")).toDouble(), 35);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SomaDescarte")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SomaMorte")).toDouble(), 20);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// Per block: the columns whose monthly rows must add up to the ungrouped row.
struct CasoBloco {
    const char* nome;
    const char* tabela;  // nullptr: the expected farrowings, read through their join
    // Only counts and plain sums belong here. A mean or a percentage of the months does not add up
    // to that of the year, which is why SomaIDC is listed and IDC is not.
    std::vector<const char*> colunas;
    // Runs the block on the given fixture with the given pieces and returns its join text. That
    // text matters just for the expected farrowings; the other blocks are read from their table.
    std::function<QString(IndicesEventos&, const TPecas&)> roda;
};

// The parameter is a pointer into kBlocos, so the cases, with their vector and std::function, are
// not copied for each test.
class IndicesPorMes : public IndicesEventos, public ::testing::WithParamInterface<const CasoBloco*> {};

// The tests hold pointers to these elements, taken when the suite is set up and used when it runs,
// so the array must keep its static lifetime. A new block needs one entry here, with columns that
// come out above zero in the herd the test below builds.
const CasoBloco kBlocos[] = {
    {"coberturas", "CoberturasPeriodoRel", {"nuCoberturas", "nuRecoberturas", "nuPrimiparasCobertas", "SomaIDC", "SomaDiasParadas"},
     [](IndicesEventos& t, const TPecas& g) { return t.cobertura(t.S24, t.E24, g); }},
    {"partos", "PartosPeriodoRel", {"nuPartos", "nuTotalVivos", "nuTotalNascidos", "PeriodoTotalGestacao", "SomaIntervaloPartos"},
     [](IndicesEventos& t, const TPecas& g) { return t.parto(t.S24, t.E24, g); }},
    {"desmames", "DesmamePeriodoRel", {"nuTotalDesmames", "nuTotalDesmamados", "nuLeitoesADesmamar", "nuMortesRelDesmames"},
     [](IndicesEventos& t, const TPecas& g) { return t.desmame(t.S24, t.E24, g); }},
    {"ocorrencias", "OcorrenciaPeriodoRel", {"nuTotalPerdasReprod", "nuRepCio", "SomaOcorrencia"},
     [](IndicesEventos& t, const TPecas& g) { return t.ocorrencia(t.S24, t.E24, g); }},
    {"dias_nao_produtivos", "DNPRel", {"SomaDNP1", "SomaDescarte", "SomaMorte"},
     [](IndicesEventos& t, const TPecas& g) { return t.dnp(g); }},
    {"partos_previstos", nullptr, {"nuPartosPrevistos", "nuParidasDasCobertas", "nuPartosPrevistosAjust"},
     [](IndicesEventos& t, const TPecas& g) { return t.previstos(t.S24, t.E24, g); }},
};
// Takes the pointer because that is the parameter type. Without this overload GoogleTest would
// print an address, which changes from run to run.
void PrintTo(const CasoBloco* c, std::ostream* os) { *os << c->nome; }

// Splitting the year into months must neither lose nor repeat an event. The block runs ungrouped
// and then by month over the same prepared tables, and the columns are compared one by one.
TEST_P(IndicesPorMes, MesesSomamOTotalDoAno) {
    const CasoBloco& c = *GetParam();
    // a death in the period after a weaning, so the non-productive days have something to add
    const int m = r.InsereMatriz(QStringLiteral("301"), QDate(2024, 1, 5));
    const int cob = r.InsereCobertura(m, 1, QDate(2024, 2, 1));
    r.InserePartos(m, cob, 1, QDate(2024, 5, 26), 11);
    r.InsereDesmame(m, cob, 1, QDate(2024, 6, 16), 10);
    // Type 2 feeds SomaDescarte and the type 1 entry of 302 feeds SomaMorte. Both are needed,
    // since each column of the block has to be above zero, and they fall in August and April so
    // that the block has more than one month.
    r.InsereOcorrencia(m, 2, QDate(2024, 8, 1));
    // and a death in another month, of a sow covered with no loss
    const int m2 = r.InsereMatriz(QStringLiteral("302"), QDate(2024, 1, 5));
    r.InsereCobertura(m2, 1, QDate(2024, 3, 1));
    r.InsereOcorrencia(m2, 1, QDate(2024, 4, 11));
    // and a return to heat in another month than 101's
    const int m3 = r.InsereMatriz(QStringLiteral("303"), QDate(2024, 1, 5));
    const int c3 = r.InsereCobertura(m3, 1, QDate(2024, 9, 2));
    const int rep = r.InsereOcorrencia(m3, 3, QDate(2024, 9, 23));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(c3).arg(rep));
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));

    // Runs the block and adds up its columns at once. The ungrouped and the monthly run use the
    // same work table, so the first totals have to be read before the second run starts.
    auto totais = [&](const TPecas& g, int* grupos) {
        const QString juncao = c.roda(*this, g);
        std::vector<double> t;
        for (const char* coluna : c.colunas)
            t.push_back(c.tabela ? soma(QString::fromLatin1(c.tabela), QString::fromLatin1(coluna))
                                 : somaPrevistos(juncao, QString::fromLatin1(coluna)));
        if (grupos && c.tabela) *grupos = linhas(QString::fromLatin1(c.tabela));
        return t;
    };
    int meses = 0;
    const std::vector<double> ano = totais(geral(), nullptr);
    const std::vector<double> porMes = totais(mensal(), &meses);
    for (size_t i = 0; i < ano.size(); ++i) {
        // Guards against an empty comparison: 0 for the year and 0 over the months would be equal
        // and prove nothing.
        EXPECT_GT(ano[i], 0) << c.colunas[i];
        EXPECT_NEAR(porMes[i], ano[i], 1e-6) << c.colunas[i];
    }
    // At least two groups must exist, otherwise the monthly run would be the yearly one under
    // another name. The expected farrowings have no table to count rows in and are skipped here.
    if (c.tabela) EXPECT_GT(meses, 1);
}

// Collects the address of each entry. The loop variable is a reference; with a copy the pointers
// would all refer to a local that is gone when the tests run.
INSTANTIATE_TEST_SUITE_P(Blocos, IndicesPorMes, ::testing::ValuesIn([] {
                             std::vector<const CasoBloco*> v;
                             for (const auto& b : kBlocos) v.push_back(&b);
                             return v;
                         }()),
                         [](const auto& i) { return std::string(i.param->nome); });

TEST_F(IndicesEventos, TodasAsGranjasNumaLinhaComAChave100) {
    // farm 2's sow: covered, farrowed and weaned in 2024
    const int c = r.InsereCobertura(r.M201, 1, QDate(2024, 3, 1));
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flInseminacao = 'S', flCompraGestante = 'N' WHERE cdCobertura = %1").arg(c));
    r.InserePartos(r.M201, c, 1, QDate(2024, 6, 23), 9);
    r.InsereDesmame(r.M201, c, 1, QDate(2024, 7, 14), 8);
    // Chosen after farm 2 has its events and before prepara(), so that the tables are filled for
    // both farms and geral() builds the key for all of them.
    EscolheGranja(QStringLiteral("0"));
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));

    struct Esperado {
        const char* tabela;
        const char* coluna;
        int valor;
    };
    // The four blocks can run one after the other before anything is read, because each writes a
    // work table of its own.
    cobertura(S24, E24);
    parto(S24, E24);
    desmame(S24, E24);
    ocorrencia(S24, E24);
    // Each value is farm 1's plus farm 2's: coverings 5 + 1, farrowings 3 + 1, live piglets 35 + 9
    // and weanings 4 + 1. The return to heat is 101's alone. One row with the key 100 must hold
    // them, not one row per farm.
    for (const Esperado& e : {Esperado{"CoberturasPeriodoRel", "nuCoberturas", 6}, Esperado{"PartosPeriodoRel", "nuPartos", 4},
                              Esperado{"PartosPeriodoRel", "nuTotalVivos", 44}, Esperado{"DesmamePeriodoRel", "nuTotalDesmames", 5},
                              Esperado{"OcorrenciaPeriodoRel", "nuRepCio", 1}}) {
        SCOPED_TRACE(e.tabela);
        abreUnica(QString::fromLatin1(e.tabela));
        EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 100);
        EXPECT_EQ(Coluna(QString::fromLatin1(e.coluna)).toInt(), e.valor);
        q.Next();
        EXPECT_TRUE(q.Eof());
    }
    const QString juncao = previstos(S24, E24);
    // The key 100 stands for the farms together, so the row to join on is made by a select over
    // RDB$DATABASE, Firebird's table of one row. The outer parenthesis is again the one the join
    // text closes.
    Abre(QStringLiteral("SELECT PP.cdEmpresa, PP.nuPartosPrevistos FROM ((SELECT 100 AS cdEmpresa FROM RDB$DATABASE) emp") + juncao);
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 100);
    EXPECT_EQ(Coluna(QStringLiteral("nuPartosPrevistos")).toInt(), 6);
}

// Preparing the coverings alone must empty and refill their tables and leave the rest untouched.
// The second period lies far from the herd's events, so a table that was redone by mistake would
// show another count.
TEST_F(IndicesEventos, SoCoberturasGuardaAsTabelasDaPreparacaoAnterior) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // The checks below pick elements 0, 1 and 4 by position: OCioRel, OcoRel and MatrizParada.
    // Keep the order, or change those positions with it. These three must start with rows, because
    // an empty table would also look unchanged after being emptied.
    const QStringList guardadas{QStringLiteral("OCioRel"), QStringLiteral("OcoRel"), QStringLiteral("DesmAntRel"),
                                QStringLiteral("DNPRelPrincipal"), QStringLiteral("MatrizParada")};
    std::vector<int> antes;
    for (const QString& t : guardadas) antes.push_back(linhas(t));
    EXPECT_GT(antes[0], 0);
    EXPECT_GT(antes[1], 0);
    EXPECT_GT(antes[4], 0);
    // a period with no covering in reach: the covering tables empty, the rest as they were
    prepara(QDate(2028, 1, 1), QDate(2028, 12, 31), true);
    EXPECT_EQ(linhas(QStringLiteral("CobRelCompleto")), 0);
    EXPECT_EQ(linhas(QStringLiteral("MontasCobertura")), 0);
    for (int i = 0; i < guardadas.size(); ++i) EXPECT_EQ(linhas(guardadas[i]), antes[i]) << guardadas[i].toStdString();
}

TEST_F(IndicesEventos, PreparacaoDuasVezesNaTransacaoDoChamadorEDesfeita) {
    // the work tables exist (a table first used inside a transaction can only be used after it)
    prepara(QDate(2030, 1, 1), QDate(2030, 12, 31));
    {
        // The caller's own transaction. The preparation has to work inside it without committing,
        // which the check of Aberta() and the rollback below confirm.
        TEscopoTransacao t(r.Conexao());
        EXPECT_NO_THROW(prepara(QDate(2024, 1, 1), QDate(2024, 12, 31)));
        // The second run must replace the rows of the first. If it only added to them, PartoRel
        // would hold 6 farrowings and not 3.
        EXPECT_NO_THROW(prepara(QDate(2024, 1, 1), QDate(2024, 12, 31)));
        EXPECT_TRUE(t.Aberta());
        EXPECT_EQ(linhas(QStringLiteral("PartoRel")), 3);  // 101 twice, 102 once; the nurse farrowing left out
        t.Rollback();
    }
    EXPECT_FALSE(r.Conexao().InTransaction());
    // Back to what the preparation for 2030 had left, a period without farrowings. Rows still here
    // would mean that the preparation had committed on its own.
    EXPECT_EQ(linhas(QStringLiteral("PartoRel")), 0);
    // After the rollback the same connection can prepare and compute again, with the usual five
    // coverings as the result.
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    cobertura(S24, E24);
    abreUnica(QStringLiteral("CoberturasPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nuCoberturas")).toInt(), 5);
}

TEST_F(IndicesEventos, MesesSoComNinhadaMortaOuDesmameDeMaeDeLeiteAbremSemDivisaoPorZero) {
    // 304: a litter born dead in February (weaned automatically, nobody), then a nurse in March
    const int m = r.InsereMatriz(QStringLiteral("304"), QDate(2024, 6, 1));
    const int c = r.InsereCobertura(m, 1, QDate(2024, 11, 1));
    const int p = r.InserePartos(m, c, 1, QDate(2025, 2, 23), 0);
    r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = 11, PesoLeitegada = 0 WHERE cdParto = %1").arg(p));
    r.InsereDesmame(m, c, 1, QDate(2025, 2, 23), 0, false, true);
    const int ca = r.InsereCobertura(m, 1, QDate(2025, 3, 5), true);
    r.InserePartos(m, ca, 1, QDate(2025, 3, 5), 0);
    const int da = r.InsereDesmame(m, ca, 1, QDate(2025, 3, 26), 7);
    r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = 42 WHERE cdDesmame = %1").arg(da));

    prepara(QDate(2025, 2, 1), QDate(2025, 3, 31));
    const QString s = data(2025, 2, 1), e = data(2025, 3, 31);
    // The monthly pieces keep February and March apart. Together they would mix the dead litter
    // with the nurse's weaning and the divisors would no longer be tested at zero one by one.
    ASSERT_NO_THROW(parto(s, e, mensal()));
    ASSERT_NO_THROW(desmame(s, e, mensal()));
    Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("PartosPeriodoRel")) +
         QStringLiteral(" WHERE cdGrupo = '2025/02'"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("nuTotalVivos")).toInt(), 0);
    // With no live piglet the mean weight would be 0 / 0, and the block gives 0. The percentages
    // divide by total born, here 11 stillborn, so they are well defined: 0 live and 11 / 11 = 100
    // percent.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoMedioNascimento")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercVivos")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercNatimortos")).toDouble(), 100);

    // The key has the year first and two digits for the month, so ordering it as text puts
    // February before March; the checks below rely on that order.
    Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("DesmamePeriodoRel")) + QStringLiteral(" ORDER BY cdGrupo"));
    ASSERT_FALSE(q.IsEmpty());
    // February: the automatic weaning of the dead litter, nobody to wean
    EXPECT_EQ(Coluna(QStringLiteral("cdGrupo")).toString().trimmed(), QStringLiteral("2025/02"));
    EXPECT_EQ(Coluna(QStringLiteral("nuDesmamesNulos")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaDesmamados")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDesmamados")).toDouble(), 0);
    EXPECT_TRUE(Coluna(QStringLiteral("PesoMedioDesmame")).isNull());  // nothing weighed
    q.Next();
    // March: only the nurse's weaning, out of the divisor: the ratios give their numerators
    EXPECT_EQ(Coluna(QStringLiteral("cdGrupo")).toString().trimmed(), QStringLiteral("2025/03"));
    EXPECT_EQ(Coluna(QStringLiteral("nuDesmamesMaesDeLeite")).toInt(), 1);
    // The nurse weaned 7 and is not in the divisor, which is then 0. The figures come out as if
    // divided by one: 7 for the mean and 7 x 100 = 700 for the percentage, since this nurse has no
    // piglets recorded as received.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaDesmamados")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDesmamados")).toDouble(), 700);
    // The weight divides by the piglets weaned and not by the weanings, so the nurse counts fully:
    // 42 / 7 = 6 kg.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoMedioDesmame")).toDouble(), 6);
}

}  // namespace

namespace {

// Events on the very first and last day of the period count; one day outside does not.
struct CasoLimite {
    const char* nome;
    QDate inicio, fim;
    const char* tabela;
    const char* coluna;
    int esperado;
};
void PrintTo(const CasoLimite& c, std::ostream* os) { *os << c.nome; }

// Uses the events of the herd as they are; the cases move just the limits of the period around
// them.
class LimitesDoPeriodo : public IndicesEventos, public ::testing::WithParamInterface<CasoLimite> {};

// All four blocks run in each case although one figure is read. The blocks receive the same limits
// as prepara(), since a block given other dates than the prepared ones would not test the limits
// themselves.
TEST_P(LimitesDoPeriodo, EventoNoPrimeiroENoUltimoDiaConta) {
    const auto& c = GetParam();
    prepara(c.inicio, c.fim);
    const QString s = mrSQLFirebird.getFormatedDate(c.inicio), e = mrSQLFirebird.getFormatedDate(c.fim);
    cobertura(s, e);
    parto(s, e);
    desmame(s, e);
    ocorrencia(s, e);
    // The sum comes back as a double, so it is rounded before it is compared with a whole number.
    // A period without events reads as 0.
    EXPECT_EQ(qRound(soma(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna))), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Datas, LimitesDoPeriodo,
    ::testing::Values(
        // 101 covered on 10/07 and on 01/08
        CasoLimite{"coberturas_nos_dois_limites", QDate(2024, 7, 10), QDate(2024, 8, 1), "CoberturasPeriodoRel", "nuCoberturas", 2},
        CasoLimite{"coberturas_um_dia_dentro", QDate(2024, 7, 11), QDate(2024, 7, 31), "CoberturasPeriodoRel", "nuCoberturas", 0},
        // farrowings of 14/06 and 18/06
        CasoLimite{"partos_nos_dois_limites", QDate(2024, 6, 14), QDate(2024, 6, 18), "PartosPeriodoRel", "nuPartos", 2},
        CasoLimite{"partos_um_dia_dentro", QDate(2024, 6, 15), QDate(2024, 6, 17), "PartosPeriodoRel", "nuPartos", 0},
        // weanings of 05/07 and 09/07 (the nurse's of 30/07 outside)
        CasoLimite{"desmames_nos_dois_limites", QDate(2024, 7, 5), QDate(2024, 7, 9), "DesmamePeriodoRel", "nuTotalDesmames", 2},
        // the return to heat of 31/07, a period of one day
        CasoLimite{"retorno_no_unico_dia", QDate(2024, 7, 31), QDate(2024, 7, 31), "OcorrenciaPeriodoRel", "nuRepCio", 1},
        CasoLimite{"retorno_no_dia_seguinte", QDate(2024, 8, 1), QDate(2024, 8, 1), "OcorrenciaPeriodoRel", "nuRepCio", 0}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(IndicesEventos, SexoDosLeitoesNaEdicaoMultiplicadora) {
    // With this system code the block fills in the sex columns; under the fixture's own setting
    // PartosDoAnoSemOPartoDaMaeDeLeite finds the same labels NULL. It has to be set before the
    // block runs.
    vdAplicacao.SetSistema(QStringLiteral("12"));
    r.Executa(QStringLiteral("UPDATE emrParto SET nuFemea = 7, nuMacho = 5 WHERE cdParto = %1").arg(r.PartoM1C1));
    r.Executa(QStringLiteral("UPDATE emrParto SET nuFemea = 6, nuMacho = 4 WHERE cdParto = %1").arg(r.PartoM2C1));
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    parto(S24, E24);
    abreUnica(QStringLiteral("PartosPeriodoRel"));
    EXPECT_EQ(Coluna(QStringLiteral("nmCampoSexoFemea")).toString(), QStringLiteral("Fêmeas"));
    EXPECT_EQ(Coluna(QStringLiteral("nmCampoSexoMacho")).toString(), QStringLiteral("Machos"));
    // 101's second litter was not sexed: out of the selection
    EXPECT_EQ(Coluna(QStringLiteral("TotalVivosSelecao")).toInt(), 22);
    EXPECT_EQ(Coluna(QStringLiteral("TotalPartosSelecao")).toInt(), 2);
    // 7 + 6 = 13 females among the 22 piglets of the two sexed litters, about 59.1 percent. The
    // males are 5 + 4 = 9 over 2 litters, 4.5 each. Using the year's 35 piglets or 3 litters would
    // lower both.
    EXPECT_NEAR(Coluna(QStringLiteral("PercFemeas")).toDouble(), 1300.0 / 22, 1e-4);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaMachos")).toDouble(), 4.5);
}

}  // namespace

namespace {

// The stock, sales and derived blocks over the same farm.
class IndicesEstoque : public IndicesEventos {
protected:
    // Datas as the callers fill it: one row per farm and day with the balances of that day.
    void dias(int empresa, const QDate& de, const QDate& ate, int matrizes, int marras = 0, int gestantes = 0, int lactantes = 0) {
        // Both ends of the range are included, one row per day. Ranges for the same farm should
        // not overlap, since each call adds rows and does not replace those already there.
        for (QDate d = de; d <= ate; d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("Datas")) +
                      QStringLiteral(" (Codigo, cdEmpresa, Data, SaldoMatrizes, SaldoMarras, SaldoGestantes, SaldoLactantes, SaldoVazias) "
                                     "VALUES (%1, %2, '%3', %4, %5, %6, %7, 0)")
                          .arg(++m_codigo)
                          .arg(empresa)
                          .arg(d.toString(Qt::ISODate))
                          .arg(matrizes)
                          .arg(marras)
                          .arg(gestantes)
                          .arg(lactantes));
    }
    // This block returns the lines of a complete select, which is opened as it is, with no work
    // table in between. It reads Datas, so dias() has to be called first.
    void abreEstoque(const QDate& inicio, const QDate& fim) {
        QStringList l;
        TI::RetornaIndicesEstoqueMedio(l, mrSQLFirebird.getFormatedDate(inicio), inicio, fim, mrSQLFirebird.getFormatedDate(fim),
                                       ConvencoesSQL::CampoEmpresa(), ConvencoesSQL::ChaveEmpresa(mrSQLFirebird), {}, {}, {}, {});
        Abre(l.join(QLatin1Char('\n')));
    }
    // The farm's row with the blocks' joins, as the driver joins them.
    void abreJuncoes(const QString& colunas, const QStringList& juncoes, const QString& fonte = QStringLiteral("emrEmpresa")) {
        // One parenthesis is opened per join because each join text closes one. The number must
        // follow the size of the list, so an element that held two joins would unbalance the
        // statement.
        Abre(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + QString(juncoes.size(), QLatin1Char('(')) + fonte +
             QStringLiteral(" emp ") + juncoes.join(QLatin1Char(' ')) + QStringLiteral(" WHERE emp.cdEmpresa = 1"));
        ASSERT_FALSE(q.IsEmpty());
    }

private:
    // Gives each row of Datas its own Codigo and goes on over the calls of one test. GoogleTest
    // builds a new fixture for each test, so it starts again from 0.
    int m_codigo = 0;
};

TEST_F(IndicesEstoque, EstoqueMedioContaDesdeAPrimeiraCoberturaDaGranja) {
    // the farm's first covering is 103's, 01/02/2024; the year up to 30/06/2024 starts on 02/07/2023
    dias(1, QDate(2024, 1, 1), QDate(2024, 1, 31), 50, 50, 50, 50);  // before it: not counted
    dias(1, QDate(2024, 2, 1), QDate(2024, 5, 31), 10, 2, 6, 4);
    dias(1, QDate(2024, 6, 1), QDate(2024, 6, 30), 13, 3, 9, 4);
    abreEstoque(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_EQ(Coluna(QStringLiteral("IntervaloEstMedMatrizesAno")).toInt(), 151);  // 01/02 to 30/06
    // 121 days of 10 sows and 30 days of 13 make 1600 sow-days, over 151 days about 10.6. With
    // January counted it would be 3150 / 182, about 17.3, so the large balances written there make
    // a wrong start easy to see.
    EXPECT_NEAR(Coluna(QStringLiteral("EstoqueMedioMatrizesAno")).toDouble(), (121 * 10 + 30 * 13) / 151.0, 1e-6);
    EXPECT_NEAR(Coluna(QStringLiteral("EstoqueMedioLeitoasAno")).toDouble(), (121 * 2 + 30 * 3) / 151.0, 1e-6);
    // The period is June alone, 30 days. Its means are the plain June balances, while the columns
    // of the year above also weigh the months from February.
    EXPECT_EQ(Coluna(QStringLiteral("IntervaloEstMedMatrizesPeriodo")).toInt(), 30);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("EstoqueMedioMatrizesPeriodo")).toDouble(), 13);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("EstoqueMedioLeitoas")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("EstoqueMedioGestantes")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("EstoqueMedioLactantes")).toDouble(), 4);
}

TEST_F(IndicesEstoque, TodasAsGranjasSomamOsSaldosDeCadaGranjaQualquerQueSejaOCodigo) {
    dias(1, QDate(2024, 6, 1), QDate(2024, 6, 30), 10);
    // The code 150 is above the key 100 that stands for all farms, and its balances must still be
    // counted. Rows are summed per day over the farms, so the mean is 10 + 5 = 15 and not 7.5.
    dias(150, QDate(2024, 6, 1), QDate(2024, 6, 30), 5);
    EscolheGranja(QStringLiteral("0"));
    abreEstoque(QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_EQ(Coluna(QStringLiteral("cdEmpresa")).toInt(), 100);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("EstoqueMedioMatrizesPeriodo")).toDouble(), 15);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

// Checks the remaining joins of the stock part in three rounds: deaths and piglet sales of 2024,
// replacements from March 2024, then sales and culls of 2025. Each round opens its own joins over
// farm 1.
TEST_F(IndicesEstoque, MortesMaternidadeVendasEReposicao) {
    // 101 had 2 cycles when she was culled and sold on 10/01/2025; a piglet sale of 250 kg in 2024
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz IN (%1, %2)").arg(r.M1).arg(r.M2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 1 WHERE cdMatriz = %1").arg(r.M3));
    TMovimentoTeste venda;
    venda.lote = r.Lote1;
    venda.fase = 6;
    venda.tipo = QStringLiteral("V");
    venda.tipoVenda = QStringLiteral("N");
    venda.data = QDate(2024, 9, 1);
    // Quantities that leave the stock are written as negative numbers in the movements; the weight
    // is positive and is what the sales column adds up.
    venda.quantidade = -2;
    venda.peso = 250;
    grava(venda);
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const TPecas g = geral();
    QString mv, mv2;
    TI::RetornaIndicesMortesMaternidade(QStringLiteral("MV"), {}, g.campoEmpresa, g.chaveEmpresa, {}, {}, {}, {}, {}, {}, {}, S24, E24, mv);
    TI::RetornaIndicesVendaLeitoes(QStringLiteral("MV2"), {}, g.campoEmpresa, g.chaveEmpresa, {}, {}, {}, {}, {}, {}, S24, E24, mv2);
    abreJuncoes(QStringLiteral("MV.nuMortesMaternidade, MV2.PesoVendasLeitoes"), {mv, mv2});
    EXPECT_EQ(Coluna(QStringLiteral("nuMortesMaternidade")).toInt(), 1);  // 101's piglet of 20/06
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoVendasLeitoes")).toDouble(), 250);

    // from 01/03/2024: 103 entered in the period, 101 and 102 in the year before its end
    QStringList l;
    TI::RetornaIndicesVendaReposicao(l, g.campoEmpresa, QDate(2024, 3, 1), QDate(2024, 12, 31), g.chaveEmpresa, {}, {}, {}, {});
    // The three joins travel together in one list. The exact number matters to abreJuncoes(),
    // which opens as many parentheses as the list has elements.
    ASSERT_EQ(l.size(), 3);
    abreJuncoes(QStringLiteral("RepAno.nuReposicoesPeriodo, RepAno.nuReposicoesAno"), l);
    EXPECT_EQ(Coluna(QStringLiteral("nuReposicoesPeriodo")).toInt(), 1);
    // The year is counted back from the end of the period, 31/12/2024, so it reaches January,
    // where 101 and 102 entered. The period itself starts on 01/03 and holds 103 alone.
    EXPECT_EQ(Coluna(QStringLiteral("nuReposicoesAno")).toInt(), 3);
    // Emptied so that it holds just the joins of the second period. With the old ones still in it,
    // the same aliases would appear twice in one statement.
    l.clear();
    TI::RetornaIndicesVendaReposicao(l, g.campoEmpresa, QDate(2025, 1, 1), QDate(2025, 12, 31), g.chaveEmpresa, {}, {}, {}, {});
    abreJuncoes(QStringLiteral("V.nuVendasMatrizes, V.PesoVendasMatrizes, V.nuVendasMarras, OcoAno.nuDescartesMatrizesAno, "
                               "OcoAno.nuMortesMatrizesAno"),
                l);
    EXPECT_EQ(Coluna(QStringLiteral("nuVendasMatrizes")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoVendasMatrizes")).toDouble(), 210);
    // 101 had two cycles, so her sale counts as a sow's and not as a gilt's. Her cull is in the
    // year's culls and not in its deaths, although she left the herd in both senses.
    EXPECT_EQ(Coluna(QStringLiteral("nuVendasMarras")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("nuDescartesMatrizesAno")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("nuMortesMatrizesAno")).toInt(), 0);
}

TEST_F(IndicesEstoque, ProducaoDaUPLMudaDeRegraEm06012006) {
    // Writes one movement of the first lot. Quantities go in negative, as they leave the stock,
    // and the block returns them as positive numbers.
    auto mov = [&](const QDate& d, const char* tipo, const char* venda, int fase, int quantidade) {
        TMovimentoTeste m;
        m.lote = r.Lote1;
        m.fase = fase;
        m.tipo = QString::fromLatin1(tipo);
        m.tipoVenda = QString::fromLatin1(venda);
        m.data = d;
        m.quantidade = quantidade;
        grava(m);
    };
    mov(QDate(2006, 1, 5), "D", "", 0, -10);   // weaning before the day: produced and delivered
    mov(QDate(2006, 1, 6), "D", "", 0, -7);    // from the day on a weaning counts no more
    mov(QDate(2006, 1, 5), "V", "N", 3, -3);   // before the day a sale counts not yet
    mov(QDate(2006, 1, 6), "V", "N", 3, -4);   // normal sale: produced and delivered
    mov(QDate(2006, 1, 10), "V", "L", 3, -2);  // downgraded: produced only
    const TPecas g = geral();
    QString lp;
    TI::RetornaIndicesLeitoesProduzidos(QStringLiteral("LP"), {}, g.campoEmpresa, g.chaveEmpresa, {}, {}, {}, {}, {}, {}, data(2005, 12, 1),
                                        data(2006, 1, 31), lp);
    abreJuncoes(QStringLiteral("LP.nuEntregues, LP.nuProduzidos"), {lp});
    // Delivered is 10 weaned before the day plus 4 sold from it on, 14. Produced adds the 2
    // downgraded ones, 16. The period runs from December to January on purpose, so that both rules
    // apply inside a single run.
    EXPECT_EQ(Coluna(QStringLiteral("nuEntregues")).toInt(), 14);
    EXPECT_EQ(Coluna(QStringLiteral("nuProduzidos")).toInt(), 16);
}

TEST_F(IndicesEstoque, DiasNaoProdutivosEFigurasPorFemeaAno) {
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // The derived columns are expressions over the aliases of these five blocks, C, P, D, O and
    // O1, so all the joins have to be in the select, even where a test looks at one figure.
    const QStringList juncoes{cobertura(S24, E24), parto(S24, E24), desmame(S24, E24), ocorrencia(S24, E24), dnp()};
    // weaning to covering 5, idle 1, covering to return 21; no death or cull in 2024; 3 farrowings
    QStringList ciclo;
    // The first flag chooses the method: false works from the length of the sow's cycle, true from
    // the average stock. The function only adds column texts to the list; the select is put
    // together here.
    TI::RetornaIndicesDerivados(ciclo, false, false);
    abreJuncoes(ciclo.join(QLatin1Char(' ')), juncoes);
    // 5 + 1 + 21 = 27 days, divided by the 3 farrowings to give 9. A gap in one of the blocks
    // would have to count as 0 here, as the deaths and culls do in this year.
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("SomaDNP")).toDouble(), 27);
    EXPECT_EQ(Coluna(QStringLiteral("TotalDNP")).toInt(), 3);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaDNP")).toDouble(), 9);
    const double diasCiclo = 343.0 / 3 + 28 + 9;  // gestation, lactation, non-productive days
    EXPECT_NEAR(Coluna(QStringLiteral("DiasIntervaloCiclo1")).toDouble(), diasCiclo, 1e-6);
    // The cycle is 114.33 + 28 + 9 = 151.33 days, so a sow farrows 365.25 / 151.33, about 2.41
    // times a year. Weaned and live piglets per year are their means per litter times that number.
    EXPECT_NEAR(Coluna(QStringLiteral("PartosFemeaAno")).toDouble(), 365.25 / diasCiclo, 1e-6);
    EXPECT_NEAR(Coluna(QStringLiteral("DesmamadosFemeaAno")).toDouble(), 13 * 365.25 / diasCiclo, 1e-6);
    EXPECT_NEAR(Coluna(QStringLiteral("VivosFemeaAno")).toDouble(), 35.0 / 3 * 365.25 / diasCiclo, 1e-6);

    // by stock: 10 sows over 366 days, and no stock at all
    for (const double estoque : {10.0, 0.0}) {
        SCOPED_TRACE(estoque);
        QStringList porEstoque;
        TI::RetornaIndicesDerivados(porEstoque, true, false);
        // The stock comes from a made-up row of one line under the alias EstM, which carries the
        // two columns the stock method reads. This lets the test set 0 sows without touching the
        // herd.
        abreJuncoes(porEstoque.join(QLatin1Char(' ')),
                    juncoes + QStringList{QStringLiteral(" LEFT JOIN (SELECT 1 AS cdEmpresa, CAST(%1 AS DOUBLE PRECISION) AS "
                                                         "EstoqueMedioMatrizesPeriodo, 366 AS IntervaloEstMedMatrizesPeriodo "
                                                         "FROM RDB$DATABASE) AS EstM ON emp.cdEmpresa = EstM.cdEmpresa)")
                                              .arg(estoque)});
        // For 10 sows the factor is 365.25 / 366 / 10, about 0.0998, and 3 farrowings give about
        // 0.30 per sow and year. For no stock the figures must be 0 and not a division error.
        const double fator = estoque > 0 ? 365.25 / 366 / estoque : 0;
        EXPECT_NEAR(Coluna(QStringLiteral("PartosFemeaAno")).toDouble(), 3 * fator, 1e-6);
        EXPECT_NEAR(Coluna(QStringLiteral("DesmamadosFemeaAno")).toDouble(), 39 * fator, 1e-6);
        EXPECT_NEAR(Coluna(QStringLiteral("VivosFemeaAno")).toDouble(), 35 * fator, 1e-6);
        // The farm's weaned piglets per year scale with the days alone, so the value is the same
        // in both rounds, about 38.9.
        EXPECT_NEAR(Coluna(QStringLiteral("nuDesmamadosAno")).toDouble(), 39 * 365.25 / 366, 1e-6);
    }
}

}  // namespace

namespace {

// The whole computation as its callers run it: prepare, fill Datas, ask for the indices.
class IndicesDesempenho : public IndicesEstoque {
protected:
    // Prepares and computes in one step. Balances that a test writes with dias() before this call
    // are used; with Datas empty the stock comes from the herd's own days. The groupings used in
    // the tests are 0 general, 1 breed, 2 cycle class, 3 insemination or natural, 10 week, 11
    // month, 15 batch and 20 farm.
    void abreIndices(const QDate& inicio, const QDate& fim, int agrupamento, bool vendas = false, const QString& ciclo = {}) {
        prepara(inicio, fim);
        TI::RetornaIndicesDesempenho(q2, q, inicio, fim, agrupamento, false, false, false, vendas, false, ciclo, {}, {}, {}, {}, {}, {}, {},
                                     {});
    }
    // Reads from q2, the final result, while Coluna() reads from q. The two are easy to mix up,
    // and q holds whatever the computation did last.
    QVariant valor(const char* coluna) { return q2.FieldByName(QString::fromLatin1(coluna)).Value(); }
    // A second query, because the computation uses q for its own statements while the result stays
    // open in this one.
    TvdQuery q2{&r.Conexao()};
};

TEST_F(IndicesDesempenho, GeralDoAnoDaGranja) {
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20, 4, 12, 4);
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, true);
    ASSERT_FALSE(q2.IsEmpty());
    EXPECT_EQ(valor("nmGrupo").toString().trimmed(), QStringLiteral("GERAL"));
    EXPECT_EQ(valor("nuCoberturas").toInt(), 5);
    EXPECT_DOUBLE_EQ(valor("PercRepCio").toDouble(), 20);  // 1 return to heat over 5 coverings
    EXPECT_DOUBLE_EQ(valor("IDC").toDouble(), 5);
    EXPECT_EQ(valor("nuPartos").toInt(), 3);
    EXPECT_NEAR(valor("MediaVivos").toDouble(), 35.0 / 3, 1e-4);
    EXPECT_NEAR(valor("MediaTotalNascidos").toDouble(), 37.0 / 3, 1e-4);
    EXPECT_DOUBLE_EQ(valor("TaxaParicao").toDouble(), 60);  // 3 of the 5 coverings due in 2024 farrowed
    EXPECT_NEAR(valor("PercMortesRelDesmames").toDouble(), 100.0 / 43, 1e-4);
    EXPECT_EQ(valor("nuMortesMaternidade").toInt(), 1);
    EXPECT_FALSE(valor("PercMortesMaternidadePeriodo").isNull());
    EXPECT_EQ(valor("nuDesmamadosPeriodo").toInt(), 39);
    // the stock counts from the first covering (01/02): 20 sows every day
    EXPECT_DOUBLE_EQ(valor("EstoqueMedioMatrizesPeriodo").toDouble(), 20);
    // 366 days less the 31 of January, as the stock starts with the farm's first covering. The
    // balances written for January do not count, and the mean stays at 20 since every other day
    // has 20.
    EXPECT_EQ(valor("IntervaloEstMedMatrizesPeriodo").toInt(), 335);
    EXPECT_DOUBLE_EQ(valor("MediaDNP").toDouble(), 9);
    const double diasCiclo = 343.0 / 3 + 28 + 9;
    // The general figures come from the length of the cycle and not from the stock: the 20 sows
    // given above have no part in this value.
    EXPECT_NEAR(valor("DesmamadosFemeaAno").toDouble(), 13 * 365.25 / diasCiclo, 1e-6);
    // 101 and 102 entered in January, 103 in March: replacements of the year and the period
    EXPECT_EQ(valor("nuVendasMatrizes").toInt() + valor("nuVendasMarras").toInt(), 0);
    EXPECT_TRUE(valor("ProduzidosFemeaAno").isNull());  // not a segregated-weaning unit
    q2.Next();
    EXPECT_TRUE(q2.Eof());
}

// The gilt-heat filters read the heat work table: the blocks join it only then, and with it the
// events of the sows outside the filter drop out of every block.
struct CasoCio {
    const char* nome;
    const char* idadeInicial;
    const char* idadeFinal;
    const char* numeroCios;
    bool soMatriz101;  // true: only 101 (one heat) passes; false: no sow does
};
// Builds on the whole computation and not on a single block, because the filter has to reach every
// block in the same way.
class FiltroCioMarra : public IndicesDesempenho, public ::testing::WithParamInterface<CasoCio> {};

TEST_P(FiltroCioMarra, SoAsMatrizesDoFiltroContam) {
    const CasoCio& c = GetParam();
    // Begins with BETWEEN so that it can be put straight after the date column at the end of
    // either query below.
    const QString ano = QStringLiteral(" BETWEEN '2024-01-01' AND '2024-12-31'");
    Abre(QStringLiteral("SELECT COUNT(*) AS n FROM emrCobertura WHERE cdMatriz = %1 AND flMaeDeLeite = 'N' AND dtCobertura").arg(r.M1) + ano);
    const int coberturas101 = Coluna(QStringLiteral("n")).toInt();
    Abre(QStringLiteral("SELECT COUNT(*) AS n FROM emrParto WHERE cdMatriz = %1 AND dtInicioParto").arg(r.M1) + ano);
    const int partos101 = Coluna(QStringLiteral("n")).toInt();
    // The herd must give 101 at least one covering and one farrowing. With zeros the cases that
    // let her pass and those that let no sow pass would expect the same.
    ASSERT_GT(coberturas101, 0);
    ASSERT_GT(partos101, 0);
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Called directly, since abreIndices() has no argument for the heat filters. The ages and the
    // number of heats go in as text, and an empty text means that the filter is not used.
    TI::RetornaIndicesDesempenho(q2, q, QDate(2024, 1, 1), QDate(2024, 12, 31), 0, false, false, false, false, false, {}, {}, {},
                                 QString::fromLatin1(c.idadeInicial), QString::fromLatin1(c.idadeFinal), QString::fromLatin1(c.numeroCios),
                                 {}, {}, {});
    ASSERT_FALSE(q2.IsEmpty());
    EXPECT_EQ(valor("nuCoberturas").toInt(), c.soMatriz101 ? coberturas101 : 0);
    EXPECT_EQ(valor("nuPartos").toInt(), c.soMatriz101 ? partos101 : 0);
    EXPECT_LT(valor("nuCoberturas").toInt(), 5);  // the whole farm has 5 in the year
}

INSTANTIATE_TEST_SUITE_P(Cio, FiltroCioMarra,
                         ::testing::Values(CasoCio{"um_cio", "", "", "1", true}, CasoCio{"dois_cios", "", "", "2", false},
                                           CasoCio{"idade_ate_dez_mil_dias", "0", "10000", "", true},
                                           CasoCio{"idade_acima_de_dez_mil_dias", "10000", "", "", false}),
                         [](const ::testing::TestParamInfo<CasoCio>& i) { return std::string(i.param.nome); });

TEST_F(IndicesDesempenho, TodasAsGranjasNumaLinha) {
    const int c = r.InsereCobertura(r.M201, 1, QDate(2024, 3, 1));
    r.InserePartos(r.M201, c, 1, QDate(2024, 6, 23), 9);
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    dias(2, QDate(2024, 1, 1), QDate(2024, 12, 31), 10);
    EscolheGranja(QStringLiteral("0"));
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
    ASSERT_FALSE(q2.IsEmpty());
    EXPECT_EQ(valor("nuPartos").toInt(), 4);
    EXPECT_EQ(valor("nuTotalVivos").toInt(), 44);
    // The balances of the two farms are added day by day, 20 + 10, before the mean is taken. The
    // result is still a single row.
    EXPECT_DOUBLE_EQ(valor("EstoqueMedioMatrizesPeriodo").toDouble(), 30);
    q2.Next();
    EXPECT_TRUE(q2.Eof());
}

TEST_F(IndicesDesempenho, MesesSomamOAnoComChavesENomes) {
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    // Grouping 11 gives a row for each of the twelve months, also for those without an event,
    // since every day of the year has its row in Datas.
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 11);
    int meses = 0, partos = 0, coberturas = 0;
    for (q2.First(); !q2.Eof(); q2.Next()) {
        ++meses;
        partos += valor("nuPartos").toInt();
        coberturas += valor("nuCoberturas").toInt();
        // The key puts the year first, so it sorts as text, and the name shown puts the month
        // first. June is picked because it has two farrowings, 14/06 and 18/06.
        if (valor("cdGrupo").toString().trimmed() == QLatin1String("2024/06")) {
            EXPECT_EQ(valor("nmGrupo").toString().trimmed(), QStringLiteral("06/2024"));
            EXPECT_EQ(valor("nuPartos").toInt(), 2);
        }
    }
    EXPECT_EQ(meses, 12);
    EXPECT_EQ(partos, 3);
    EXPECT_EQ(coberturas, 5);
}

TEST_F(IndicesDesempenho, PeriodoSemEventosDaZerosENulosSemErro) {
    abreIndices(QDate(2030, 1, 1), QDate(2030, 12, 31), 0, true);
    ASSERT_FALSE(q2.IsEmpty());
    EXPECT_EQ(valor("nuPartos").toInt(), 0);
    // Asked apart from the value, because a NULL converted to a number also reads as 0. Counts and
    // rates must be real zeros, while means over no events, such as MediaVivos and IDC, stay NULL.
    EXPECT_FALSE(valor("nuPartos").isNull());
    EXPECT_FALSE(valor("PercRepCio").isNull());
    EXPECT_DOUBLE_EQ(valor("TaxaParicao").toDouble(), 0);
    EXPECT_TRUE(valor("MediaVivos").isNull());
    EXPECT_TRUE(valor("IDC").isNull());
    EXPECT_DOUBLE_EQ(valor("PartosFemeaAno").toDouble(), 0);
    // the per-sow-per-year figures and the pre-weaning mortality read 0, not blank
    for (const char* c : {"DesmamadosFemeaAno", "KgDesmamadosFemeaAno", "VivosFemeaAno", "PercMortesRelDesmames"}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(valor(c).isNull());
        EXPECT_DOUBLE_EQ(valor(c).toDouble(), 0);
    }
}

TEST_F(IndicesDesempenho, FiltrosDoChamadorSaoConferidosAntesDoSQL) {
    // The cycle is given as text and ends up in the SQL, so anything that is not a plain number
    // has to raise EvdErro. The blanks around the 2 in the last call of this test are accepted.
    EXPECT_THROW(abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, false, QStringLiteral("1 OR 1=1")), EvdErro);
    try {
        TI::RetornaIndicesDesempenho(q2, q, QDate(2024, 1, 1), QDate(2024, 12, 31), 1, false, false, false, false, false, {}, {}, {}, {}, {},
                                     {}, {}, {}, {});
        ADD_FAILURE() << "agrupamento por raça sem raças";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É necessário selecionar as raças do comparativo."));
    }
    // a cycle given: only the second cycle's farrowing
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, false, QStringLiteral(" 2 "));
    // Only 101 has a farrowing in cycle 2, the one of 23/11 with 13 live piglets.
    EXPECT_EQ(valor("nuPartos").toInt(), 1);
    EXPECT_EQ(valor("nuTotalVivos").toInt(), 13);
}

}  // namespace

namespace {

// All farms grouped by farm: each farm (never the model farm 0) with the average sow stock its
// own herd gives it alone, though Datas counts the farms chosen as one under farm 0.
TEST_F(IndicesDesempenho, PorGranjaComTodasCadaGranjaTemSeuEstoque) {
    const int c = r.InsereCobertura(r.M201, 1, QDate(2024, 3, 1));
    r.InserePartos(r.M201, c, 1, QDate(2024, 6, 23), 9);
    QMap<int, double> sozinha;
    for (int granja : {1, 2}) {
        EscolheGranja(QString::number(granja));
        // Makes Datas anew, so that the next run has to fill it with the days of the farm just
        // chosen. Rows left by the farm before would give both farms the same source.
        RecriaTabelaTemp(QStringLiteral("Datas"));
        abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
        ASSERT_FALSE(q2.IsEmpty());
        sozinha[granja] = valor("EstoqueMedioMatrizesPeriodo").toDouble();
        EXPECT_GT(sozinha[granja], 0) << granja;
    }
    EscolheGranja(QStringLiteral("0"));
    RecriaTabelaTemp(QStringLiteral("Datas"));
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    QMap<int, std::pair<int, double>> lido;  // farm: farrowings, average stock
    for (q2.First(); !q2.Eof(); q2.Next())
        lido[valor("cdGrupo").toInt()] = {valor("nuPartos").toInt(), valor("EstoqueMedioMatrizesPeriodo").toDouble()};
    // Farm 0 may serve as the holder of the summed days, but it must not appear as a row of the
    // report. The check on farms 1 and 2 comes next and stops the test, since reading a missing
    // key from the map would create it with zeros.
    EXPECT_FALSE(lido.contains(0)) << "a fazenda modelo";
    ASSERT_TRUE(lido.contains(1) && lido.contains(2));
    EXPECT_EQ(lido[1].first, 3);
    EXPECT_DOUBLE_EQ(lido[1].second, sozinha[1]);
    EXPECT_EQ(lido[2].first, 1);
    EXPECT_DOUBLE_EQ(lido[2].second, sozinha[2]);
}

// The blocks the final select joins by farm (expected farrowings, maternity deaths, weaned in the
// period) give each farm what the general indices give it alone.
TEST_F(IndicesDesempenho, PorGranjaCadaGranjaTemOsBlocosQueTemSozinha) {
    const int c = r.InsereCobertura(r.M201, 1, QDate(2024, 3, 1));
    r.InserePartos(r.M201, c, 1, QDate(2024, 6, 23), 9);
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    dias(2, QDate(2024, 1, 1), QDate(2024, 12, 31), 10);
    // The checks at the end read these by position: 0 and 1 are the expected and the farrowed, 3
    // the maternity deaths. Add new columns at the end.
    const char* colunas[] = {"nuPartosPrevistos", "nuParidasDasCobertas", "nuPartosPrevistosAjust", "nuMortesMaternidade",
                             "nuDesmamadosPeriodo", "nuPartos"};
    QMap<int, QList<int>> sozinha;
    for (int granja : {1, 2}) {
        EscolheGranja(QString::number(granja));
        abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
        ASSERT_FALSE(q2.IsEmpty());
        for (const char* n : colunas) sozinha[granja] << valor(n).toInt();
    }
    EscolheGranja(QStringLiteral("0"));
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    QMap<int, QList<int>> porGranja;
    for (q2.First(); !q2.Eof(); q2.Next())
        for (const char* n : colunas) porGranja[valor("cdGrupo").toInt()] << valor(n).toInt();
    // The values are appended row by row, so a farm that came twice in the result would have a
    // list twice as long and fail here, even if each row were right.
    EXPECT_EQ(porGranja.value(1), sozinha.value(1));
    EXPECT_EQ(porGranja.value(2), sozinha.value(2));
    // 201's covering of 01/03/2024 is expected and farrowed on farm 2; farm 1 has its own figures
    EXPECT_EQ(sozinha.value(2).mid(0, 2), (QList<int>{1, 1}));
    EXPECT_GT(sozinha.value(1).at(0), 0);
    EXPECT_EQ(sozinha.value(1).at(3), 1);  // 101's piglet of 20/06/2024
}

TEST_F(IndicesDesempenho, PorRacaDaLista) {
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    prepara(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Called directly because abreIndices() has no argument for the list of breeds, which grouping
    // 1 requires. The whole herd with farrowings is of this breed, so the row has all 3.
    TI::RetornaIndicesDesempenho(q2, q, QDate(2024, 1, 1), QDate(2024, 12, 31), 1, false, false, false, false, true, {}, {},
                                 QStringLiteral("901"), {}, {}, {}, {}, {}, {});
    ASSERT_FALSE(q2.IsEmpty());
    EXPECT_EQ(valor("cdGrupo").toInt(), 901);
    EXPECT_EQ(valor("nmGrupo").toString().trimmed(), QStringLiteral("LANDRACE TESTE"));
    EXPECT_EQ(valor("nuPartos").toInt(), 3);
    EXPECT_DOUBLE_EQ(valor("EstoqueMedioMatrizesPeriodo").toDouble(), 20);  // the farm's, joined on the farm alone
    q2.Next();
    EXPECT_TRUE(q2.Eof());
}

}  // namespace

namespace {

TEST_F(IndicesDesempenho, PesoVendidoDaQuendaSoDosLeitoes) {
    TMovimentoTeste venda;
    venda.lote = r.Lote1;
    venda.fase = 6;
    venda.tipo = QStringLiteral("V");
    venda.tipoVenda = QStringLiteral("N");
    venda.data = QDate(2024, 9, 1);
    venda.quantidade = -2;
    venda.peso = 250;
    grava(venda);
    r.InsereVenda(r.M2, QDate(2024, 10, 1));  // a gilt of 210 kg
    // The same data is computed twice, with no integrator and with one that changes the rule. The
    // herd is not touched in between, so the difference comes from the setting alone.
    for (const char* nome : {"", "quenda"}) {
        SCOPED_TRACE(nome);
        Integradora(QString::fromLatin1(nome));
        abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, true);
        EXPECT_EQ(valor("nuVendasMarras").toInt(), 1);
        // The total is 250 + 210 = 460 kg, or just the 250 kg of piglets when an integrator is set
        // in this loop; the test on *nome is true for a text that is not empty. The column for the
        // herd keeps 460 in both rounds.
        EXPECT_DOUBLE_EQ(valor("PesoTotalAnimaisVendidos").toDouble(), *nome ? 250 : 460);
        EXPECT_DOUBLE_EQ(valor("PesoTotalAnimaisVendidosRebanho").toDouble(), 460);
    }
}

// The flag decides which columns exist and not just their values, so the test asks whether a field
// is there before anything is read. With D the per-sow columns come only together with the sales;
// with U they are there but NULL.
TEST_F(IndicesDesempenho, ColunasDaUPLDeDesmameSegregado) {
    ContextoGranja.flSPS = QStringLiteral("D");
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, false);
    EXPECT_TRUE(q2.FindField(QStringLiteral("UPLnuProduzidos")).Existe());
    EXPECT_FALSE(q2.FindField(QStringLiteral("ProduzidosFemeaAno")).Existe());
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, true);
    EXPECT_TRUE(q2.FindField(QStringLiteral("ProduzidosFemeaAno")).Existe());
    ContextoGranja.flSPS = QStringLiteral("U");
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, true);
    EXPECT_FALSE(q2.FindField(QStringLiteral("UPLnuProduzidos")).Existe());
    EXPECT_TRUE(valor("ProduzidosFemeaAno").isNull());
}

TEST_F(IndicesDesempenho, PollentaPorEstoqueCom365Dias) {
    Integradora(QStringLiteral("Pollenta"));
    // A year of exactly 365 days replaces the 365.25 of the other tests, and the expected values
    // below are built with it.
    DiasPorAno() = 365;
    // a year with no sow in stock (the herd's own days would count the fixture's sows)
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
    EXPECT_DOUBLE_EQ(valor("PartosFemeaAno").toDouble(), 0);  // no stock: 0, no division error
    // The zero balances have to go before the new ones are written. dias() adds rows, so otherwise
    // each day would have two rows for the farm.
    r.Executa(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")));
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
    // 3 farrowings over 20 sows, counted over the 335 days since the first covering
    EXPECT_NEAR(valor("PartosFemeaAno").toDouble(), 365.0 * 3 / 20 / 335, 1e-6);
    EXPECT_NEAR(valor("DesmamadosFemeaAno").toDouble(), 39.0 * 365 / 335 / 20, 1e-6);
    EXPECT_DOUBLE_EQ(valor("EstoquePartos").toDouble(), 20);
}

}  // namespace

namespace {

TEST_F(IndicesDesempenho, PorClasseDeCiclo) {
    // Clears the classes of this type first, so the two below are the only ones. They leave cycle
    // 2 out on purpose: one covers 1 to 1 and the other 3 to 9.
    r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = 'CCO'"));
    r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 1, 1, 1, 'PRIMIPARAS')"));
    r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('CCO', 2, 3, 9, 'ADULTAS')"));
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 2);
    QMap<int, std::pair<QString, int>> lido;  // class: name, farrowings
    for (q2.First(); !q2.Eof(); q2.Next())
        lido[valor("cdGrupo").toInt()] = {valor("nmGrupo").toString().trimmed(), valor("nuPartos").toInt()};
    ASSERT_EQ(lido.size(), 3) << "two classes and the cycles of none";
    EXPECT_EQ(lido[1], std::make_pair(QStringLiteral("PRIMIPARAS"), 2));
    // A class without farrowings still has its row, with 0. The number of rows is checked before,
    // because reading a missing key from a QMap would add it with a count of 0.
    EXPECT_EQ(lido[2].second, 0);
    // 101's second cycle belongs to no class
    EXPECT_EQ(lido[9999], std::make_pair(QStringLiteral("Não identificado"), 1));
}

}  // namespace

namespace {

// A first day of the period and the rows expected for it, each with the week's key and its
// farrowings. A week without farrowings is listed too, as it must appear with 0.
struct CasoSemana {
    const char* nome;
    QDate inicio;
    std::vector<std::pair<const char*, int>> semanas;  // key, farrowings
};
void PrintTo(const CasoSemana& c, std::ostream* os) { *os << c.nome; }

class IndicesPorSemana : public IndicesDesempenho, public ::testing::WithParamInterface<CasoSemana> {};

// Weeks start on Monday (2); the farrowings of 14/06 (Friday) and 18/06 (Tuesday) 2024.
TEST_P(IndicesPorSemana, SemanasContadasDoPrimeiroDiaDeInicio) {
    const auto& c = GetParam();
    // Set before the computation, which cuts the period into weeks by it. The days below are
    // written by hand because dias() does not fill the week columns.
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QStringLiteral("2"));
    for (QDate d = c.inicio; d <= QDate(2024, 6, 30); d = d.addDays(1))
        r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("Datas")) +
                  QStringLiteral(" (cdEmpresa, Data, Semana, AnoSemana, SaldoMatrizes) VALUES (1, '%1', %2, 2024, 20)")
                      .arg(d.toString(Qt::ISODate))
                      .arg(d.weekNumber()));
    abreIndices(c.inicio, QDate(2024, 6, 30), 10);
    std::vector<std::pair<std::string, int>> lido;
    for (q2.First(); !q2.Eof(); q2.Next()) lido.emplace_back(valor("cdGrupo").toString().trimmed().toStdString(), valor("nuPartos").toInt());
    // Sorted by key, so the comparison does not depend on the order in which the result brings the
    // weeks. The expected lists are written in that order already.
    std::sort(lido.begin(), lido.end());
    std::vector<std::pair<std::string, int>> esperado;
    for (const auto& [k, n] : c.semanas) esperado.emplace_back(k, n);
    EXPECT_EQ(lido, esperado);
}

// The week of Monday 17/06 has the key 02 in both cases. In the first it follows the short week
// from Wednesday 12/06 to Sunday 16/06, which is 01; in the second it is the first week of the
// period and keeps the 02.
INSTANTIATE_TEST_SUITE_P(Inicio, IndicesPorSemana,
                         ::testing::Values(CasoSemana{"quarta_feira", QDate(2024, 6, 12), {{"01", 1}, {"02", 1}, {"03", 0}}},
                                           CasoSemana{"segunda_feira", QDate(2024, 6, 17), {{"02", 1}, {"03", 0}}}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

TEST_F(IndicesDesempenho, PorBandaDaGranja) {
    // batches of 21 days from 01/01/2024: the 8th from 27/05, the 9th from 17/06
    ContextoGranja.nuDiasBanda = QStringLiteral("21");
    ContextoGranja.daBaseBanda = QDate(2024, 1, 1);
    ContextoGranja.flCalendario = QStringLiteral("G");
    for (QDate d(2024, 6, 1); d <= QDate(2024, 6, 30); d = d.addDays(1)) {
        // The 9th batch starts 8 x 21 = 168 days after 01/01/2024, which is 17/06. The days before
        // it in June belong to the 8th, which began 147 days after the base, on 27/05, outside the
        // period.
        const bool nona = d >= QDate(2024, 6, 17);
        r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("Datas")) +
                  QStringLiteral(" (cdEmpresa, Data, nuGrupo, AnoGrupo, DataInicioGrupo, SaldoMatrizes) VALUES (1, '%1', %2, 2024, '%3', 20)")
                      .arg(d.toString(Qt::ISODate))
                      .arg(nona ? 9 : 8)
                      .arg(nona ? QStringLiteral("2024-06-17") : QStringLiteral("2024-05-27")));
    }
    abreIndices(QDate(2024, 6, 1), QDate(2024, 6, 30), 15);
    QMap<QString, std::pair<QString, int>> lido;
    for (q2.First(); !q2.Eof(); q2.Next())
        lido[valor("cdGrupo").toString().trimmed()] = {valor("nmGrupo").toString().trimmed(), valor("nuPartos").toInt()};
    ASSERT_EQ(lido.size(), 2);
    // The key ends in the batch number filled with zeros, and the name has the number and the
    // first day of the batch, even where that day lies before the period. The farrowing of 14/06
    // falls in the 8th and that of 18/06 in the 9th.
    EXPECT_EQ(lido[QStringLiteral("00010008")], std::make_pair(QStringLiteral("8 - 27/05/24"), 1));
    EXPECT_EQ(lido[QStringLiteral("00010009")], std::make_pair(QStringLiteral("9 - 17/06/24"), 1));

    // A batch of 0 days cannot divide the calendar, so the grouping must stop with EvdErro and not
    // go on to compute.
    ContextoGranja.nuDiasBanda = QStringLiteral("0");
    EXPECT_THROW(abreIndices(QDate(2024, 6, 1), QDate(2024, 6, 30), 15), EvdErro);
}

}  // namespace

namespace {

// The report templates bind the result's columns by name, in this order (the sows' stock
// intervals and the covering's back fat with the short names Firebird allows).
const char* const kColunasGeral[] = {
    "nmGrupo", "EstoqueMedioGestantes", "IntervaloEstoqueMedioGestantes", "EstoqueMedioLactantes", "IntervaloEstoqueMedioLactantes",
    "EstoqueMedioMatrizesAno", "IntervaloEstMedMatrizesAno", "EstoqueMedioMatrizesPeriodo", "IntervaloEstMedMatrizesPeriodo",
    "ConsumoTotalRacao", "ConsumoRacaoPlantelReprodutivo", "ConsumoRacaoReproducao", "ConsumoRacaoFemeasMaternidade",
    "ConsumoRacaoLeitoesMaternidade", "RacaoReproducaoFemeaDia", "RacaoMaternidadeFemeaDia", "nuCoberturas", "nuCoberturasIA",
    "nuCoberturasMN", "nuCoberturasCG", "nuCoberturas7Dias", "PercCoberturas7Dias", "nuCoberturasAcima7Dias", "PercCoberturasAcima7Dias",
    "nuRecoberturas", "PercReCoberturas", "nuPrimiparasCobertas", "PercPrimiparasCobertas", "IdadePrimeiraCobertura", "IDCEfetivo", "IDC",
    "IntervaloEntradaCobertura", "PercCoberturasIA", "PercCoberturasMN", "PercCoberturasCG", "nuMediaMontas", "nuMultiplasMontas",
    "PercMultiplasMontas", "nuRepCio", "PercRepCio", "nuAbortos", "PercAbortos", "nuFalsaPrenhez", "PercFalsaPrenhez", "nuDescarteGest",
    "PercDescarteGest", "nuMorteGest", "PercMorteGest", "nuTotalPerdasReprod", "nmCampoPesoMatriz", "nmCampoPercGanhoPesoMatriz",
    "nmCampoPercPerdaPesoMatriz", "PesoMatrizCobertura", "PesoMatrizParto", "PesoMatrizDesmame", "PercGanhoPesoMatrizDesmame",
    "PercPerdaPesoMatrizDesmame", "nmCampoEspToucinhoMatriz", "EspToucinhoMatrizCobertura", "EspessuraToucinhoMatrizParto",
    "EspessuraToucinhoMatrizDesmame", "nuPartos", "nuPartosPrevistos", "nuParidasDasCobertas", "nuPartosPrevistosAjust", "TaxaParicao",
    "TaxaParicaoAjustada", "CicloMedioPartos", "PeriodoMedioGestacao", "MediaIntervaloEntrePartos", "MediaDuracao", "nuPartosPrematuros",
    "PercPartosPrematuros", "nuTotalVivos", "nuTotalNatimortos", "nuTotalMumificados", "nuTotalMortosAoNascer", "nuTotalNascidos",
    "MediaVivos", "MediaNatimortos", "MediaMumificados", "MediaMortosAoNascer", "MediaTotalNascidos", "PercVivos", "PercNatimortos",
    "PercMumificados", "PercMortosAoNascer", "PercTotalNascidos", "PesoTotalNascimento", "PesoMedioNascimento",
    "nmCampoEspecificoPartoTotal", "nmCampoEspecificoPartoPerc", "nmCampoEspecificoPartoMedia", "CampoEspecificoPartoTotal",
    "CampoEspecificoPartoPerc", "CampoEspecificoPartoMedia", "nuDesmamesNulos", "nuDesmamesMaesDeLeite", "nuDesmamesComuns",
    "nuTotalDesmames", "PercDesmamesMaesDeLeite", "PercTotalDesmames", "CicloMedioDesmames", "nuLeitoesADesmamar", "nuTotalDesmamados",
    "MediaDesmamados", "PercDesmamados", "nuMortesRelDesmames", "MediaMortesRelDesmames", "PercMortesRelDesmames", "nuMortesMaternidade",
    "nuDesmamadosPeriodo", "PercMortesMaternidadePeriodo", "IdadeMediaDesmame", "nuAcertoEstoque", "PesoTotalDesmamados",
    "PesoMedioDesmame", "DiasLactacaoMatriz", "PesoTotalNascRelDesmames", "PesoMedioNascRelDesmames", "GPD", "nmCampoPesoAosXDias",
    "IdadeMeta", "PesoAosXDias", "SomaDNP", "TotalDNP", "MediaDNP", "DiasIntervaloCiclo1", "PartosFemeaAno", "DesmamadosFemeaAno",
    "KgDesmamadosFemeaAno", "VivosFemeaAno"};
// The sales columns come after the feed ones; the outer projections at the very end.
const char* const kColunasVendas[] = {"nuVendasMarras", "PesoVendasMarras", "nuVendasMatrizes", "PesoVendasMatrizes", "nuVendasReprodutores",
                                      "PesoVendasReprodutores", "TaxaReposicoesPeriodo", "TaxaReposicoesAno", "TaxaMortesMatrizesPeriodo",
                                      "TaxaMortesMatrizesAno", "TaxaDescartesMatrizesAno", "PesoTotalAnimaisVendidos",
                                      "PesoTotalAnimaisVendidosRebanho"};

// The two settings that change the list of columns, the sales flag and flSPS. The four cases cross
// them, because the segregated-weaning unit places its per-sow columns differently when the sales
// are asked for.
struct CasoColunas {
    const char* nome;
    bool vendas;
    const char* sps;
};
void PrintTo(const CasoColunas& c, std::ostream* os) { *os << c.nome; }

class ColunasDoResultado : public IndicesDesempenho, public ::testing::WithParamInterface<CasoColunas> {};

// Builds the expected list from the general columns and compares it in full, so a column that is
// missing, extra or out of place fails. A change to the final select has to be made in these lists
// too.
TEST_P(ColunasDoResultado, NomesEOrdemQueOsModelosLeem) {
    const auto& c = GetParam();
    ContextoGranja.flSPS = QString::fromLatin1(c.sps);
    const bool upl = ContextoGranja.flSPS == QLatin1String("D");
    QStringList esperado;
    for (const char* n : kColunasGeral) {
        esperado << QString::fromLatin1(n);
        // Compares the text and not the pointers. The sales columns go in the middle of the list,
        // right after the last of the feed columns.
        if (c.vendas && QLatin1String(n) == QLatin1String("RacaoMaternidadeFemeaDia"))
            for (const char* v : kColunasVendas) esperado << QString::fromLatin1(v);
    }
    if (upl)
        esperado << QStringLiteral("nmCampoProduzidosFemeaAno") << QStringLiteral("nmCampoEntreguesFemeaAno") << QStringLiteral("UPLnuProduzidos")
                 << QStringLiteral("UPLnuEntregues");
    else
        esperado << QStringLiteral("nmCampoProduzidosFemeaAno") << QStringLiteral("ProduzidosFemeaAno")
                 << QStringLiteral("nmCampoEntreguesFemeaAno") << QStringLiteral("EntreguesFemeaAno");
    // These are worked out from other columns of the result and so stand at the very end. For the
    // segregated-weaning unit the two per-sow columns move here as well, which is why they are
    // absent when the sales are not asked for.
    if (c.vendas) {
        esperado << QStringLiteral("TaxaReposicoesAnoProj") << QStringLiteral("TaxaMortesMatrizesAnoProj") << QStringLiteral("ConversaoAlimentarRebanho");
        if (upl) esperado << QStringLiteral("ProduzidosFemeaAno") << QStringLiteral("EntreguesFemeaAno");
    }
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 0, c.vendas);
    QStringList lido;
    // Firebird returns names written without quotes in capitals, so both lists are turned to
    // capitals before they are compared.
    for (int i = 0; i < q2.FieldCount(); ++i) lido << q2.Fields(i).FieldName().toUpper();
    for (QString& e : esperado) e = e.toUpper();
    EXPECT_EQ(lido, esperado);
}

INSTANTIATE_TEST_SUITE_P(Geral, ColunasDoResultado,
                         ::testing::Values(CasoColunas{"sem_vendas", false, "U"}, CasoColunas{"com_vendas", true, "U"},
                                           CasoColunas{"upl_sem_vendas", false, "D"}, CasoColunas{"upl_com_vendas", true, "D"}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

TEST_F(IndicesDesempenho, InseminacaoContraMontaNatural) {
    // 103's covering is the only natural mating; the farm's stock goes to both rows
    dias(1, QDate(2024, 1, 1), QDate(2024, 12, 31), 20);
    // Grouping 3 goes by flInseminacao alone. 103's covering has 'N' there and lands under MN,
    // although the coverings block counts it as bought pregnant and reports no natural mating.
    abreIndices(QDate(2024, 1, 1), QDate(2024, 12, 31), 3);
    QMap<QString, std::tuple<QString, int, int, double>> lido;
    for (q2.First(); !q2.Eof(); q2.Next())
        lido[valor("cdGrupo").toString().trimmed()] = {valor("nmGrupo").toString().trimmed(), valor("nuCoberturas").toInt(),
                                                       valor("nuPartos").toInt(), valor("EstoqueMedioMatrizesPeriodo").toDouble()};
    ASSERT_EQ(lido.size(), 2);
    // The four inseminated coverings carry all three farrowings. The stock cannot be split by the
    // kind of covering, so each row shows the farm's full 20 and the two must not be added.
    EXPECT_EQ(lido[QStringLiteral("S")], std::make_tuple(QStringLiteral("IA"), 4, 3, 20.0));
    EXPECT_EQ(lido[QStringLiteral("N")], std::make_tuple(QStringLiteral("MN"), 1, 0, 20.0));
}

}  // namespace
