// The additional-information window: a note on a sow or a boar in the herd phases, on a lot
// in the lot phases (the hospital's own lot in the hospital phase), its text kept as typed,
// and an alteration that moves date and text only.
#include "MaternidadeFormTeste.h"
#include "ManejoFormularioTeste.h"

#include "data/herd/TiposRebanho.h"
#include "events/hub/ArvoreManejo.h"
#include "events/sows/TfmrLancInfoAdd.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/main/fmrMenu.h"

namespace {

using TForm = TfmrLancInfoAdd;

// Opens the note window in a given phase, confirms a note and reads the stored emrInfoAdicional
// row back column by column. The phase passed to abre decides which key is filled: a sow or boar
// in 0 and 1, a lot in 3, the hospital's lot in 9. Tests that insert a note go through abre,
// escolhe where there is a choice, anota, and then ultima to find the row. ManejoInfoAdd starts
// earlier and reaches the same window through the hub's include button.
class FormInfoAdd : public TTesteFormMaternidade {
protected:
    const QDate kData{2025, 5, 20};

    // The mode is 'I' to insert, 'A' to alter and 'E' to delete. Only the last two need chave; an
    // insertion keeps the default 0, as it has no note to load.
    std::unique_ptr<TForm> abre(QChar modo, int fase, int chave = 0) {
        return Abre<TForm>("TfmrLancInfoAdd", modo, QStringLiteral("SELECT * FROM emrInfoAdicional WHERE cdInfoAdicional = %1").arg(chave),
                           fase);
    }
    static void escolhe(TvdSearch* s, const QString& id) {
        s->setText(id);
        s->ExecutaLookup(id);
    }
    // Messages are cleared just before confirming, so the failure text holds only what Confirma
    // said. A failed ASSERT leaves this helper alone, and the calling test goes on with its own
    // checks.
    void anota(TForm& f, const QString& texto) {
        f.daOcorrencia->SetData(kData);
        f.memoInfo->setPlainText(texto);
        mensagens.clear();
        ASSERT_NO_THROW(f.Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    // Relies on rising codes, so it gives the newest note only when called right after one is
    // saved.
    int ultima() { return inteiro(QStringLiteral("SELECT MAX(cdInfoAdicional) FROM emrInfoAdicional")); }
    // The column name goes straight into the SQL, so pass only literal names. A column without a
    // value reads as empty text, which is how tests see that a key was not filled.
    QString coluna(const char* c, int chave) {
        return texto(QStringLiteral("SELECT %1 FROM emrInfoAdicional WHERE cdInfoAdicional = %2").arg(QLatin1String(c)).arg(chave));
    }
};

TEST_F(FormInfoAdd, NotaDaMatrizVoltaComoFoiDigitada) {
    const int matriz = r.InsereMatriz(QStringLiteral("IA1"), QDate(2024, 1, 2));
    auto f = abre('I', 0);
    EXPECT_FALSE(f->raTipo->isHidden());
    EXPECT_EQ(f->TipoAnimal(), QLatin1Char('F'));
    escolhe(f->seAnimal, QStringLiteral("IA1"));
    // The quotes in the text would end an SQL literal early if the note were pasted into the
    // statement unescaped.
    const QString nota = QStringLiteral("Matriz com 'tosse' forte");
    anota(*f, nota);
    const int k = ultima();
    EXPECT_EQ(coluna("informacao", k), nota);
    EXPECT_EQ(coluna("cdMatriz", k).toInt(), matriz);
    EXPECT_TRUE(coluna("cdReprodutor", k).isEmpty());
    EXPECT_TRUE(coluna("cdLote", k).isEmpty());
    // Compared as text because toInt would turn an empty column into 0 and hide a phase that was
    // never stored.
    EXPECT_EQ(coluna("cdFase", k), QStringLiteral("0"));
    EXPECT_EQ(coluna("dtInfoAdicional", k), kData.toString(Qt::ISODate));
    // the window stays for the next note, cleared
    EXPECT_TRUE(f->memoInfo->toPlainText().isEmpty());
}

TEST_F(FormInfoAdd, NotaDoReprodutorPeloTipo) {
    const int reprodutor = r.InsereReprodutor(QStringLiteral("RP1"), QDate(2024, 1, 2));
    auto f = abre('I', 1);
    f->raTipo->SetItemIndex(1);
    // The click handler is called by hand after the index changes, and before the animal is
    // chosen, so that the lookup already searches boars when it receives "RP1".
    f->raTipoClick();
    EXPECT_EQ(f->TipoAnimal(), QLatin1Char('M'));
    escolhe(f->seAnimal, QStringLiteral("RP1"));
    anota(*f, QStringLiteral("Trocar baia"));
    const int k = ultima();
    EXPECT_EQ(coluna("cdReprodutor", k).toInt(), reprodutor);
    EXPECT_TRUE(coluna("cdMatriz", k).isEmpty());
    EXPECT_EQ(coluna("cdFase", k), QStringLiteral("1"));
}

TEST_F(FormInfoAdd, FaseDeLoteNotaOLoteSemEscolherTipo) {
    r.InsereLote(30, QStringLiteral("3"));
    // The lot is given a name of its own because the lookup below is fed the name, while the
    // stored key is checked against code 30.
    r.Executa(QStringLiteral("UPDATE emrLote SET nmLote = 'LT-30' WHERE cdLote = 30"));
    auto f = abre('I', 3);
    EXPECT_TRUE(f->raTipo->isHidden());
    EXPECT_EQ(f->TipoAnimal(), QLatin1Char('L'));
    EXPECT_EQ(f->stId1->text(), QStringLiteral("&Lote"));
    // the rows took the kind's place
    EXPECT_LT(f->seAnimal->y(), f->raTipo->y() + f->raTipo->height());
    escolhe(f->seAnimal, QStringLiteral("LT-30"));
    anota(*f, QStringLiteral("Lote tossindo"));
    const int k = ultima();
    EXPECT_EQ(coluna("cdLote", k).toInt(), 30);
    EXPECT_EQ(coluna("cdFase", k), QStringLiteral("3"));
    EXPECT_TRUE(coluna("cdMatriz", k).isEmpty());
}

TEST_F(FormInfoAdd, HospitalNotaSempreOLoteDoHospital) {
    // The lot must exist before the form opens, because in phase 9 the form fills it in by itself
    // and locks the field.
    const qint64 hospital = LoteHospitalDaGranja(1);
    r.InsereLote(int(hospital), QStringLiteral("H"));
    auto f = abre('I', 9);
    EXPECT_TRUE(f->raTipo->isHidden());
    EXPECT_FALSE(f->seAnimal->isEnabled());
    EXPECT_FALSE(f->seAnimal->text().trimmed().isEmpty());
    anota(*f, QStringLiteral("Isolar"));
    EXPECT_EQ(coluna("cdLote", ultima()).toLongLong(), hospital);
    EXPECT_EQ(coluna("cdFase", ultima()), QStringLiteral("9"));
    // and the next note too
    EXPECT_FALSE(f->seAnimal->text().trimmed().isEmpty());
}

TEST_F(FormInfoAdd, AlteracaoMudaDataETextoNuncaOAnimal) {
    const int matriz = r.InsereMatriz(QStringLiteral("AL1"), QDate(2024, 1, 2));
    // The second sow gives the lookup a real animal to move to later; an unknown name would prove
    // nothing.
    r.InsereMatriz(QStringLiteral("AL2"), QDate(2024, 1, 2));
    {
        // The inner block destroys the insertion form before the same note is opened for
        // alteration.
        auto f = abre('I', 0);
        escolhe(f->seAnimal, QStringLiteral("AL1"));
        anota(*f, QStringLiteral("Primeira"));
    }
    const int k = ultima();
    auto a = abre('A', 0, k);
    EXPECT_EQ(a->seAnimal->text().trimmed(), QStringLiteral("AL1"));
    EXPECT_EQ(a->memoInfo->toPlainText(), QStringLiteral("Primeira"));
    EXPECT_FALSE(a->seAnimal->isEnabled());
    EXPECT_FALSE(a->raTipo->isEnabled());
    // even a lookup moved by hand does not move the note
    escolhe(a->seAnimal, QStringLiteral("AL2"));
    a->daOcorrencia->SetData(kData.addDays(1));
    a->memoInfo->setPlainText(QStringLiteral("Segunda"));
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The lookup now points to AL2, yet the row must keep the key of AL1, while the date moves
    // from 20 to 21 May.
    EXPECT_EQ(coluna("cdMatriz", k).toInt(), matriz);
    EXPECT_EQ(coluna("informacao", k), QStringLiteral("Segunda"));
    EXPECT_EQ(coluna("dtInfoAdicional", k), kData.addDays(1).toString(Qt::ISODate));

    // Deletion also goes through Confirma. A count of 0 afterwards shows too that the alteration
    // changed the row in place: had it inserted a second one, that row would remain.
    ASSERT_NO_THROW(abre('E', 0, k)->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrInfoAdicional")), 0);
}

TEST_F(FormInfoAdd, SemTextoERecusado) {
    r.InsereMatriz(QStringLiteral("VZ1"), QDate(2024, 1, 2));
    auto f = abre('I', 0);
    escolhe(f->seAnimal, QStringLiteral("VZ1"));
    f->daOcorrencia->SetData(kData);
    mensagens.clear();
    // A refusal has three parts here: an exception, a message to the user and no row written.
    EXPECT_ANY_THROW(f->Confirma());
    EXPECT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrInfoAdicional")), 0);
}

class ManejoInfoAdd : public TTesteManejoFormulario {};

TEST_F(ManejoInfoAdd, ItensDoPlantelEDasFasesDeLoteAbremOFormulario) {
    struct Caso {
        int fase, item;
    } casos[] = {{0, 12}, {3, QStringLiteral("%1%2").arg(PrefixoFaseLote(3)).arg(12).toInt()}};
    for (const Caso& c : casos) {
        auto h = manejo(c.fase, c.item);
        mensagens.clear();
        // The checks inside the callback count only if it runs, so aberto records that the window
        // was really opened.
        bool aberto = false;
        EXPECT_TRUE(usa<TForm>(h->spIncluir, [&](TForm& f) {
            aberto = true;
            EXPECT_EQ(f.cdFase, c.fase);
            // The sow or boar choice is hidden only above phase 2, so it shows for phase 0 and is
            // hidden for phase 3.
            EXPECT_EQ(f.raTipo->isHidden(), c.fase > 2);
        })) << c.fase;
        EXPECT_TRUE(aberto) << c.fase;
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << c.fase;
    }
}

}  // namespace
