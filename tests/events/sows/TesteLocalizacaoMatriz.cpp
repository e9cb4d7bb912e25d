// The sow location forms opened from the herd management screen: one sow moved in the
// reproduction phase (her mating row goes with her only while she is gestating) and the
// lactating sows of the farrowing unit marked and moved together.
#include "events/sows/ManejoFormularioTeste.h"
#include "events/sows/TfmrCadMovMatrizIAE.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>

namespace {

class LocalizacaoMatriz : public TTesteManejoFormulario {
protected:
    void SetUp() override {
        TTesteManejoFormulario::SetUp();
        for (int sala : {10, 11}) r.InsereSala(sala, 1);
        for (int sala : {20, 21, 22}) r.InsereSala(sala, 2);
    }
    // A sow covered on 01/03/2025 (cycle 1), gestating or already empty again.
    int coberta(const QString& id, bool gestante, int& cobertura) {
        const int m = r.InsereMatriz(id, QDate(2024, 10, 1));
        cobertura = r.InsereCobertura(m, 1, QDate(2025, 3, 1));
        r.InsereResumoMatriz(m, cobertura, 0, 1);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, cdSala = 10, nuBaia = 'A1', flEstadoReprodutivo = '%1' WHERE cdMatriz = %2")
                      .arg(gestante ? QStringLiteral("G") : QStringLiteral("V"))
                      .arg(m));
        r.Executa(QStringLiteral("UPDATE emrCobertura SET cdSala = 10, nuBaia = 'A1' WHERE cdCobertura = %1").arg(cobertura));
        return m;
    }
    // A lactating sow farrowed on 20/05/2025 in the room and pen.
    int lactante(const QString& id, int sala, const QString& baia, int& parto) {
        const int m = r.InsereMatriz(id, QDate(2024, 6, 1));
        const int c = r.InsereCobertura(m, 1, QDate(2025, 1, 25));
        parto = r.InserePartos(m, c, 1, QDate(2025, 5, 20), 10);
        r.InsereResumoMatriz(m, c, parto, 1);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L', cdSala = %1, nuBaia = '%2' WHERE cdMatriz = %3")
                      .arg(sala).arg(baia).arg(m));
        r.Executa(QStringLiteral("UPDATE emrParto SET cdSala = %1, nuBaia = '%2' WHERE cdParto = %3").arg(sala).arg(baia).arg(parto));
        return m;
    }
    QString local(const QString& tabela, const QString& chave, int valor) {
        const QString w = QStringLiteral(" FROM %1 WHERE %2 = %3").arg(tabela, chave).arg(valor);
        const QVariant baia = this->valor(QStringLiteral("SELECT nuBaia") + w);
        return this->valor(QStringLiteral("SELECT cdSala") + w).toString() + QLatin1Char('/') +
               (baia.isNull() ? QStringLiteral("NULL") : baia.toString().trimmed());
    }
    int marcadas() {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("LocalizacaoMatriz")) +
                     QStringLiteral(" WHERE flMarcar = 'S'"))
            .toInt();
    }
};

// Reproduction phase: the gestating sow takes her mating row along, the empty one only her own
// row (her last mating keeps the room it had).
TEST_F(LocalizacaoMatriz, UmaMatrizNaReproducao) {
    struct Caso {
        const char* id;
        bool gestante;
        const char* cobertura;  // the mating row's place afterwards
    };
    for (const Caso& c : {Caso{"G1", true, "11/B2"}, Caso{"V1", false, "10/A1"}}) {
        int cobertura = 0;
        const int m = coberta(QString::fromLatin1(c.id), c.gestante, cobertura);
        auto h = manejo(1, 28);
        ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrCadMovMatrizIAE")) << c.id;
        ASSERT_TRUE(posiciona(*h, h->gridMovMatriz, QStringLiteral("cdMatriz"), m)) << c.id;
        const bool aberto = usa<TfmrCadMovMatrizIAE>(h->spEditar, [&](TfmrCadMovMatrizIAE& f) {
            EXPECT_EQ(f.Operacao(), QLatin1Char('A'));
            EXPECT_FALSE(f.seMatriz->isEnabled());
            EXPECT_EQ(f.seMatriz->text().trimmed(), QString::fromLatin1(c.id));
            EXPECT_EQ(f.edBaiaAtual->text(), QStringLiteral("A1"));
            EXPECT_FALSE(f.seSalaAtual->text().trimmed().isEmpty());
            f.seNovaSala->PesquisaCodigo(QStringLiteral("11"));
            f.edNovaBaia->setText(QStringLiteral("B2"));
            f.Confirma();
        });
        ASSERT_TRUE(aberto) << c.id << " " << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(local(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), m), QStringLiteral("11/B2")) << c.id;
        EXPECT_EQ(local(QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura"), cobertura), QString::fromLatin1(c.cobertura))
            << c.id;
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(LocalizacaoMatriz, SemNovaLocalizacaoRecusaENaoGrava) {
    int cobertura = 0;
    const int m = coberta(QStringLiteral("G2"), true, cobertura);
    auto h = manejo(1, 28);
    ASSERT_TRUE(posiciona(*h, h->gridMovMatriz, QStringLiteral("cdMatriz"), m));
    ASSERT_TRUE(usa<TfmrCadMovMatrizIAE>(h->spEditar, [&](TfmrCadMovMatrizIAE& f) {
        EXPECT_THROW(f.Confirma(), EAbortSilencioso);
        EXPECT_TRUE(f.isVisible());
    }));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Localização"))) << mensagens[0].toStdString();
    EXPECT_EQ(local(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), m), QStringLiteral("10/A1"));
}

// The farrowing unit's group move: every lactating sow listed while no current room is chosen,
// a sow marked twice counted once, a sow of another room never marked, a blank pen written NULL.
TEST_F(LocalizacaoMatriz, GrupoDeLactantesNaMaternidade) {
    int pA = 0, pB = 0, pC = 0;
    const int a = lactante(QStringLiteral("LA"), 20, QStringLiteral("1"), pA);
    const int b = lactante(QStringLiteral("LB"), 21, QStringLiteral("2"), pB);
    const int c = lactante(QStringLiteral("LC"), 21, QStringLiteral("3"), pC);
    auto h = manejo(2, 38);
    ASSERT_FALSE(h->spLocalizacaoMatrizes->isHidden());
    const bool aberto = usa<TfmrMovMatrizGrupoIAE>(h->spLocalizacaoMatrizes, [&](TfmrMovMatrizGrupoIAE& f) {
        EXPECT_EQ(f.cdFase, 2);
        EXPECT_EQ(f.qyAux.RecordCount(), 3);
        EXPECT_EQ(f.lbTotalDisponivel->text(), QStringLiteral("Total: 3"));
        for (const char* id : {"LA", "LA", "LB"}) {
            f.seMatriz->setText(QString::fromLatin1(id));
            f.seMatriz->ExecutaLookup(QString::fromLatin1(id));
        }
        EXPECT_EQ(marcadas(), 2);
        EXPECT_EQ(f.lbMarcadas->text(), QStringLiteral("Marcadas: 2"));
        f.seNovaSala->PesquisaCodigo(QStringLiteral("22"));
        f.edNovaBaia->setText(QStringLiteral("  "));
        f.Confirma();
        // the form stays for the next group, marks cleared, the list refilled
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(marcadas(), 0);
        EXPECT_TRUE(f.lbMarcadas->text().isEmpty());
        EXPECT_EQ(f.qyAux.RecordCount(), 3);

        // with a current room only her sows are listed; a sow of another room stays unmarked
        f.seSalaAtual->PesquisaCodigo(QStringLiteral("21"));
        EXPECT_EQ(f.qyAux.RecordCount(), 1);
        f.seMatriz->ExecutaLookup(QStringLiteral("LA"));
        EXPECT_EQ(marcadas(), 0);
    });
    ASSERT_TRUE(aberto) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(local(QStringLiteral("emrParto"), QStringLiteral("cdParto"), pA), QStringLiteral("22/NULL"));
    EXPECT_EQ(local(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), a), QStringLiteral("22/NULL"));
    EXPECT_EQ(local(QStringLiteral("emrParto"), QStringLiteral("cdParto"), pB), QStringLiteral("22/NULL"));
    EXPECT_EQ(local(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), b), QStringLiteral("22/NULL"));
    EXPECT_EQ(local(QStringLiteral("emrParto"), QStringLiteral("cdParto"), pC), QStringLiteral("21/3"));
    EXPECT_EQ(local(QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), c), QStringLiteral("21/3"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

}  // namespace
