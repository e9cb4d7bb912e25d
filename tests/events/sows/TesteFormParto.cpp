// The farrowing window on the herd fixture, opened from the herd management screen's
// farrowing item as the user opens it: what a farrowing writes (birth movement or automatic
// weaning, the farrowing row, the sow's state), its alteration through the three
// born-alive transitions, its exclusion, and the checks a user meets on the way.
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/util/Excecoes.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/hub/TfmrManejo.h"
#include "tests/events/hub/ManejoTeste.h"
#include "events/sows/TfmrCadPartoIAE.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// The program's current date is pinned to this day, so the ages and gestation lengths in the tests
// stay the same whenever they run.
const QDate kHoje(2025, 6, 1);
constexpr int kSalaCobertura = 61, kSalaParto = 62;

// Each test drives the form through the herd screen and then reads the tables. The fixture records
// the messages shown and answers the questions with `resposta`, so a test controls a dialogue by
// setting that field before the step that asks.
class FormParto : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        // A copy of the global application object is taken before anything in it is changed, and
        // TearDown assigns it back.
        salvo = vdAplicacao;
        RegistraFormulariosMirel();
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.flLocalizacao = QStringLiteral("N");
        g.DefineFlag(QStringLiteral("flPesoLeitoesParto"), QStringLiteral("M"));
        g.UltimaFaseManejo = 2;
        DefineHojePrograma([] { return kHoje; });
        // The handler captures this fixture and reads `resposta` at the moment of each question,
        // so a test may change the answer halfway. Since it holds `this`, it has to be removed in
        // TearDown before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
        r.InsereSala(kSalaCobertura, 1);
        r.InsereSala(kSalaParto, 2);
        // the farm's limits of this screen
        limite(901, "GestacaoNormal", 100, 125, 113, 118);
        // The figures are the permitted range first and the acceptable one inside it second. A
        // value outside the acceptable range is marked and one outside the permitted range is
        // refused; the premature and normal acceptable ranges meet at 112 and 113 days.
        limite(902, "GestacaoPrematura", 95, 113, 105, 112);
        limite(903, "DuracaoPartoMin", 0, 1200, 60, 720);
    }
    void TearDown() override {
        // The recorded messages are printed for a failed test alone; a refusal that the form
        // showed and the test did not expect is often the reason for the failure.
        if (HasFailure()) std::cerr << "mensagens: " << mensagens.join(QLatin1Char('|')).toStdString() << "\n";
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        vdAplicacao = salvo;
        TTesteRebanho::TearDown();
    }
    // The shipped row is deleted first, so that this field has a single set of limits and the
    // tests do not depend on the values delivered with the database.
    void limite(int codigo, const char* campo, double minP, double maxP, double minA, double maxA) {
        // the test's row takes the place of a shipped one
        r.Executa(QStringLiteral("DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadPartoIAE' AND cdFase = 2 AND nmCampo = '%1'")
                      .arg(QLatin1String(campo)));
        r.Executa(QStringLiteral("INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, "
                                 "minAceitavel, maxAceitavel) VALUES (%1, 'fmrCadPartoIAE', 2, '%2', %3, %4, %5, %6)")
                      .arg(codigo)
                      .arg(QLatin1String(campo))
                      .arg(minP)
                      .arg(maxP)
                      .arg(minA)
                      .arg(maxA));
    }
    // A gestating sow mated in the mating room on `cobertura`; returns the sow and the mating.
    std::pair<int, int> gestante(const QString& id, const QDate& cobertura) {
        // The room is written on both the mating and the sow, but the pen C7 on the mating alone.
        // When the exclusion test later finds C7 on the sow, it can have come from nowhere but the
        // mating.
        const int m = r.InsereMatriz(id, QDate(2024, 3, 1));
        const int c = r.InsereCobertura(m, 1, cobertura);
        r.Executa(QStringLiteral("UPDATE emrCobertura SET cdSala = %1, nuBaia = 'C7' WHERE cdCobertura = %2").arg(kSalaCobertura).arg(c));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', nuCiclos = 1, cdSala = %1 WHERE cdMatriz = %2")
                      .arg(kSalaCobertura)
                      .arg(m));
        // The farrowing list finds the sow through this summary row: the test that deletes it sees
        // her refused.
        r.InsereResumoMatriz(m, c, 0, 1);
        return {m, c};
    }
    // One query object is shared by the checks, so it is closed before it gets a new text. No row
    // and a null column both give an invalid QVariant, which reads as null, as 0 and as an empty
    // string.
    QVariant valor(const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }
    // The condition goes into the statement as it is; a whole-table count needs something true
    // there, such as 1=1.
    int conta(const QString& tabela, const QString& condicao) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + condicao).toInt();
    }
    QString estado(int m) { return valor(QStringLiteral("SELECT flEstadoReprodutivo FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(); }
    // MAX over no rows is null and comes back as 0, so the tests check for a code above 0 to know
    // that the farrowing was saved.
    int partoDa(int m) { return valor(QStringLiteral("SELECT MAX(cdParto) FROM emrParto WHERE cdMatriz = %1").arg(m)).toInt(); }
    int desmamesAutomaticos(int cobertura) {
        return conta(QStringLiteral("emrDesmame"), QStringLiteral("cdCobertura = %1 AND flGeradoAutomaticamente = 'S'").arg(cobertura));
    }
    // A sum over no rows is null and is read as 0. A result of 0 therefore doesn't tell a missing
    // birth movement from one with no animals; a test that cares counts the rows too.
    int nascimentos(int parto) {
        return valor(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE flTipo = 'P' AND cdFase = 2 AND cdRelacionado = %1").arg(parto))
            .toInt();
    }

    // Several rounds, because handling one event can post another, as happens with focus changes
    // and repaints.
    static void processa() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The herd screen on the farrowing item of the farrowing unit; Incluir, Alterar or Excluir
    // (on the farrowing `cdParto`) opens the form, `usa` works in it, then it is closed. With
    // `recusado` the screen must refuse before any form opens.
    void pelaManejo(QChar modo, int cdParto, const std::function<void(TfmrCadPartoIAE&)>& usa, bool recusado = false) {
        // The ASSERTs leave this helper and not the calling test, so the tests check what was
        // written afterwards by themselves.
        auto hub = ManejoTeste::Abre(2, 31);
        ASSERT_EQ(hub->FormCadastroAtual(), QStringLiteral("fmrCadPartoIAE"));
        // Alteration and exclusion act on the row selected in the list, so the farrowing has to be
        // found there first; insertion needs no row.
        if (modo != QLatin1Char('I'))
            ASSERT_TRUE(ManejoTeste::Posiciona(*hub, hub->gridParto, QStringLiteral("cdParto"), cdParto)) << "farrowing " << cdParto << " not listed";
        // `usa` runs on the opened form, and the result tells whether one opened. With `recusado`
        // the expectation is turned round, and the callback passed in is then not meant to run.
        const bool aberto = ManejoTeste::AoAbrir<TfmrCadPartoIAE>(ManejoTeste::Botao(*hub, modo), usa);
        if (recusado) ASSERT_FALSE(aberto) << "the screen let the form open";
        else ASSERT_TRUE(aberto) << "the farrowing form did not open; " << mensagens.join(QLatin1Char('|')).toStdString();
    }
    // The user's steps: choose the sow, the counts, then Confirmar.
    static void escolheMatriz(TfmrCadPartoIAE& f, const QString& id) {
        f.seMatriz->setText(id);
        f.seMatriz->ExecutaLookup(id);
    }
    // Setting a value by code does not leave the field, so the exit handler is called by hand with
    // the field as its argument. It is this step that works out the litter weight and switches the
    // weight fields on or off.
    static void vivos(TfmrCadPartoIAE& f, int n) {
        f.nuVivo->SetValor(n);
        f.PesoLeitegadaExit(f.nuVivo);
    }
    // Must follow `vivos`: the litter's weight comes from the piglet's weight times the count, 12
    // x 1.4 = 16.8.
    static void pesoLeitao(TfmrCadPartoIAE& f, double kg) {
        f.PesoLeitao->SetValor(kg);
        f.PesoLeitegadaExit(f.PesoLeitao);
    }
    // Goes through the button as the user does, so a refusal is not seen as an exception here; the
    // tests find it in the messages and in the tables.
    static void confirma(TfmrCadPartoIAE& f) { f.btConfirmar->click(); }

    TvdAplicacao salvo;
    QStringList mensagens;
    int resposta = 6;  // yes to every question
};

TEST_F(FormParto, DozeVivosComPesoMedioEntramNaMaternidadeELactante) {
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    ContextoGranja.flScoreCorporalMatriz = QStringLiteral("S");
    // 114 days is inside the acceptable 113 to 118, so the date raises neither a mark nor a change
    // of type.
    const auto [m, c] = gestante(QStringLiteral("P501"), kHoje.addDays(-114));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        // The farm setting for locations is read when the form opens, which is why it is changed
        // before the call; it makes the room a required field and brings the pen into view.
        EXPECT_TRUE(f.stSala->vdRequiredField());
        EXPECT_FALSE(f.edBaia->isHidden());
        escolheMatriz(f, QStringLiteral("P501"));
        // The form proposes the date by itself, as the mating plus the gestation goal, and this
        // comes out as today for a goal of 114 days.
        EXPECT_EQ(f.daInicioParto->GetData(), kHoje);
        vivos(f, 12);
        pesoLeitao(f, 1.4);
        EXPECT_DOUBLE_EQ(f.PesoLeitegada->GetValor(), 16.8);
        f.seSala->PesquisaCodigo(QString::number(kSalaParto));
        f.edBaia->setText(QStringLiteral("B2"));
        f.cbScoreCorporal->setCurrentIndex(0);  // a chosen 0 is a score
        confirma(f);
    });
    const int parto = partoDa(m);
    ASSERT_GT(parto, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    const QString p = QStringLiteral(" FROM emrParto WHERE cdParto = %1").arg(parto);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoLeitegada") + p).toDouble(), 16.8);
    EXPECT_EQ(valor(QStringLiteral("SELECT nuVivo") + p).toInt(), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdCobertura") + p).toInt(), c);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdTipoParto") + p).toInt(), 1);
    // Null and 0 both turn into 0 with toInt, so the null check has to come first to show that the
    // chosen 0 was stored.
    const QVariant score = valor(QStringLiteral("SELECT ScoreCorporal") + p);
    EXPECT_FALSE(score.isNull());
    EXPECT_EQ(score.toInt(), 0);
    EXPECT_EQ(nascimentos(parto), 12);
    // The link is kept on both sides: the farrowing holds the code of its birth movement, and the
    // movement names the farrowing it belongs to.
    EXPECT_EQ(valor(QStringLiteral("SELECT cdMovAnimais") + p).toInt(),
              valor(QStringLiteral("SELECT cdMovAnimais FROM emrMovAnimais WHERE flTipo = 'P' AND cdRelacionado = %1").arg(parto)).toInt());
    EXPECT_EQ(estado(m), QStringLiteral("L"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toInt(), kSalaParto);
    EXPECT_EQ(valor(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(), QStringLiteral("B2"));
    // With piglets alive she goes on nursing, so the automatic weaning of a litter without them
    // must not appear.
    EXPECT_EQ(desmamesAutomaticos(c), 0);
}

// Zero born alive: no weight asked, an automatic weaning, the sow empty and told so; edited to
// two born alive the weaning gives way to the birth movement, and back to zero it returns.
TEST_F(FormParto, SemVivosDesmameAutomaticoEIdaEVoltaNaAlteracao) {
    const auto [m, c] = gestante(QStringLiteral("P502"), kHoje.addDays(-115));
    // The day before today, so that the weaning's date can be told apart from the day it was
    // written. 115 days less one still leaves a normal gestation of 114.
    const QDate dia = kHoje.addDays(-1);
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        escolheMatriz(f, QStringLiteral("P502"));
        f.daInicioParto->SetData(dia);
        f.daInicioPartoExit(true);
        vivos(f, 0);
        EXPECT_FALSE(f.PesoLeitao->isEnabled()) << "no litter weight is asked";
        f.nuNatimorto->SetValor(3);
        confirma(f);
    });
    const int parto = partoDa(m);
    ASSERT_GT(parto, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    // The weight of a litter with no live piglets is stored as null, not as 0, which would count
    // as a real weight.
    EXPECT_TRUE(valor(QStringLiteral("SELECT PesoLeitegada FROM emrParto WHERE cdParto = %1").arg(parto)).isNull());
    EXPECT_EQ(desmamesAutomaticos(c), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtDesmame FROM emrDesmame WHERE cdCobertura = %1").arg(c)).toDate(), dia);
    EXPECT_EQ(nascimentos(parto), 0);
    EXPECT_EQ(estado(m), QStringLiteral("V"));
    // Other messages may be shown on the way, so the list is filtered for this one and it has to
    // appear exactly once.
    EXPECT_TRUE(mensagens.filter(QStringLiteral("A matriz \"P502\" ficará vazia após esse parto")).size() == 1)
        << mensagens.join(QLatin1Char('|')).toStdString();

    mensagens.clear();
    // From none to two: the weaning is deleted, a birth movement is created and the sow goes back
    // to nursing. The three must change together, or the tables would show a weaned sow with live
    // piglets.
    pelaManejo('A', parto, [&](TfmrCadPartoIAE& f) {
        EXPECT_FALSE(f.seMatriz->isEnabled());
        EXPECT_TRUE(f.nuVivo->isEnabled()) << "the automatic weaning is no later event of her own";
        vivos(f, 2);
        pesoLeitao(f, 1.5);
        confirma(f);
    });
    EXPECT_EQ(desmamesAutomaticos(c), 0);
    EXPECT_EQ(nascimentos(parto), 2);
    EXPECT_EQ(estado(m), QStringLiteral("L"));
    // 2 x 1.5 = 3.0; the weight that was null is filled in by the same alteration.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoLeitegada FROM emrParto WHERE cdParto = %1").arg(parto)).toDouble(), 3.0);

    pelaManejo('A', parto, [&](TfmrCadPartoIAE& f) {
        EXPECT_EQ(f.nuVivo->GetValorInteiro(), 2);
        vivos(f, 0);
        confirma(f);
    });
    EXPECT_EQ(desmamesAutomaticos(c), 1);
    // The weaning made by the alteration carries the day of the farrowing again, not the day of
    // the change.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtDesmame FROM emrDesmame WHERE cdCobertura = %1").arg(c)).toDate(), dia);
    EXPECT_EQ(nascimentos(parto), 0);
    // The rows themselves are counted because the sum above would also be 0 for a movement left
    // behind with no animals. The farrowing's pointer to it has to be null as well.
    EXPECT_EQ(conta(QStringLiteral("emrMovAnimais"), QStringLiteral("flTipo = 'P' AND cdRelacionado = %1").arg(parto)), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdMovAnimais FROM emrParto WHERE cdParto = %1").arg(parto)).isNull());
    EXPECT_EQ(estado(m), QStringLiteral("V"));
}

TEST_F(FormParto, ExclusaoVoltaGestanteNaSalaDaCoberturaOuRecusaComLeitoesMovidos) {
    const auto [m, c] = gestante(QStringLiteral("P503"), kHoje.addDays(-114));
    const auto [m2, c2] = gestante(QStringLiteral("P504"), kHoje.addDays(-114));
    // Both sows farrow in the same way, so the two exclusions below differ just in what happened
    // after the farrowing.
    for (const QString& id : {QStringLiteral("P503"), QStringLiteral("P504")}) {
        pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
            escolheMatriz(f, id);
            vivos(f, 10);
            pesoLeitao(f, 1.3);
            confirma(f);
        });
    }
    const int parto = partoDa(m), parto2 = partoDa(m2);
    ASSERT_GT(parto, 0);
    ASSERT_GT(parto2, 0);
    ASSERT_EQ(estado(m), QStringLiteral("L"));

    pelaManejo('E', parto, [&](TfmrCadPartoIAE& f) { confirma(f); });
    EXPECT_EQ(conta(QStringLiteral("emrParto"), QStringLiteral("cdParto = %1").arg(parto)), 0);
    // The exclusion undoes the sow's side too: she is gestating again and back in the room and pen
    // where her mating was recorded.
    EXPECT_EQ(estado(m), QStringLiteral("G"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toInt(), kSalaCobertura);
    EXPECT_EQ(valor(QStringLiteral("SELECT nuBaia FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toString(), QStringLiteral("C7"));
    EXPECT_EQ(nascimentos(parto), 0);

    // two of the second litter went to another sow: the farrowing holds, refused by the screen
    // before the form opens (the donation is the sow's latest event)
    r.InsereMovMaternidade(parto2, 0, kHoje, 2);
    // Read before the attempt, so the last check can show that the refusal left her where she was.
    const QVariant sala2 = valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(m2));
    mensagens.clear();
    // The last argument says that the form must not open, so the confirm in the callback is not
    // reached and the single message has to come from the herd screen.
    pelaManejo('E', parto2, [&](TfmrCadPartoIAE& f) { confirma(f); }, true);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("Você não pode excluir esse registro de \"Parto\""))) << mensagens.first().toStdString();
    EXPECT_EQ(conta(QStringLiteral("emrParto"), QStringLiteral("cdParto = %1").arg(parto2)), 1);
    EXPECT_EQ(nascimentos(parto2), 10);
    EXPECT_EQ(estado(m2), QStringLiteral("L"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(m2)), sala2);
}

// 112 days after the mating, inside the premature acceptable range: Normal becomes premature
// by itself with no message; Induzido is held to the normal limits and marked.
TEST_F(FormParto, GestacaoCurtaViraPrematuroOuAlertaNoInduzido) {
    // 112 days is the upper end of the premature acceptable range, 105 to 112, and one day short
    // of the normal one, 113 to 118. It is still inside the normal permitted range of 100 to 125.
    gestante(QStringLiteral("P505"), kHoje.addDays(-112));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        escolheMatriz(f, QStringLiteral("P505"));
        // Cleared after the sow is chosen, so the check below speaks of the date alone.
        mensagens.clear();
        f.daInicioParto->SetData(kHoje);
        EXPECT_NO_THROW(f.daInicioPartoExit(true));
        EXPECT_EQ(f.TipoParto(), 4);
        EXPECT_TRUE(f.rbPrematuro->isChecked());
        EXPECT_EQ(f.rbPrematuro->text(), QStringLiteral("&4 - Prematuro"));
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_FALSE(f.stDataInicioParto->vdMostraAlerta());

        // An induced farrowing is not turned into a premature one. 112 days is allowed, so leaving
        // the date does not throw, but it is below the acceptable 113, so the field is marked.
        f.SetTipoParto(2);
        EXPECT_NO_THROW(f.daInicioPartoExit(true));
        EXPECT_EQ(f.TipoParto(), 2);
        EXPECT_TRUE(f.stDataInicioParto->vdMostraAlerta()) << "112 days is below the normal acceptable 113..118";
    });
}

TEST_F(FormParto, DuracaoPelasHorasEPelosDias) {
    gestante(QStringLiteral("P506"), kHoje.addDays(-116));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        escolheMatriz(f, QStringLiteral("P506"));
        const QDate dia = kHoje.addDays(-2);
        f.daInicioParto->SetData(dia);
        f.hiInicioParto->SetHora(QTime(8, 0));
        // The end is set an hour before the start and on the same day, so the order of the two
        // hours is what gets refused first.
        f.hiFimParto->SetHora(QTime(7, 0));
        f.daFimParto->SetData(dia);
        mensagens.clear();
        EXPECT_THROW(f.GroupBox1Exit(), EAbortSilencioso);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0], QStringLiteral("A \"hora de fim do parto\" deve ser maior  que a \"hora de início do parto\"."));

        // the next day the order holds and the 1380 minutes meet the limits (at most 1200)
        f.daFimParto->SetData(dia.addDays(1));
        mensagens.clear();
        EXPECT_THROW(f.GroupBox1Exit(), EAbortSilencioso);
        ASSERT_EQ(mensagens.size(), 1);
        // The refusal comes from the permitted limit of 1200 minutes, which 1380 exceeds, but the
        // message names the acceptable range: 60 to 720 minutes, shown as 1 to 12 hours.
        EXPECT_EQ(mensagens[0],
                  QStringLiteral("parto: você registrou um valor de 23 horas de duração. O valor esperado vai de 1 a 12 horas de duração."));

        // without hours an end two days on is more than the one day allowed
        f.hiInicioParto->clear();
        f.hiFimParto->clear();
        f.daFimParto->SetData(dia.addDays(2));
        // Focus is reported for the active window only, so the form is made active first; processa
        // below then lets a queued focus change take effect before it is read.
        QApplication::setActiveWindow(&f);
        mensagens.clear();
        EXPECT_THROW(f.GroupBox1Exit(), EAbortSilencioso);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0], QStringLiteral("Você registrou um parto com 2 dias de duração.\rO máximo permitido para a duração do parto é 1 dia."));
        processa();
        EXPECT_EQ(QApplication::focusWidget(), f.daFimParto);
    });
}

TEST_F(FormParto, BaixaViabilidadeAcimaDosVivosAvisaNaSaidaERecusaNaConfirmacao) {
    // Set before the form opens, since it is what makes the low-viability count visible.
    ContextoGranja.flLeitoesBaixaViabilidade = QStringLiteral("S");
    const auto [m, c] = gestante(QStringLiteral("P507"), kHoje.addDays(-114));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        EXPECT_FALSE(f.moNuLeitoesAbaixo->isHidden());
        EXPECT_EQ(f.stLeitoesAbaixo->text(), QStringLiteral("Leitões &baixa viabilidade"));
        escolheMatriz(f, QStringLiteral("P507"));
        vivos(f, 2);
        pesoLeitao(f, 1.2);
        f.nuNatimorto->SetValor(5);
        f.moNuLeitoesAbaixo->SetValor(3);
        mensagens.clear();
        // 3 of low viability against 2 born alive. Leaving the field just warns, so the user may
        // still correct either count; the confirm is the step that refuses.
        EXPECT_NO_THROW(f.moNuLeitoesAbaixoExit());
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("O total de leitões de baixa viabilidade não pode ser maior do que o total de nascidos vivos.")});
        mensagens.clear();
        confirma(f);  // leaving the field for the button warns again; the confirm refuses
        // The warning can appear twice, once on leaving the field and once from the confirm, so
        // the last message is checked and the number of messages is not.
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(mensagens.last(), QStringLiteral("O total de leitões de baixa viabilidade não pode ser maior do que o total de nascidos vivos."));
        EXPECT_EQ(conta(QStringLiteral("emrParto"), QStringLiteral("cdMatriz = %1").arg(m)), 0);
        // two is fine, and so is none
        f.moNuLeitoesAbaixo->SetValor(0);
        mensagens.clear();
        confirma(f);
    });
    const int parto = partoDa(m);
    ASSERT_GT(parto, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT nuLeitoesAbaixo FROM emrParto WHERE cdParto = %1").arg(parto)).toInt(), 0);
}

// A maternity stock count dated after the farrowing: the question comes first and "Não" saves nothing.
TEST_F(FormParto, AcertoDeEstoquePosteriorPerguntaENaoNadaGrava) {
    // Mated 116 days ago and farrowed two days ago gives 114 days. The stock movement of type X is
    // dated yesterday, after the farrowing, and that order is what brings up the question.
    const auto [m, c] = gestante(QStringLiteral("P508"), kHoje.addDays(-116));
    TMovimentoTeste acerto;
    acerto.fase = 2;
    acerto.tipo = QStringLiteral("X");
    acerto.data = kHoje.addDays(-1);
    acerto.quantidade = 3;
    r.InsereMovimento(acerto);
    // 7 is the answer no. It would apply to other questions too, so the single message checked
    // below also shows that nothing else was asked at the confirm.
    resposta = 7;
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        escolheMatriz(f, QStringLiteral("P508"));
        f.daInicioParto->SetData(kHoje.addDays(-2));
        f.daInicioPartoExit(true);
        vivos(f, 9);
        pesoLeitao(f, 1.4);
        mensagens.clear();
        confirma(f);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Este operação poderá alterar a contagem de acerto de estoque de maternidade")))
            << mensagens[0].toStdString();
    });
    // The question comes before the save, so a no leaves no farrowing and the sow still gestating.
    EXPECT_EQ(conta(QStringLiteral("emrParto"), QStringLiteral("cdMatriz = %1").arg(m)), 0);
    EXPECT_EQ(estado(m), QStringLiteral("G"));
}

// The first sow after opening gets her mating + the gestation goal; the next keeps the dates typed.
TEST_F(FormParto, DataPropostaSoParaAPrimeiraMatriz) {
    // The goal is read from the farm's settings, so the mating dates follow it: the first sow is
    // due today, the second, mated a day later, tomorrow.
    const int meta = static_cast<int>(ContextoGranja.DiasGestacao_R);
    gestante(QStringLiteral("P509"), kHoje.addDays(-meta));
    gestante(QStringLiteral("P510"), kHoje.addDays(-meta + 1));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        EXPECT_TRUE(f.AutoData());
        escolheMatriz(f, QStringLiteral("P509"));
        EXPECT_EQ(f.daInicioParto->GetData(), kHoje);
        EXPECT_EQ(f.daPrevisao->GetData(), kHoje);
        const QDate digitada = kHoje.addDays(-1);
        f.daInicioParto->SetData(digitada);
        f.daInicioPartoExit(true);
        vivos(f, 11);
        pesoLeitao(f, 1.3);
        confirma(f);
        // The confirmed save turns the proposal off and empties the sow field, while the form
        // stays open for the next one.
        ASSERT_FALSE(f.AutoData()) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.seMatriz->text().isEmpty());
        escolheMatriz(f, QStringLiteral("P510"));
        // The start date typed for the first sow is kept for the second, but the expected date is
        // still worked out for her: mated one day later, she is due tomorrow.
        EXPECT_EQ(f.daInicioParto->GetData(), digitada);
        EXPECT_EQ(f.daPrevisao->GetData(), kHoje.addDays(1));
    });
}

// The sow update refused halfway through the save: no farrowing, movement or weaning is left.
TEST_F(FormParto, FalhaNaAtualizacaoDaMatrizDesfazTudo) {
    // Eight and none take the two paths of the save: one creates a birth movement and the other an
    // automatic weaning. Either row must vanish when the sow's update fails.
    for (const int n : {8, 0}) {
        SCOPED_TRACE(n);
        const QString id = QStringLiteral("P52%1").arg(n);
        const auto [m, c] = gestante(id, kHoje.addDays(-114));
        // The trigger changes the sow's update to point at a room that does not exist, which the
        // database refuses. It acts when the state leaves G, so the set-up's own updates pass, and
        // CREATE OR ALTER lets the second round replace it with the new sow's code.
        r.Executa(QStringLiteral("CREATE OR ALTER TRIGGER TESTE_FALHA_MATRIZ FOR emrMatriz ACTIVE BEFORE UPDATE AS BEGIN "
                                 "IF (NEW.cdMatriz = %1 AND NEW.flEstadoReprodutivo <> 'G') THEN "
                                 "NEW.cdSala = -987654; END")
                      .arg(m));
        // Whole tables are counted because a save that was undone leaves no farrowing code to
        // search by.
        const int movimentos = conta(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1"));
        const int desmames = conta(QStringLiteral("emrDesmame"), QStringLiteral("1=1"));
        mensagens.clear();
        pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
            escolheMatriz(f, id);
            vivos(f, n);
            // The weight field is disabled when no piglet was born alive, so it is filled for the
            // litter of eight alone.
            if (n) pesoLeitao(f, 1.4);
            f.nuNatimorto->SetValor(1);
            confirma(f);
        });
        EXPECT_FALSE(mensagens.isEmpty()) << "the refused save is shown";
        EXPECT_EQ(conta(QStringLiteral("emrParto"), QStringLiteral("cdMatriz = %1").arg(m)), 0);
        EXPECT_EQ(conta(QStringLiteral("emrMovAnimais"), QStringLiteral("1=1")), movimentos);
        EXPECT_EQ(conta(QStringLiteral("emrDesmame"), QStringLiteral("1=1")), desmames);
        EXPECT_EQ(estado(m), QStringLiteral("G"));
    }
}

// A farrowing without piglets followed by other events of the sow: the count born alive is
// frozen and its dates may not move.
TEST_F(FormParto, SemVivosComEventoPosteriorNaoMudaDatas) {
    const auto [m, c] = gestante(QStringLiteral("P513"), kHoje.addDays(-140));
    // 26 days back from today is 114 days after the mating, a normal gestation that still leaves
    // room for a later event.
    const QDate dia = kHoje.addDays(-26);
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        escolheMatriz(f, QStringLiteral("P513"));
        f.daInicioParto->SetData(dia);
        f.daInicioPartoExit(true);
        vivos(f, 0);
        f.nuMumificado->SetValor(4);
        confirma(f);
    });
    const int parto = partoDa(m);
    ASSERT_GT(parto, 0) << mensagens.join(QLatin1Char('|')).toStdString();
    // An event 21 days after the farrowing. Compare the test that alters a farrowing with nothing
    // but its automatic weaning after it, where the count may still be changed.
    r.InsereOcorrencia(m, 3, kHoje.addDays(-5));
    pelaManejo('A', parto, [&](TfmrCadPartoIAE& f) {
        EXPECT_FALSE(f.nuVivo->isEnabled());
        f.daInicioParto->SetData(dia.addDays(1));
        mensagens.clear();
        EXPECT_THROW(f.daInicioPartoExit(true), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Essa alteração não é permitida pois a matriz já foi usada como mãe de leite.")});
        // The refusal also puts both dates back, the end as well as the start, so the form does
        // not keep a date that can't be saved.
        EXPECT_EQ(f.daInicioParto->GetData(), dia);
        EXPECT_EQ(f.daFimParto->GetData(), dia);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT dtInicioParto FROM emrParto WHERE cdParto = %1").arg(parto)).toDate(), dia);
}

// A gestating sow the farrowing list does not hold is explained with her days since mating.
TEST_F(FormParto, MatrizRecusadaComDiasDeGestacao) {
    const auto [m, c] = gestante(QStringLiteral("P511"), kHoje.addDays(-40));
    // Her state is still G and her mating is still there; without the summary row the farrowing
    // list no longer holds her. The form then has to find her another way to explain the refusal
    // with the 40 days.
    r.Executa(QStringLiteral("DELETE FROM econResumoMatriz WHERE cdMatriz = %1").arg(m));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        mensagens.clear();
        escolheMatriz(f, QStringLiteral("P511"));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].contains(QStringLiteral("(Dias em gestação: 40)"))) << mensagens[0].toStdString();
    });
}

// A picture of the form on a farm that counts low-viability piglets and controls rooms
// (MIREL_CAPTURA set: written to /tmp).
TEST_F(FormParto, Retrato) {
    // Skipped unless the variable is set, so ordinary runs write no pictures.
    if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) GTEST_SKIP() << "MIREL_CAPTURA not set";
    ContextoGranja.flLeitoesBaixaViabilidade = QStringLiteral("S");
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    ContextoGranja.flScoreCorporalMatriz = QStringLiteral("S");
    gestante(QStringLiteral("P512"), kHoje.addDays(-114));
    pelaManejo('I', 0, [&](TfmrCadPartoIAE& f) {
        escolheMatriz(f, QStringLiteral("P512"));
        vivos(f, 12);
        pesoLeitao(f, 1.4);
        // Pending layout and paint events are handled before the grab, so the picture shows the
        // values just typed; the same is done again after the panel changes.
        processa();
        EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("mirel_parto.png"))));
        f.btInfoClick();  // the other state of the sow's panel
        processa();
        EXPECT_TRUE(f.grab().save(QDir::temp().filePath(QStringLiteral("mirel_parto_painel.png"))));
    });
}

}  // namespace
