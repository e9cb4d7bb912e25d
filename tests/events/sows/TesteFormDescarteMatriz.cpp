// The discard of a female or a boar from the herd management screen: the automatic loss a
// gestating sow discarded for a loss cause gets, kept in step by alterations and undone by
// the delete, the interval check, and the causes a boar is offered.
#include "ManejoOcorrencias.h"

#include "events/sows/TfmrCadDescarteMatrizReprodutorIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

namespace {

using TForm = TfmrCadDescarteMatrizReprodutorIAE;
constexpr int kFase = 0, kItem = 7;

class FormDescarte : public TManejoOcorrencias {
protected:
    void SetUp() override {
        TManejoOcorrencias::SetUp();
        // the loss causes may be discard causes too
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (90, 1, 2)"));
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (91, 2, 2)"));
        limites(QStringLiteral("fmrCadAbortoIAE"), QStringLiteral("Cobertura_Aborto"), 20, 110, 30, 100);
    }
    int perdaLigada(int descarte) { return ocorrencia("cdPerdaReprodRelacionada", descarte).toInt(); }
};

TEST_F(FormDescarte, DescarteDeGestantePorAbortoGeraMoveEDesfazOAborto) {
    const int g = gestante(QStringLiteral("G21"), QDate(2025, 1, 2), QDate(2025, 3, 1));
    bool gravou = false;
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("G21")));
        ASSERT_TRUE(dataSai(f.daOcorrencia, QDate(2025, 4, 20)));
        ASSERT_TRUE(digita(f.seCausa, QStringLiteral("2")));
        EXPECT_FALSE(f.gbAtencao->isHidden());
        EXPECT_TRUE(f.vdLabel1->text().contains(QStringLiteral("\"aborto\""))) << f.vdLabel1->text().toStdString();
        captura(f, QStringLiteral("descarte_perda"));
        gravou = confirma(f);
        // the next discard keeps date and cause, the animal is emptied
        EXPECT_TRUE(f.seAnimal->text().isEmpty());
        EXPECT_EQ(f.daOcorrencia->GetData(), QDate(2025, 4, 20));
        EXPECT_FALSE(f.seCausa->text().isEmpty());
    }));
    ASSERT_TRUE(gravou);
    const int descarte = ultimaOcorrencia(2, g);
    const int aborto = perdaLigada(descarte);
    ASSERT_GT(aborto, 0);
    EXPECT_EQ(ocorrencia("cdTipoOcorrencia", aborto), QStringLiteral("4"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(aborto)).toDate(), QDate(2025, 4, 20));
    EXPECT_EQ(ocorrencia("flGeradoAutomatico", aborto), QStringLiteral("S"));
    EXPECT_EQ(matriz("flSituacao", g), QStringLiteral("D"));
    EXPECT_EQ(matriz("flEstadoReprodutivo", g), QStringLiteral("V"));

    // only the date changes: the abortion moves with it
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'A', descarte, [&](TForm& f) {
        EXPECT_EQ(f.seAnimal->text().trimmed(), QStringLiteral("G21"));
        f.daOcorrencia->SetData(QDate(2025, 4, 25));
        EXPECT_TRUE(confirma(f));
    }));
    EXPECT_EQ(perdaLigada(descarte), aborto);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(aborto)).toDate(), QDate(2025, 4, 25));

    // a cause that is no loss: the abortion goes and she is gestating again
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'A', descarte, [&](TForm& f) {
        ASSERT_TRUE(digita(f.seCausa, QStringLiteral("3")));
        EXPECT_TRUE(f.gbAtencao->isHidden());
        EXPECT_TRUE(confirma(f));
    }));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(aborto)).toInt(), 0);
    EXPECT_EQ(perdaLigada(descarte), 0);
    EXPECT_EQ(matriz("flEstadoReprodutivo", g), QStringLiteral("G"));

    // back to abortion, then the discard is deleted with its new abortion
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'A', descarte, [&](TForm& f) {
        ASSERT_TRUE(digita(f.seCausa, QStringLiteral("2")));
        EXPECT_TRUE(confirma(f));
    }));
    const int outro = perdaLigada(descarte);
    ASSERT_GT(outro, 0);
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'E', descarte, [&](TForm& f) { EXPECT_TRUE(confirma(f)); }));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia IN (%1, %2)").arg(descarte).arg(outro)).toInt(), 0);
    EXPECT_EQ(matriz("flSituacao", g), QStringLiteral("A"));
    EXPECT_EQ(matriz("flEstadoReprodutivo", g), QStringLiteral("G"));
    EXPECT_EQ(matriz("dtSaida", g), QString());
}

// The interval from the covering to the discard is held against the abortion screen's row.
TEST_F(FormDescarte, IntervaloDaPerdaContraALinhaDoAborto) {
    gestante(QStringLiteral("G22"), QDate(2025, 1, 2), QDate(2025, 3, 1));
    struct Caso {
        const char* nome;
        QDate data;
        bool aceita, marca;
    };
    const Caso casos[] = {{"dentro do aceitavel", QDate(2025, 4, 20), true, false},  // 50 days
                          {"so fora do aceitavel", QDate(2025, 3, 26), true, true},  // 25 days
                          {"fora do permitido", QDate(2025, 3, 11), false, false}};  // 10 days
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
            ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("G22")));
            ASSERT_TRUE(digita(f.seCausa, QStringLiteral("2")));
            EXPECT_EQ(dataSai(f.daOcorrencia, c.data), c.aceita);
            EXPECT_EQ(f.daOcorrencia->GetData().isValid(), c.aceita);
            if (c.aceita) EXPECT_EQ(f.stdaOcorrencia->vdMostraAlerta(), c.marca);
        }));
    }
}

TEST_F(FormDescarte, ReprodutorNuncaVeAsCausasDePerda) {
    // even marked for boars, the loss causes stay out of a boar's list
    r.Executa(QStringLiteral("UPDATE emrCausa SET flReprodutor = 'S' WHERE cdCausa IN (1, 2, 13)"));
    novoReprodutor(QStringLiteral("RX1"), QDate(2025, 1, 2));
    ASSERT_TRUE(NoManejo<TForm>(kFase, kItem, 'I', 0, [&](TForm& f) {
        f.raTipo->SetItemIndex(1);
        f.raTipoClick();
        ASSERT_TRUE(digita(f.seAnimal, QStringLiteral("RX1")));
        TvdQuery lista(&r.Conexao());
        lista.SQL() = f.seCausa->Config.vdSQL;
        lista.Open();
        QStringList causas;
        for (lista.First(); !lista.Eof(); lista.Next()) causas << lista.FieldByName(QStringLiteral("cdCausa")).AsString().trimmed();
        EXPECT_FALSE(causas.isEmpty());
        for (const char* perda : {"1", "2", "13"}) EXPECT_FALSE(causas.contains(QLatin1String(perda))) << perda;
        mensagens.clear();
        EXPECT_FALSE(digita(f.seCausa, QStringLiteral("2")));
    }));
}

}  // namespace
