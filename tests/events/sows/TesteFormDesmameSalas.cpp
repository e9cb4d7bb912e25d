// The weaning window where the farm keeps rooms: which rooms its two lookups offer for each
// kind of weaning, a room registered from either lookup, what is written for the sow's room
// and the lot's room; the integrators' own steps; the cause registered from the piglet
// death window.
#include "MaternidadeFormTeste.h"

#include "core/herd/Fases.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/TfmrCadDesmameIAE.h"
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace {

using TForm = TfmrCadDesmameIAE;

// Builds a farm with two rooms in each of three phases, drives the weaning form over it and checks
// both what the controls show and what the database holds afterwards. SetUp fixes the shared
// ContextoGranja flags and the rooms before a test opens a form. A test then creates a litter,
// opens the form, chooses the sow and sets the weaned count, because the rooms offered follow from
// that count. FormDesmameIntegradora reuses these helpers with another flLocalizacao and varies
// the integrator's name. Messages are read from the inherited mensagens list, and resposta holds
// the answer given to a question.
class FormDesmameSalas : public TTesteFormMaternidade {
protected:
    // The two dates are 21 days apart, so each litter here is weaned at 21 days of age.
    const QDate kParto{2025, 5, 1};
    const QDate kDesmame{2025, 5, 22};
    // mating rooms 11 and 12, farrowing rooms 21 and 22, nursery rooms 41 and 42
    static constexpr int kCobertura = 11, kParto1 = 21, kCreche = 41;

    void SetUp() override {
        TTesteFormMaternidade::SetUp();
        ContextoGranja.flSPS = QStringLiteral("C");
        for (QString* f : {&ContextoGranja.flReproducao, &ContextoGranja.flMaternidade, &ContextoGranja.flCreche})
            *f = QStringLiteral("S");
        ContextoGranja.flPreCreche = QStringLiteral("N");
        ContextoGranja.flLocalizacao = QStringLiteral("A");
        ContextoGranja.DefineFlag(QStringLiteral("flPesoLeitoesDesmame"), QStringLiteral("T"));
        ContextoGranja.DefineFlag(QStringLiteral("flControleMaternidade"), QStringLiteral("S"));
        ContextoGranja.flLoteDesmAno = 2;
        // The second argument is the room's phase: 1 mating, 2 farrowing, 4 nursery. With two
        // rooms in each phase, a lookup that mixes phases or returns just the current room gives a
        // visibly different list.
        for (int s : {11, 12}) r.InsereSala(s, 1);
        for (int s : {21, 22}) r.InsereSala(s, 2);
        for (int s : {41, 42}) r.InsereSala(s, 4);
    }
    // The condition 1 = 0 matches no row, so the form gets the columns of emrDesmame without any
    // record to start from.
    std::unique_ptr<TForm> abreInclusao() { return Abre<TForm>("TfmrCadDesmameIAE", 'I', QStringLiteral("SELECT * FROM emrDesmame WHERE 1 = 0")); }
    // COALESCE turns the NULL of an empty table into 0, so the first lot gets code 1. The code is
    // returned because tests choose the lot by code, not by name.
    int lote(const QString& nome) {
        const int k = inteiro(QStringLiteral("SELECT COALESCE(MAX(cdLote), 0) + 1 FROM emrLote"));
        r.InsereLoteComDatas(k, nome, QStringLiteral("A"));
        return k;
    }
    // A sow of her own in farrowing room 21.
    TNinhada ninhadaNaSala(const QString& id, int vivos = 10) {
        const TNinhada n = ninhada(id, kParto, vivos);
        // The room is written before the form chooses the sow, since a partial weaning is expected
        // to find 21 there and keep it.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = %1 WHERE cdMatriz = %2").arg(kParto1).arg(n.matriz));
        return n;
    }
    void escolheMatriz(TForm& f, const TNinhada& n) {
        f.seMatriz->setText(n.id);
        f.seMatriz->ExecutaLookup(n.id);
    }
    // Settles the kind of weaning without any focus change, by calling the exit handler and the
    // update directly. The litter has 10 live piglets by default, so 10 weaned gives a normal
    // weaning and 9 a partial one. Call it after escolheMatriz, as the count only has a meaning
    // against a chosen litter.
    void desmama(TForm& f, int desmamados) {
        f.daDesmame->SetData(kDesmame);
        f.nuDesmamado->SetValor(desmamados);
        f.nuDesmamadoExit(true);
        f.AtualizaTipoDesmame();
    }
    // The rooms a lookup offers, in its order.
    QList<int> salas(TvdSearch* s) {
        // Runs the SQL the lookup holds at this moment, so the result reflects the last change of
        // weaning kind. Callers compare whole lists, which makes the order of the rooms part of
        // the check.
        TvdQuery q(&r.Conexao());
        q.SQL() = s->Config.vdSQL;
        q.Open();
        QList<int> l;
        for (; !q.Eof(); q.Next()) l << int(q.FieldByName(QStringLiteral("cdSala")).AsInteger());
        return l;
    }
    // "R M C" as TSalaDoEvento reads the phase choice of the room form: upper case chosen,
    // lower case offered, "-" locked.
    static QString fases(TfmrCadSalaIAE& s) {
        QString t;
        // Whether the box is enabled is tested first, so a locked box gives "-" even when it is
        // checked. "R--" therefore means mating chosen and still open to change, with the other
        // two locked.
        for (auto [ck, l] : {std::pair{s.ckReproducao, 'R'}, std::pair{s.ckMaternidade, 'M'}, std::pair{s.ckCreche, 'C'}})
            t += !ck->isEnabled() ? QLatin1Char('-') : ck->isChecked() ? QLatin1Char(l) : QChar(QLatin1Char(l)).toLower();
        return t;
    }
};

TEST_F(FormDesmameSalas, SalaDaMatrizSegueOTipoDoDesmame) {
    const TNinhada n = ninhadaNaSala(QStringLiteral("SS1"));
    auto f = abreInclusao();
    ASSERT_FALSE(f->pnLocalizacao->isHidden());
    ASSERT_FALSE(f->pnLocalizacaoLote->isHidden());
    EXPECT_EQ(f->seSala->vdFormName(), QStringLiteral("fmrCadSalaIAE"));
    escolheMatriz(*f, n);
    struct Caso {
        const char* nome;
        int desmamados;
        QList<int> oferecidas;
        bool habilitada;
        QString escolhida;
    } casos[] = {
        {"normal: to the mating rooms", 10, {11, 12}, true, {}},
        {"partial: stays in her farrowing room, locked", 9, {21, 22}, false, QStringLiteral("21")},
        {"normal again: the farrowing room is dropped", 10, {11, 12}, true, {}},
    };
    // The cases share one form and depend on their order. Going from 10 to 9 puts room 21 in the
    // lookup, and only the return to 10 shows that it is taken out again.
    for (const Caso& c : casos) {
        desmama(*f, c.desmamados);
        EXPECT_EQ(salas(f->seSala), c.oferecidas) << c.nome;
        EXPECT_EQ(f->seSala->isEnabled(), c.habilitada) << c.nome;
        // A lookup with no text counts as no room, without asking it for a field value.
        const QString escolhida =
            f->seSala->text().trimmed().isEmpty() ? QString() : f->seSala->RetornaCampo(QStringLiteral("cdSala")).AsString().trimmed();
        EXPECT_EQ(escolhida, c.escolhida) << c.nome;
    }
}

TEST_F(FormDesmameSalas, SalasDoLoteComSeuSaldoEGravacaoDasDuasSalas) {
    const TNinhada n = ninhadaNaSala(QStringLiteral("SL1"));
    const int cdLote = lote(QStringLiteral("SL-A"));
    // 3 piglets of the lot already in nursery room 42
    TMovimentoTeste antes;
    // This movement gives the lot a balance of 3 in room 42 and leaves room 41 at 0, so the two
    // rows of the lookup can be told apart.
    antes.lote = cdLote;
    antes.fase = 4;
    antes.tipo = QStringLiteral("C");
    antes.data = QDate(2025, 5, 20);
    antes.quantidade = 3;
    antes.sala = 42;
    r.InsereMovimento(antes);
    auto f = abreInclusao();
    escolheMatriz(*f, n);
    desmama(*f, 10);
    f->PesoLeitegada->SetValor(65);
    f->PesoLeitegadaExit();
    // The lot is chosen before the room query is read, because SaldoSalaLote is the balance of
    // that lot in each room.
    f->seLote->PesquisaCodigo(QString::number(cdLote));
    EXPECT_EQ(salas(f->seSalaLote), (QList<int>{41, 42}));
    TvdQuery q(&r.Conexao());
    q.SQL() = f->seSalaLote->Config.vdSQL;
    q.Open();
    // The list compared above has already shown that both rooms are returned, so this loop is
    // known to visit two rows.
    for (; !q.Eof(); q.Next())
        EXPECT_EQ(q.FieldByName(QStringLiteral("SaldoSalaLote")).AsInteger(), q.FieldByName(QStringLiteral("cdSala")).AsInteger() == 42 ? 3 : 0);
    f->seSalaLote->PesquisaCodigo(QStringLiteral("42"));
    EXPECT_EQ(f->lbSaldoLote->text(), QStringLiteral("3 leitões"));
    // Room 42 was chosen only to read its balance label. The choice moves to 41, so the saved row
    // must hold the last room chosen and not the one with piglets in it.
    f->seSalaLote->PesquisaCodigo(QString::number(kCreche));
    f->seSala->PesquisaCodigo(QString::number(kCobertura));
    f->edBaia->setText(QStringLiteral("B7"));
    captura(f.get(), QStringLiteral("desmame_salas"));
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = inteiro(QStringLiteral("SELECT MAX(cdDesmame) FROM emrDesmame WHERE cdMatriz = %1").arg(n.matriz));
    // Without a saved weaning there is no code to look up, so the test stops here instead of
    // querying with a meaningless one.
    ASSERT_GT(k, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSala FROM emrDesmame WHERE cdDesmame = %1").arg(k)), kCobertura);
    EXPECT_EQ(texto(QStringLiteral("SELECT nuBaia FROM emrDesmame WHERE cdDesmame = %1").arg(k)), QStringLiteral("B7"));
    // Confirming also moves the sow herself: emrMatriz goes from farrowing room 21 to mating room
    // 11.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(n.matriz)), kCobertura);
    // The lot's room is kept on the piglet movement, tied to the weaning by cdRelacionado. Its own
    // column cdSalaLote keeps 41 apart from the sow's room 11.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE flTipo = 'D' AND cdFase = 2 AND cdRelacionado = %1").arg(k)),
              kCreche);
}

TEST_F(FormDesmameSalas, SalaCadastradaPelasPesquisasComecaNaFaseDoDestino) {
    const TNinhada n = ninhadaNaSala(QStringLiteral("SC1"));
    auto f = abreInclusao();
    escolheMatriz(*f, n);
    struct Caso {
        const char* nome;
        TvdSearch* pesquisa;
        int desmamados;
        const char* fases;
    } casos[] = {
        {"sow room, normal weaning: a mating room", f->seSala, 10, "R--"},
        {"sow room, partial weaning: a farrowing room", f->seSala, 9, "-M-"},
        {"lot room: a nursery room", f->seSalaLote, 10, "--C"},
    };
    // The weaning is set anew for each case because the same hook of seSala must prepare a
    // different phase for 10 and for 9 weaned piglets.
    for (const Caso& c : casos) {
        desmama(*f, c.desmamados);
        ASSERT_TRUE(c.pesquisa->EventosCadastro.vdOnAfterCreateForm) << c.nome;
        TfmrCadSalaIAE sala;
        // The form lives on the stack, so Qt must not delete it when it closes.
        sala.setAttribute(Qt::WA_DeleteOnClose, false);
        // The hook is called directly with the lookup and the new form, which checks the
        // preparation alone, without showing a window or saving a room.
        c.pesquisa->EventosCadastro.vdOnAfterCreateForm(c.pesquisa, &sala);
        EXPECT_EQ(sala.Operacao(), QLatin1Char('I')) << c.nome;
        EXPECT_EQ(fases(sala), QLatin1String(c.fases)) << c.nome;
    }
}

TEST_F(FormDesmameSalas, SalaDoLoteCadastradaPeloBotaoFicaEscolhida) {
    const TNinhada n = ninhadaNaSala(QStringLiteral("SB1"));
    const int cdLote = lote(QStringLiteral("SB-A"));
    auto f = abreInclusao();
    escolheMatriz(*f, n);
    desmama(*f, 10);
    f->seLote->PesquisaCodigo(QString::number(cdLote));
    ASSERT_EQ(f->seSalaLote->vdFormName(), QStringLiteral("fmrCadSalaIAE"));
    bool configurada = false;
    // A copy is needed: the next statement replaces this same member, and the replacement still
    // has to call the original.
    const auto criada = f->seSalaLote->EventosCadastro.vdOnAfterCreateForm;
    // The lambda captures locals by reference, so it may only run while this test body is active.
    // That holds here because CadastraNovo is called below, within the same scope.
    f->seSalaLote->EventosCadastro.vdOnAfterCreateForm = [&](QObject* s, QWidget* w) {
        criada(s, w);
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(w);
        // A failed ASSERT leaves only this lambda. The test still fails afterwards, because
        // configurada stays false.
        ASSERT_NE(sala, nullptr);
        configurada = sala->ckCreche->isChecked();
        // The zero timer fires when the event loop next runs, which lets the steps happen once the
        // room form is open and waiting. Using sala as context drops the call if the form is
        // destroyed first.
        QTimer::singleShot(0, sala, [sala] {
            sala->ednmSala->setText(QStringLiteral("CRECHE NOVA"));
            sala->Confirma();
            // Closing comes after Confirma, so the room is already stored when control returns to
            // the lookup.
            sala->done(2);
        });
    };
    ASSERT_NO_THROW(f->seSalaLote->CadastraNovo()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(configurada);
    // The steps above type a name and never touch a phase box, so phase 4 can only come from the
    // preparation done by the hook.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase FROM emrSala WHERE nmSala = 'CRECHE NOVA'")), 4);
    EXPECT_EQ(f->seSalaLote->RetornaCampo(QStringLiteral("nmSala")).AsString().trimmed(), QStringLiteral("CRECHE NOVA"));
}

// ---- the integrators' own steps --------------------------------------------------------

class FormDesmameIntegradora : public FormDesmameSalas {
protected:
    // The base goes first because it sets flLocalizacao to "A"; the "N" here has to be the last
    // assignment. The rooms are inserted all the same.
    void SetUp() override {
        FormDesmameSalas::SetUp();
        ContextoGranja.flLocalizacao = QStringLiteral("N");
    }
    void TearDown() override {
        // vdAplicacao outlives the test, so a language hook left in it would change the behaviour
        // of later tests.
        vdAplicacao.OnFlagIdioma = nullptr;
        FormDesmameSalas::TearDown();
    }
};

TEST_F(FormDesmameIntegradora, LoteDaSemanaEscolhidoSemPerguntar) {
    ContextoGranja.nmIntegradora = QStringLiteral("Quenda");
    const TNinhada n = ninhadaNaSala(QStringLiteral("IQ1"));
    auto f = abreInclusao();
    escolheMatriz(*f, n);
    // The test chooses no lot, so a name found here was put there by the lookup of the sow.
    const QString nome = f->seLote->text().trimmed();
    ASSERT_FALSE(nome.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE nmLote = '%1'").arg(nome)), QStringLiteral("A"));
    EXPECT_TRUE(mensagens.isEmpty());
    // the same lot closed meanwhile: nothing is chosen and nothing is said
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'F' WHERE nmLote = '%1'").arg(nome));
    // A new sow and a new form repeat the choice after the lot was closed. The lot still exists
    // under its name, and only its flSituacao has changed from "A" to "F".
    const TNinhada m = ninhadaNaSala(QStringLiteral("IQ2"));
    auto g = abreInclusao();
    EXPECT_NO_THROW(escolheMatriz(*g, m));
    EXPECT_TRUE(g->seLote->text().trimmed().isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // no integrator: the sow alone chooses no lot
    ContextoGranja.nmIntegradora.clear();
    const TNinhada o = ninhadaNaSala(QStringLiteral("IQ3"));
    auto h = abreInclusao();
    escolheMatriz(*h, o);
    EXPECT_TRUE(h->seLote->text().trimmed().isEmpty());
}

// Shows that the question needs four conditions together: the integrator's name in either letter
// case, language "4", a crossed litter and no tattooed piglet. The last four rows each change one
// condition of the second. They keep the answer 7, a no, so a question asked by mistake would also
// reject the sow and fail the row.
TEST_F(FormDesmameIntegradora, PerguntaDasTatuagens) {
    struct Caso {
        const char* nome;
        const char* integradora;
        const char* idioma;
        bool cruzada, tatuada;
        int resposta;
        bool pergunta, fica;
    } casos[] = {
        {"crossed litter, no tattoo, answered yes", "GALDREN", "4", true, false, 6, true, true},
        {"crossed litter, no tattoo, answered no", "Galdren", "4", true, false, 7, true, false},
        {"tattooed piglets registered", "Galdren", "4", true, true, 7, false, true},
        {"litter not crossed", "Galdren", "4", false, false, 7, false, true},
        {"another language", "Galdren", "0", true, false, 7, false, true},
        {"another integrator", "Pollenta", "4", true, false, 7, false, true},
    };
    int i = 0;
    for (const Caso& c : casos) {
        ContextoGranja.nmIntegradora = QLatin1String(c.integradora);
        const QString idioma = QLatin1String(c.idioma);
        // Captured by value, since the hook stays in vdAplicacao after this iteration's idioma is
        // gone.
        vdAplicacao.OnFlagIdioma = [idioma] { return idioma; };
        const TNinhada n = ninhadaNaSala(QStringLiteral("IT%1").arg(++i));
        if (c.cruzada) r.Executa(QStringLiteral("UPDATE emrCobertura SET cdCruzamento = 1 WHERE cdCobertura = %1").arg(n.cobertura));
        // Each placeholder is filled in both places. In the third row, i is 3, so the piglet gets
        // code 903 and Id1 "T903", with the same farrowing in cdParto and cdPartoAtual.
        if (c.tatuada)
            r.Executa(QStringLiteral("INSERT INTO emrLeitaoMult (cdLeitao, Id1, cdParto, cdPartoAtual) VALUES (%1, 'T%1', %2, %2)")
                          .arg(900 + i)
                          .arg(n.parto));
        resposta = c.resposta;
        mensagens.clear();
        auto f = abreInclusao();
        f->seMatriz->setText(n.id);
        if (c.fica) {
            EXPECT_NO_THROW(f->seMatriz->ExecutaLookup(n.id)) << c.nome;
            EXPECT_EQ(f->cdParto, QString::number(n.parto)) << c.nome;
        } else {
            // Answering no aborts the lookup by exception, and the sow's text and cdParto must
            // both be empty, so no half-chosen sow is left in the form.
            EXPECT_THROW(f->seMatriz->ExecutaLookup(n.id), EAbortSilencioso) << c.nome;
            EXPECT_TRUE(f->seMatriz->text().trimmed().isEmpty()) << c.nome;
            EXPECT_TRUE(f->cdParto.isEmpty()) << c.nome;
        }
        // Checked in both directions: the message must appear in the first two rows and be absent
        // from the other four.
        EXPECT_EQ(mensagens.contains(msg_cDesmameSemTatuagem), c.pergunta) << c.nome;
    }
    // The last row leaves 7 in resposta, which would answer no to any question asked after the
    // loop.
    resposta = 1;
}

// ---- the cause registered from the piglet death window ---------------------------------

TEST_F(FormDesmameSalas, CausaCadastradaDaMorteDeLeitaoJaVemMarcada) {
    auto f = Abre<TfmrCadMorteMaternidadeIAE>("TfmrCadMorteMaternidadeIAE", 'I', QStringLiteral("SELECT * FROM emrMovAnimais WHERE 1 = 0"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->seCausa->vdFormName(), QStringLiteral("fmrCadCausaIAE"));
    // Created by class name through the form registry. It has no parent, so the unique_ptr is its
    // only owner.
    std::unique_ptr<QWidget> w(TRegistroFormularios::Cria(QStringLiteral("TfmrCadCausaIAE"), nullptr));
    auto* causa = qobject_cast<TfmrCadCausaIAE*>(w.get());
    ASSERT_NE(causa, nullptr);
    ASSERT_TRUE(f->seCausa->EventosCadastro.vdOnAfterCreateForm);
    f->seCausa->EventosCadastro.vdOnAfterCreateForm(f->seCausa, causa);
    EXPECT_EQ(causa->Operacao(), QLatin1Char('I'));
    // Both boxes must be checked and locked, so the user cannot turn the new cause into one that
    // does not fit a piglet death. The sow box below stays free, since a cause may serve both.
    for (TvdCheckBox* ck : {causa->cbMorte, causa->ckLeitaoMat}) {
        EXPECT_TRUE(ck->Checked()) << ck->objectName().toStdString();
        EXPECT_FALSE(ck->isEnabled()) << ck->objectName().toStdString();
    }
    EXPECT_FALSE(causa->ckMatriz->Checked());
    EXPECT_TRUE(causa->ckMatriz->isEnabled());
    EXPECT_FALSE(causa->cbDescarte->Checked());
    // what it saves is a piglet death cause, offered by the death window at once
    causa->ednmCausa->setText(QStringLiteral("ESMAGAMENTO NOVO"));
    ASSERT_NO_THROW(causa->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT flLeitaoLactante FROM emrCausa WHERE nmCausa = 'ESMAGAMENTO NOVO'")), QStringLiteral("S"));
    // The death window was opened before this cause existed, so finding it, with result 0, shows
    // that the lookup does not depend on what was there at opening.
    EXPECT_EQ(f->seCausa->ExecutaLookup(QStringLiteral("ESMAGAMENTO NOVO")), 0);
}

}  // namespace
