// The weaning window on the herd fixture: the kinds of weaning, the checks of the counts and
// dates, the lot named by week, and what insertion, alteration and exclusion write.
#include "MaternidadeFormTeste.h"

#include "core/herd/Fases.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "support/RestauraAplicacao.h"
#include "events/sows/TfmrCadDesmameIAE.h"

#include <QRegularExpression>
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Documento.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

using TForm = TfmrCadDesmameIAE;

// Drives the weaning form the way a user would and then reads the tables with plain SQL, so the
// tests check what was stored and not what the form shows. abreInclusao and abreDesmame open the
// form, preenche fills it, and desmamaPeloForm does both and confirms. The remaining helpers look
// up the weaning, its animal movements, the sow's state and the lot's balance.
class FormDesmame : public TTesteFormMaternidade {
protected:
    // The two dates are 21 days apart. Transfers and deaths placed two or three days after kParto
    // fall between them, before the weaning.
    const QDate kParto{2025, 5, 1};
    const QDate kDesmame{2025, 5, 22};

    // The base fixture goes first and the farm settings after it. A test that needs another
    // setting changes it before it opens the form.
    void SetUp() override {
        TTesteFormMaternidade::SetUp();
        ContextoGranja.flSPS = QStringLiteral("C");
        ContextoGranja.flPreCreche = QStringLiteral("N");
        ContextoGranja.flCreche = QStringLiteral("S");
        ContextoGranja.flLocalizacao = QStringLiteral("N");
        ContextoGranja.DefineFlag(QStringLiteral("flPesoLeitoesDesmame"), QStringLiteral("T"));
        ContextoGranja.DefineFlag(QStringLiteral("flControleMaternidade"), QStringLiteral("S"));
        // The tests of the week's lot expect a four-character name: two digits for the week and
        // two for the year.
        ContextoGranja.flLoteDesmAno = 2;
        fase = RetornaFaseInicialLote();
    }
    // The condition is never true, so the query brings the columns of emrDesmame without a row and
    // the form starts on an empty record.
    std::unique_ptr<TForm> abreInclusao() { return Abre<TForm>("TfmrCadDesmameIAE", 'I', QStringLiteral("SELECT * FROM emrDesmame WHERE 1 = 0")); }
    std::unique_ptr<TForm> abreDesmame(QChar modo, int cdDesmame) {
        // The inner join adds flMaeDeLeite, which is read from the covering. A weaning whose
        // covering does not exist would give no row to open.
        return Abre<TForm>("TfmrCadDesmameIAE", modo,
                           QStringLiteral("SELECT D.*, C.flMaeDeLeite FROM emrDesmame D JOIN emrCobertura C ON C.cdCobertura = D.cdCobertura "
                                          "WHERE D.cdDesmame = %1")
                               .arg(cdDesmame));
    }
    // A named open lot of the farm.
    int lote(const QString& nome) {
        // One above the highest key, or 1 when the table is empty, because COALESCE turns the NULL
        // of MAX into 0.
        const int k = inteiro(QStringLiteral("SELECT COALESCE(MAX(cdLote), 0) + 1 FROM emrLote"));
        r.InsereLoteComDatas(k, nome, QStringLiteral("A"));
        return k;
    }
    // The user's steps: the sow, the date, what is weaned, its weight and the lot.
    void preenche(TForm& f, const TNinhada& n, int desmamados, int cdLote, const QDate& data = {}) {
        f.seMatriz->setText(n.id);
        // The text alone only fills the box. The lookup has to run before the date and the counts,
        // since those are checked against the sow it finds.
        f.seMatriz->ExecutaLookup(n.id);
        // A caller that gives no date passes a default QDate, which is invalid, and gets kDesmame.
        f.daDesmame->SetData(data.isValid() ? data : kDesmame);
        // Leaving the field runs the date checks, which may show a message and throw
        // EAbortSilencioso.
        sai(f.daDesmame);
        f.nuDesmamado->SetValor(desmamados);
        f.nuDesmamadoExit(true);
        f.AtualizaTipoDesmame();
        // A null weaning has no weight and no lot to fill in. A cdLote of 0 leaves the lot empty
        // as well, for a test that lets the button choose it.
        if (desmamados > 0) {
            f.PesoLeitegada->SetValor(6.5 * desmamados);
            f.PesoLeitegadaExit();
            if (cdLote) f.seLote->PesquisaCodigo(QString::number(cdLote));
        }
    }
    // Takes the sow's newest weaning by key, not by date. A sow without one gives 0, which the
    // refused insertion relies on.
    int desmame(int matriz) { return inteiro(QStringLiteral("SELECT MAX(cdDesmame) FROM emrDesmame WHERE cdMatriz = %1").arg(matriz)); }
    // The column name is pasted into the SQL text, so pass only a literal name of an emrDesmame
    // column.
    QString campoDesmame(int k, const char* c) {
        return texto(QStringLiteral("SELECT %1 FROM emrDesmame WHERE cdDesmame = %2").arg(QLatin1String(c)).arg(k));
    }
    QString estado(int matriz) { return texto(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(matriz)); }
    int paresDesmame(int k) {
        // Counts the movements of type D that carry the weaning's key and those that point to one
        // of them through cdMovAnimais2. A complete pair therefore gives 2 even if only one side
        // holds the key, and a null weaning gives 0.
        return inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE flTipo = 'D' AND (cdRelacionado = %1 OR cdMovAnimais2 IN "
                                      "(SELECT cdMovAnimais FROM emrMovAnimais WHERE flTipo = 'D' AND cdRelacionado = %1))")
                           .arg(k));
    }
    int saldoLote(int cdLote) {
        // Quantities are signed: ten weaned into the lot and a sale of -10 add up to 0. Only
        // movements in the phase held in fase count, and a lot without movements gives 0 too.
        return inteiro(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdLote = %1 AND cdFase = %2")
                           .arg(cdLote)
                           .arg(fase));
    }
    // A weaning written through the form in mode I; its key.
    int desmamaPeloForm(const TNinhada& n, int desmamados, int cdLote, const QDate& data = {}) {
        auto f = abreInclusao();
        preenche(*f, n, desmamados, cdLote, data);
        // A refusal is recorded as a failure with the messages shown, but the method goes on. The
        // key returned is then that of an earlier weaning of the sow, or 0.
        EXPECT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
        return desmame(n.matriz);
    }
    // Only a starting value; SetUp replaces it with the phase that RetornaFaseInicialLote gives
    // under the farm settings.
    int fase = 4;
};

// Follows the whole path from the herd management hub: the include button opens the form, the
// week's lot is created on the spot, and the weaning is confirmed.
TEST_F(FormDesmame, AbreDoManejoEDesmamaTudoNumLotePorSemana) {
    const TNinhada n = ninhada(QStringLiteral("DS1"), kParto, 10);
    TRestauraAplicacao volta;
    // The hub is opened without being handed a connection, so the application's own must point to
    // the fixture's database first.
    vdAplicacao.SetADOConnection(&r.Conexao());
    auto manejo = ManejoTeste::Abre(2, 34);
    TfmrManejo& hub = *manejo;
    ASSERT_EQ(hub.FormCadastroAtual(), QStringLiteral("fmrCadDesmameIAE"));
    QString nomeLote;
    const bool aberto = ManejoTeste::AoAbrir<TForm>(hub.spIncluir, [&](TForm& form) {
        auto* f = &form;
        // Lot 0 leaves the lot field empty, so that the name read further down can only come from
        // the button.
        preenche(*f, n, 10, 0);
        EXPECT_EQ(f->TipoDesmame, QLatin1Char('N'));
        EXPECT_EQ(f->lbVivos->text(), QStringLiteral("Nasc. vivos: 10"));
        resposta = 6;  // Yes to creating the week's lot
        EXPECT_NO_THROW(f->btCriaLoteEspecialClick()) << mensagens.join(QLatin1Char('|')).toStdString();
        // Kept in a variable outside the callback, because the form is closed by the time the name
        // is compared with the table.
        nomeLote = f->seLote->text().trimmed();
        captura(f, QStringLiteral("desmame"));
        EXPECT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
        f->close();
    });
    // If the form did not open, the expectations inside the callback would not have run, so the
    // test stops here.
    ASSERT_TRUE(aberto);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    const int k = desmame(n.matriz);
    ASSERT_GT(k, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campoDesmame(k, "nuDesmamado"), QStringLiteral("10"));
    EXPECT_EQ(campoDesmame(k, "flDesmameParcial"), QStringLiteral("N"));
    EXPECT_EQ(nomeLote.size(), 4);
    // Goes from the stored key back to the name, which proves the weaning points to the lot the
    // button created.
    EXPECT_EQ(texto(QStringLiteral("SELECT nmLote FROM emrLote WHERE cdLote = ") + campoDesmame(k, "cdLote")), nomeLote);
    EXPECT_EQ(paresDesmame(k), 2);
    // This side of the pair takes the ten piglets out of phase 2; the other one brings them into
    // the lot.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE flTipo = 'D' AND cdFase = 2 AND cdRelacionado = %1").arg(k)), -10);
    EXPECT_EQ(estado(n.matriz), QStringLiteral("V"));
}

// Each litter has ten piglets. Weaning 10 leaves none and is N; weaning 9 leaves one, so it is P
// and the sow stays in state L; with 10 dead and 0 weaned it is the null kind, which frees the sow
// but moves no animals.
TEST_F(FormDesmame, TipoDoDesmamePelasContagens) {
    struct Caso {
        const char* nome;
        int mortos, desmamados;
        QChar tipo;
        const char* estado;
        int pares;
    } casos[] = {{"normal", 0, 10, 'N', "V", 2}, {"parcial", 0, 9, 'P', "L", 2}, {"nulo", 10, 0, '0', "V", 0}};
    int i = 0;
    for (const Caso& c : casos) {
        // A new sow and a new lot for each case keep one weaning from changing the counts or the
        // state of the next.
        const TNinhada n = ninhada(QStringLiteral("DT%1").arg(++i), kParto, 10);
        // The deaths must be stored before the form opens. With piglets still left, a weaning of
        // zero is refused.
        if (c.mortos) r.InsereMorteLeitao(n.parto, kParto.addDays(2), c.mortos);
        const int cdLote = lote(QStringLiteral("LT%1").arg(i));
        auto f = abreInclusao();
        preenche(*f, n, c.desmamados, cdLote);
        EXPECT_EQ(f->TipoDesmame, c.tipo) << c.nome;
        ASSERT_NO_THROW(f->btConfirmarClick()) << c.nome << " " << mensagens.join(QLatin1Char('|')).toStdString();
        const int k = desmame(n.matriz);
        ASSERT_GT(k, 0) << c.nome;
        // The column only tells a partial weaning from the others: the null kind is stored as N,
        // just like the normal one.
        EXPECT_EQ(campoDesmame(k, "flDesmameParcial"), c.tipo == QLatin1Char('P') ? QStringLiteral("S") : QStringLiteral("N")) << c.nome;
        EXPECT_EQ(estado(n.matriz), QLatin1String(c.estado)) << c.nome;
        EXPECT_EQ(paresDesmame(k), c.pares) << c.nome;
    }
}

// The ten piglets are alive and still with the sow, so a weaning of zero is stopped on confirming
// and nothing is written.
TEST_F(FormDesmame, NuloComLeitoesNaMatrizERecusado) {
    const TNinhada n = ninhada(QStringLiteral("DN1"), kParto, 10);
    auto f = abreInclusao();
    preenche(*f, n, 0, 0);
    mensagens.clear();
    EXPECT_THROW(f->btConfirmarClick(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{msg_eInclusaoDesmameNulo});
    EXPECT_EQ(desmame(n.matriz), 0);
}

TEST_F(FormDesmame, RecebidosAbaixoDoRegistradoVoltaAoMinimo) {
    // The received count is typed by hand in this test, so the setting must leave the field
    // enabled, as the assertion further down makes sure.
    ContextoGranja.DefineFlag(QStringLiteral("flControleMaternidade"), QStringLiteral("N"));
    const TNinhada n = ninhada(QStringLiteral("DR1"), kParto, 10);
    const TNinhada doadora = ninhada(QStringLiteral("DR2"), kParto, 10);
    // Two piglets already registered as received set the minimum. Typing 1 goes below it and the
    // field goes back to 2.
    r.InsereMovMaternidade(doadora.parto, n.parto, kParto.addDays(3), 2);
    auto f = abreInclusao();
    f->seMatriz->setText(n.id);
    f->seMatriz->ExecutaLookup(n.id);
    ASSERT_TRUE(f->nuRecebido->isEnabled());
    EXPECT_EQ(f->nuRecebido->GetValorInteiro(), 2);
    f->nuRecebido->SetValor(1);
    mensagens.clear();
    EXPECT_THROW(sai(f->nuRecebido), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // Only the end of the message is compared, so a text in front of it does not matter here.
    EXPECT_TRUE(mensagens.first().endsWith(QStringLiteral("O total de recebidos deve ser maior ou igual a 2.")))
        << mensagens.first().toStdString();
    EXPECT_EQ(f->nuRecebido->GetValorInteiro(), 2);
}

TEST_F(FormDesmame, MaeDeLeiteNaoDesmamaNoDiaDaCriacao) {
    const TNinhada n = ninhada(QStringLiteral("DM1"), kParto, 10);
    // weaned, then made a nurse sow on 22/05 for piglets born on 01/05
    r.InsereDesmame(n.matriz, n.cobertura, 1, kDesmame, 10);
    // The sow gets a second cycle, dated on the very day of her weaning. The form has to pick this
    // one and not the finished one.
    const int ama = r.InsereCobertura(n.matriz, 1, kDesmame, true);
    const int parto = r.InserePartos(n.matriz, ama, 1, kDesmame, 0);
    r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '2025-05-01', nuRecebido = 0, nuDoado = 0 WHERE cdParto = %1").arg(parto));
    // The eight piglets come in with origin 0, not from another litter of the farm.
    r.InsereMovMaternidade(0, parto, kDesmame, 8);
    // The rows were inserted directly, so the state is also set by hand to show her nursing again.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(n.matriz));
    r.InsereResumoMatriz(n.matriz, ama, parto, 1);
    auto f = abreInclusao();
    f->seMatriz->setText(n.id);
    f->seMatriz->ExecutaLookup(n.id);
    ASSERT_TRUE(f->MaeDeLeite);
    EXPECT_FALSE(f->lbMaeDeLeite->isHidden());
    f->daDesmame->SetData(kDesmame);
    mensagens.clear();
    EXPECT_THROW(sai(f->daDesmame), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{msg_eMaeDeLeiteEDesmame});
    // One day later is the first date accepted, which fixes the limit: the day she became a nurse
    // sow is refused and the next one is not.
    f->daDesmame->SetData(kDesmame.addDays(1));
    mensagens.clear();
    EXPECT_NO_THROW(sai(f->daDesmame)) << mensagens.join(QLatin1Char('|')).toStdString();
}

// Needs no fixture, because the name is worked out from the arguments alone. S puts the week first
// and A the year; the week has two digits and the year is cut to its last ones. Week 1 of 2003
// with one digit and S gives 01 and 3, so 013.
TEST(NomeLoteSemana, SemanaUmDe2003PelosAjustes) {
    struct Caso {
        int digitos;
        char tipo;
        const char* nome;
    } casos[] = {{2, 'S', "0103"}, {1, 'S', "013"}, {2, 'A', "0301"}, {4, 'S', "012003"}, {4, 'A', "200301"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TmrCustomSQL::NomeLoteSemana(1, 2003, c.digitos, QLatin1Char(c.tipo)), QLatin1String(c.nome)) << c.digitos << c.tipo;
    // A week of two digits with a year of one: 34 and the 9 of 2009.
    EXPECT_EQ(TmrCustomSQL::NomeLoteSemana(34, 2009, 1, 'S'), QStringLiteral("349"));
}

TEST_F(FormDesmame, LoteDaSemanaFechadoERecusadoComSuaSituacao) {
    const TNinhada n = ninhada(QStringLiteral("DL1"), kParto, 10);
    auto f = abreInclusao();
    resposta = 6;  // Yes to creating the week's lot
    f->btCriaLoteEspecialClick();
    // No date was typed in this test, so the name is read back from the form and not assumed.
    const QString nome = f->seLote->text().trimmed();
    ASSERT_FALSE(nome.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'F' WHERE nmLote = '%1'").arg(nome));
    // A second form starts with an empty lot field and has to find the closed lot in the table.
    auto g = abreInclusao();
    mensagens.clear();
    EXPECT_THROW(g->btCriaLoteEspecialClick(), EAbortSilencioso);
    // The answer is still Yes, yet a single message is expected: the refusal, with no question
    // before it.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), QStringLiteral("O lote \"%1\" não pode registrar essa operação de \"Desmame\".\r\nSituação atual do lote: fechado.").arg(nome));
    Q_UNUSED(n);
}

// The "S" button creates the week's lot only after the user says so; No leaves the farm and
// the field as they were, and a lot that is there already is taken without a question.
TEST_F(FormDesmame, BotaoDoLoteDaSemanaPerguntaAntesDeCriar) {
    const TNinhada n = ninhada(QStringLiteral("DP1"), kParto, 10);
    // Counts again on every call, so the same lambda serves before and after each answer.
    const auto lotes = [&] { return texto(QStringLiteral("SELECT COUNT(*) FROM emrLote")); };
    const QString antes = lotes();
    auto f = abreInclusao();
    mensagens.clear();
    // 7 is the No answer, as 6 is Yes. Declining ends in the silent abort and not in a normal
    // return.
    resposta = 7;
    EXPECT_THROW(f->btCriaLoteEspecialClick(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // The group captures the lot's name from the question, to be compared later with what the
    // button puts in the field.
    const QRegularExpression pergunta(QStringLiteral("^O lote (\\d{4}) não está cadastrado\\. Deseja cadastrá-lo agora\\?$"));
    const QRegularExpressionMatch m = pergunta.match(mensagens.first());
    ASSERT_TRUE(m.hasMatch()) << mensagens.first().toStdString();
    EXPECT_EQ(lotes(), antes);
    EXPECT_TRUE(f->seLote->text().trimmed().isEmpty());
    resposta = 6;
    mensagens.clear();
    EXPECT_NO_THROW(f->btCriaLoteEspecialClick());
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(f->seLote->text().trimmed(), m.captured(1));
    // Exactly one lot more, the one asked about.
    EXPECT_EQ(lotes().toInt(), antes.toInt() + 1);
    captura(f.get(), QStringLiteral("desmame_lote_semana_perguntado"));
    mensagens.clear();
    auto g = abreInclusao();
    EXPECT_NO_THROW(g->btCriaLoteEspecialClick());
    // The answer is still set to Yes, so an unwanted question would pass unnoticed but for this
    // check.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->seLote->text().trimmed(), m.captured(1));
    Q_UNUSED(n);
}

// Alters the same weaning from zero to six and back, to show that the pair of movements is created
// when piglets appear and removed when they go.
TEST_F(FormDesmame, NuloAlteradoParaDesmamadosCriaOParEVoltaAZeroRemove) {
    const TNinhada n = ninhada(QStringLiteral("DA1"), kParto, 10);
    const TNinhada receptora = ninhada(QStringLiteral("DA2"), kParto, 5);
    // every piglet given away: a null weaning
    r.InsereMovMaternidade(n.parto, receptora.parto, kParto.addDays(3), 10);
    const int k = desmamaPeloForm(n, 0, 0);
    ASSERT_GT(k, 0);
    EXPECT_EQ(paresDesmame(k), 0);
    // 16 were born alive, not 10: six piglets were still with the sow
    r.Executa(QStringLiteral("UPDATE emrParto SET nuVivo = 16 WHERE cdParto = %1").arg(n.parto));
    const int cdLote = lote(QStringLiteral("LA1"));
    {
        // The block closes this form before the farrowing is changed again, so the next one loads
        // the new numbers.
        auto f = abreDesmame('A', k);
        f->nuDesmamado->SetValor(6);
        f->nuDesmamadoExit(true);
        f->PesoLeitegada->SetValor(40);
        f->PesoLeitegadaExit();
        f->seLote->PesquisaCodigo(QString::number(cdLote));
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(paresDesmame(k), 2);
    EXPECT_FALSE(campoDesmame(k, "cdMovAnimais").isEmpty());
    EXPECT_EQ(saldoLote(cdLote), 6);
    // Back to 10 born and 10 given away. Without this, six piglets would be left and zero would no
    // longer fit.
    r.Executa(QStringLiteral("UPDATE emrParto SET nuVivo = 10 WHERE cdParto = %1").arg(n.parto));
    {
        auto f = abreDesmame('A', k);
        f->nuDesmamado->SetValor(0);
        f->nuDesmamadoExit(true);
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(paresDesmame(k), 0);
    // The link to the movement has to go together with the pair, or the weaning would point to a
    // row that no longer exists.
    EXPECT_TRUE(campoDesmame(k, "cdMovAnimais").isEmpty());
    EXPECT_EQ(saldoLote(cdLote), 0);
}

TEST_F(FormDesmame, OutroLoteDeixaOAnteriorVazio) {
    const TNinhada n = ninhada(QStringLiteral("DO1"), kParto, 10);
    const int antigo = lote(QStringLiteral("LO1")), novo = lote(QStringLiteral("LO2"));
    const int k = desmamaPeloForm(n, 10, antigo);
    ASSERT_EQ(saldoLote(antigo), 10);
    // Receiving the piglets takes the lot out of status A. The test does not fix which status
    // follows, only that A comes back once the lot is empty.
    EXPECT_NE(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(antigo)), QStringLiteral("A"));
    auto f = abreDesmame('A', k);
    // Only the lot changes. The ten piglets must leave the old one and enter the new one, with the
    // weaning keeping its key.
    f->seLote->PesquisaCodigo(QString::number(novo));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saldoLote(antigo), 0);
    EXPECT_EQ(saldoLote(novo), 10);
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(antigo)), QStringLiteral("A"));
    EXPECT_EQ(campoDesmame(k, "cdLote"), QString::number(novo));
}

// Once the piglets have left the lot, the weaning can no longer be reduced, moved past their exit
// or deleted. Each attempt has its own message and must leave the data as it was.
TEST_F(FormDesmame, LeitoesJaUsadosNoLoteTravamAlteracaoEExclusao) {
    const TNinhada n = ninhada(QStringLiteral("DU1"), kParto, 10);
    const int cdLote = lote(QStringLiteral("LU1"));
    const int k = desmamaPeloForm(n, 10, cdLote);
    ASSERT_GT(k, 0);
    // the lot's ten piglets were sold on 25/05
    TMovimentoTeste venda;
    venda.lote = cdLote;
    venda.fase = fase;
    venda.tipo = QStringLiteral("V");
    venda.data = QDate(2025, 5, 25);
    // The exit is negative and brings the lot's balance from 10 to 0.
    venda.quantidade = -10;
    r.InsereMovimento(venda);
    {
        auto f = abreDesmame('A', k);
        // Eight weaned against ten sold would leave the lot at -2.
        f->nuDesmamado->SetValor(8);
        f->nuDesmamadoExit(true);
        f->PesoLeitegada->SetValor(50);
        f->PesoLeitegadaExit();
        mensagens.clear();
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{msg_eAlteracaoDesmameLote});
    }
    {
        auto f = abreDesmame('A', k);
        // On 26/05 the piglets would enter the lot a day after they were sold, although the count
        // itself still fits.
        f->daDesmame->SetData(QDate(2025, 5, 26));
        mensagens.clear();
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{msg_eAlteracaoDesmameLote2});
    }
    {
        auto f = abreDesmame('E', k);
        mensagens.clear();
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{msg_eExclusaoDesmameLote});
    }
    EXPECT_EQ(campoDesmame(k, "nuDesmamado"), QStringLiteral("10"));
    // The first ten characters are the date; a time after it would upset the comparison.
    EXPECT_EQ(campoDesmame(k, "dtDesmame").left(10), QStringLiteral("2025-05-22"));
    EXPECT_EQ(paresDesmame(k), 2);
    EXPECT_EQ(estado(n.matriz), QStringLiteral("V"));
}

TEST_F(FormDesmame, RecebidosDigitadosViramMovimentoDoDesmameEVoltamNaExclusao) {
    ContextoGranja.DefineFlag(QStringLiteral("flControleMaternidade"), QStringLiteral("N"));
    const TNinhada n = ninhada(QStringLiteral("DC1"), kParto, 10);
    const TNinhada doadora = ninhada(QStringLiteral("DC2"), kParto, 10);
    TvdQuery consulta(&r.Conexao());
    // The movement is written by the program's own routine because it also updates nuRecebido on
    // the farrowing, which the next assertion depends on. The lambda is called at once and only
    // builds the argument.
    mrSQLFirebird.GravaMovimentoMaternidade(consulta, [&] {
        TMovimentoMaternidade m;
        m.cdMovMaternidade = QString::number(inteiro(QStringLiteral("SELECT COALESCE(MAX(cdMovMaternidade), 0) + 1 FROM emrMovMaternidade")));
        m.cdEmpresa = QStringLiteral("1");
        m.cdPartoOrigem = QString::number(doadora.parto);
        m.cdPartoDestino = QString::number(n.parto);
        m.dtMovimentacao = kParto.addDays(2);
        m.quantidade = 1;
        return m;
    }());
    ASSERT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(n.parto)), 1);
    const int cdLote = lote(QStringLiteral("LC1"));
    auto f = abreInclusao();
    f->seMatriz->setText(n.id);
    f->seMatriz->ExecutaLookup(n.id);
    f->daDesmame->SetData(kDesmame);
    // Two typed against one registered: the missing one becomes a movement tied to the weaning.
    f->nuRecebido->SetValor(2);
    sai(f->nuRecebido);
    // The form offers 12 to wean, the 10 born plus the 2 received.
    EXPECT_EQ(f->nuDesmamado->GetValorInteiro(), 12);
    f->PesoLeitegada->SetValor(70);
    f->PesoLeitegadaExit();
    f->seLote->PesquisaCodigo(QString::number(cdLote));
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = desmame(n.matriz);
    // The tail shared by the queries on the movements tied to this weaning. It is run again after
    // the deletion, so k must stay the same.
    const QString ligada = QStringLiteral(" FROM emrMovMaternidade WHERE cdDesmame = %1").arg(k);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*)") + ligada), 1);
    // Only the difference is written, 2 typed less 1 registered, and not the total.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais") + ligada), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdPartoDestino") + ligada), n.parto);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(n.parto)), 2);

    // The deletion takes back just the movement the weaning created. The piglet received earlier
    // stays, so nuRecebido drops from 2 to 1.
    auto e = abreDesmame('E', k);
    ASSERT_NO_THROW(e->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*)") + ligada), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nuRecebido FROM emrParto WHERE cdParto = %1").arg(n.parto)), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrDesmame WHERE cdDesmame = %1").arg(k)), 0);
    EXPECT_EQ(estado(n.matriz), QStringLiteral("L"));
    EXPECT_EQ(saldoLote(cdLote), 0);
}

TEST_F(FormDesmame, CobertaNaLactacaoFicaGestanteNoUltimoDesmame) {
    const TNinhada n = ninhada(QStringLiteral("DG1"), kParto, 10);
    // The new covering is dated 18/05, before both weanings, while the sow is still nursing.
    const int nova = r.InsereCobertura(n.matriz, 2, QDate(2025, 5, 18));
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flCobertaNaLactacao = 'S' WHERE cdCobertura = %1").arg(nova));
    const int cdLote = lote(QStringLiteral("LG1"));
    // Four of ten leave six with her, so she stays in state L in spite of the new covering.
    desmamaPeloForm(n, 4, cdLote, QDate(2025, 5, 20));
    EXPECT_EQ(estado(n.matriz), QStringLiteral("L"));
    // The last six end the nursing. She goes to G because of the covering, where a sow without one
    // goes to V.
    desmamaPeloForm(n, 6, cdLote);
    EXPECT_EQ(estado(n.matriz), QStringLiteral("G"));
}

TEST_F(FormDesmame, ExclusaoDevolveAsVacinasQueODesmameDeuAoLote) {
    const TNinhada n = ninhada(QStringLiteral("DV1"), kParto, 10);
    const int lv = inteiro(QStringLiteral("SELECT COALESCE(MAX(cdLancamentoVacina), 0) + 1 FROM emrLancamentoVacina"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, dtLancamento, flTipoLancamento, cdFase, "
                             "flTipoAnimal) VALUES (%1, 1, '2025-05-04', 'U', 2, 'M')")
                  .arg(lv));
    const int lva = inteiro(QStringLiteral("SELECT COALESCE(MAX(cdLancametoVacinaAnimal), 0) + 1 FROM emrLancamentoVacinaAnimal"));
    // Ties the vaccination to the sow and leaves the lot empty, for the weaning to fill. The key
    // column is really spelled cdLancametoVacinaAnimal, so a search for the expected spelling
    // misses it.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdMatriz, "
                             "flMaternidadeTipoVacina) VALUES (%1, %2, %3, 'L')")
                  .arg(lva)
                  .arg(lv)
                  .arg(n.matriz));
    // Kept as text to run the same query after the weaning and again after its deletion.
    const QString loteVacina = QStringLiteral("SELECT cdLote FROM emrLancamentoVacinaAnimal WHERE cdLancametoVacinaAnimal = %1").arg(lva);
    const int cdLote = lote(QStringLiteral("LV1"));
    const int k = desmamaPeloForm(n, 10, cdLote);
    ASSERT_EQ(inteiro(loteVacina), cdLote);
    auto e = abreDesmame('E', k);
    ASSERT_NO_THROW(e->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The lot must go back to NULL, hence the raw value: read as a number, it could not be told
    // from 0.
    EXPECT_TRUE(valor(loteVacina).isNull());
}

TEST_F(FormDesmame, EntradasDoLoteNoRelatorioDeFormacao) {
    const TNinhada n = ninhada(QStringLiteral("DF1"), kParto, 10);
    const TNinhada m = ninhada(QStringLiteral("DF2"), kParto, 8);
    const int cdLote = lote(QStringLiteral("LF1"));
    desmamaPeloForm(n, 10, cdLote);
    desmamaPeloForm(m, 8, cdLote);
    // This form weans nothing. Choosing the lot is enough to show the button and to load the data
    // of the report.
    auto f = abreInclusao();
    f->seLote->PesquisaCodigo(QString::number(cdLote));
    EXPECT_FALSE(f->btFichaLote->isHidden());
    f->AbreDadosFormacaoLote();
    // One row for each weaning that entered the lot, and a single row of totals: 2 sows and 10 + 8
    // = 18 piglets.
    ASSERT_EQ(f->qyFormacaoLote.RecordCount(), 2);
    ASSERT_EQ(f->qyFormacaoLoteTotais.RecordCount(), 1);
    EXPECT_EQ(f->qyFormacaoLoteTotais.FieldByName(QStringLiteral("Matrizes")).AsInteger(), 2);
    EXPECT_EQ(f->qyFormacaoLoteTotais.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 18);
    // the template lays the rows and the totals out
    const auto conjunto = [](const TvdQuery& q) {
        // Copies a query into memory, the column names first and then the values of each row in
        // the same order, so the report does not depend on the open query.
        auto dados = std::make_shared<TConjuntoDadosMemoria>(q.FieldNames());
        for (int i = 0; i < q.RecordCount(); ++i) {
            QVariantList linha;
            for (int c = 0; c < q.FieldNames().size(); ++c) linha << q.Valor(i, c);
            dados->AdicionaLinha(linha);
        }
        return dados;
    };
    TRelatorio relatorio(TModeloRelatorio::LeArquivo(PastaModelos() + QStringLiteral("mrFormacaoLote.rtm")));
    // The dataset names are the ones by which the template finds its data, so they must match it
    // exactly.
    relatorio.DefineDados(QStringLiteral("ppGeral"), conjunto(f->qyFormacaoLote));
    relatorio.DefineDados(QStringLiteral("ppTotais"), conjunto(f->qyFormacaoLoteTotais));
    const TDocumentoRelatorio doc = relatorio.Gera();
    ASSERT_EQ(doc.NumPaginas(), 1);
    const QString textos = doc.Textos(0).join(QLatin1Char(' '));
    // DF1 can only come from the rows and shows that they were printed; 18 is the sum from the
    // totals.
    EXPECT_TRUE(textos.contains(QStringLiteral("DF1"))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("18"))) << textos.toStdString();
}

TEST_F(FormDesmame, EscoreEscolhidoZeroEGravadoZero) {
    // Set before the form is opened, since the score box must already be visible when the form
    // comes up.
    ContextoGranja.flScoreCorporalMatriz = QStringLiteral("S");
    const TNinhada n = ninhada(QStringLiteral("DE1"), kParto, 10);
    const int cdLote = lote(QStringLiteral("LE1"));
    auto f = abreInclusao();
    ASSERT_FALSE(f->cbScoreCorporal->isHidden());
    preenche(*f, n, 10, cdLote);
    // Index 0 is a score like the others and not the absence of one, which is index -1. It must be
    // stored as 0.
    f->cbScoreCorporal->setCurrentIndex(0);
    ASSERT_NO_THROW(f->btConfirmarClick()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = desmame(n.matriz);
    EXPECT_EQ(campoDesmame(k, "ScoreCorporal"), QStringLiteral("0"));
    auto a = abreDesmame('A', k);
    EXPECT_EQ(a->cbScoreCorporal->currentIndex(), 0);
    // Taking the choice back has to store NULL, so that no score and a score of zero stay apart.
    a->cbScoreCorporal->setCurrentIndex(-1);
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(valor(QStringLiteral("SELECT ScoreCorporal FROM emrDesmame WHERE cdDesmame = %1").arg(k)).isNull());
}

}  // namespace
