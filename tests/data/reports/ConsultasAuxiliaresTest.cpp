// The small helper queries on the herd fixture: entry weights per farm, the scaled movement
// quantity, one animal's identification, the farm's covering groups, the zero minimum stock
// of a new farm and the names of the rooms a lot holds animals in. Expected values are
// counted by hand from the rows each test writes.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLConsultasAuxiliares.h"
#include "data/reports/mrSQLPrevisoesMatrizes.h"

#include <gtest/gtest.h>

namespace {

using TCA = TmrSQLConsultasAuxiliares;

// The helper queries are checked by writing a few rows on top of the base fixture, calling one
// helper and reading its result, mostly through the shared query q. Farm 1 is the current farm in
// these tests. The weight and covering-group helpers take no farm argument, so the rows written
// for farm 2 show what must stay out of their results. Each test writes its own rows before the
// call, because the expected numbers are counted from them together with what the base fixture
// holds.
class ConsultasAuxiliares : public TTesteRelatorios {
protected:
    // The base class builds the fixture first. Farm 1 has to be current before a test body runs,
    // because RetornaPesoEntradaAnimais and CarregaGruposCobertura are called without a farm and
    // the expected values are those of farm 1.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
    }
    // A sow or boar entering on a farm with its weight; with `movimento` it came through one.
    void entrada(const QString& tabela, const QString& chave, int codigo, const QDate& data, double peso, int movimento = 0) {
        // A movimento of 0 writes SQL NULL into cdMovAnimais, which marks an entry that no
        // movement accounts for. The single arg call fills all six places at once, so an inserted
        // value is not scanned again for place marks.
        r.Executa(QStringLiteral("UPDATE %1 SET dtEntrada = '%2', PesoEntrada = %3, cdMovAnimais = %4 WHERE %5 = %6")
                      .arg(tabela, data.toString(Qt::ISODate), QString::number(peso),
                           movimento ? QString::number(movimento) : QStringLiteral("NULL"), chave, QString::number(codigo)));
    }
    // The insert is called without a farm, so an UPDATE puts the boar on empresa afterwards. The
    // returned key is what entrada needs to set the date and the weight.
    int reprodutor(const QString& id, int empresa) {
        const int k = r.InsereReprodutor(id, QDate(2025, 3, 1));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET cdEmpresa = %1 WHERE cdReprodutor = %2").arg(empresa).arg(k));
        return k;
    }
    // Farm 1 and farm 2 each: a sow entered without a movement, a purchase of 10 animals and a
    // boar entry in March 2025; farm 1 also a sow and a boar that came through its own movement
    // and a sow entered in April.
    void entradasMarco() {
        // compra1 keeps the default farm, and the totals of farm 1 rely on that. Its weight of 300
        // is for the whole purchase, so it enters the sum once and is not multiplied by the 10
        // animals.
        TMovimentoTeste compra1{0, 4, QStringLiteral("C"), QDate(2025, 3, 15), 10};
        compra1.peso = 300;
        // The key is kept because sow 302 and boar R32 are tied to this purchase below. Their
        // weights must not be added on top of it: counting 302 as well would turn the March total
        // of 650 into 770.
        const int mov1 = grava(compra1);
        // Same day and size as the first purchase but another farm and weight, so a query that
        // ignored the farm would show 400 too much.
        TMovimentoTeste compra2{0, 4, QStringLiteral("C"), QDate(2025, 3, 15), 10};
        compra2.peso = 400;
        compra2.empresa = 2;
        grava(compra2);
        entrada(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), r.InsereMatriz(QStringLiteral("301"), QDate(2025, 3, 10)),
                QDate(2025, 3, 10), 150);
        entrada(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), r.InsereMatriz(QStringLiteral("302"), QDate(2025, 3, 11)),
                QDate(2025, 3, 11), 120, mov1);
        // One day past the end of March, so this sow tests the upper bound: absent when the range
        // ends on 31 March, present when the end is left open.
        entrada(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), r.InsereMatriz(QStringLiteral("303"), QDate(2025, 4, 1)),
                QDate(2025, 4, 1), 170);
        entrada(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), r.InsereMatriz(QStringLiteral("304"), QDate(2025, 3, 10), 2),
                QDate(2025, 3, 10), 160);
        // The boars repeat the cases of the sows: R31 counts, R32 is left out for its movement and
        // R33 for its farm.
        entrada(QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"), reprodutor(QStringLiteral("R31"), 1), QDate(2025, 3, 20), 200);
        entrada(QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"), reprodutor(QStringLiteral("R32"), 1), QDate(2025, 3, 21), 210,
                mov1);
        entrada(QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"), reprodutor(QStringLiteral("R33"), 2), QDate(2025, 3, 20), 250);
    }
};

// Eight of the nine entries fall in March. Farm 2 takes away three (the purchase of 400, sow 304
// and boar R33) and the link to mov1 two more (302 and R32), which leaves three.
TEST_F(ConsultasAuxiliares, PesoEntradaContaSoAsEntradasDaGranjaSemMovimento) {
    entradasMarco();
    TCA::RetornaPesoEntradaAnimais(q, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // sow 301 (150) + the purchase (300, one movement) + boar R31 (200)
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("qtPesoTotal")).toDouble(), 650);
    // The purchase counts as one entry although it brought 10 animals, so the result is 1 + 1 + 1
    // and not 12.
    EXPECT_EQ(Coluna(QStringLiteral("qtAnimais")).toInt(), 3);
}

// Two null dates lift both bounds, so the base fixture's animals join the four entries written
// here. Their missing weight must add nothing and must not turn the whole sum into null, while
// each of them still counts as an animal.
TEST_F(ConsultasAuxiliares, PesoEntradaSemDatasCobreTodasAsEntradasDaGranja) {
    entradasMarco();
    TCA::RetornaPesoEntradaAnimais(q, {}, {});
    // the fixture's sows 101, 102, 103 and boar R01 (no weight) + 301 (150), 303 (170), the purchase (300), R31 (200)
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("qtPesoTotal")).toDouble(), 820);
    EXPECT_EQ(Coluna(QStringLiteral("qtAnimais")).toInt(), 8);
}

// With a null end date only the lower bound applies. Starting on the 16th leaves out sow 301 of
// the 10th and the purchase of the 15th, while the April sow comes in.
TEST_F(ConsultasAuxiliares, PesoEntradaSoComInicio) {
    entradasMarco();
    TCA::RetornaPesoEntradaAnimais(q, QDate(2025, 3, 16), {});
    // 303 on 01/04 (170) and R31 on 20/03 (200)
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("qtPesoTotal")).toDouble(), 370);
    EXPECT_EQ(Coluna(QStringLiteral("qtAnimais")).toInt(), 2);
}

// Farm 3 has to exist before the call, since the copy writes rows for the farms stored at that
// moment.
TEST_F(ConsultasAuxiliares, EstoqueMinimoDeItemNovoSoParaAsOutrasGranjasReais) {
    r.InsereGranja(3);
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo) VALUES (803, 'VAC 803', 'V')"));
    mrSQLFirebird.CopiaEstoqueMinimoEmpresas(q, QStringLiteral("803"), QStringLiteral("cdVacina"), QStringLiteral("emrEstoqueMinimoVacina"));
    QStringList granjas;
    Abre(QStringLiteral("SELECT cdEmpresa, qtEstoqueMinimo FROM emrEstoqueMinimoVacina WHERE cdVacina = 803 ORDER BY cdEmpresa"));
    // The zero check inside the loop would not run at all on an empty result; the comparison of
    // the farm list afterwards covers that case.
    for (q.First(); !q.Eof(); q.Next()) {
        granjas << Coluna(QStringLiteral("cdEmpresa")).toString();
        EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("qtEstoqueMinimo")).toDouble(), 0);
    }
    // neither farm 0 (the template) nor the current farm 1, whose row the vaccine form writes itself
    EXPECT_EQ(granjas, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

// A covering matches when its boars are of a single breed and that breed is in the list. M1's
// first covering mixes 901 and 902, so it is absent even when the list names both.
TEST_F(ConsultasAuxiliares, CoberturasDeUmaSoRacaDeMacho) {
    // boar R02 of breed 902 serves M1's first covering beside R01 (two breeds) and M2's alone
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'DUROC TESTE', 'A')"));
    const int r2 = r.InsereReprodutor(QStringLiteral("R02"), QDate(2024, 1, 5));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET cdRaca = 902 WHERE cdReprodutor = %1").arg(r2));
    // Only the second mount of CobM1C1 changes boar, which leaves R01 on the other and makes the
    // mix. For CobM2C1 no mount number is given, so the whole covering passes to R02 and stays
    // with one breed.
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE (cdCobertura = %2 AND nuMonta = 2) OR cdCobertura = %3")
                  .arg(r2)
                  .arg(r.CobM1C1)
                  .arg(r.CobM2C1));
    // RetornaCoberturasRacaMacho gives SQL text that goes straight after IN, so it must bring its
    // own brackets. Sorting by code gives the lists a fixed order to compare, with CobM2C1 before
    // M1's second coverings.
    auto coberturas = [&](const QString& racas) {
        Abre(QStringLiteral("SELECT cdCobertura FROM emrCobertura WHERE cdCobertura IN ") + TmrSQLPrevisoesMatrizes::RetornaCoberturasRacaMacho(racas) +
             QStringLiteral(" ORDER BY cdCobertura"));
        QList<int> l;
        for (q.First(); !q.Eof(); q.Next()) l << Coluna(QStringLiteral("cdCobertura")).toInt();
        return l;
    };
    EXPECT_EQ(coberturas(QStringLiteral("901")), (QList<int>{r.CobM1C2a, r.CobM1C2b}));
    EXPECT_EQ(coberturas(QStringLiteral("902")), (QList<int>{r.CobM2C1}));
    EXPECT_EQ(coberturas(QStringLiteral("901,902")), (QList<int>{r.CobM2C1, r.CobM1C2a, r.CobM1C2b}));
    // A list holding anything but breed codes must end in an exception, not in a wider result.
    EXPECT_ANY_THROW(coberturas(QStringLiteral("901) OR (1=1")));
}

// valor and padrao are the texts given to the function, fator is the multiplier and esperado the
// SQL text due back. nome becomes part of the test's name, so it must be unique and free of spaces
// and punctuation.
struct TCasoNumero {
    const char* nome;
    const char* valor;
    const char* padrao;
    double fator;
    const char* esperado;
};

// Derived straight from the gtest class, because FormataNumeroSQL takes text and a factor and
// needs no rows from the herd fixture.
class FormataNumero : public ::testing::TestWithParam<TCasoNumero> {};

TEST_P(FormataNumero, Resultado) {
    const TCasoNumero& c = GetParam();
    EXPECT_EQ(TCA::FormataNumeroSQL(QString::fromUtf8(c.valor), QString::fromUtf8(c.padrao), c.fator), QString::fromUtf8(c.esperado));
}

// The result is the value times the factor with three decimals: 1.5 x 2 gives 3.000. The default
// comes back as it was given when the value is empty or not a number, and also when the factor is
// zero or negative. A negative value is accepted: -2 x 1.5 gives -3.000.
INSTANTIATE_TEST_SUITE_P(Casos, FormataNumero,
                         ::testing::Values(TCasoNumero{"FatorDois", "1.5", "NULL", 2, "3.000"},
                                           TCasoNumero{"FatorZero", "1.5", "NULL", 0, "NULL"},
                                           TCasoNumero{"FatorNegativo", "1.5", "NULL", -1, "NULL"},
                                           TCasoNumero{"ValorVazio", "", "0", 2, "0"},
                                           TCasoNumero{"ValorQueNaoENumero", "1;DROP", "0", 2, "0"},
                                           TCasoNumero{"TresCasas", "0.125", "NULL", 3, "0.375"},
                                           TCasoNumero{"Negativo", "-2", "NULL", 1.5, "-3.000"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The third argument names the result column, so the same data is read first as Matriz and then as
// Reprodutor. Without a second identification the first stands alone; once ID2 is filled the two
// are joined by a dash.
TEST_F(ConsultasAuxiliares, RacaAnimalDaIdentificacaoSobONomeDoTipo) {
    TCA::RetornaRacaAnimal(q, QStringLiteral("emrMatriz"), QStringLiteral("Matriz"), QString::number(r.M1));
    // ASSERT stops the test here, since without exactly one row the column read next would prove
    // nothing.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("Matriz")).toString(), QStringLiteral("101"));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET ID2 = 'X9' WHERE cdReprodutor = %1").arg(r.R1));
    TCA::RetornaRacaAnimal(q, QStringLiteral("emrReprodutor"), QStringLiteral("Reprodutor"), QString::number(r.R1));
    EXPECT_EQ(Coluna(QStringLiteral("Reprodutor")).toString(), QStringLiteral("R01 - X9"));
}

// Each call has one wrong argument, the code in the first and the table name in the second, so an
// exception can be traced to that argument.
TEST_F(ConsultasAuxiliares, RacaAnimalRecusaCodigoOuNomeQueNaoSaoDoBanco) {
    EXPECT_ANY_THROW(TCA::RetornaRacaAnimal(q, QStringLiteral("emrMatriz"), QStringLiteral("Matriz"), QStringLiteral("1 OR 1=1")));
    EXPECT_ANY_THROW(TCA::RetornaRacaAnimal(q, QStringLiteral("emrMatriz M; DELETE"), QStringLiteral("Matriz"), QStringLiteral("1")));
}

// The codes run against the alphabet, GB being 901 and GA 902, so sorting by code would put GB
// first and fail. G2 belongs to farm 2 and must not appear.
TEST_F(ConsultasAuxiliares, GruposCoberturaSoDaGranjaAtualPorNome) {
    r.Executa(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (901, 'GB', 1)"));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (902, 'GA', 1)"));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (903, 'G2', 2)"));
    TCA::CarregaGruposCobertura(q);
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.FieldByName(QStringLiteral("nmGrupoCobertura")).AsString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("GA"), QStringLiteral("GB")}));
}

TEST_F(ConsultasAuxiliares, EstoqueMinimoDeGranjaNovaUmaLinhaZeroPorVacina) {
    // arg replaces both places marked %1, so vaccine 801 is named VAC 801.
    for (int v : {801, 802})
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo) VALUES (%1, 'VAC %1', 'V')").arg(v));
    r.InsereGranja(3);
    Abre(QStringLiteral("SELECT COUNT(*) AS n FROM emrVacina"));
    // The total is read from the table and not written as 2, so vaccines that the base fixture may
    // hold are counted too.
    const int vacinas = Coluna(QStringLiteral("n")).toInt();
    TCA::InsereEstoqueMinimoEmpresa(q, QStringLiteral("3"), QStringLiteral("emrEmpresa"), QStringLiteral("emrEstoqueMinimoVacina"),
                                    QStringLiteral("emrVacina"), QStringLiteral("cdVacina"));
    Abre(QStringLiteral("SELECT COUNT(*) AS n, SUM(qtEstoqueMinimo) AS s, "
                        "SUM(IIF(cdVacina IN (801, 802), 1, 0)) AS novas FROM emrEstoqueMinimoVacina WHERE cdEmpresa = 3"));
    EXPECT_EQ(Coluna(QStringLiteral("n")).toInt(), vacinas);
    // The row count alone could be right with one vaccine doubled and another left out, so the two
    // new codes are also counted apart.
    EXPECT_EQ(Coluna(QStringLiteral("novas")).toInt(), 2);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("s")).toDouble(), 0);
    Abre(QStringLiteral("SELECT COUNT(*) AS n FROM emrEstoqueMinimoVacina WHERE cdEmpresa <> 3 AND cdVacina IN (801, 802)"));
    EXPECT_EQ(Coluna(QStringLiteral("n")).toInt(), 0);
}

// A room's balance is the sum of its quantities: room 71 keeps 10, room 72 gets 5 and then -5 and
// ends at 0, and room 73 has no movement. The boolean decides whether only rooms with a balance
// above zero are named.
TEST_F(ConsultasAuxiliares, NomesSalasSaldoDoLoteEmDuasSalas) {
    r.InsereLote(60, QStringLiteral("4"));
    for (int sala : {71, 72, 73}) r.InsereSala(sala, 4);
    TMovimentoTeste a{60, 4, QStringLiteral("C"), QDate(2025, 3, 1), 10};
    a.sala = 71;
    TMovimentoTeste b{60, 4, QStringLiteral("C"), QDate(2025, 3, 1), 5};
    b.sala = 72;
    grava(a);
    grava(b);
    QString nomes;
    TCA::RetornaNomesSalasSaldo(q, QStringLiteral("4"), QStringLiteral("60"), true, nomes);
    EXPECT_EQ(nomes, QStringLiteral("SALA 71,SALA 72"));
    // the 5 animals of room 72 leave: only room 71 holds any, appended to what the text had
    TMovimentoTeste c{60, 4, QStringLiteral("O"), QDate(2025, 3, 5), -5};
    c.sala = 72;
    grava(c);
    // The helper extends the text it is given. Starting from SALA 9 shows that earlier content
    // stays and gets a comma before the next name.
    nomes = QStringLiteral("SALA 9");
    TCA::RetornaNomesSalasSaldo(q, QStringLiteral("4"), QStringLiteral("60"), true, nomes);
    EXPECT_EQ(nomes, QStringLiteral("SALA 9,SALA 71"));
    // without the positive filter every room of the phase is named
    nomes.clear();
    TCA::RetornaNomesSalasSaldo(q, QStringLiteral("4"), QStringLiteral("60"), false, nomes);
    EXPECT_EQ(nomes, QStringLiteral("SALA 71,SALA 72,SALA 73"));
}

}  // namespace

namespace {

// The entries of a lot as a divisor, by the farm's feed-consumption setting: lot 70 got 100
// animals, lost 5 dead and moved 10 out of its room; lot 71 has no movement.
struct TCasoEntradas {
    const char* nome;
    // Value for flTipoCalculoConsumoRacao; an empty text here is written as NULL.
    const char* calculo;
    int esperado;
};

// The report fixture already derives from gtest's Test class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class EntradasLote : public TTesteRelatorios, public ::testing::WithParamInterface<TCasoEntradas> {};

TEST_P(EntradasLote, PelaConfiguracaoDaGranja) {
    // This fixture has no setup of its own, so farm 1 is made current here, the same farm whose
    // setting is changed next.
    EscolheGranja(QStringLiteral("1"));
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flTipoCalculoConsumoRacao = %1 WHERE cdEmpresa = 1")
                  .arg(*GetParam().calculo ? QStringLiteral("'%1'").arg(QLatin1String(GetParam().calculo)) : QStringLiteral("NULL")));
    r.InsereLote(70, QStringLiteral("4"));
    r.InsereLote(71, QStringLiteral("4"));
    // Quantities carry their own sign, so the balance is a plain sum of the three movements.
    grava({70, 4, QStringLiteral("C"), QDate(2025, 3, 1), 100});
    grava({70, 4, QStringLiteral("O"), QDate(2025, 3, 5), -5});
    grava({70, 4, QStringLiteral("S"), QDate(2025, 3, 6), -10});
    // RetornaEntradasLote gives an SQL expression, not a number, so both calls are placed in a
    // SELECT over RDB$DATABASE, Firebird's one-row system table. The second call leaves the phase
    // empty.
    Abre(QStringLiteral("SELECT ") + mrSQLFirebird.RetornaEntradasLote(QStringLiteral("70"), QStringLiteral("4")) + QStringLiteral(" AS n, ") +
         mrSQLFirebird.RetornaEntradasLote(QStringLiteral("71"), {}) + QStringLiteral(" AS vazio FROM RDB$DATABASE"));
    EXPECT_EQ(Coluna(QStringLiteral("n")).toInt(), GetParam().esperado);
    EXPECT_EQ(Coluna(QStringLiteral("vazio")).toInt(), 1);  // never a divisor of 0
}

// With E only the 100 entries count, with S the deaths come off (100 - 5 = 95), and with no
// setting the move comes off as well (95 - 10 = 85).
INSTANTIATE_TEST_SUITE_P(Casos, EntradasLote,
                         ::testing::Values(TCasoEntradas{"Entradas", "E", 100}, TCasoEntradas{"EntradasMenosMortes", "S", 95},
                                           TCasoEntradas{"Saldo", "", 85}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
