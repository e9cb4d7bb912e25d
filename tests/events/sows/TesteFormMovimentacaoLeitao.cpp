// The piglet-movement window on the herd fixture: the 28-piglet bound of the receptor, the
// donor's balance, the record's own quantity counted back in alteration, the nurse sow made
// from an empty receptor, the refused exclusion of piglets already passed on, and the
// weaned litter shown read-only.
#include "MaternidadeFormTeste.h"
#include "ManejoFormularioTeste.h"

#include "core/herd/DatasRebanho.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "events/sows/TfmrCadMovimentacaoLeitaoIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/main/fmrMenu.h"

#include <QLabel>

namespace {

using TForm = TfmrCadMovimentacaoLeitaoIAE;

// The helpers open a new window for each step, so a test reads what earlier steps stored and not
// what a form still remembers. Refusals come back as text, which lets a test compare a whole
// attempt with one string.
class FormMovimentacaoLeitao : public TTesteFormMaternidade {
protected:
    const QDate kParto{2025, 4, 1};
    const QDate kData{2025, 4, 5};

    void SetUp() override {
        TTesteFormMaternidade::SetUp();
        // With N the farm keeps no sow locations and the window does not ask for a room. The
        // nurse-sow test switches this on for itself before it opens the window.
        ContextoGranja.flLocalizacao = QStringLiteral("N");
        // Has to come after the base SetUp, which puts the fixture's own movements in place; they
        // are then left out of novosMovimentos.
        m_movimentosIniciais = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovMaternidade"));
    }
    // Movements written by the test (the fixture's farm has some of its own).
    int novosMovimentos() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovMaternidade")) - m_movimentosIniciais; }
    int m_movimentosIniciais = 0;
    // Insertion uses the default code 0, which is meant to match no row; alteration and exclusion
    // pass the code of the movement they work on.
    std::unique_ptr<TForm> abre(QChar modo, int cdMov = 0) {
        return Abre<TForm>("TfmrCadMovimentacaoLeitaoIAE", modo,
                           QStringLiteral("SELECT * FROM emrMovMaternidade WHERE cdMovMaternidade = %1").arg(cdMov));
    }
    // Setting the text does not by itself choose the sow, so the lookup is run explicitly, as
    // leaving the field would do.
    static void escolhe(TvdSearch* s, const QString& id) {
        s->setText(id);
        s->ExecutaLookup(id);
    }
    // A movement typed and confirmed in a new window; the confirm's error text, empty when it passed.
    QString move(const QString& doadora, const QString& receptora, const QDate& data, int quantidade) {
        // An empty id leaves that side alone, which gives a donation without receptor or a
        // reception without donor. The date is set after the sows because choosing a receptor can
        // set the date by itself, as the nurse-sow test shows.
        auto f = abre('I');
        if (!doadora.isEmpty()) escolhe(f->seMatrizDoadora, doadora);
        if (!receptora.isEmpty()) escolhe(f->seMatrizReceptora, receptora);
        f->daMovimentacao->SetData(data);
        f->qtAnimais->SetValor(quantidade);
        mensagens.clear();
        // A refusal has already shown its message when it throws, so the text is taken from the
        // messages. Another kind of exception is not caught and fails the test. When the confirm
        // passes, messages shown on the way are dropped and the result is empty.
        try {
            f->Confirma();
        } catch (const EAbortSilencioso&) {
            return mensagens.join(QLatin1Char('|'));
        }
        return {};
    }
    // The highest code is the newest movement, so this has to be called right after the write it
    // refers to.
    int ultimoMovimento() { return inteiro(QStringLiteral("SELECT MAX(cdMovMaternidade) FROM emrMovMaternidade")); }
    // A counter that was never filled is null in the table and is read as 0 here.
    int contador(const char* coluna, int parto) {
        return inteiro(QStringLiteral("SELECT COALESCE(%1, 0) FROM emrParto WHERE cdParto = %2").arg(QLatin1String(coluna)).arg(parto));
    }
    // Leaves the alteration window with the quantity typed; the confirm's error text.
    QString altera(int cdMov, int quantidade) {
        auto a = abre('A', cdMov);
        a->qtAnimais->SetValor(quantidade);
        mensagens.clear();
        try {
            a->Confirma();
        } catch (const EAbortSilencioso&) {
            return mensagens.join(QLatin1Char('|'));
        }
        return {};
    }
};

TEST_F(FormMovimentacaoLeitao, ReceptoraNaoPassaDe28Leitoes) {
    const TNinhada doadora = ninhada(QStringLiteral("D1"), kParto, 10);
    const TNinhada receptora = ninhada(QStringLiteral("R1"), kParto, 27);
    // 27 + 2 = 29 is one over the bound, so nothing may be written, while 27 + 1 = 28 sits exactly
    // on it and passes below.
    EXPECT_EQ(move(doadora.id, receptora.id, kData, 2),
              QStringLiteral("Não pode haver mais que 28 leitões para uma Matriz. A Matriz receptora tem atualmente 27 leitões."));
    EXPECT_EQ(novosMovimentos(), 0);
    EXPECT_EQ(move(doadora.id, receptora.id, kData, 1), QString());
    EXPECT_EQ(contador("nuDoado", doadora.parto), 1);
    EXPECT_EQ(contador("nuRecebido", receptora.parto), 1);
    const QString mov = QStringLiteral(" FROM emrMovMaternidade WHERE cdMovMaternidade = %1").arg(ultimoMovimento());
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdPartoOrigem") + mov), doadora.parto);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdPartoDestino") + mov), receptora.parto);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais") + mov), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite") + mov), QStringLiteral("N"));
    // Both litters were born on kParto, so their average birth date can be no other day.
    EXPECT_EQ(texto(QStringLiteral("SELECT dtMediaNascimento") + mov), kParto.toString(Qt::ISODate));
}

TEST_F(FormMovimentacaoLeitao, DoadoraSoDaOQueTemEAlteracaoDevolveAQuantidadeDoRegistro) {
    const TNinhada doadora = ninhada(QStringLiteral("D2"), kParto, 10);
    const TNinhada receptora = ninhada(QStringLiteral("R2"), kParto, 24);
    EXPECT_EQ(move(doadora.id, {}, kData, 11), QStringLiteral("A quantidade deve ser menor ou igual ao saldo da matriz \"D2\" (10 leitões)."));
    EXPECT_EQ(novosMovimentos(), 0);

    // a donation of 4 without receptor leaves the donor 6; altering it counts those 4 back
    ASSERT_EQ(move(doadora.id, {}, kData, 4), QString());
    const int doacao = ultimoMovimento();
    // The donor holds 10 - 4 = 6 now. With the record's own 4 counted back she has 10 to give, so
    // 9 passes; checked against 6 it would be refused.
    EXPECT_EQ(altera(doacao, 9), QString());
    // The counter goes from 4 to 9: the old quantity is taken out before the new one is added,
    // otherwise it would read 13. The refused 11 below leaves it at 9.
    EXPECT_EQ(contador("nuDoado", doadora.parto), 9);
    EXPECT_EQ(altera(doacao, 11), QStringLiteral("A quantidade deve ser menor ou igual ao saldo da matriz \"D2\" (10 leitões)."));
    EXPECT_EQ(contador("nuDoado", doadora.parto), 9);

    // a reception of 4 fills the receptor to 28; altering it counts the 4 out again
    ASSERT_EQ(move({}, receptora.id, kData, 4), QString());
    const int recepcao = ultimoMovimento();
    // The receptor stands at 24 + 4 = 28. Saving the same 4 again must pass: the record's own 4
    // are taken out first, leaving 24, and 24 + 4 is 28 again.
    EXPECT_EQ(altera(recepcao, 4), QString());
    // 24 + 5 = 29. The message quotes 24, the balance without this record, and not the 28 she
    // holds at the moment.
    EXPECT_EQ(altera(recepcao, 5),
              QStringLiteral("Não pode haver mais que 28 leitões para uma Matriz. A Matriz receptora tem atualmente 24 leitões."));
    EXPECT_EQ(altera(recepcao, 2), QString());
    EXPECT_EQ(contador("nuRecebido", receptora.parto), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovMaternidade WHERE cdMovMaternidade = %1").arg(recepcao)), 2);
}

TEST_F(FormMovimentacaoLeitao, ReceptoraVaziaViraMaeDeLeite) {
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    r.InsereSala(7, 2);
    const QDate desmame{2025, 4, 22};
    const TNinhada vazia = ninhada(QStringLiteral("V1"), kParto, 10);
    // The weaning row alone does not change the sow in this set-up, so her state is put to V by
    // hand. The window needs the state to see her as empty and the weaning's date to propose the
    // movement's.
    r.InsereDesmame(vazia.matriz, vazia.cobertura, 1, desmame, 10);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(vazia.matriz));

    auto f = abre('I');
    escolhe(f->seMatrizReceptora, vazia.id);
    EXPECT_TRUE(f->MaeDeLeite);
    // For an empty receptor the date is not the user's choice: it is taken from her last weaning
    // and locked, because her new litter starts that day.
    EXPECT_EQ(f->daMovimentacao->GetData(), desmame);
    EXPECT_FALSE(f->daMovimentacao->isEnabled());
    EXPECT_FALSE(f->lbMaedeLeite->isHidden());
    EXPECT_TRUE(f->lbSaldoReceptora->isHidden());
    EXPECT_FALSE(f->moDiasLeitao->isHidden());
    EXPECT_FALSE(f->seSala->isHidden());
    EXPECT_FALSE(f->edBaia->isHidden());
    // The location panel moves with the fields shown above it, so its place is compared with the
    // form's own calculation and not with a fixed number.
    EXPECT_EQ(f->pnLocalizacao->y(), f->PegaTopoLocalizacao());
    f->qtAnimais->SetValor(6);
    // The age in days is turned into a birth date, counted back from the movement: 22 April less 5
    // days is 17 April. Both the movement and the new farrowing have to carry it.
    f->moDiasLeitao->SetValor(5);
    // on a farm that keeps sow locations the room is asked
    mensagens.clear();
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    EXPECT_FALSE(mensagens.isEmpty());
    // The refusal for the missing room comes before anything is written. The same window then goes
    // on with its values kept, which is why just the room and the pen are filled in next.
    EXPECT_EQ(novosMovimentos(), 0);
    f->seSala->PesquisaCodigo(QStringLiteral("7"));
    f->edBaia->setText(QStringLiteral("3"));
    captura(f.get(), QStringLiteral("movimentacao_leitao_mae_de_leite"));
    mensagens.clear();
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();

    const int mov = ultimoMovimento();
    const QString m = QStringLiteral(" FROM emrMovMaternidade WHERE cdMovMaternidade = %1").arg(mov);
    EXPECT_EQ(texto(QStringLiteral("SELECT flMaeDeLeite") + m), QStringLiteral("S"));
    // There is no donor; the empty origin is read as 0 by the helper.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdPartoOrigem") + m), 0);
    const int ama = inteiro(QStringLiteral("SELECT cdPartoDestino") + m);
    // A code above that of her weaned farrowing shows that a new farrowing row was made for the
    // nursing, instead of the old litter being opened again.
    ASSERT_GT(ama, vazia.parto);
    EXPECT_EQ(texto(QStringLiteral("SELECT dtMediaNascimento") + m), desmame.addDays(-5).toString(Qt::ISODate));
    const QString p = QStringLiteral(" FROM emrParto WHERE cdParto = %1").arg(ama);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido") + p), 6);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSala") + p), 7);
    EXPECT_EQ(texto(QStringLiteral("SELECT dtInicioParto") + p), desmame.toString(Qt::ISODate));
    EXPECT_EQ(texto(QStringLiteral("SELECT dtMediaNascimento") + p), desmame.addDays(-5).toString(Qt::ISODate));
    // The nurse mark sits on the mating and not on the farrowing, so it is reached through the
    // mating the new farrowing points at.
    EXPECT_EQ(texto(QStringLiteral("SELECT C.flMaeDeLeite FROM emrParto P JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura "
                                   "WHERE P.cdParto = %1")
                        .arg(ama)),
              QStringLiteral("S"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(vazia.matriz)), QStringLiteral("L"));
    // the window is ready for the next pair
    EXPECT_FALSE(f->MaeDeLeite);
    EXPECT_TRUE(f->daMovimentacao->isEnabled());
    EXPECT_TRUE(f->seMatrizReceptora->text().trimmed().isEmpty());
}

TEST_F(FormMovimentacaoLeitao, ExclusaoDeLeitoesJaRepassadosERecusada) {
    const TNinhada a = ninhada(QStringLiteral("E1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("E2"), kParto, 5);
    const TNinhada c = ninhada(QStringLiteral("E3"), kParto, 3);
    ASSERT_EQ(move(a.id, b.id, kData, 5), QString());
    const int primeira = ultimoMovimento();
    // E2 had 5 and received 5, so she can give 8 and keeps 2. Without the first movement she would
    // have had just 5 to give, 3 short of the 8. That is what makes the exclusion of the first one
    // impossible while the second stands.
    ASSERT_EQ(move(b.id, c.id, kData.addDays(3), 8), QString());
    const int segunda = ultimoMovimento();

    auto e = abre('E', primeira);
    mensagens.clear();
    EXPECT_THROW(e->Confirma(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Você não pode excluir a \"Recebimento de Leitão\" feita em %1 porque os leitões já "
                                                    "foram usados em movimentações seguintes da matriz E2.")
                                         .arg(FormataData(true, kData))});
    // The refusal must leave all three traces of the first movement: its row, the donor's counter
    // and the receptor's counter.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovMaternidade WHERE cdMovMaternidade = %1").arg(primeira)), 1);
    EXPECT_EQ(contador("nuDoado", a.parto), 5);
    EXPECT_EQ(contador("nuRecebido", b.parto), 5);

    // once the later donation is gone, the first one may go too
    ASSERT_NO_THROW(abre('E', segunda)->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_NO_THROW(abre('E', primeira)->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(novosMovimentos(), 0);
    // With both movements gone the counters have to be back at 0 for the three sows, the middle
    // one in both columns.
    for (int parto : {a.parto, b.parto, c.parto}) {
        EXPECT_EQ(contador("nuDoado", parto), 0) << parto;
        EXPECT_EQ(contador("nuRecebido", parto), 0) << parto;
    }
}

TEST_F(FormMovimentacaoLeitao, NinhadaDesmamadaAbreBloqueadaENadaGrava) {
    const TNinhada a = ninhada(QStringLiteral("B1"), kParto, 10);
    const TNinhada b = ninhada(QStringLiteral("B2"), kParto, 8);
    ASSERT_EQ(move(a.id, b.id, kData, 3), QString());
    const int mov = ultimoMovimento();
    // The weaning covers the whole litter, 8 born plus 3 received, and with it the movement into
    // that litter is closed to alteration.
    r.InsereDesmame(b.matriz, b.cobertura, 1, QDate(2025, 4, 25), 11);
    auto f = abre('A', mov);
    EXPECT_FALSE(f->lbAvisoAlteracao->isHidden());
    EXPECT_FALSE(f->qtAnimais->isEnabled());
    EXPECT_FALSE(f->daMovimentacao->isEnabled());
    EXPECT_TRUE(f->lbSaldoDoadora->isHidden());
    EXPECT_TRUE(f->lbSaldoReceptora->isHidden());
    EXPECT_EQ(f->seMatrizDoadora->text().trimmed(), a.id);
    EXPECT_EQ(f->seMatrizReceptora->text().trimmed(), b.id);
    // A disabled field still takes a value set by code. The confirm has to end without an error
    // and yet leave the stored 3, so the lock is checked at the writing and not just on the
    // screen.
    f->qtAnimais->SetValor(1);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovMaternidade WHERE cdMovMaternidade = %1").arg(mov)), 3);
    EXPECT_EQ(contador("nuDoado", a.parto), 3);
    EXPECT_EQ(contador("nuRecebido", b.parto), 3);
}

TEST_F(FormMovimentacaoLeitao, SemMatrizOuMesmaMatrizERecusado) {
    const TNinhada a = ninhada(QStringLiteral("S1"), kParto, 10);
    // One sow is enough, on either side, but at least one is needed; the same sow on both sides
    // would move piglets from a litter to itself and is refused as well.
    EXPECT_EQ(move({}, {}, kData, 1), QStringLiteral("Você deve informar ao menos uma matriz (doadora E/OU receptora)"));
    EXPECT_EQ(move(a.id, a.id, kData, 1), QStringLiteral("A matriz receptora deve ser diferente da matriz doadora."));
    EXPECT_EQ(novosMovimentos(), 0);
}

class ManejoMovimentacaoLeitao : public TTesteManejoFormulario {};

TEST_F(ManejoMovimentacaoLeitao, ItemDaMaternidadeAbreOFormulario) {
    auto h = manejo(2, 32);
    // The flag is raised inside the callback, so the last check proves that the window's contents
    // were really looked at, apart from what usa itself reports.
    bool aberto = false;
    ASSERT_TRUE(usa<TForm>(h->spIncluir, [&](TForm& f) {
        aberto = true;
        EXPECT_EQ(f.Operacao(), QLatin1Char('I'));
        EXPECT_EQ(f.cdFase, 2);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Movimentação de Leitão"));
        EXPECT_TRUE(f.seMatrizDoadora->isEnabled());
    }));
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(QLatin1Char('|')).toStdString();
}

}  // namespace
