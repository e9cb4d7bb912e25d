// The writes and checks behind the sow and gilt registration, without a window: the date
// proposals from the goals, the limits of a pregnant purchase's covering, the insert of each
// kind, the entry date against earlier events, the internal replacement's movement and the
// exclusion of a sow bought pregnant.
#include "core/db/EscopoTransacao.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/TesteRebanhoBase.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

namespace {

using TCad = TmrCustomSQL::TCadastroMatriz;
using TRecusa = TmrCustomSQL::TRecusaCoberturaCompra;

// A fixed today keeps the expected dates independent of the clock: 334 days before it is
// 2024-07-02 on whatever day the suite runs.
const QDate kHoje(2025, 6, 1);

// The database helpers here share the query q with the calls under test, so a result left open in
// q is lost as soon as a helper runs. Values needed later have to be copied out first.
class CadastroMatriz : public TTesteRebanho {
protected:
    // Reads the first field of the first row. No row and a NULL field both come back as an invalid
    // QVariant, so a test that expects an invalid value needs another check to prove that the row
    // exists.
    QVariant valor(const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }
    // An invalid value converts to 0, so an expected 0 is also met by a missing row or a NULL.
    // Only a non-zero expectation proves that something was read.
    int conta(const QString& sql) { return valor(sql).toInt(); }
    // Takes the highest key plus one and reserves nothing. The sow has to be inserted before the
    // next call, or both calls return the same key.
    QString proximaMatriz() { return QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz")) + 1); }
    // Birth is worked out once, 180 days before the entry given here: entry 2025-05-01 gives birth
    // 2024-11-02. Changing dtEntrada on the result later does not move the birth date.
    TCad femea(const QString& id, const QDate& entrada) {
        TCad m;
        m.cdEmpresa = QStringLiteral("1");
        m.Id1 = id;
        m.dtEntrada = entrada;
        m.dtNascimento = entrada.addDays(-180);
        m.PesoEntrada = 120;
        m.flMotivoEntrada = QLatin1Char('R');
        return m;
    }
};

// ---- date proposals and covering limits ----------------------------------------------------

struct CasoProposta {
    const char* nome;
    int tipo, ciclo;
    int diasNascimento, diasEntrada;  // before today
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const CasoProposta& c, std::ostream* os) { *os << c.nome; }

class PropostaDatas : public ::testing::TestWithParam<CasoProposta> {};

// Dates are compared as ISO text, so a mismatch shows two readable dates.
TEST_P(PropostaDatas, NascimentoEEntradaPelasMetas) {
    const auto& c = GetParam();
    // The expected days in the table follow from these five goals and have to be recalculated if
    // one changes. A sow of cycle 1 was born 220 + 114 = 334 days ago, and each further cycle adds
    // 114 + 21 + 5 = 140.
    const TmrCustomSQL::TMetasCadMatriz metas{180, 220, 114, 21, 5};
    const auto p = TmrCustomSQL::PropoeDatasCicloMatriz(metas, c.tipo, c.ciclo, kHoje);
    EXPECT_EQ(p.nascimento.toString(Qt::ISODate), kHoje.addDays(-c.diasNascimento).toString(Qt::ISODate));
    EXPECT_EQ(p.entrada.toString(Qt::ISODate), kHoje.addDays(-c.diasEntrada).toString(Qt::ISODate));
}

// Entry falls 180 days after birth in each row: 334 - 180 = 154, 474 - 180 = 294, 614 - 180 = 434,
// and 0 for the gilt. Type 2 in cycle 3 gives 334 + 2 * 140 = 614, where a sow of 2 gives 334 +
// 140 = 474. GoogleTest requires unique case names within a suite, so each nome must stay
// distinct.
INSTANTIATE_TEST_SUITE_P(Metas, PropostaDatas,
                         ::testing::Values(CasoProposta{"marra ciclo 0", 0, 0, 180, 0},
                                           CasoProposta{"matriz ciclo 1", 1, 1, 334, 154},
                                           CasoProposta{"matriz ciclo 2", 1, 2, 474, 294},
                                           CasoProposta{"matriz ciclo 3", 1, 3, 614, 434},
                                           CasoProposta{"gestante ciclo 1 como marra", 2, 1, 180, 0},
                                           CasoProposta{"gestante ciclo 2 como matriz de 1", 2, 2, 334, 154},
                                           // the same adjusted cycle as a sow of 2, but n - 1 = 2 cycles back
                                           CasoProposta{"gestante ciclo 3", 2, 3, 614, 434}),
                         [](const auto& i) { return NomeCaso(i.param.nome); });

struct CasoCobertura {
    const char* nome;
    // Subtracted from the entry date, so a negative number puts the covering after it: -3 with
    // entry 2025-05-20 gives 2025-05-23.
    int diasAntesEntrada;  // covering
    // Also counted back from the entry, not from the covering. The age at covering is this number
    // minus diasAntesEntrada.
    int diasNascimentoAntesEntrada;
    bool deixandoCobertura;
    TRecusa esperado;
};
void PrintTo(const CasoCobertura& c, std::ostream* os) { *os << c.nome; }

class LimitesCobertura : public ::testing::TestWithParam<CasoCobertura> {};

// The result is the reason for refusal, not a yes or no, so each case also fixes which limit is
// reported. The 180 passed here is the minimum number of days from birth to covering.
TEST_P(LimitesCobertura, CoberturaDaCompraDeGestante) {
    const auto& c = GetParam();
    const QDate entrada(2025, 5, 20);
    EXPECT_EQ(TmrCustomSQL::ValidaCoberturaCompra(entrada.addDays(-c.diasNascimentoAntesEntrada), entrada,
                                                  entrada.addDays(-c.diasAntesEntrada), 180, c.deixandoCobertura),
              c.esperado);
}

// Both limits are tested on their edges. 110 days before entry passes and 111 is refused; with
// birth at 209 days and covering at 30 the age is 179, one short of 180, while 210 gives exactly
// 180 and passes. The 400 in the other rows keeps the age far above the minimum, so only the entry
// limits decide there.
INSTANTIATE_TEST_SUITE_P(
    Compra, LimitesCobertura,
    ::testing::Values(CasoCobertura{"no dia da entrada", 0, 400, true, TRecusa::NaoAnteriorEntrada},
                      CasoCobertura{"depois da entrada", -3, 400, true, TRecusa::NaoAnteriorEntrada},
                      CasoCobertura{"um dia antes", 1, 400, true, TRecusa::Nenhuma},
                      CasoCobertura{"110 dias antes", 110, 400, true, TRecusa::Nenhuma},
                      CasoCobertura{"111 dias antes", 111, 400, true, TRecusa::AcimaDoMaximo},
                      CasoCobertura{"cedo demais apos nascimento", 30, 209, true, TRecusa::AbaixoDoMinimo},
                      CasoCobertura{"minimo exato apos nascimento", 30, 210, true, TRecusa::Nenhuma},
                      // the minimum after birth is checked only when the covering edit is left
                      CasoCobertura{"cedo demais saindo de outra data", 30, 209, false, TRecusa::Nenhuma}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

struct CasoDataNota {
    const char* nome;
    QDate entrada, nota;
    bool confere;
};
void PrintTo(const CasoDataNota& c, std::ostream* os) { *os << c.nome; }

class DataNotaPollenta : public ::testing::TestWithParam<CasoDataNota> {};

// Two conditions must hold together: at most two days between the dates, in either direction, and
// the same month of the same year.
TEST_P(DataNotaPollenta, EntradaAteDoisDiasDaNotaNoMesmoMes) {
    const auto& c = GetParam();
    EXPECT_EQ(TmrCustomSQL::EntradaConfereComDataNota(c.entrada, c.nota), c.confere);
}

// 31 May to 1 June is one day apart and still refused, which separates the month condition from
// the distance. The last row shares day and month but lies a year away, so comparing those two
// numbers alone would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(
    Compra, DataNotaPollenta,
    ::testing::Values(CasoDataNota{"mesmo dia", QDate(2025, 5, 20), QDate(2025, 5, 20), true},
                      CasoDataNota{"dois dias depois da nota", QDate(2025, 5, 22), QDate(2025, 5, 20), true},
                      CasoDataNota{"dois dias antes da nota", QDate(2025, 5, 18), QDate(2025, 5, 20), true},
                      CasoDataNota{"tres dias", QDate(2025, 5, 23), QDate(2025, 5, 20), false},
                      CasoDataNota{"um dia mas outro mes", QDate(2025, 6, 1), QDate(2025, 5, 31), false},
                      CasoDataNota{"mesmo mes de outro ano", QDate(2026, 5, 20), QDate(2025, 5, 20), false}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

// ---- insert ----------------------------------------------------------------------------------

TEST_F(CadastroMatriz, MarraEMatrizGravamCicloEstadoVazioESemCobertura) {
    struct Caso {
        const char* id;
        int ciclo;
    };
    // Both kinds go through the same insert and differ only in the cycle. Each pass takes its own
    // key after the previous sow is stored.
    for (const Caso& c : {Caso{"L-01", 0}, Caso{"S-03", 3}}) {
        const QString k = proximaMatriz();
        TCad m = femea(QString::fromLatin1(c.id), QDate(2025, 5, 1));
        m.nuCiclos = c.ciclo;
        m.cdSala = QStringLiteral("");
        {
            // The scope undoes its work unless Commit is reached. The inner block ends it before
            // the checks, so they read what was committed.
            TEscopoTransacao t(r.Conexao());
            mrSQLFirebird.InsereCadastroMatriz(q, k, m);
            t.Commit();
        }
        const QString w = QStringLiteral(" FROM emrMatriz WHERE cdMatriz = ") + k;
        EXPECT_EQ(conta(QStringLiteral("SELECT nuCiclos") + w), c.ciclo) << c.id;
        // One input field feeds both columns at insert. They can part later, because an alteration
        // may change nuCiclos and leave CicloEntrada alone.
        EXPECT_EQ(conta(QStringLiteral("SELECT CicloEntrada") + w), c.ciclo) << c.id;
        // This non-empty value also proves that the row exists, which the expected 0 of the gilt
        // and the NULL checks below cannot do alone.
        EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo") + w).toString(), QStringLiteral("V")) << c.id;
        EXPECT_EQ(valor(QStringLiteral("SELECT flSituacao") + w).toString(), QStringLiteral("A")) << c.id;
        EXPECT_EQ(valor(QStringLiteral("SELECT flCompraGestante") + w).toString(), QStringLiteral("N")) << c.id;
        EXPECT_EQ(valor(QStringLiteral("SELECT flMotivoEntrada") + w).toString(), QStringLiteral("R")) << c.id;
        EXPECT_FALSE(valor(QStringLiteral("SELECT dtCobertCompra") + w).isValid()) << c.id;
        EXPECT_FALSE(valor(QStringLiteral("SELECT nuBaia") + w).isValid()) << c.id;
        EXPECT_FALSE(valor(QStringLiteral("SELECT vlCompra") + w).isValid()) << c.id;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = ") + k), 0) << c.id;
    }
}

// The value carries an apostrophe and outer blanks. The lookup by the trimmed text finds the row
// only if the insert removed the leading blank and escaped the quote; Obs takes the same path for
// the quote.
TEST_F(CadastroMatriz, IdentificacaoComApostrofoGravaEEncontra) {
    const QString k = proximaMatriz();
    TCad m = femea(QStringLiteral(" D'AVILA "), QDate(2025, 5, 1));
    m.Obs = QStringLiteral("vinda d'outra granja");
    mrSQLFirebird.InsereCadastroMatriz(q, k, m);
    // TextoSQL builds the quoted literal. Pasting the raw name between quotes would end the string
    // at the apostrophe.
    EXPECT_EQ(valor(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = ") + TextoSQL(QStringLiteral("D'AVILA"))).toString(), k);
    EXPECT_EQ(valor(QStringLiteral("SELECT Obs FROM emrMatriz WHERE cdMatriz = ") + k).toString(), QStringLiteral("vinda d'outra granja"));
}

// One insert call has to fill three tables: the sow, her covering and the mating under that
// covering. The covering date must agree in all of them.
TEST_F(CadastroMatriz, CompraDeGestanteGravaCoberturaEMonta) {
    const QString k = proximaMatriz();
    const QDate entrada(2025, 5, 20);
    TCad m = femea(QStringLiteral("G-01"), entrada);
    m.compraGestante = true;
    m.nuCiclos = 2;
    m.dtCobertCompra = entrada.addDays(-35);
    // Birth is 220 + 35 = 255 days before entry, which makes her 220 days old at the covering.
    m.dtNascimento = entrada.addDays(-220 - 35);
    {
        TEscopoTransacao t(r.Conexao());
        mrSQLFirebird.InsereCadastroMatriz(q, k, m);
        t.Commit();
    }
    const QString w = QStringLiteral(" FROM emrMatriz WHERE cdMatriz = ") + k;
    EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo") + w).toString(), QStringLiteral("G"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flCompraGestante") + w).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtPrimeiraCobertura") + w).toDate(), entrada.addDays(-35));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtCobertCompra") + w).toDate(), entrada.addDays(-35));

    const QString c = QStringLiteral(" FROM emrCobertura WHERE cdMatriz = ") + k;
    // An assertion rather than an expectation, because the reads below take only the first row and
    // the subquery for the mating must return a single key.
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*)") + c), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT flCompraGestante") + c).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT flInseminacao") + c).toString(), QStringLiteral("S"));
    // The number in the text is entry minus covering in days, so it must follow whenever the
    // covering date is rewritten.
    EXPECT_EQ(valor(QStringLiteral("SELECT Obs") + c).toString(), QStringLiteral("COMPRA DE GESTANTE (35 dias)"));
    EXPECT_EQ(conta(QStringLiteral("SELECT Ciclo") + c), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtCobertura") + c).toDate(), entrada.addDays(-35));
    // The covering is stored without a boar: the column stays NULL.
    EXPECT_FALSE(valor(QStringLiteral("SELECT cdReprodutor") + c).isValid());

    const QString mt = QStringLiteral(" FROM emrMonta WHERE cdCobertura = (SELECT cdCobertura") + c + QLatin1Char(')');
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*)") + mt), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT nuMonta") + mt), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtMonta") + mt).toDate(), entrada.addDays(-35));
}

// ---- alteration ------------------------------------------------------------------------------

TEST_F(CadastroMatriz, NovaEntradaDepoisDeUmEventoNomeiaOEvento) {
    struct Caso {
        QDate entrada;
        // An empty text means that nothing stands before the new entry date.
        QString motivo;
    };
    // M1: gilt heat 01/02/2024, covering 20/02/2024, sale 10/01/2025
    const std::vector<Caso> casos{
        {QDate(2024, 1, 10), {}},
        {QDate(2024, 2, 1), {}},  // an event on the entry day itself is allowed
        {QDate(2024, 2, 2), QStringLiteral("já possui Ocorrência(s)")},
        {QDate(2024, 2, 21), QStringLiteral("já possui Cobertura(s)")},
    };
    // Only events strictly before the new date count: the heat of 01/02 is ignored for entry 01/02
    // and reported for 02/02. For 21/02 both the heat and the covering lie before, and the
    // covering is the one named. The sale in 2025 is later than all of these dates.
    for (const Caso& c : casos)
        EXPECT_EQ(mrSQLFirebird.EventoAntesDaEntrada(q, QString::number(r.M1), c.entrada), c.motivo)
            << c.entrada.toString(Qt::ISODate).toStdString();
    // A new sow with no other event added isolates the sale: sold on 01/08/2024, she cannot enter
    // on 02/08/2024.
    const QString k = proximaMatriz();
    mrSQLFirebird.InsereCadastroMatriz(q, k, femea(QStringLiteral("V-01"), QDate(2024, 6, 1)));
    r.InsereVenda(k.toInt(), QDate(2024, 8, 1));
    EXPECT_EQ(mrSQLFirebird.EventoAntesDaEntrada(q, k, QDate(2024, 8, 2)), QStringLiteral("já foi vendida"));
}

TEST_F(CadastroMatriz, AlteracaoMantemCicloDeEntradaERegravaCompraSoQuandoPermitido) {
    const QString k = proximaMatriz();
    const QDate entrada(2025, 5, 20);
    TCad m = femea(QStringLiteral("G-02"), entrada);
    m.compraGestante = true;
    m.nuCiclos = 2;
    m.dtCobertCompra = entrada.addDays(-35);
    mrSQLFirebird.InsereCadastroMatriz(q, k, m);
    const QString c = QStringLiteral(" FROM emrCobertura WHERE cdMatriz = ") + k;

    // The same record is altered in memory and saved twice, first with both flags off and then
    // with both on, so any difference between the two results comes from the flags.
    m.nuCiclos = 4;
    m.dtCobertCompra = entrada.addDays(-40);
    m.nuBaia.clear();
    // With both flags off the current cycle moves to 4, while the entry cycle stays 2 and the
    // covering row keeps its 35 days.
    ASSERT_TRUE(mrSQLFirebird.AlteraCadastroMatriz(q, k, m, false, false));
    EXPECT_EQ(conta(QStringLiteral("SELECT CicloEntrada FROM emrMatriz WHERE cdMatriz = ") + k), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT nuCiclos FROM emrMatriz WHERE cdMatriz = ") + k), 4);
    EXPECT_FALSE(valor(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = ") + k).isValid());
    EXPECT_EQ(valor(QStringLiteral("SELECT dtCobertura") + c).toDate(), entrada.addDays(-35));  // not rewritten

    ASSERT_TRUE(mrSQLFirebird.AlteraCadastroMatriz(q, k, m, true, true));
    EXPECT_EQ(conta(QStringLiteral("SELECT CicloEntrada FROM emrMatriz WHERE cdMatriz = ") + k), 4);
    // The rewrite must leave one covering, not add a second beside the old one. The mating count
    // at the end holds the same rule one level down.
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*)") + c), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtCobertura") + c).toDate(), entrada.addDays(-40));
    EXPECT_EQ(valor(QStringLiteral("SELECT Obs") + c).toString(), QStringLiteral("COMPRA DE GESTANTE (40 dias)"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE cdCobertura = (SELECT cdCobertura") + c + QLatin1Char(')')), 1);
}

TEST_F(CadastroMatriz, ReposicaoInternaMoveOMovimentoERecusaEstoqueNegativo) {
    r.InsereLoteComDatas(40, QStringLiteral("LOTE 40"), QStringLiteral("6"), {}, QDate(2023, 12, 1));
    // Ten animals enter on 1 April and one leaves on 1 May. The lot therefore has stock to give
    // from 1 April on and none before.
    grava({40, 6, QStringLiteral("C"), QDate(2024, 4, 1), 10, QDate(2023, 12, 1)});
    const int mov = grava({40, 6, QStringLiteral("M"), QDate(2024, 5, 1), -1, QDate(2023, 12, 1)});
    const QString k = proximaMatriz();
    TCad m = femea(QStringLiteral("RI-01"), QDate(2024, 5, 1));
    m.cdEntidade = QStringLiteral("0");
    mrSQLFirebird.InsereCadastroMatriz(q, k, m);
    // Ties the sow to the outgoing movement. The alteration finds through this key which movement
    // has to follow her entry date.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdMovAnimais = %1 WHERE cdMatriz = %2").arg(mov).arg(k));
    const QString dataMov = QStringLiteral("SELECT dtMovimentacao FROM emrMovAnimais WHERE cdMovAnimais = ") + QString::number(mov);

    // within the lot's stock: the movement follows the new entry date
    m.dtEntrada = QDate(2024, 4, 10);
    {
        TEscopoTransacao t(r.Conexao());
        // If this assertion fails, the function returns before Commit and the scope undoes the
        // save.
        ASSERT_TRUE(mrSQLFirebird.AlteraCadastroMatriz(q, k, m, false, false));
        t.Commit();
    }
    EXPECT_EQ(valor(dataMov).toDate(), QDate(2024, 4, 10));

    // before the lot had animals: refused, and the rolled-back save leaves everything as it was
    m.dtEntrada = QDate(2024, 3, 15);
    {
        TEscopoTransacao t(r.Conexao());
        // On 15 March the lot is still empty, so taking one animal out would leave -1. The call
        // reports this by returning false, and leaving the scope without Commit discards whatever
        // it had already written.
        EXPECT_FALSE(mrSQLFirebird.AlteraCadastroMatriz(q, k, m, false, false));
    }
    EXPECT_EQ(valor(dataMov).toDate(), QDate(2024, 4, 10));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtEntrada FROM emrMatriz WHERE cdMatriz = ") + k).toDate(), QDate(2024, 4, 10));
}

// ---- exclusion -------------------------------------------------------------------------------

TEST_F(CadastroMatriz, ExclusaoDaCompraDeGestanteLevaSeusDependentes) {
    const QString k = proximaMatriz();
    TCad m = femea(QStringLiteral("G-03"), QDate(2025, 5, 20));
    m.compraGestante = true;
    m.nuCiclos = 1;
    // The second sow is a copy of this record and shares the covering date, which the mating count
    // by date relies on.
    m.dtCobertCompra = QDate(2025, 4, 15);
    mrSQLFirebird.InsereCadastroMatriz(q, k, m);
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdMatriz, qtVacina) VALUES (9001, %1, 1)").arg(k));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa) VALUES (9001, %1, 1)").arg(k));
    r.Executa(QStringLiteral("INSERT INTO emrFiltro (cdFiltro, cdEmpresa, cdMatriz) VALUES (9001, 1, %1)").arg(k));
    // Same sow but farm 2. The exclusion is called for farm 1, so only filter 9001 may lose its
    // reference.
    r.Executa(QStringLiteral("INSERT INTO emrFiltro (cdFiltro, cdEmpresa, cdMatriz) VALUES (9002, 2, %1)").arg(k));
    // another sow's purchase covering stays
    const QString outra = proximaMatriz();
    TCad o = m;
    o.Id1 = QStringLiteral("G-04");
    mrSQLFirebird.InsereCadastroMatriz(q, outra, o);

    {
        TEscopoTransacao t(r.Conexao());
        // Dependents go first and the sow's own row last, inside one transaction, so a failure
        // between the two steps leaves both as they were.
        mrSQLFirebird.ExcluiDependentesMatriz(q, QStringLiteral("1"), k);
        mrSQLFirebird.SQLDelete(q, QStringLiteral("emrMatriz"), {{QStringLiteral("cdMatriz"), k}});
        t.Commit();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = ") + k), 0);
    // Two matings had this date, one per sow. A count of 1 means that the excluded sow's mating
    // went and the other stayed.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE dtMonta = '2025-04-15'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = ") + outra), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdMatriz = ") + k), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrGrupoFichaMatriz WHERE cdMatriz = ") + k), 0);
    // Holds whether the filter row was deleted or only its sow was cleared, as both read as an
    // invalid value.
    EXPECT_FALSE(valor(QStringLiteral("SELECT cdMatriz FROM emrFiltro WHERE cdFiltro = 9001")).isValid());
    EXPECT_EQ(valor(QStringLiteral("SELECT cdMatriz FROM emrFiltro WHERE cdFiltro = 9002")).toString(), k);  // other farm
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdMatriz = ") + k), 0);
}

}  // namespace
