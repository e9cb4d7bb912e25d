// Litters after the farrowing: piglet movements with both litters' counters, deaths,
// nurse sows and what becomes of the sow when her litter runs out.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "NinhadaTeste.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Maternidade = TesteNinhadas;

// Moves 3 piglets from litter a to litter b and checks both ends: the donor's nuDoado and the
// receiver's nuRecebido rise by the amount moved, and the movement row keeps the quantity and the
// mean birth weight.
TEST_F(Maternidade, DoacaoERecebimentoMovemOsContadoresDasDuasNinhadas) {
    const Ninhada a = ninhada(QStringLiteral("A1"), QDate(2024, 9, 1), 12);
    const Ninhada b = ninhada(QStringLiteral("B1"), QDate(2024, 9, 1), 8);
    const int k = novoCodigo(QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade"));
    mrSQLFirebird.GravaMovimentoMaternidade(q, movimento(k, a.parto, b.parto, QDate(2024, 9, 3), 3, QDate(2024, 9, 1), 1.3));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = ") + s(a.parto)), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = ") + s(b.parto)), 3);
    // The giver's received count stays 0; it would not if the two sides were swapped or both
    // counters were raised on the same litter.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = ") + s(a.parto)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovMaternidade WHERE cdMovMaternidade = ") + s(k)), 3);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoMedioNascimento FROM emrMovMaternidade WHERE cdMovMaternidade = ") + s(k)).toDouble(), 1.3);

    // piglets from outside the litters touch only the receiving side
    moveLeitoes(0, b.parto, QDate(2024, 9, 4), 2);
    // 3 from litter a and 2 from outside make 5. The origin passed as 0 is stored as NULL, which
    // is how the query on cdPartoOrigem below finds such rows.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = ") + s(b.parto)), 5);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = ") + s(a.parto)), 3);
    // MAX skips NULLs, so a NULL result means that no movement without an origin carries a birth
    // date: none was passed for this one, and none may be made up.
    EXPECT_TRUE(valor(QStringLiteral("SELECT MAX(dtMediaNascimento) FROM emrMovMaternidade WHERE cdPartoOrigem IS NULL")).isNull());
}

// Changing a movement must leave both litters' counters at the new quantity, whether it grows,
// shrinks or stays. The change is made twice, first without and then with the birth-date flag, to
// separate what the flag governs from what is written regardless.
TEST_F(Maternidade, AlteracaoCorrigeOsContadoresPelaDiferenca) {
    struct Caso {
        int anterior, nova;
    };
    // The differences are +2, -3 and 0, so a correction that only ever adds, or that treats "no
    // change" as a special case, shows up.
    for (const Caso c : {Caso{3, 5}, Caso{5, 2}, Caso{4, 4}}) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.anterior).arg(c.nova).toStdString());
        // The three cases share one database within the test, so the names are built from both
        // quantities (A35, A52, A44) to keep the sows apart.
        const Ninhada a = ninhada(QStringLiteral("A%1%2").arg(c.anterior).arg(c.nova), QDate(2024, 9, 1), 12);
        const Ninhada b = ninhada(QStringLiteral("B%1%2").arg(c.anterior).arg(c.nova), QDate(2024, 9, 2), 8);
        const QDate nascA(2024, 9, 1), nascB(2024, 9, 2);
        // The receiving litter gets a mean birth date one day after the donor's. The movement's
        // date and the litter's date can then be told apart when the checks below ask which of
        // them was touched.
        r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '2024-09-02' WHERE cdParto = ") + s(b.parto));
        const int k = novoCodigo(QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade"));
        mrSQLFirebird.GravaMovimentoMaternidade(q, movimento(k, a.parto, b.parto, QDate(2024, 9, 3), c.anterior, nascA, 1.3));
        // without the birth-date flag both birth dates stay
        const TMovimentoMaternidade alterado = movimento(k, a.parto, b.parto, QDate(2024, 9, 4), c.nova, QDate(2024, 8, 30));
        // The old quantity is passed in because the counters already include it: for 3 -> 5 they
        // go from 3 to 3 + (5 - 3) = 5. Adding the new quantity outright would give 8.
        mrSQLFirebird.AlteraMovimentoMaternidade(q, alterado, c.anterior, false);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = ") + s(a.parto)), c.nova);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = ") + s(b.parto)), c.nova);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovMaternidade WHERE cdMovMaternidade = ") + s(k)), c.nova);
        EXPECT_EQ(valor(QStringLiteral("SELECT dtMovimentacao FROM emrMovMaternidade WHERE cdMovMaternidade = ") + s(k)).toDate(),
                  QDate(2024, 9, 4));
        // The changed record carries 2024-08-30, but without the flag the row keeps the date it
        // was saved with, while its quantity and movement date have already changed.
        EXPECT_EQ(valor(QStringLiteral("SELECT dtMediaNascimento FROM emrMovMaternidade WHERE cdMovMaternidade = ") + s(k)).toDate(), nascA);
        EXPECT_EQ(valor(QStringLiteral("SELECT dtMediaNascimento FROM emrParto WHERE cdParto = ") + s(b.parto)).toDate(), nascB);
        // with it, the movement and the receiving litter take the new date
        mrSQLFirebird.AlteraMovimentoMaternidade(q, alterado, c.nova, true);
        // By now the counters hold the new quantity, so that is the "old" one of the second call
        // and the difference is 0. Passing c.anterior again would count the change twice: 5 + 2 =
        // 7 in the first case.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = ") + s(a.parto)), c.nova);
        EXPECT_EQ(valor(QStringLiteral("SELECT dtMediaNascimento FROM emrMovMaternidade WHERE cdMovMaternidade = ") + s(k)).toDate(),
                  QDate(2024, 8, 30));
        EXPECT_EQ(valor(QStringLiteral("SELECT dtMediaNascimento FROM emrParto WHERE cdParto = ") + s(b.parto)).toDate(), QDate(2024, 8, 30));
    }
}

// A movement of 0 piglets is refused with an error. It is not taken as a way of removing the
// movement, and the donor's counter must still show the 3 of the first save.
TEST_F(Maternidade, AlteracaoParaNenhumLeitaoERecusada) {
    const Ninhada a = ninhada(QStringLiteral("A1"), QDate(2024, 9, 1), 12);
    const Ninhada b = ninhada(QStringLiteral("B1"), QDate(2024, 9, 1), 8);
    const int k = novoCodigo(QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade"));
    mrSQLFirebird.GravaMovimentoMaternidade(q, movimento(k, a.parto, b.parto, QDate(2024, 9, 3), 3));
    EXPECT_THROW(mrSQLFirebird.AlteraMovimentoMaternidade(q, movimento(k, a.parto, b.parto, QDate(2024, 9, 3), 0), 3, false), EvdErro);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = ") + s(a.parto)), 3);
}

// Follows one death row through its life: saved, ignored in another mode, then altered. The
// quantity is stored with a minus sign and ContaMortesMaternidadeParto turns it back, so 2 deaths
// are -2 in the table and 2 in the count.
TEST_F(Maternidade, MortesGravadasNegativasEAlteradas) {
    const Ninhada a = ninhada(QStringLiteral("A1"), QDate(2024, 9, 1), 12);
    const int k = morte(a.parto, QDate(2024, 9, 5), 2);
    TvdQuery m(&r.Conexao());
    m.SQL() << QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdMovAnimais = ") + s(k);
    m.Open();
    ASSERT_FALSE(m.IsEmpty());
    // The sign matters to whoever reads the table directly: a sum of qtAnimais over deaths is
    // negative.
    EXPECT_EQ(m.FieldByName(QStringLiteral("qtAnimais")).AsInteger(), -2);
    EXPECT_EQ(m.FieldByName(QStringLiteral("cdFase")).AsInteger(), 2);
    // Trimmed so that blanks padding a fixed-width column do not spoil the comparison.
    EXPECT_EQ(m.FieldByName(QStringLiteral("flTipo")).AsString().trimmed(), QStringLiteral("O"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("cdRelacionado")).AsInteger(), a.parto);
    EXPECT_EQ(m.FieldByName(QStringLiteral("Hora")).AsDateTime().time(), QTime(10, 15));
    EXPECT_EQ(m.FieldByName(QStringLiteral("flPalm")).AsString().trimmed(), QStringLiteral("*"));
    // No cause was given at this save, and it is kept as NULL; the alteration further down fills
    // it with 14.
    EXPECT_TRUE(m.FieldByName(QStringLiteral("cdCausa")).IsNull());
    EXPECT_EQ(mrSQLFirebird.ContaMortesMaternidadeParto(q, s(a.parto)), 2);

    // only mode 'I' writes
    TMorteMaternidade outra;
    // A code well away from k, so that a save wrongly made would add a second row and raise the
    // count from 2 to 3.
    outra.cdMovAnimais = s(k + 1000);
    outra.cdEmpresa = QStringLiteral("1");
    outra.cdParto = s(a.parto);
    outra.dtMovimentacao = QDate(2024, 9, 6);
    outra.mortos = 1;
    mrSQLFirebird.GravaMorteMaternidade(q, QLatin1Char('A'), outra);
    EXPECT_EQ(mrSQLFirebird.ContaMortesMaternidadeParto(q, s(a.parto)), 2);

    // Neither the farm nor the litter is set here. The count by litter below still finds the row,
    // so the alteration goes by cdMovAnimais alone and leaves the link to the litter as it was.
    TMorteMaternidade alterada;
    alterada.cdMovAnimais = s(k);
    alterada.cdCausa = QStringLiteral("14");
    alterada.dtMovimentacao = QDate(2024, 9, 6);
    alterada.dtNascimento = QDate(2024, 9, 1);
    alterada.mortos = 3;
    mrSQLFirebird.AtualizaMorteMaternidade(q, alterada);
    EXPECT_EQ(mrSQLFirebird.ContaMortesMaternidadeParto(q, s(a.parto)), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdCausa FROM emrMovAnimais WHERE cdMovAnimais = ") + s(k)), 14);
    // The altered record has no hour, and this clears the 10:15 saved before: an alteration writes
    // the fields it covers as given, blanks included. A caller who wants to keep the hour has to
    // pass it again.
    EXPECT_TRUE(valor(QStringLiteral("SELECT Hora FROM emrMovAnimais WHERE cdMovAnimais = ") + s(k)).isNull());
    // a litter without deaths counts 0
    EXPECT_EQ(mrSQLFirebird.ContaMortesMaternidadeParto(q, s(r.PartoM2C1)), 0);
}

// An hour that cannot be read stops the save with an error, and the count of 0 shows that no row
// was left behind without its hour.
TEST_F(Maternidade, HoraInvalidaERecusada) {
    const Ninhada a = ninhada(QStringLiteral("A1"), QDate(2024, 9, 1), 12);
    TMorteMaternidade m;
    m.cdMovAnimais = QStringLiteral("990001");
    m.cdEmpresa = QStringLiteral("1");
    m.cdParto = s(a.parto);
    m.hora = QStringLiteral("25h");
    m.dtMovimentacao = QDate(2024, 9, 5);
    m.mortos = 1;
    EXPECT_THROW(mrSQLFirebird.GravaMorteMaternidade(q, QLatin1Char('I'), m), EvdErro);
    EXPECT_EQ(mrSQLFirebird.ContaMortesMaternidadeParto(q, s(a.parto)), 0);
}

// The litter runs out: 3 born, 1 given away and 2 dead leave 3 - 1 - 2 = 0.
// AtualizaNascimentoMedioParto then writes the final weaning by itself and empties the sow, and
// calling it again once piglets are back must undo both.
TEST_F(Maternidade, NinhadaSemLeitoesTemDesmameFinalAutomaticoEDesfazVolta) {
    const Ninhada a = ninhada(QStringLiteral("A1"), QDate(2024, 9, 1), 3);
    const Ninhada b = ninhada(QStringLiteral("B1"), QDate(2024, 9, 1), 8);
    moveLeitoes(a.parto, b.parto, QDate(2024, 9, 2), 1);
    const int k = morte(a.parto, QDate(2024, 9, 6), 2);
    // The last flag is false, so nobody is asked what to do with the sow; the weaning follows
    // directly.
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, false));
    EXPECT_EQ(estado(a.matriz), QStringLiteral("V"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite FROM emrMatriz WHERE cdMatriz = ") + s(a.matriz)), QStringLiteral("N"));
    ASSERT_EQ(desmamesAutomaticos(a.cobertura), 1);
    TvdQuery d(&r.Conexao());
    d.SQL() << QStringLiteral("SELECT * FROM emrDesmame WHERE cdCobertura = ") + s(a.cobertura);
    d.Open();
    // The weaning is dated by the last event of the litter, the deaths of the 6th, and not by the
    // donation of the 2nd.
    EXPECT_EQ(d.FieldByName(QStringLiteral("dtDesmame")).AsDate(), QDate(2024, 9, 6));
    // Nobody was weaned, so the row records where the 3 piglets went: 2 dead and 1 given away.
    EXPECT_EQ(d.FieldByName(QStringLiteral("nuDesmamado")).AsInteger(), 0);
    EXPECT_EQ(d.FieldByName(QStringLiteral("nuMorto")).AsInteger(), 2);
    EXPECT_EQ(d.FieldByName(QStringLiteral("nuDoado")).AsInteger(), 1);
    EXPECT_EQ(d.FieldByName(QStringLiteral("nuRecebido")).AsInteger(), 0);
    EXPECT_EQ(d.FieldByName(QStringLiteral("flDesmameParcial")).AsString().trimmed(), QStringLiteral("N"));
    // The weaning belongs to cycle 1, but the report files it under cycle 2: its rows carry the
    // number of the cycle that the weaning opens.
    EXPECT_EQ(d.FieldByName(QStringLiteral("Ciclo")).AsInteger(), 1);
    // the weaning report row of the next cycle follows
    EXPECT_EQ(valor(QStringLiteral("SELECT dtDesm FROM emrDesmameRelatorio WHERE Ciclo = 2 AND cdMatriz = ") + s(a.matriz)).toDate(),
              QDate(2024, 9, 6));

    // the death undone: piglets again, the automatic weaning goes and she is lactating
    r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = ") + s(k));
    // With the death row gone the balance is 3 - 1 = 2, so the same call that closed the litter
    // now reopens it. Callers have to run it after removing a movement as well as after adding
    // one.
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, false));
    EXPECT_EQ(estado(a.matriz), QStringLiteral("L"));
    EXPECT_EQ(desmamesAutomaticos(a.cobertura), 0);
    // The report row must go with the weaning, or it would show a weaning date for a sow that is
    // still lactating.
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmameRelatorio"), QStringLiteral("cdMatriz = ") + s(a.matriz)), 0);
}

// With the asking flag on, an empty litter brings up the question about the sow. Its answer has
// two parts, the dialog's result and the chosen option, and the cases cover keeping her lactating,
// leaving her empty and cancelling.
TEST_F(Maternidade, PerguntaSobreMatrizSemLeitoes) {
    struct Caso {
        const char* nome;
        int resultado;  // of the dialog
        int opcao;
        // Left empty to mean that an exception is expected, so the loop checks the sow's state
        // only when there is one to check.
        std::optional<QString> estado;  // none: the save is aborted
        int desmames;
    };
    // The cancelled case carries the same option as the one before it. Only the result differs, 7
    // in place of 6, so it shows that the option is ignored unless the result accepts it.
    const Caso casos[] = {
        {"manter lactante", 6, int(TOpcaoMatrizSemLeitoes::ManterLactacao), QStringLiteral("L"), 0},
        {"deixar vazia", 6, int(TOpcaoMatrizSemLeitoes::DeixarVazia), QStringLiteral("V"), 1},
        {"cancelada", 7, int(TOpcaoMatrizSemLeitoes::DeixarVazia), std::nullopt, 0},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // i is raised here and still has the same value when the name is compared below, so the
        // cases use P1, P2 and P3.
        const Ninhada a = ninhada(QStringLiteral("P%1").arg(++i), QDate(2024, 9, 1), 2);
        // Set beforehand so that the check below can see a change: leaving the sow empty must
        // clear the flag to 'N', while keeping her lactating must leave it at 'S'.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flLactanteCoberta = 'S' WHERE cdMatriz = ") + s(a.matriz));
        morte(a.parto, QDate(2024, 9, 4), 2);
        QString perguntada;
        TPerguntasMaternidade perguntas;
        // The option travels back through the reference and the dialog's result through the return
        // value. The name received is kept, to check that the question was about the right sow.
        perguntas.matrizSemLeitoes = [&](const QString& id, int& opcao, bool) {
            perguntada = id;
            opcao = c.opcao;
            return c.resultado;
        };
        if (!c.estado) {
            // Cancelling is not an error to show the user, hence the silent abort. The caller's
            // save stops, and the check after the branch finds no automatic weaning.
            EXPECT_THROW(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, true, perguntas), EAbortSilencioso);
        } else {
            ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, true, perguntas));
            EXPECT_EQ(estado(a.matriz), *c.estado);
            EXPECT_EQ(texto(QStringLiteral("SELECT flLactanteCoberta FROM emrMatriz WHERE cdMatriz = ") + s(a.matriz)),
                      *c.estado == QLatin1String("V") ? QStringLiteral("N") : QStringLiteral("S"));
        }
        // Checked for the cancelled case too, which proves that the question was put before the
        // save was given up.
        EXPECT_EQ(perguntada, QStringLiteral("P%1").arg(i));
        EXPECT_EQ(desmamesAutomaticos(a.cobertura), c.desmames);
    }
    // with no one to answer, asking refuses the save
    const Ninhada a = ninhada(QStringLiteral("P9"), QDate(2024, 9, 1), 1);
    morte(a.parto, QDate(2024, 9, 4), 1);
    // No answers object is passed here. The missing answer counts as a refusal, so a caller that
    // turns the asking flag on must also supply the callback.
    EXPECT_THROW(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, true), EAbortSilencioso);
}

// A litter of 5 with 3 weaned and 2 dead is empty. When the last event falls on the date of a
// partial weaning, that weaning is turned into the final one; otherwise a separate final weaning
// is added.
TEST_F(Maternidade, DesmameParcialDaMesmaDataViraFinal) {
    const Ninhada a = ninhada(QStringLiteral("A1"), QDate(2024, 9, 1), 5);
    const int parcial = r.InsereDesmame(a.matriz, a.cobertura, 1, QDate(2024, 9, 20), 3, true);
    // The weaned piglets go in twice, in the weaning row above and in its movement row here, with
    // the same date and quantity.
    r.InsereMovDesmame(parcial, QDate(2024, 9, 20), 3);
    morte(a.parto, QDate(2024, 9, 20), 2);
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, false));
    // Still one row: a second weaning on the same day would count the end of this litter twice.
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("cdCobertura = ") + s(a.cobertura)), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT flDesmameParcial FROM emrDesmame WHERE cdDesmame = ") + s(parcial)), QStringLiteral("N"));
    // The partial weaning was entered without its deaths; becoming final, it takes over the
    // litter's 2.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuMorto FROM emrDesmame WHERE cdDesmame = ") + s(parcial)), 2);
    EXPECT_EQ(estado(a.matriz), QStringLiteral("V"));

    // a partial weaning of another date stays partial beside a new final one
    const Ninhada b = ninhada(QStringLiteral("B1"), QDate(2024, 9, 1), 5);
    const int parcialB = r.InsereDesmame(b.matriz, b.cobertura, 1, QDate(2024, 9, 15), 3, true);
    r.InsereMovDesmame(parcialB, QDate(2024, 9, 15), 3);
    // The deaths come five days after the partial weaning of the 15th, so the dates differ and
    // that row cannot stand for the end of the litter.
    morte(b.parto, QDate(2024, 9, 20), 2);
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(b.parto), true, false));
    EXPECT_EQ(texto(QStringLiteral("SELECT flDesmameParcial FROM emrDesmame WHERE cdDesmame = ") + s(parcialB)), QStringLiteral("S"));
    EXPECT_EQ(desmamesAutomaticos(b.cobertura), 1);
}

// The sow was covered again on 2024-09-25 while still nursing. When her litter runs out she
// becomes pregnant, not empty, and the date of the last event decides whether that covering still
// counts as made during lactation.
TEST_F(Maternidade, MatrizJaCobertaFicaGestante) {
    struct Caso {
        const char* nome;
        QDate morte;
        QString cobertaNaLactacao;  // of the next covering afterwards
    };
    const QDate cobertura(2024, 9, 25);
    // The two dates lie on either side of the covering: the 20th means that she had stopped
    // nursing by then ('N'), the 28th that she was still nursing ('S').
    const Caso casos[] = {{"acabou antes da cobertura", QDate(2024, 9, 20), QStringLiteral("N")},
                          {"acabou depois da cobertura", QDate(2024, 9, 28), QStringLiteral("S")}};
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Ninhada a = ninhada(QStringLiteral("G%1").arg(++i), QDate(2024, 9, 1), 2);
        const int proxima = r.InsereCobertura(a.matriz, 2, cobertura);
        // Both cases start from 'S', so the first has to change the covering and the sow, and the
        // second has to leave them alone.
        r.Executa(QStringLiteral("UPDATE emrCobertura SET flCobertaNaLactacao = 'S' WHERE cdCobertura = ") + s(proxima));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flLactanteCoberta = 'S', flMaeDeLeite = 'S' WHERE cdMatriz = ") + s(a.matriz));
        morte(a.parto, c.morte, 2);
        // The asking flag is on and no answers are supplied, which would abort the save if the
        // question came up. Passing here proves that a covered sow is settled without it.
        ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, s(a.parto), true, true));  // no question is asked
        EXPECT_EQ(estado(a.matriz), QStringLiteral("G"));
        EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite FROM emrMatriz WHERE cdMatriz = ") + s(a.matriz)), QStringLiteral("N"));
        EXPECT_EQ(texto(QStringLiteral("SELECT flCobertaNaLactacao FROM emrCobertura WHERE cdCobertura = ") + s(proxima)), c.cobertaNaLactacao);
        EXPECT_EQ(texto(QStringLiteral("SELECT flLactanteCoberta FROM emrMatriz WHERE cdMatriz = ") + s(a.matriz)), c.cobertaNaLactacao);
        // The weaning is tied to the covering that produced the litter, not to the new one.
        EXPECT_EQ(desmamesAutomaticos(a.cobertura), 1);
    }
}

// Takes a nurse sow through her whole course: created with a covering and farrowing of her own,
// given piglets, listed among the movements, and at last removed when no piglets are left, first
// with the question refused and then accepted.
TEST_F(Maternidade, MaeDeLeiteCriadaERemovida) {
    const Ninhada doadora = ninhada(QStringLiteral("D1"), QDate(2024, 9, 1), 12);
    const int ama = r.InsereMatriz(QStringLiteral("AMA"), QDate(2024, 1, 2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = ") + s(ama));
    QString parto;
    // The code of the farrowing that is created comes back in parto, and the rest of the test
    // hangs on it. The pen is passed with its apostrophe undoubled and must be stored as typed.
    mrSQLFirebird.GravaMatrizMaeDeLeite(q, {}, s(ama), QStringLiteral("1"), {}, QStringLiteral("B'7"), QDate(2024, 9, 5), parto);
    ASSERT_FALSE(parto.isEmpty());
    EXPECT_EQ(estado(ama), QStringLiteral("L"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite FROM emrMatriz WHERE cdMatriz = ") + s(ama)), QStringLiteral("S"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = ") + s(ama)), QStringLiteral("B'7"));
    const int coberturaAma = static_cast<int>(inteiro(QStringLiteral("SELECT cdCobertura FROM emrParto WHERE cdParto = ") + parto));
    EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite FROM emrCobertura WHERE cdCobertura = ") + s(coberturaAma)), QStringLiteral("S"));
    // She gave birth to none of the piglets, so the farrowing has 0 born alive. It exists to give
    // the piglets she receives a litter to belong to, and its start is the day she became a nurse
    // sow.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuVivo FROM emrParto WHERE cdParto = ") + parto), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtInicioParto FROM emrParto WHERE cdParto = ") + parto).toDate(), QDate(2024, 9, 5));

    // the nurse sow takes 4 piglets, then hands 1 on: her donated count starts from nothing
    moveLeitoes(doadora.parto, parto.toInt(), QDate(2024, 9, 5), 4, QDate(2024, 9, 1), 1.4);
    moveLeitoes(parto.toInt(), doadora.parto, QDate(2024, 9, 6), 1, QDate(2024, 9, 1), 1.4);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = ") + parto), 4);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuDoado FROM emrParto WHERE cdParto = ") + parto), 1);

    // the donor's list of nurse-sow movements marks the nurse sow
    QStringList sql;
    // This call only fills the list with the statement, and the test runs it. The order text names
    // the alias MM, so that alias in the statement is part of what callers rely on.
    mrSQLFirebird.RetornaMovimentosMaeDeLeite(sql, s(doadora.matriz), {}, {}, {}, QStringLiteral("MM.dtMovimentacao"), false);
    TvdQuery lista(&r.Conexao());
    lista.SQL() = sql;
    lista.Open();
    // There are two movements between these litters, but the filter is on the donor: the piglet
    // handed back has the nurse sow as donor and stays out.
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("MatrizReceptora")).AsString().trimmed(), QStringLiteral("AMA (*)"));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("MatrizDoadora")).AsString().trimmed(), QStringLiteral("D1"));
    EXPECT_TRUE(lista.FieldByName(QStringLiteral("TextoMaeDeLeite")).AsString().contains(QStringLiteral("Mãe de leite")));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("flMaeDeLeiteReceptora")).AsString().trimmed(), QStringLiteral("S"));

    // her receptions removed: confirming the question removes the nurse cycle, refusing aborts
    r.Executa(QStringLiteral("DELETE FROM emrMovMaternidade WHERE cdPartoDestino = ") + parto + QStringLiteral(" OR cdPartoOrigem = ") + parto);
    // The movement rows were deleted directly, so the counters are set back by hand. A count left
    // on nuRecebido would still be taken as piglets of hers, and the litter would not be empty.
    r.Executa(QStringLiteral("UPDATE emrParto SET nuRecebido = 0, nuDoado = 0 WHERE cdParto = ") + parto);
    QString perguntado;
    TPerguntasMaternidade nao;
    // Refuses but keeps the text, so that the test can check that the question names the sow.
    nao.confirma = [&](const QString& t) {
        perguntado = t;
        return false;
    };
    EXPECT_THROW(mrSQLFirebird.AtualizaNascimentoMedioParto(q, parto, true, true, nao), EAbortSilencioso);
    EXPECT_TRUE(perguntado.contains(QStringLiteral("\"AMA\""))) << perguntado.toStdString();
    // The refusal comes before anything is removed: the farrowing is still there, which lets the
    // same litter be used again for the accepted case.
    EXPECT_EQ(contaLinhas(QStringLiteral("emrParto"), QStringLiteral("cdParto = ") + parto), 1);

    TPerguntasMaternidade sim;
    sim.confirma = [](const QString&) { return true; };
    // Accepting takes back what the creation added. Farrowing and covering both go, since either
    // one left behind would point to a cycle that never took place.
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, parto, true, true, sim));
    EXPECT_EQ(contaLinhas(QStringLiteral("emrParto"), QStringLiteral("cdParto = ") + parto), 0);
    EXPECT_EQ(contaLinhas(QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura = ") + s(coberturaAma)), 0);
    EXPECT_EQ(estado(ama), QStringLiteral("V"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite FROM emrMatriz WHERE cdMatriz = ") + s(ama)), QStringLiteral("N"));
    // She ends up empty without an automatic weaning, unlike an ordinary litter that runs out: the
    // cycle is removed, not closed.
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmame"), QStringLiteral("cdCobertura = ") + s(coberturaAma)), 0);
}

// The piglets a nurse sow is given sit on her farrowing's counter with no movement row: her
// balance (what her weaning and her piglet deaths offer) counts them, and the movements after.
TEST_F(Maternidade, SaldoDaMaeDeLeiteContaOsLeitoesRecebidos) {
    const Ninhada doadora = ninhada(QStringLiteral("D1"), QDate(2024, 9, 1), 12);
    const int ama = r.InsereMatriz(QStringLiteral("AMA"), QDate(2024, 1, 2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = ") + s(ama));
    QString parto;
    mrSQLFirebird.GravaMatrizMaeDeLeite(q, {}, s(ama), QStringLiteral("1"), {}, {}, QDate(2024, 9, 5), parto);
    ASSERT_FALSE(parto.isEmpty());
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, parto, {}), 0) << "sem leitões ainda";
    // The 9 piglets and their birth date are written on the farrowing itself, so the balance rises
    // from 0 to 9 without any movement between litters.
    mrSQLFirebird.CompletaMatrizMaeDeLeite(q, parto, s(ama), 9, QDate(2024, 8, 26), {}, {});
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, parto, {}), 9);
    // The balance call leaves its result open in q, and the received count can be read from there
    // right afterwards, until q is used again.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Recebidos")).AsInteger(), 9);
    // two more given to her and three handed on
    moveLeitoes(doadora.parto, parto.toInt(), QDate(2024, 9, 6), 2, QDate(2024, 9, 1), 1.4);
    moveLeitoes(parto.toInt(), doadora.parto, QDate(2024, 9, 7), 3, QDate(2024, 9, 1), 1.4);
    // 9 + 2 - 3 = 8. The counter holds 11 by now, because the 2 moved piglets raised it as well;
    // adding the movement rows to the full counter would count them twice and give 10.
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, parto, {}), 8);
    // before she became a nurse sow she had none
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, parto, QDate(2024, 9, 4)), 0);
    // the walk over her events starts from them too: her litter is not taken for empty and her
    // piglets keep their mean birth date
    int saldo = 0;
    double peso = 0, dataMedia = 0;
    QDate ultima;
    ASSERT_TRUE(mrSQLFirebird.CalculaNascimentoMedioParto(q, parto, saldo, peso, ultima, dataMedia));
    // The walk and the balance are worked out by separate methods and must agree on 8. If the walk
    // started from the 0 born alive, it would take the litter for empty and the update below would
    // wean her.
    EXPECT_EQ(saldo, 8);
    ASSERT_TRUE(mrSQLFirebird.AtualizaNascimentoMedioParto(q, parto, true, false));
    EXPECT_EQ(estado(ama), QStringLiteral("L"));
    // an ordinary litter keeps counting its movement rows only
    r.Executa(QStringLiteral("UPDATE emrParto SET nuRecebido = 50 WHERE cdParto = ") + s(doadora.parto));
    // The counter is spoiled on purpose with 50. For a litter born to the sow the balance comes
    // from the births and the movement rows, 12 - 2 + 3 = 13, so the 50 must have no effect.
    EXPECT_EQ(mrSQLFirebird.RetornaSaldoLeitoesParto(q, s(doadora.parto), {}), 12 - 2 + 3);
}

// The report keeps one row per cycle, dated by the last weaning of that cycle and numbered one
// higher than the weaning's own cycle. Weanings in cycles 1 and 2 therefore give rows 2 and 3.
TEST_F(Maternidade, RelatorioDeDesmamesUmaLinhaPorCiclo) {
    // 101 has a weaning in cycles 1 and 2; a partial weaning and one without a cycle are added
    r.InsereDesmame(r.M1, r.CobM1C1, 1, QDate(2024, 6, 30), 2, true);
    const int semCiclo = r.InsereDesmame(r.M1, r.CobM1C2b, 2, QDate(2024, 12, 20), 1);
    // The helper asks for a cycle, so it is cleared afterwards. This weaning of the 20th is later
    // than the valid one of the 14th and would replace its date in row 3 if it were counted.
    r.Executa(QStringLiteral("UPDATE emrDesmame SET Ciclo = NULL WHERE cdDesmame = ") + s(semCiclo));
    mrSQLFirebird.AtualizaDesmameRelatorio(q, s(r.M1));
    TvdQuery d(&r.Conexao());
    d.SQL() << QStringLiteral("SELECT Ciclo, dtDesm FROM emrDesmameRelatorio WHERE cdMatriz = ") + s(r.M1) + QStringLiteral(" ORDER BY Ciclo");
    d.Open();
    ASSERT_EQ(d.RecordCount(), 2);
    EXPECT_EQ(d.FieldByName(QStringLiteral("Ciclo")).AsInteger(), 2);
    EXPECT_EQ(d.FieldByName(QStringLiteral("dtDesm")).AsDate(), QDate(2024, 7, 5));  // the last weaning of the cycle
    d.Next();
    EXPECT_EQ(d.FieldByName(QStringLiteral("Ciclo")).AsInteger(), 3);
    EXPECT_EQ(d.FieldByName(QStringLiteral("dtDesm")).AsDate(), QDate(2024, 12, 14));
    // refilled, not added to
    mrSQLFirebird.AtualizaDesmameRelatorio(q, s(r.M1));
    // Two rows again, where a refresh that only inserted would leave four.
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmameRelatorio"), QStringLiteral("cdMatriz = ") + s(r.M1)), 2);
    // no sow: nothing changes
    const int todas = contaLinhas(QStringLiteral("emrDesmameRelatorio"), QStringLiteral("1 = 1"));
    // Blanks stand for "no sow". The count over the whole table shows that such a call neither
    // clears nor refills other sows' rows.
    mrSQLFirebird.AtualizaDesmameRelatorio(q, QStringLiteral("  "));
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmameRelatorio"), QStringLiteral("1 = 1")), todas);
    EXPECT_EQ(contaLinhas(QStringLiteral("emrDesmameRelatorio"), QStringLiteral("cdMatriz = ") + s(r.M1)), 2);
}

// The refresh has to bring the table to the right rows while writing only those that differ. The
// first is checked by comparing contents, the second by comparing Firebird's record version of a
// row that was already right.
TEST_F(Maternidade, RelatorioDeDesmamesSoReescreveOQueMudou) {
    // from the right rows, each case spoils the table of 101 in its own way; the refresh puts back
    // the rows of her weanings (cycle 2 on 2024-07-05, cycle 3 on 2024-12-14) whatever it found
    struct TCaso {
        const char* nome;
        const char* estrago;  // %1: the sow
    };
    // In turn: a wrong date, a NULL date, a missing row, a row for a cycle without a weaning, and
    // nothing at all. The NULL case matters because in SQL a plain "differs from" comparison with
    // NULL is not true and would skip the row.
    const TCaso casos[] = {
        {"data mudada", "UPDATE emrDesmameRelatorio SET dtDesm = '2020-01-01' WHERE cdMatriz = %1 AND Ciclo = 3"},
        {"data apagada", "UPDATE emrDesmameRelatorio SET dtDesm = NULL WHERE cdMatriz = %1 AND Ciclo = 2"},
        {"linha faltando", "DELETE FROM emrDesmameRelatorio WHERE cdMatriz = %1 AND Ciclo = 2"},
        {"ciclo sem desmame", "INSERT INTO emrDesmameRelatorio (cdMatriz, Ciclo, dtDesm) VALUES (%1, 9, '2025-01-01')"},
        {"nada mudou", "UPDATE emrDesmameRelatorio SET dtDesm = dtDesm WHERE 1 = 0"},
    };
    const QString m = s(r.M1);
    const auto linhas = [&] {
        TvdQuery d(&r.Conexao());
        d.SQL() << QStringLiteral("SELECT Ciclo, dtDesm FROM emrDesmameRelatorio WHERE cdMatriz = ") + m + QStringLiteral(" ORDER BY Ciclo");
        d.Open();
        QStringList l;
        for (d.First(); !d.Eof(); d.Next())
            l << QStringLiteral("%1 %2").arg(d.FieldByName(QStringLiteral("Ciclo")).AsInteger()).arg(d.FieldByName(QStringLiteral("dtDesm")).AsDate().toString(Qt::ISODate));
        return l;
    };
    // RDB$RECORD_VERSION changes whenever a row is written, even with the same values, so it
    // reveals a needless rewrite that the contents cannot show.
    const auto versao = [&](int ciclo) {
        return valor(QStringLiteral("SELECT RDB$RECORD_VERSION FROM emrDesmameRelatorio WHERE cdMatriz = %1 AND Ciclo = %2").arg(m).arg(ciclo)).toLongLong();
    };
    const QStringList certas{QStringLiteral("2 2024-07-05"), QStringLiteral("3 2024-12-14")};
    mrSQLFirebird.AtualizaDesmameRelatorio(q, m);
    // An assertion that stops the test, because every case below relies on starting from the right
    // rows.
    ASSERT_EQ(linhas(), certas);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The last case has no %1 to fill, for which QString::arg only prints a warning and leaves
        // the text as it is.
        r.Executa(QString::fromUtf8(c.estrago).arg(m));
        // Read after the damage and before the refresh, so that only what the refresh does to row
        // 3 is measured.
        const qint64 antes = versao(3);
        // Decided by the text of the statement: a new case that touches row 3 has to spell it
        // "Ciclo = 3", or the version check below would be applied to a row that had to be
        // rewritten.
        const bool mexeuNaTres = QByteArray(c.estrago).contains("Ciclo = 3");
        mrSQLFirebird.AtualizaDesmameRelatorio(q, m);
        EXPECT_EQ(linhas(), certas);
        // a row that was right is left as it was, not written again
        if (!mexeuNaTres) EXPECT_EQ(versao(3), antes);
    }
}

// Checks the three listings of movements against the fixture's one donation, trying their filters
// by litter, code, date, donor's cycle and receiver.
TEST_F(Maternidade, ListasDosMovimentos) {
    // the fixture's donation of 2 piglets from 101 to 102
    ASSERT_TRUE(mrSQLFirebird.RetornaMovimentosMaternidade(q, s(r.PartoM2C1), {}, {}, {}));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdMovMaternidade")).AsInteger(), r.DoacaoM1M2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("MaeDeLeite")).AsString().trimmed(), QStringLiteral("102"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("MatrizOrigem")).AsString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdMatrizDoadora")).AsInteger(), r.M1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdMatrizReceptora")).AsInteger(), r.M2);
    // Both ends of the range are the day of the movement itself, so the dates are inclusive;
    // starting one day later finds nothing.
    EXPECT_TRUE(mrSQLFirebird.RetornaMovimentosMaternidade(q, {}, s(r.DoacaoM1M2), QDate(2024, 6, 22), QDate(2024, 6, 22)));
    EXPECT_FALSE(mrSQLFirebird.RetornaMovimentosMaternidade(q, {}, {}, QDate(2024, 6, 23), {}));
    // The litter filter looks at the receiving side: 101 gave these piglets away, so asking by her
    // litter returns no row.
    EXPECT_FALSE(mrSQLFirebird.RetornaMovimentosMaternidade(q, s(r.PartoM1C1), {}, {}, {}));
    // the age of the moved piglets in whole days
    r.Executa(QStringLiteral("UPDATE emrMovMaternidade SET dtMediaNascimento = '2024-06-14' WHERE cdMovMaternidade = ") + s(r.DoacaoM1M2));
    ASSERT_TRUE(mrSQLFirebird.RetornaMovimentosMaternidade(q, {}, s(r.DoacaoM1M2), {}, {}));
    // From birth on the 14th to the movement on the 22nd is 8 days; the age is taken on the day of
    // the movement, not today.
    EXPECT_EQ(q.FieldByName(QStringLiteral("IdadeMedia")).AsInteger(), 8);

    // donors of 102's litter that have started a new cycle, with their current covering
    mrSQLFirebird.RetornaMatrizesDoadorasCobertura(q, s(r.PartoM2C1));
    EXPECT_TRUE(q.IsEmpty());  // 101 still counts 0 cycles in the fixture
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = ") + s(r.M1));
    mrSQLFirebird.RetornaMatrizesDoadorasCobertura(q, s(r.PartoM2C1));
    // Has to stop the test when empty, because the loop below would then check nothing and pass.
    ASSERT_FALSE(q.IsEmpty());
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger(), r.M1);
        const int c = static_cast<int>(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger());
        // 101 has two coverings in cycle 2 and either is accepted, so the test does not fix which
        // of them is listed.
        EXPECT_TRUE(c == r.CobM1C2a || c == r.CobM1C2b) << c;
    }

    // receiver filter and the phase name
    QStringList sql;
    // The last argument brings the phase name into the list. The order text is left blank here,
    // and the statement must still run without one.
    mrSQLFirebird.RetornaMovimentosMaeDeLeite(sql, {}, QDate(2024, 6, 1), QDate(2024, 6, 30), s(r.M2), {}, true);
    TvdQuery lista(&r.Conexao());
    lista.SQL() = sql;
    lista.Open();
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("nmFase")).AsString().trimmed(), QStringLiteral("Maternidade"));
    EXPECT_EQ(lista.FieldByName(QStringLiteral("MatrizReceptora")).AsString().trimmed(), QStringLiteral("102"));
    // 102 is not a nurse sow, so her number has no "(*)" mark and the explaining text is empty,
    // unlike in the list for AMA.
    EXPECT_EQ(lista.FieldByName(QStringLiteral("TextoMaeDeLeite")).AsString().trimmed(), QString());
    // an order text that is not a column list never reaches the statement
    EXPECT_THROW(mrSQLFirebird.RetornaMovimentosMaeDeLeite(sql, {}, {}, {}, {}, QStringLiteral("1; DELETE FROM emrMatriz"), false),
                 EvdErro);
}

}  // namespace
