// The pre-cull of a sow or boar from the herd management screen: the mark set and cleared,
// the animals each mode offers, and the mark the loss and skipped-heat forms show.
#include "ManejoOcorrencias.h"

#include "events/sows/TfmrCadAbortoIAE.h"
#include "events/sows/TfmrCadPreDescarteMatrizReprodutorIAE.h"
#include "events/sows/TfmrCadSaltaCioIAE.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

namespace {

using TForm = TfmrCadPreDescarteMatrizReprodutorIAE;
// Phase and item of the pre-cull form itself; the loss and skipped-heat forms are opened further
// down with their own numbers.
constexpr int kFase = 0, kItem = 3;

// Fixture that adds one helper to the shared herd management one: recording a pre-cull through the
// form, so that the tests start from a mark written the way the screen writes it.
class FormPreDescarte : public TManejoOcorrencias {
protected:
    // tipo is the index in the radio group, 0 for a sow and 1 for a boar. Returns true only if the
    // animal and the date were accepted and the confirmation succeeded.
    bool preDescarta(int tipo, const QString& id, const QDate& data, const QString& informacao) {
        bool gravou = false;
        EXPECT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
            f.raTipo->SetItemIndex(tipo);
            // The handler is called directly after the index is set, and before the id is typed,
            // because the type decides which animals the form offers.
            f.raTipoClick();
            if (!digita(f.seAnimal, id) || !dataSai(f.daOcorrencia, data)) return;
            f.moInformacao->setPlainText(informacao);
            gravou = confirma(f);
        }));
        return gravou;
    }
};

TEST_F(FormPreDescarte, MarcaEDesmarcaAFemeaEOReprodutor) {
    const int m = r.InsereMatriz(QStringLiteral("PD1"), QDate(2025, 1, 2));
    const int b = novoReprodutor(QStringLiteral("PDR"), QDate(2025, 1, 2));
    ASSERT_TRUE(preDescarta(0, QStringLiteral("PD1"), QDate(2025, 5, 2), QStringLiteral("casco")));
    ASSERT_TRUE(preDescarta(1, QStringLiteral("PDR"), QDate(2025, 5, 3), QStringLiteral("idade")));
    EXPECT_EQ(matriz("flPreDescarte", m), QStringLiteral("S"));
    EXPECT_EQ(reprodutor("flPreDescarte", b), QStringLiteral("S"));
    // The occurrence code is kept because modes 'A' and 'E' below both work on this same row.
    const int om = ultimaOcorrencia(9, m);
    EXPECT_EQ(ocorrencia("OBS", om), QStringLiteral("casco"));
    EXPECT_EQ(ocorrencia("flAnimal", om), QStringLiteral("M"));

    // already pre-culled: mode I no longer offers her
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) { EXPECT_FALSE(digita(f.seAnimal, QStringLiteral("PD1"))); }));
    // altering changes the date and the remark only
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'A', om, [&](TForm& f) {
        // Mode 'A' must bring up the stored animal and remark before anything is changed.
        EXPECT_EQ(f.seAnimal->text().trimmed(), QStringLiteral("PD1"));
        EXPECT_EQ(f.moInformacao->toPlainText(), QStringLiteral("casco"));
        f.daOcorrencia->SetData(QDate(2025, 5, 4));
        f.moInformacao->setPlainText(QStringLiteral("casco rachado"));
        EXPECT_TRUE(confirma(f));
    }));
    EXPECT_EQ(ocorrencia("OBS", om), QStringLiteral("casco rachado"));
    // Read by the same code om, which shows that the existing row was altered.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(om)).toDate(), QDate(2025, 5, 4));

    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'E', om, [&](TForm& f) { EXPECT_TRUE(confirma(f)); }));
    EXPECT_EQ(matriz("flPreDescarte", m), QStringLiteral("N"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(om)).toInt(), 0);
    // The boar's mark must survive the deletion of the sow's occurrence; a clearing that reached
    // every animal would fail here.
    EXPECT_EQ(reprodutor("flPreDescarte", b), QStringLiteral("S"));
}

TEST_F(FormPreDescarte, InformacaoNaoPassaDeSessentaLetras) {
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        // 75 letters set from code, not typed, so the cut must also work on text that arrives all
        // at once.
        f.moInformacao->setPlainText(QString(75, QLatin1Char('x')));
        EXPECT_EQ(f.moInformacao->toPlainText().size(), TForm::kTamanhoInformacao);
        captura(f, QStringLiteral("pre_descarte"));
    }));
}

// The mark the abortion and the skipped-heat forms show for a pre-culled sow.
TEST_F(FormPreDescarte, MarcaApareceNoAbortoENoSaltaCio) {
    // The sow is gestating so that the abortion form accepts her; the pre-cull on 1 April comes a
    // month after the covering.
    const int s = gestante(QStringLiteral("PD2"), QDate(2025, 1, 2), QDate(2025, 3, 1));
    ASSERT_TRUE(preDescarta(0, QStringLiteral("PD2"), QDate(2025, 4, 1), QStringLiteral("baixa produção")));
    // Generic because the two forms are different classes; each one passed in must have seAnimal,
    // PreDescarte and stId1. A failed ASSERT inside leaves only this lambda.
    const auto confere = [&](auto& f) {
        // Cleared before the id is typed, so the one message counted is the pre-cull notice, which
        // must carry both the remark and the date.
        mensagens.clear();
        ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("PD2")));
        EXPECT_TRUE(f.PreDescarte);
        EXPECT_TRUE(f.stId1->vdMostraAlerta());
        EXPECT_EQ(f.stId1->vdHintAlerta(), QStringLiteral("Matriz Pré-Descartada"));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("baixa produção"))) << mensagens.first().toStdString();
        // Day comes before month, 1 April as "01/04/"; the check stops there, so the year may have
        // two or four digits.
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("01/04/"))) << mensagens.first().toStdString();
    };
    ASSERT_TRUE(NoManejo<TfmrCadAbortoIAE>(1, 25, 'I', 0, [&](TfmrCadAbortoIAE& f) { confere(f); }));
    // The state is changed straight in the table, from gestating to 'L', for the skipped-heat
    // form. The abortion form above was never confirmed, so no loss was recorded and the pre-cull
    // mark still stands.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(s));
    ASSERT_TRUE(NoManejo<TfmrCadSaltaCioIAE>(1, 26, 'I', 0, [&](TfmrCadSaltaCioIAE& f) { confere(f); }));
}

}  // namespace
