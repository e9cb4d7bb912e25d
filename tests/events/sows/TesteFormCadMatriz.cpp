// The sow and gilt registration window on the herd fixture, opened by name as the herd
// management screen opens it: each kind saved and reopened, the dates it proposes, the
// identification checks and the clearing for the next female.
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace {

// The program's today is pinned to this day, so proposed dates can be worked out exactly whenever
// the tests run.
const QDate kHoje(2025, 6, 1);

// Every window here is made by Abre and driven through its controls, and the outcome is read back
// by SQL with valor and chave. Messages don't wait for a user: they are collected in mensagens and
// answered at once.
class FormCadMatriz : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        // Abre creates the window by name, so the forms must be registered before the first call.
        RegistraFormulariosMirel();
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
        vdAplicacao.SetCheckSeguranca(false);
        vdAplicacao.SetListaAutorizacaoUsuario({});
        DefineHojePrograma([] { return kHoje; });
        // Stores each text and answers 1 without showing a dialog, which would otherwise hold up
        // the run. A test that needs another answer installs its own handler.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    void TearDown() override {
        // The collected messages are printed only for a failed test, where they usually tell why a
        // confirmation was refused.
        if (HasFailure()) std::cerr << "mensagens: " << mensagens.join(QLatin1Char('|')).toStdString() << "\n";
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        // The base class is taken down last, in the reverse order of SetUp.
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        TTesteRebanho::TearDown();
    }
    // As the herd screen hands it over: created by name, mode, list, connection, phase and
    // whether the sow may still change her cycle and purchase covering.
    std::unique_ptr<TfmrCadMatrizIAE> Abre(QChar modo, int cdMatriz = 0, bool permiteAlterar = true) {
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrCadMatrizIAE"), nullptr);
        auto* f = qobject_cast<TfmrCadMatrizIAE*>(w);
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns one.
        EXPECT_NE(f, nullptr);
        // The unique_ptr returned below owns the window. If Qt also deleted it on close, it would
        // be destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // The form receives only a raw pointer to this list, so the fixture keeps it alive. Each
        // call to Abre replaces the list of the call before.
        lista = std::make_unique<TvdQuery>(&r.Conexao());
        lista->SQL() << QStringLiteral("SELECT * FROM emrMatriz WHERE cdMatriz = %1").arg(cdMatriz);
        lista->Open();
        f->cdFase = 1;
        f->SetPermiteAlterarEntrada(permiteAlterar);
        // The mode, the list and the connection are all handed over before PreparaTela, which
        // prepares the window from them.
        f->SetOperacao(modo);
        f->dsDadosCad = lista.get();
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        return std::unique_ptr<TfmrCadMatrizIAE>(f);
    }
    // Leaves a control as the user does: focus it, then move on.
    static void sai(TvdEdit* e) {
        // Calls the exit handler directly instead of moving the focus, so it doesn't depend on the
        // window being active. A control without a handler is left alone.
        if (e->OnExit) e->OnExit(e);
    }
    // Fills in what the tests share: an identification, a weight and breed 901. The identification
    // is left through its exit, so a repeated one is already refused here and not only on
    // confirming.
    void preenche(TfmrCadMatrizIAE& f, const QString& id) {
        f.edId1->setText(id);
        sai(f.edId1);
        f.PesoEntrada->SetValor(130);
        f.seRaca->PesquisaCodigo(QStringLiteral("901"));
    }
    QVariant valor(const QString& sql) {
        // One query object serves every read, so it is closed before its text is replaced.
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        // No row and a NULL field both come back as an empty QVariant, which reads as 0, an empty
        // text or an invalid date depending on the conversion.
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : q.Fields(0).Value();
    }
    // Gives 0 when no female has this identification, and the refusal tests use that as proof that
    // nothing was saved.
    int chave(const QString& id) { return valor(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = '%1'").arg(id)).toInt(); }

    std::unique_ptr<TvdQuery> lista;
    QStringList mensagens;
};

TEST_F(FormCadMatriz, MarraEMatrizGravamEReabremNoTipo) {
    struct Caso {
        const char* id;
        int tipo, ciclo;
    };
    // Kind 0 is the gilt, entered with no cycles, and kind 1 the sow, here in her third. The cycle
    // field is touched only for the sow, so the gilt's 0 comes from the form.
    for (const Caso& c : {Caso{"L100", 0, 0}, Caso{"S100", 1, 3}}) {
        auto f = Abre('I');
        f->rgTipoFemea->SetItemIndex(c.tipo);
        // The click handler is called by hand after the index is set, so that the form adapts to
        // the chosen kind as it would after a real click.
        f->rgTipoFemeaClick();
        preenche(*f, QString::fromLatin1(c.id));
        if (c.ciclo) {
            f->nuCiclos->SetValor(c.ciclo);
            sai(f->nuCiclos);
        }
        ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        const int k = chave(QString::fromLatin1(c.id));
        // Asserted because every query below is built on this key; with 0 they would all fail for
        // the same reason.
        ASSERT_GT(k, 0) << c.id;
        const QString w = QStringLiteral(" FROM emrMatriz WHERE cdMatriz = %1").arg(k);
        EXPECT_EQ(valor(QStringLiteral("SELECT nuCiclos") + w).toInt(), c.ciclo) << c.id;
        // On entry the current cycle and the entry cycle are the same number, so the one typed
        // value has to reach both columns.
        EXPECT_EQ(valor(QStringLiteral("SELECT CicloEntrada") + w).toInt(), c.ciclo) << c.id;
        EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo") + w).toString(), QStringLiteral("V")) << c.id;
        EXPECT_EQ(valor(QStringLiteral("SELECT cdRaca") + w).toInt(), 901) << c.id;
        EXPECT_EQ(valor(QStringLiteral("SELECT flMotivoEntrada") + w).toString(), QStringLiteral("I")) << c.id;
        // the form stays open, cleared but for what a batch of similar females shares
        EXPECT_TRUE(f->edId1->text().isEmpty()) << c.id;
        EXPECT_EQ(f->seRaca->text().isEmpty(), false) << c.id;
        EXPECT_EQ(f->daEntrada->GetData(), valor(QStringLiteral("SELECT dtEntrada") + w).toDate()) << c.id;

        auto a = Abre('A', k);
        // The kind must be recognised again from the saved row, and from then on it is fixed: the
        // radio group is disabled in alteration.
        EXPECT_EQ(a->TipoFemea(), c.tipo) << c.id;
        EXPECT_FALSE(a->rgTipoFemea->isEnabled()) << c.id;
        EXPECT_EQ(a->edId1->text(), QString::fromLatin1(c.id));
    }
}

TEST_F(FormCadMatriz, CompraDeGestantePropoeDatasEGravaCobertura) {
    auto f = Abre('I');
    f->rgTipoFemea->SetItemIndex(2);
    f->rgTipoFemeaClick();
    const QDate entrada(2025, 5, 20);
    f->daEntrada->SetData(entrada);
    f->daEntradaExit(f->daEntrada);
    // A bought pregnant female is proposed as served 35 days before she came: an entry on 20 May
    // gives 15 April.
    EXPECT_EQ(f->daCobertura->GetData(), entrada.addDays(-35));
    // The birth is counted back from that service, not from the entry: first the 35 days, then the
    // age at first covering, whose decimals are cut off.
    EXPECT_EQ(f->daNascimento->GetData(), entrada.addDays(-int(ContextoGranja.IdadeCoberturaLeitoa_R) - 35));
    EXPECT_FALSE(f->daCobertura->isHidden());
    EXPECT_TRUE(f->lbCobertura->text().contains(QStringLiteral("35")));
    preenche(*f, QStringLiteral("G100"));
    f->nuCiclos->SetValor(2);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = chave(QStringLiteral("G100"));
    const QString w = QStringLiteral(" FROM emrMatriz WHERE cdMatriz = %1").arg(k);
    // Kind 2 is saved in state 'G', where the gilt and the sow of the first test are saved in 'V'.
    EXPECT_EQ(valor(QStringLiteral("SELECT flEstadoReprodutivo") + w).toString(), QStringLiteral("G"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtPrimeiraCobertura") + w).toDate(), entrada.addDays(-35));
    const QString c = QStringLiteral(" FROM emrCobertura WHERE cdMatriz = %1").arg(k);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + c).toInt(), 1);
    // The days in the remark are the distance from the service to the entry, 35 here.
    EXPECT_EQ(valor(QStringLiteral("SELECT Obs") + c).toString(), QStringLiteral("COMPRA DE GESTANTE (35 dias)"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Ciclo") + c).toInt(), 2);
    // The purchase must also create the first service of that covering. The subquery stands after
    // an equals sign, so it depends on the single covering counted above.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMonta WHERE nuMonta = 1 AND cdCobertura = (SELECT cdCobertura") + c +
                    QLatin1Char(')'))
                  .toInt(),
              1);
    EXPECT_EQ(f->daEntrada->GetData(), entrada);  // the next female is proposed the same entry
    auto a = Abre('A', k);
    // All that marks her as a bought pregnant female has to be found again from the saved rows,
    // the covering date included.
    EXPECT_EQ(a->TipoFemea(), 2);
    EXPECT_EQ(a->daCobertura->GetData(), entrada.addDays(-35));
}

TEST_F(FormCadMatriz, CoberturaNoDiaDaEntradaERecusadaNaConfirmacao) {
    auto f = Abre('I');
    f->rgTipoFemea->SetItemIndex(2);
    f->rgTipoFemeaClick();
    preenche(*f, QStringLiteral("G101"));
    // Set after the common fields, so the equal dates are the point in question. The limit is
    // strict: a service on the entry day itself is refused, although the message speaks of a
    // greater date.
    f->daCobertura->SetData(f->daEntrada->GetData());
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("cobertura não pode ser maior")));
    EXPECT_EQ(chave(QStringLiteral("G101")), 0);
}

TEST_F(FormCadMatriz, CicloDoisPropoeDatasPelasMetas) {
    auto f = Abre('I');
    f->rgTipoFemea->SetItemIndex(1);
    f->rgTipoFemeaClick();
    f->nuCiclos->SetValor(2);
    sai(f->nuCiclos);
    const auto& g = ContextoGranja;
    // The three targets are added before the decimals are cut: 114.5 + 21.5 + 5 would give 141,
    // while cutting each one first would give 140.
    const int ciclo = int(g.DiasGestacao_R + g.DiasLactacao_R + g.IDCio_R);
    // A sow in cycle 2 has lived to her first covering, gone through one whole cycle and through
    // the gestation of the next. If those were 230, 140 and 114 days, she would be born 484 days
    // before today.
    const QDate nascimento = kHoje.addDays(-int(g.IdadeCoberturaLeitoa_R) - ciclo - int(g.DiasGestacao_R));
    EXPECT_EQ(f->daNascimento->GetData(), nascimento);
    // The entry follows from the birth and not from today: the birth plus the farm's target age
    // for selecting a gilt.
    EXPECT_EQ(f->daEntrada->GetData(), nascimento.addDays(int(g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R")))));
}

TEST_F(FormCadMatriz, IdentificacaoRepetidaPelaSituacaoEGranja) {
    struct Caso {
        const char* nome;
        const char* situacao;
        int empresa;
        bool recusa;
    };
    // An identification is taken while its holder in the same farm is active or culled. It is free
    // again once she has died, and another farm's females don't count.
    const Caso casos[] = {{"ativa", "A", 1, true}, {"descartada", "D", 1, true}, {"morta", "M", 1, false}, {"outra granja", "A", 2, false}};
    for (const Caso& c : casos) {
        const int k = r.InsereMatriz(QStringLiteral("AB12"), QDate(2024, 1, 1), c.empresa);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = '%1' WHERE cdMatriz = %2").arg(QString::fromLatin1(c.situacao)).arg(k));
        auto f = Abre('I');
        // Typed in lower case against a stored AB12, so the comparison must not depend on the case
        // of the letters.
        f->edId1->setText(QStringLiteral("ab12"));
        mensagens.clear();
        if (c.recusa) {
            // The refusal comes on leaving the field, before anything is confirmed, and with a
            // single message.
            EXPECT_THROW(sai(f->edId1), EAbortSilencioso) << c.nome;
            EXPECT_EQ(mensagens.size(), 1) << c.nome;
        } else {
            EXPECT_NO_THROW(sai(f->edId1)) << c.nome;
        }
        // Removed before the next case. Otherwise the active female of the first case would still
        // block the dead one's identification.
        r.Executa(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz = %1").arg(k));
    }
}

TEST_F(FormCadMatriz, ArrobaNuncaChegaAIdentificacao) {
    auto f = Abre('I');
    f->edId1->setFocus();
    // Typing and pasting reach the field by different ways, so both are tried. A@B typed leaves
    // AB, and @C@ pasted at the cursor adds only the C.
    QTest::keyClicks(f->edId1, QStringLiteral("A@B"));
    EXPECT_EQ(f->edId1->text(), QStringLiteral("AB"));
    QApplication::clipboard()->setText(QStringLiteral("@C@"));
    f->edId1->paste();
    EXPECT_EQ(f->edId1->text(), QStringLiteral("ABC"));
}

TEST_F(FormCadMatriz, NovaEntradaDepoisDeCoberturaERecusada) {
    // The fixture's sow is given a weight and a breed first, so that the new entry date is what
    // the confirmation has to object to.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET PesoEntrada = 130, cdRaca = 901 WHERE cdMatriz = %1").arg(r.M1));
    auto f = Abre('A', r.M1);
    f->daEntrada->SetData(QDate(2024, 2, 21));
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("já possui Cobertura(s)"))) << mensagens.last().toStdString();
    // The refused date of 21 February didn't reach the table; the entry is still that of 10
    // January.
    EXPECT_EQ(valor(QStringLiteral("SELECT dtEntrada FROM emrMatriz WHERE cdMatriz = %1").arg(r.M1)).toDate(), QDate(2024, 1, 10));
}

TEST_F(FormCadMatriz, ExclusaoDaCompraDeGestante) {
    auto f = Abre('I');
    f->rgTipoFemea->SetItemIndex(2);
    f->rgTipoFemeaClick();
    preenche(*f, QStringLiteral("G102"));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    const int k = chave(QStringLiteral("G102"));
    // Deleting opens the saved female in mode 'E' and goes through the same Confirma as saving.
    auto e = Abre('E', k);
    ASSERT_NO_THROW(e->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdMatriz = %1").arg(k)).toInt(), 0);
    // The covering was created by the purchase itself, so it has to leave together with the female
    // and doesn't block her deletion.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = %1").arg(k)).toInt(), 0);
}

// A purchase note of the farm, for the note checks.
int insereNota(TRebanhoTeste& r, int cdNota, const QString& numero, const QDate& data, double total) {
    // The number and the date are filled in by one arg call, so a percent sign inside the number
    // can't be taken for a later placeholder.
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                             "VALUES (%1, 1, '%2', '%3', %4, 'S')")
                  .arg(cdNota)
                  .arg(numero, data.toString(QStringLiteral("yyyy-MM-dd")))
                  .arg(total));
    return cdNota;
}

TEST_F(FormCadMatriz, NotaDePollentaDentroDeDoisDiasDoMesmoMes) {
    // The integrator's name switches this rule on. It is set before the window opens, because the
    // note's label is already checked as required right afterwards.
    ContextoGranja.nmIntegradora = QStringLiteral("Pollenta");
    insereNota(r, 71, QStringLiteral("N-71"), QDate(2025, 5, 25), 5000);
    auto f = Abre('I');
    EXPECT_TRUE(f->stNota->vdRequiredField());
    preenche(*f, QStringLiteral("P100"));
    f->daEntrada->SetData(QDate(2025, 5, 20));
    // PesquisaCodigo returns 0 when the code is found; asserted, because without a chosen note
    // there would be no date to compare.
    ASSERT_EQ(f->seNota->PesquisaCodigo(QStringLiteral("71")), 0);
    // The entry on 20 May is five days from the note of 25 May, more than the two allowed.
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().startsWith(QStringLiteral("A data de entrada da fêmea na granja deve ser igual à data da nota fiscal Pollenta.")));
    // The message separates its lines with a bare carriage return, so the expected text must do so
    // too.
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("Data de entrada: 20/05/2025\rData da nota: 25/05/2025")))
        << mensagens.last().toStdString();
    EXPECT_EQ(chave(QStringLiteral("P100")), 0);

    // The refusal left the form filled in, so only the date is corrected. 23 May is exactly two
    // days before the note and still within the limit.
    f->daEntrada->SetData(QDate(2025, 5, 23));
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT cdNota FROM emrMatriz WHERE Id1 = 'P100'")).toInt(), 71);
    // The farm context is shared beyond this form, so the name is taken out again by hand.
    ContextoGranja.nmIntegradora.clear();
}

// The purchase value typed counts against the note's total: "Não" leaves the form unsaved.
TEST_F(FormCadMatriz, ValorAcimaDoTotalDaNotaPergunta) {
    insereNota(r, 72, QStringLiteral("N-72"), QDate(2025, 5, 20), 100);
    QStringList perguntas;
    // From here on the questions go to this test's own list and are answered with a no, while
    // mensagens gets nothing.
    DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
        perguntas << texto;
        return 7;  // "Não"
    });
    auto f = Abre('I');
    preenche(*f, QStringLiteral("V100"));
    ASSERT_EQ(f->seNota->PesquisaCodigo(QStringLiteral("72")), 0);
    f->vlCompra->SetValor(150);
    // Goes through the button, where answering no ends quietly: no exception is expected, only an
    // unsaved female.
    f->btConfirmarClick();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].contains(QStringLiteral("\"N-72\" supera o valor total"))) << perguntas[0].toStdString();
    EXPECT_EQ(chave(QStringLiteral("V100")), 0);
    EXPECT_EQ(f->edId1->text(), QStringLiteral("V100"));  // nothing cleared

    perguntas.clear();
    // 90 lies below the note's total of 100, so the same form saves without asking anything.
    f->vlCompra->SetValor(90);
    f->btConfirmarClick();
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_GT(chave(QStringLiteral("V100")), 0);
}

TEST_F(FormCadMatriz, FichaDaNotaSemNotaOuSemItens) {
    auto f = Abre('I');
    // Without a chosen note there is nothing to show, so the button stops with an exception.
    EXPECT_THROW(f->btFichaNotaClick(), EAbortSilencioso);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("O campo \"Nota\" deve ser selecionado."));
    insereNota(r, 73, QStringLiteral("N-73"), QDate(2025, 5, 20), 100);
    ASSERT_EQ(f->seNota->PesquisaCodigo(QStringLiteral("73")), 0);
    mensagens.clear();
    // A note without items is only reported. Nothing is thrown, unlike the case above where the
    // note itself is missing.
    EXPECT_NO_THROW(f->btFichaNotaClick());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há itens registrados para essa nota.")});
}

// The multiplier edition keeps the breed of a sow already covered; the commercial one lets it change.
TEST_F(FormCadMatriz, RacaDeMatrizCobertaNaMultiplicadora) {
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'Outra', 'A')"));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET PesoEntrada = 130, cdRaca = 901 WHERE cdMatriz = %1").arg(r.M1));
    const QString sistema = vdAplicacao.GetSistema();
    // The order matters: "12" refuses and leaves breed 901 in place, then "10" changes it to 902.
    // Turned around, the check for 901 would fail.
    for (const QString& edicao : {QStringLiteral("12"), QStringLiteral("10")}) {
        vdAplicacao.SetSistema(edicao);
        auto f = Abre('A', r.M1);
        ASSERT_EQ(f->seRaca->PesquisaCodigo(QStringLiteral("902")), 0);
        mensagens.clear();
        if (edicao == QLatin1String("12")) {
            EXPECT_THROW(f->Confirma(), EAbortSilencioso);
            ASSERT_FALSE(mensagens.isEmpty());
            EXPECT_TRUE(mensagens.last().startsWith(QStringLiteral("Esta matriz já registrou cobertura de seleção na granja.")));
            EXPECT_EQ(valor(QStringLiteral("SELECT cdRaca FROM emrMatriz WHERE cdMatriz = %1").arg(r.M1)).toInt(), 901);
        } else {
            ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(valor(QStringLiteral("SELECT cdRaca FROM emrMatriz WHERE cdMatriz = %1").arg(r.M1)).toInt(), 902);
        }
    }
    // The edition belongs to the whole application, so the one found at the start is put back.
    vdAplicacao.SetSistema(sistema);
}

TEST_F(FormCadMatriz, PeriodoFechadoNaQuendaSoComEntradaOuNota) {
    ContextoGranja.nmIntegradora = QStringLiteral("QUENDA");
    auto f = Abre('A', r.M1);
    f->edObs->setText(QStringLiteral("só a observação"));
    // With this integrator a changed remark alone doesn't call for the period check, so it can be
    // saved in a closed period.
    EXPECT_FALSE(f->ValidaPeriodoNaAlteracao());
    f->daEntrada->SetData(f->daEntrada->GetData().addDays(-1));
    // Moving the entry by a single day is enough to bring the check back.
    EXPECT_TRUE(f->ValidaPeriodoNaAlteracao());
    ContextoGranja.nmIntegradora.clear();
    auto g = Abre('A', r.M1);
    // Without that integrator the check applies even to a form where nothing was touched.
    EXPECT_TRUE(g->ValidaPeriodoNaAlteracao());
}

TEST_F(FormCadMatriz, ControleDeTelasDaIntegradoraTiraOCadastroDaPesquisa) {
    // Only the breed screen gets a row, and it forbids inclusion to both kinds of user. It is
    // written before the window opens.
    r.Executa(QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela, flPermiteInclusaoSuper, flPermiteAlteracaoSuper, "
                             "flPermiteInclusaoUsuario, flPermiteAlteracaoUsuario) VALUES ('fmrCadRacaIAE', 'N', 'S', 'N', 'S')"));
    auto f = Abre('I');
    // An empty form name leaves the search without a registration screen to open. The other search
    // has no control row and keeps its own.
    EXPECT_TRUE(f->seRaca->vdFormName().isEmpty());
    EXPECT_EQ(f->seEntidade->vdFormName(), QStringLiteral("fmrCadEntidadeIAE"));
}

TEST_F(FormCadMatriz, FecharDevolveOCalendarioDaGranja) {
    // A calendar other than 'G' is needed here; if the two were equal, the return to the farm's
    // setting couldn't be seen.
    ContextoGranja.flCalendario = QStringLiteral("S");
    {
        auto f = Abre('I');
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));  // Gregorian dates while the form is open
        // The window is closed and then destroyed at the end of this block, so the calendar is
        // read when nothing of it remains.
        f->close();
    }
    EXPECT_EQ(vdAplicacao.TipoCalendario(), QLatin1Char('S'));
    ContextoGranja.flCalendario = QStringLiteral("G");
}

// A sow kept in a room reopens with her room and pen.
TEST_F(FormCadMatriz, SalaGravadaVoltaNaAlteracao) {
    // Turns on the recording of locations, which the room and pen fields belong to, before the
    // window opens.
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    r.InsereSala(31, 1);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 31, nuBaia = '7' WHERE cdMatriz = %1").arg(r.M1));
    auto f = Abre('A', r.M1);
    // The code is read from the search's own record and not from the text, which proves that the
    // room was really found and not just displayed.
    EXPECT_EQ(f->seSala->RetornaCampo(QStringLiteral("cdSala")).AsInteger(), 31) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->seSala->text().isEmpty());
    EXPECT_EQ(f->edBaia->text(), QStringLiteral("7"));
    ContextoGranja.flLocalizacao = QStringLiteral("N");
}

// Pictures of the window for a look: each kind, and the help panel open.
TEST_F(FormCadMatriz, Retratos) {
    const QString pasta = QDir::temp().filePath(QStringLiteral("mirel_cadmatriz"));
    QDir().mkpath(pasta);
    for (int tipo = 0; tipo < 3; ++tipo) {
        auto f = Abre('I');
        f->rgTipoFemea->SetItemIndex(tipo);
        f->rgTipoFemeaClick();
        // The cycle help is opened only for the bought pregnant female; the check after the
        // picture expects it to stay hidden for the other two.
        if (tipo == 2) f->btCicloClick();
        // Lets Qt handle the pending layout and paint events, so that the picture shows the
        // finished window.
        QApplication::processEvents();
        EXPECT_TRUE(f->grab().save(pasta + QStringLiteral("/tipo%1.png").arg(tipo)));
        EXPECT_EQ(f->gbCiclo->isHidden(), tipo != 2);
    }
    // a farm that records where its sows are: the location panel under the remark
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    auto f = Abre('I');
    QApplication::processEvents();
    EXPECT_FALSE(f->pnLocalizacao->isHidden());
    // The panel must begin at or below the lower edge of the remark and end inside the window, so
    // it neither covers the field nor gets cut off.
    EXPECT_GE(f->pnLocalizacao->y(), f->edObs->y() + f->edObs->height());
    EXPECT_LE(f->pnLocalizacao->y() + f->pnLocalizacao->height(), f->height());
    EXPECT_TRUE(f->grab().save(pasta + QStringLiteral("/localizacao.png")));
    ContextoGranja.flLocalizacao = QStringLiteral("N");
}

}  // namespace

