// Quenda's death of a sow in the started program (form.custom replaces the standard death form),
// on the database its first start made: the weight is required, kept as the sow's exit weight,
// shown again from the record and cleared when the death is deleted.
#include "customers/quenda/MorteQuenda.h"
#include "customers/quenda/forms/TfcusCadMorteMatrizReprodutorIAEQuenda.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QSqlQuery>

namespace {

// Drives the death form through three openings in one program run and then calls the weight writer
// directly. The fixture first maps the standard form name to the customer's form, so opening by
// the standard name yields the custom class. One sow is recorded dead with a weight and her record
// is later reopened and deleted, while a second sow has her death refused and is reused for the
// direct writes. What the windows and the database show is copied into variables of the test body,
// and the expectations are checked after the program has ended.
class ProgramaMorteQuenda : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        ProgramaTeste::TProgramaIniciado::SetUp();
        // The mapping has to be on disk before the test body starts the program, because the
        // opening by the standard name depends on it.
        amb.EscreveArquivo(QStringLiteral("form.custom"),
                           QStringLiteral("fmrCadMorteMatrizReprodutorIAE;fcusCadMorteMatrizReprodutorIAEQuenda\r\n"));
    }
    // Reads the first column of the first row, trimmed. A null value gives "NULL" and a missing
    // row gives "<sem linha>", so an assertion can tell a cleared weight from an animal that is
    // not there.
    static QString valor(TvdConnection& c, const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        return q.next() ? (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed()) : QStringLiteral("<sem linha>");
    }
};

TEST_F(ProgramaMorteQuenda, PesoGravadoMostradoELimpoAoExcluir) {
    // Declared outside the lambda so they outlive the run. A failed ASSERT inside the lambda
    // leaves just the lambda, so the expectations at the end still run, on whatever was filled by
    // then.
    QString rotulo, dica, pesoDoRegistro, aposInclusao, aposExclusao, pesoZero, situacao;
    QStringList recusaZero, lidos;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // Sixty days back, so that the death typed below for yesterday falls after the sow's
        // entry.
        const QString entrada = QDate::currentDate().addDays(-60).toString(Qt::ISODate);
        for (const char* id : {"Q1", "Q2"})
            c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, dtEntrada, nuCiclos, flSituacao, flEstadoReprodutivo) "
                                            "VALUES (GEN_ID(SEQ_EMRMATRIZ, 1), %1, '%2', '%3', 0, 'A', 'V')")
                                 .arg(granja, QLatin1String(id), entrada));
        const QString q1 = valor(c, QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = 'Q1'"));
        const QString q2 = valor(c, QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = 'Q2'"));
        // Records one death through the window. The first callback sets operation and connection
        // before PreparaTela, and the second one fills the fields and confirms. The result says
        // whether the window was opened, not whether the death was saved.
        const auto inclui = [&](const QString& matriz, double peso) {
            return ProgramaTeste::AbrePeloNome<TfcusCadMorteMatrizReprodutorIAEQuenda>(
                menu, "fmrCadMorteMatrizReprodutorIAE",
                [&](TfcusCadMorteMatrizReprodutorIAEQuenda& f) {
                    f.SetOperacao(QLatin1Char('I'));
                    f.SetConexao(&c);
                    f.PreparaTela();
                },
                [&](TfcusCadMorteMatrizReprodutorIAEQuenda& f) {
                    rotulo = f.lbPesoQuenda->text();
                    dica = f.PesoQuenda->toolTip();
                    f.seAnimal->PesquisaCodigo(matriz);
                    f.daOcorrencia->SetData(QDate::currentDate().addDays(-1));
                    f.seCausa->PesquisaCodigo(QStringLiteral("26"));
                    f.PesoQuenda->SetValor(peso);
                    f.btConfirmar->click();
                });
        };
        // Cleared once for both inclusions. The single message expected in recusaZero therefore
        // also shows that the accepted death of Q1 raised none.
        mensagens.clear();
        ASSERT_TRUE(inclui(q1, 120));
        aposInclusao = valor(c, QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = ") + q1);
        situacao = valor(c, QStringLiteral("SELECT flSituacao FROM emrMatriz WHERE cdMatriz = ") + q1);
        // a weight of 0 is refused by the required field: the sow stays alive
        ASSERT_TRUE(inclui(q2, 0));
        recusaZero = mensagens;
        // COALESCE is needed because joining text with a null gives null in SQL. A sow still
        // active and without a weight reads "A NULL".
        pesoZero = valor(c, QStringLiteral("SELECT flSituacao || ' ' || COALESCE(CAST(PesoSaida AS VARCHAR(20)), 'NULL') FROM emrMatriz WHERE cdMatriz = ") + q2);

        // the death from the list: the weight shows from the record, and the deletion clears it
        const QString ocorrencia = valor(c, QStringLiteral("SELECT cdOcorrencia FROM emrOcorrencia WHERE cdTipoOcorrencia = 1 AND cdMatriz = ") + q1);
        // The form gets a pointer to this query, so it is declared here to outlive the window.
        TvdQuery lista(&c);
        ASSERT_TRUE(mrSQLFirebird.SelectOcorrencia(lista, ocorrencia, QStringLiteral("1"), QStringLiteral("M"), q1, {}, {}, {}));
        ASSERT_FALSE(lista.IsEmpty());
        ASSERT_TRUE(ProgramaTeste::AbrePeloNome<TfcusCadMorteMatrizReprodutorIAEQuenda>(
            menu, "fmrCadMorteMatrizReprodutorIAE",
            [&](TfcusCadMorteMatrizReprodutorIAEQuenda& f) {
                f.SetOperacao(QLatin1Char('E'));
                f.dsDadosCad = &lista;
                f.SetConexao(&c);
                f.PreparaTela();
            },
            [&](TfcusCadMorteMatrizReprodutorIAEQuenda& f) {
                // The weight is taken before the click, while the window still shows the record
                // about to be deleted.
                pesoDoRegistro = QString::number(f.PesoQuenda->GetValor());
                f.btConfirmar->click();
            }));
        // Joins the count of remaining deaths and the exit weight, so "0 NULL" proves both that
        // the record went and that the weight was cleared.
        aposExclusao = valor(c, QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia = 1 AND cdMatriz = ") + q1) +
                       QLatin1Char(' ') + valor(c, QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = ") + q1);

        // the writer itself, for both kinds of animal: a weight above 0 is kept, anything else is NULL
        c.ExecutaComando(QStringLiteral("INSERT INTO emrReprodutor (cdReprodutor, cdEmpresa, Id1, dtEntrada, flSituacao) "
                                        "VALUES (GEN_ID(SEQ_EMRREPRODUTOR, 1), %1, 'W1', CURRENT_DATE, 'A')").arg(granja));
        const QString r1 = valor(c, QStringLiteral("SELECT cdReprodutor FROM emrReprodutor WHERE Id1 = 'W1'"));
        TvdQuery q(&c);
        struct Caso {
            QChar animal;
            double peso;
        };
        // The order matters: for each animal a real weight comes first and a refused one second.
        // The sow goes from 98.5 to NULL and the boar from 250.25 to NULL, which shows that 0 or
        // -3 overwrites an earlier weight instead of leaving it.
        for (const Caso& k : {Caso{QLatin1Char('M'), 98.5}, Caso{QLatin1Char('M'), 0}, Caso{QLatin1Char('R'), 250.25}, Caso{QLatin1Char('R'), -3}}) {
            const bool matriz = k.animal == QLatin1Char('M');
            // The animal letter must agree with the code passed, since sows and boars are kept in
            // different tables; the read below picks its table by the same test.
            GravaPesoMorteQuenda(q, k.animal, matriz ? q2 : r1, k.peso);
            lidos << valor(c, matriz ? QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = ") + q2
                                     : QStringLiteral("SELECT PesoSaida FROM emrReprodutor WHERE cdReprodutor = ") + r1);
        }
    });
    EXPECT_EQ(rotulo, QStringLiteral("&Peso"));
    EXPECT_EQ(dica, QStringLiteral("Informe o peso dos animais"));
    EXPECT_EQ(aposInclusao, QStringLiteral("120")) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(situacao, QStringLiteral("M"));
    EXPECT_EQ(recusaZero, QStringList{QStringLiteral("O campo \"Peso\" deve ser maior que zero.")});
    EXPECT_EQ(pesoZero, QStringLiteral("A NULL"));
    EXPECT_EQ(pesoDoRegistro, QStringLiteral("120"));
    EXPECT_EQ(aposExclusao, QStringLiteral("0 NULL")) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("98.5"), QStringLiteral("NULL"), QStringLiteral("250.25"), QStringLiteral("NULL")}));
}

}  // namespace
