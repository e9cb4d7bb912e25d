// Gilt heats and skipped heats from the herd management screen: heat numbers, the validation
// row each interval is held against, the refused animals and the sow's cycle on the row.
#include "ManejoOcorrencias.h"

#include "events/sows/TfmrCadCioMarraIAE.h"
#include "events/sows/TfmrCadSaltaCioIAE.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"

namespace {

// Drives the two heat forms through NoManejo, which opens the form from the hub and hands it to a
// callback that types, confirms and records the outcome. Whether the form opened is checked apart
// from the result, so a plain false means that a field or the confirmation was refused. The tests
// put limits and herd rows in the database first, run a helper, and then read emrOcorrencia and
// emrMatriz back.
class FormCio : public TManejoOcorrencias {
protected:
    // A gilt heat entered as the user does; false when refused.
    bool cioMarra(const QString& id, const QDate& data) {
        // Stays false when a field is refused, since the callback then returns before confirma is
        // reached.
        bool gravou = false;
        // Mode 'I' goes with record 0 because no row exists yet; the exclusions below pass 'E'
        // with the cdOcorrencia of a stored row.
        EXPECT_TRUE(NoManejo<TfmrCadCioMarraIAE>(0, 8, 'I', 0, [&](TfmrCadCioMarraIAE& f) {
            if (!digita(f.seAnimal, id) || !dataSai(f.daOcorrencia, data)) return;
            gravou = confirma(f);
        }));
        return gravou;
    }
    // Same path as cioMarra. The note is set only after the animal and the date were accepted.
    bool saltaCio(const QString& id, const QDate& data, const QString& obs = {}) {
        bool gravou = false;
        EXPECT_TRUE(NoManejo<TfmrCadSaltaCioIAE>(1, 26, 'I', 0, [&](TfmrCadSaltaCioIAE& f) {
            if (!digita(f.seAnimal, id) || !dataSai(f.daOcorrencia, data)) return;
            f.edObs->setText(obs);
            gravou = confirma(f);
        }));
        return gravou;
    }
    // Heat numbers in date order, so a comparison with {1, 2} checks the order as well as the
    // values.
    QList<int> numerosCio(int marra) {
        QList<int> r;
        // The local list r hides the fixture member of the same name, hence this->.
        TvdQuery q(&this->r.Conexao());
        q.SQL() << QStringLiteral("SELECT CioMarra FROM emrOcorrencia WHERE cdTipoOcorrencia = 5 AND cdMatriz = %1 ORDER BY dtOcorrencia")
                       .arg(marra);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) r << static_cast<int>(q.Fields(0).AsInteger());
        return r;
    }
};

// The first heat is numbered 1 and measured from the entry, the second 2 and measured from
// the first heat. Only the latest heat may be excluded from the hub; the first keeps its number.
TEST_F(FormCio, CioDeMarraNumeradoEMedidoPelaLinhaCerta) {
    // The two rows overlap but differ at the top, 60 against 30 days, so an interval of 40 days
    // tells which of them was applied.
    limites(QStringLiteral("fmrCadCioMarraIAE"), QStringLiteral("Entrada_CioMarra"), 10, 60, 10, 60, 0);
    limites(QStringLiteral("fmrCadCioMarraIAE"), QStringLiteral("CioMarra_CioMarra"), 15, 30, 15, 30, 0);
    const int g = r.InsereMatriz(QStringLiteral("L01"), QDate(2025, 1, 10));
    ASSERT_TRUE(cioMarra(QStringLiteral("L01"), QDate(2025, 2, 20)));  // 41 days from entry
    // 40 days after the first heat: inside the entry row, outside the heat-to-heat row
    EXPECT_FALSE(cioMarra(QStringLiteral("L01"), QDate(2025, 4, 1)));
    ASSERT_TRUE(cioMarra(QStringLiteral("L01"), QDate(2025, 3, 13)));  // 21 days
    // A third number here would mean that the refused entry of 1 April had been stored.
    EXPECT_EQ(numerosCio(g), (QList<int>{1, 2}));
    EXPECT_EQ(matriz("flEstadoReprodutivo", g), QStringLiteral("V"));

    // The lowest and highest keys stand for the first and second heat, which relies on keys
    // growing in the order of entry.
    const int primeiro = valor(QStringLiteral("SELECT MIN(cdOcorrencia) FROM emrOcorrencia WHERE cdTipoOcorrencia = 5 AND cdMatriz = %1").arg(g)).toInt();
    const int segundo = valor(QStringLiteral("SELECT MAX(cdOcorrencia) FROM emrOcorrencia WHERE cdTipoOcorrencia = 5 AND cdMatriz = %1").arg(g)).toInt();
    mensagens.clear();
    // Here NoManejo itself must return false, so the callback has nothing to do. In the entries
    // above the form opens and the refusal comes from inside it.
    EXPECT_FALSE(NoManejo<TfmrCadCioMarraIAE>(0, 8, 'E', primeiro, [&](TfmrCadCioMarraIAE&) {}));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("Você não pode excluir esse registro de \"Cio de Marrã\""))) << mensagens.first().toStdString();
    ASSERT_TRUE(NoManejo<TfmrCadCioMarraIAE>(0, 8, 'E', segundo, [&](TfmrCadCioMarraIAE& f) { EXPECT_TRUE(confirma(f)); }));
    EXPECT_EQ(numerosCio(g), (QList<int>{1}));
}

TEST_F(FormCio, CioDeMarraRecusaMatrizQueJaPariu) {
    const int m = r.InsereMatriz(QStringLiteral("S02"), QDate(2025, 1, 10));
    // No farrowing is inserted: the refusal has to come from nuCiclos on the sow's row, and the
    // message must quote that 2.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(m));
    ASSERT_TRUE(NoManejo<TfmrCadCioMarraIAE>(0, 8, 'I', 0, [&](TfmrCadCioMarraIAE& f) {
        // Cleared once the form is open, so the count of 1 covers only what typing the animal
        // produced.
        mensagens.clear();
        EXPECT_FALSE(digita(f.seAnimal, QStringLiteral("S02")));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("no ciclo 2"))) << mensagens.first().toStdString();
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("\"S02\""))) << mensagens.first().toStdString();
    }));
}

// After a farrowing the interval is held against "Vazia_SaltaCio", after a weaning against
// "Lactante_SaltaCio"; after an abortion no row applies and nothing is held.
TEST_F(FormCio, SaltaCioMedidoPeloEventoAnterior) {
    limites(QStringLiteral("fmrCadSaltaCioIAE"), QStringLiteral("Vazia_SaltaCio"), 15, 25, 15, 25);
    limites(QStringLiteral("fmrCadSaltaCioIAE"), QStringLiteral("Lactante_SaltaCio"), 0, 10, 0, 10);
    // Twenty days fit 15 to 25 but not 0 to 10, so the same interval passes against one row and
    // fails against the other.
    const QDate evento(2025, 5, 1), vinteDias(2025, 5, 21);

    const int p = r.InsereMatriz(QStringLiteral("SP1"), QDate(2024, 6, 1));
    const int cp = r.InsereCobertura(p, 1, QDate(2025, 1, 5));
    r.InserePartos(p, cp, 1, evento, 10);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(p));
    // Accepted although the sow is in state 'L': the "Lactante_SaltaCio" row, with its maximum of
    // 10, would have refused it.
    EXPECT_TRUE(saltaCio(QStringLiteral("SP1"), vinteDias));

    const int d = r.InsereMatriz(QStringLiteral("SD1"), QDate(2024, 6, 1));
    const int cd = r.InsereCobertura(d, 1, QDate(2024, 12, 10));
    // Farrowed 28 days before the weaning, so the two possible starting points give clearly
    // different intervals.
    r.InserePartos(d, cd, 1, QDate(2025, 4, 3), 10);
    r.InsereDesmame(d, cd, 1, evento, 10);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(d));
    mensagens.clear();
    EXPECT_FALSE(saltaCio(QStringLiteral("SD1"), vinteDias));
    EXPECT_FALSE(mensagens.isEmpty());
    // Five days from the weaning fit 0 to 10. Counted from the farrowing they would be 33, outside
    // both rows.
    EXPECT_TRUE(saltaCio(QStringLiteral("SD1"), evento.addDays(5)));

    const int a = r.InsereMatriz(QStringLiteral("SA1"), QDate(2024, 6, 1));
    r.InsereCobertura(a, 1, QDate(2025, 3, 1));
    r.InsereOcorrencia(a, 4, evento);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(a));
    // Thirty days exceed both maximums, 25 and 10, so being accepted shows that neither row was
    // used.
    EXPECT_TRUE(saltaCio(QStringLiteral("SA1"), QDate(2025, 5, 31)));
}

TEST_F(FormCio, SaltaCioGuardaOCicloEORecusaExplica) {
    const int m = r.InsereMatriz(QStringLiteral("SC3"), QDate(2024, 6, 1));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 3, flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(m));
    ASSERT_TRUE(saltaCio(QStringLiteral("SC3"), QDate(2025, 5, 10), QStringLiteral("anestro")));
    const int o = ultimaOcorrencia(8, m);
    // For a skipped heat, type 8, the CioMarra column holds the sow's cycle instead of a heat
    // number.
    EXPECT_EQ(ocorrencia("CioMarra", o), QStringLiteral("3"));
    EXPECT_EQ(ocorrencia("Obs", o), QStringLiteral("anestro"));

    // Only the stored gestating sow is needed; the key is not used.
    const int g = gestante(QStringLiteral("SG4"), QDate(2024, 6, 1), QDate(2025, 4, 1));
    (void)g;
    r.InsereMatriz(QStringLiteral("LT5"), QDate(2025, 1, 2));
    struct Caso {
        const char* nome;
        const char* id;
        const char* trecho;
    };
    const Caso casos[] = {{"nao cadastrada", "XX9", "Matriz \"XX9\" não cadastrada."},
                          {"gestante", "SG4", "porque está gestante"},
                          {"marra", "LT5", "\"LT5\" não pode registrar \"Salta Cio\""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The form is opened anew for each case, so a refused animal leaves nothing behind for the
        // next one.
        ASSERT_TRUE(NoManejo<TfmrCadSaltaCioIAE>(1, 26, 'I', 0, [&](TfmrCadSaltaCioIAE& f) {
            mensagens.clear();
            EXPECT_FALSE(digita(f.seAnimal, QString::fromLatin1(c.id)));
            ASSERT_EQ(mensagens.size(), 1);
            EXPECT_TRUE(mensagens.first().contains(QString::fromUtf8(c.trecho), Qt::CaseInsensitive)) << mensagens.first().toStdString();
        }));
    }
}

}  // namespace
