// The reproductive losses (repeated heat, abortion, false pregnancy) from the herd management
// screen: the type and covering each writes, the sow empty and gestating again, the date
// and interval checks against the covering and the refused sows.
#include "ManejoOcorrencias.h"

#include "events/sows/TfmrCadAbortoIAE.h"
#include "events/sows/TfmrCadFalsaPrenhezIAE.h"
#include "events/sows/TfmrCadRepeticaoCioIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"

namespace {

// Phase number handed to NoManejo together with an item number; in this file items 24, 25 and 27
// open the repeated heat, abortion and false pregnancy forms.
constexpr int kFase = 1;

// Fixture shared by the loss tests. NoManejo opens a form in a given mode ('I' to insert, 'E' to
// delete) and runs the lambda on it; the results are then read back from the database by
// ocorrencia, matriz and valor.
class FormPerda : public TManejoOcorrencias {
protected:
    void SetUp() override {
        TManejoOcorrencias::SetUp();
        // The four numbers are minimum and maximum permitted, then minimum and maximum acceptable,
        // in days since the covering. Only the abortion gets a band where the two differ: 20 to
        // 110 permitted, 30 to 100 acceptable.
        limites(QStringLiteral("fmrCadRepeticaoCioIAE"), QStringLiteral("Cobertura_RepCio"), 0, 200, 0, 200);
        limites(QStringLiteral("fmrCadAbortoIAE"), QStringLiteral("Cobertura_Aborto"), 20, 110, 30, 100);
        limites(QStringLiteral("fmrCadFalsaPrenhezIAE"), QStringLiteral("Cobertura_FalsaPrenhez"), 0, 200, 0, 200);
    }
    template <class F>
    bool registra(int item, const QString& id, const QDate& data, const QString& obs = {}) {
        // Stays false unless confirma is reached and succeeds, so a refused animal or date comes
        // back to the caller as "not recorded". EXPECT is used below because ASSERT cannot stand
        // in a function that returns a value.
        bool gravou = false;
        EXPECT_TRUE(NoManejo<F>(kFase, item, 'I', 0, [&](F& f) {
            // This return leaves the lambda only; registra still goes on and returns gravou.
            if (!digita(f.seAnimal, id) || !dataSai(f.daOcorrencia, data)) return;
            f.edObs->setText(obs);
            gravou = confirma(f);
        }));
        return gravou;
    }
    // Takes one loss through its whole life: insert, check the row and the sow, delete, check
    // again. The item picks the menu entry and tipo the occurrence type stored, two separate
    // numberings (24 stores 3, 27 stores 7). A failed ASSERT ends this call only, so the remaining
    // losses are still tried.
    template <class F>
    void perdaCompleta(int item, int tipo, const QString& id) {
        SCOPED_TRACE(tipo);
        int cobertura = 0;
        const int s = gestante(id, QDate(2025, 1, 2), QDate(2025, 3, 1), &cobertura);
        // 20 April is 50 days after the covering of 1 March, inside the limits of all three forms.
        ASSERT_TRUE(registra<F>(item, id, QDate(2025, 4, 20), QStringLiteral("febre")));
        const int o = ultimaOcorrencia(tipo, s);
        ASSERT_GT(o, 0);
        EXPECT_EQ(ocorrencia("cdCobertura", o), QString::number(cobertura));
        EXPECT_EQ(ocorrencia("Obs", o), QStringLiteral("febre"));
        EXPECT_EQ(ocorrencia("flGeradoAutomatico", o), QStringLiteral("N"));
        EXPECT_EQ(matriz("flEstadoReprodutivo", s), QStringLiteral("V"));
        // Mode 'E' needs the occurrence's own code, so o must have been found first; the form has
        // to show the same sow before the deletion is confirmed.
        ASSERT_TRUE(NoManejo<F>(kFase, item, 'E', o, [&](F& f) {
            EXPECT_EQ(f.seAnimal->text().trimmed(), id);
            EXPECT_TRUE(confirma(f));
        }));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(o)).toInt(), 0);
        // Deleting the row is not enough: the sow's state must also go back from 'V' to 'G'.
        EXPECT_EQ(matriz("flEstadoReprodutivo", s), QStringLiteral("G"));
    }
};

// Each loss writes its type on the sow's covering and empties her; deleting it makes her
// gestating again.
TEST_F(FormPerda, CadaPerdaGravaSeuTipoEExclusaoVoltaAGestante) {
    perdaCompleta<TfmrCadRepeticaoCioIAE>(24, 3, QStringLiteral("PR1"));
    perdaCompleta<TfmrCadAbortoIAE>(25, 4, QStringLiteral("PR2"));
    perdaCompleta<TfmrCadFalsaPrenhezIAE>(27, 7, QStringLiteral("PR3"));
}

// Against the covering: the same day accepted, a day before refused and emptied; the interval
// outside the permitted range of "Cobertura_Aborto" refused, outside the acceptable one marked.
TEST_F(FormPerda, AbortoContraACoberturaEOsLimites) {
    gestante(QStringLiteral("AB1"), QDate(2025, 1, 2), QDate(2025, 3, 1));
    // any interval passes here: only the order of events is under test
    r.Executa(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 0, minAceitavel = 0 WHERE nmCampo = 'Cobertura_Aborto'"));
    ASSERT_TRUE(NoManejo<TfmrCadAbortoIAE>(kFase, 25, 'I', 0, [&](TfmrCadAbortoIAE& f) {
        ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("AB1")));
        EXPECT_TRUE(dataSai(f.daOcorrencia, QDate(2025, 3, 1)));
        // Drops whatever earlier steps left, so that the single message counted below comes from
        // the date refused next.
        mensagens.clear();
        EXPECT_FALSE(dataSai(f.daOcorrencia, QDate(2025, 2, 28)));
        EXPECT_FALSE(f.daOcorrencia->GetData().isValid());
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Cobertura")));
    }));
    // Puts back the fixture's minimums, which the interval cases below depend on.
    r.Executa(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 20, minAceitavel = 30 WHERE nmCampo = 'Cobertura_Aborto'"));
    struct Caso {
        const char* nome;
        QDate data;
        bool aceita, marca;
    };
    // Counted from 1 March: 20 April is 50 days, acceptable; 26 March is 25 days, permitted but
    // under 30, so accepted with a mark; 11 March is 10 days, under 20, so refused.
    const Caso casos[] = {{"aceitavel", QDate(2025, 4, 20), true, false},
                          {"so fora do aceitavel", QDate(2025, 3, 26), true, true},
                          {"fora do permitido", QDate(2025, 3, 11), false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // No case confirms the form, so AB1 stays gestating and can be used again by the next one.
        ASSERT_TRUE(NoManejo<TfmrCadAbortoIAE>(kFase, 25, 'I', 0, [&](TfmrCadAbortoIAE& f) {
            ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("AB1")));
            EXPECT_EQ(dataSai(f.daOcorrencia, c.data), c.aceita);
            // The mark is checked for accepted dates only; a refused date must leave the field
            // empty instead.
            if (c.aceita) EXPECT_EQ(f.stdaOcorrencia->vdMostraAlerta(), c.marca);
            else EXPECT_FALSE(f.daOcorrencia->GetData().isValid());
        }));
    }
}

TEST_F(FormPerda, MatrizRecusadaExplicaPorque) {
    // VZ1 is registered but never covered here, which gives the refusal by state, as opposed to
    // the refusal of an unknown animal.
    const int v = r.InsereMatriz(QStringLiteral("VZ1"), QDate(2025, 1, 2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1 WHERE cdMatriz = %1").arg(v));
    struct Caso {
        const char* nome;
        const char* id;
        const char* mensagem;
    };
    const Caso casos[] = {{"nao cadastrada", "NAO-EXISTE", "Matriz \"NAO-EXISTE\" não cadastrada."},
                          {"vazia", "VZ1", "A matriz \"VZ1\" não pode registrar \"Aborto\" porque está vazia."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(NoManejo<TfmrCadAbortoIAE>(kFase, 25, 'I', 0, [&](TfmrCadAbortoIAE& f) {
            mensagens.clear();
            EXPECT_FALSE(digita(f.seAnimal, QString::fromLatin1(c.id)));
            ASSERT_EQ(mensagens.size(), 1);
            // The expected text has accented letters, so it must be read as UTF-8; fromLatin1 is
            // enough for the ids, which are plain ASCII.
            EXPECT_EQ(mensagens.first(), QString::fromUtf8(c.mensagem));
        }));
    }
}

TEST_F(FormPerda, RepeticaoDeCioMostraOAviso) {
    ASSERT_TRUE(NoManejo<TfmrCadRepeticaoCioIAE>(kFase, 24, 'I', 0, [&](TfmrCadRepeticaoCioIAE& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Repetição de Cio"));
        // isHidden tells whether the box itself was hidden, whereas isVisible would also depend on
        // its parents being shown.
        EXPECT_FALSE(f.gbAtencao->isHidden());
        captura(f, QStringLiteral("repeticao_cio"));
    }));
}

}  // namespace
