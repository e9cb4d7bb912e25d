// The worksheet screen used as a farm user uses it: logged in on the herd fixture, Manejo ->
// Formulários de Coleta of the main window, the phases pressed, each worksheet chosen with its
// panels and offered columns, options changed, the screen closed and opened again.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "core/util/SistemaIni.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reports/pickers/TfmrFormularioSelecionaMarras.h"
#include "reports/worksheets/TfmrFormulariosManejo.h"
#include "reports/worksheets/TfmrNomeModeloFormLote.h"
#include "support/JanelaAberta.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the worksheet screen from the main menu and compares its widgets with the catalogue
// functions and with the database rows it leaves. Each test sets up the farm, logs in with
// entra(), opens the screen with abre(), acts on the widgets and closes with fecha(), which is
// also the moment the options are saved. Several rounds are run here because handling one event
// may post others; call this after a click before reading what it changed.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Texts in display order, so comparing the result also checks the order of the list.
QStringList textos(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// The tree has two levels, groups and items. The item id is stored in column 0 under Qt::UserRole
// + 2, and a change of that role in the screen has to be repeated here.
QList<int> idsDaArvore(const QTreeWidget* t) {
    QList<int> r;
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        for (int i = 0; i < t->topLevelItem(g)->childCount(); ++i) r << t->topLevelItem(g)->child(i)->data(0, Qt::UserRole + 2).toInt();
    return r;
}

// The optional columns the loaded definitions offer for a worksheet.
QStringList oferecidas(const TfmrFormulariosManejo& f, int numero) {
    QStringList r;
    // Worksheet number 0 means that there is no definition; it and numbers beyond the loaded list
    // give an empty result instead of an index out of range.
    if (numero < 1 || numero > f.Formularios.size()) return r;
    // Mandatory columns are left out since the user cannot choose them, and repeated descriptions
    // count once: the two halves of sheet 8 would otherwise list "Hora" twice.
    for (const TCampoFormulario& c : f.Formularios[numero - 1].Campos)
        if (c.flVisivelInterface && !c.flObrigatorio && !r.contains(c.stDescricao)) r << c.stDescricao;
    return r;
}

// Keeps one database, one main window and the global application state for each test. The global
// part is saved in SetUp and put back in TearDown, so tests do not see each other's connection,
// language or remembered phase.
class FormulariosPeloMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy of the global object, taken before the first change; TearDown assigns it back.
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        // Language 0 is the normal case. A test that needs another one replaces this function
        // before it opens the screen.
        vdAplicacao.OnFlagIdioma = [] { return QStringLiteral("0"); };
        DefineFalhaLeituraAcessos(false);
        // Messages are recorded and answered with 1 instead of waiting for a user, so a test can
        // check which ones appeared. The function captures the fixture and must be removed before
        // the fixture goes.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormulariosMirel();
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        // The farm gets the model farm's worksheet columns, as a new farm does.
        TvdQuery q(&r.Conexao());
        // Copied into farm 1. The screen lists its optional columns from these rows.
        mrSQLFirebird.CopiaCamposFormularioGranja(q, QStringLiteral("1"));
        // The remembered phase outlives the screen and the test, so it is reset on both sides;
        // otherwise the first opening would depend on the test that ran before.
        FaseLembradaFormularios() = 0;
    }
    // Runs while the members still exist, so the global state stops pointing to this database and
    // this message list before they are destroyed.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
        FaseLembradaFormularios() = 0;
    }

    // An ASSERT inside this helper leaves the helper and not the test, so the failure shows up
    // here first and then in the checks on the screen.
    void entra() {
        menu.OnEncerrar = [] {};
        menu.show();
        processa();
        ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    }

    // Returns null when the menu entry or the screen is missing, and the tests assert on the
    // pointer before using it. EXPECT is used here because ASSERT does not compile in a function
    // that returns a value.
    TfmrFormulariosManejo* abre() {
        QAction* entrada = AcaoDoMenu(menu, QStringLiteral("fmrFormulariosManejo"));
        EXPECT_NE(entrada, nullptr);
        if (!entrada) return nullptr;
        // The menu text may carry an ampersand that marks the shortcut letter, so it is removed
        // before comparing.
        EXPECT_EQ(QString(entrada->text()).remove(QLatin1Char('&')), QStringLiteral("Formulários de Coleta"));
        // From here on the list holds just what the opening itself reports, which is what the
        // check for the unavailable function message needs.
        mensagens.clear();
        entrada->trigger();
        processa();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        auto* f = menu.findChild<TfmrFormulariosManejo*>();
        EXPECT_NE(f, nullptr);
        if (f) EXPECT_TRUE(f->isVisible());
        return f;
    }

    // The pointer is invalid once this returns, so a test that goes on has to assign the result of
    // a new abre().
    void fecha(TfmrFormulariosManejo* f) {
        f->btFechar->click();
        for (int i = 0; i < 3; ++i) {
            processa();
            // processEvents does not deliver deferred deletions, so they are sent explicitly.
            // Closing can queue further work, hence the repeated rounds.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // If the old screen were still a child of the menu, the next abre() could find it and
        // check stale widgets.
        ASSERT_EQ(menu.findChild<TfmrFormulariosManejo*>(), nullptr);
    }

    // Returns -1 when the query gives no row, a value that cannot be mistaken for a count.
    int conta(const QString& sql) {
        QSqlQuery q = r.Conexao().Executa(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Built from amb and used by the menu's screens, so the order of these members matters: menu
    // is destroyed first and amb after the database.
    TRebanhoTeste r{amb};
    QStringList mensagens;
    TfmrMenu menu;
};

// Walks through the whole bar with the catalogue functions as the expected result, then looks
// closely at the panels of single worksheets. Hospital U and maternity control S are set so that
// those branches are reached too.
TEST_F(FormulariosPeloMenu, CadaFaseOfereceSuasFichasComPaineisEColunas) {
    r.Conexao().ExecutaComando("UPDATE emrEmpresa SET flPesoMatriz = 'S', flFuncHora = 'S', flControleMaternidade = 'S', "
                               "flHospital = 'U' WHERE cdEmpresa = 1");
    entra();
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("fmrFormulariosManejo"));
    EXPECT_EQ(f->lbTituloTela->text(), QStringLiteral("FORMULÁRIOS DE COLETA"));
    EXPECT_EQ(f->Base().PegaTipoDocumento(), 1);
    // A reference into the open screen, so the expectations come from the conditions the screen
    // itself read. It must not be used after fecha().
    const TCondicoesFormularios& c = f->Condicoes();
    ASSERT_NE(f->btHospitalUnico, nullptr);
    EXPECT_FALSE(f->btHospitalUnico->isHidden());
    EXPECT_EQ(f->btPrimeiro->property("vdBitmap").toString(), QStringLiteral("PLANTEL"));
    int itens = 0;
    for (const TBotaoFaseFormulario& b : BotoesFaseFormularios(c)) {
        QAbstractButton* botao = f->BotaoGrupo(b.tag);
        ASSERT_NE(botao, nullptr) << b.nome.toStdString();
        // isHidden tells what the screen decided for this button, independent of whether its
        // parent windows are shown.
        EXPECT_EQ(botao->isHidden(), !b.visivel) << b.nome.toStdString();
        if (!b.visivel) continue;
        botao->click();
        processa();
        EXPECT_EQ(f->FaseAtual(), b.tag);
        QList<int> esperados;
        for (const TItemCatalogoFormulario& i : CatalogoFormularios(b.tag, c)) esperados << i.id;
        // Fatal because the loop below selects these ids one by one.
        ASSERT_EQ(idsDaArvore(f->TreeView1), esperados) << b.nome.toStdString();
        for (const TItemCatalogoFormulario& i : CatalogoFormularios(b.tag, c)) {
            f->SelecionaItem(i.id);
            processa();
            ++itens;
            const std::string nome = i.Chave().toStdString();
            ASSERT_EQ(f->ItemID(), i.id) << nome;
            EXPECT_EQ(f->vdPageControl1->currentWidget()->objectName(), i.pagina) << nome;
            // Takes the current positions of the two radio groups, since items 64 and 22 get their
            // worksheet number from them.
            const TOpcoesItemFormulario o = OpcoesItemFormulario(i.id, f->rgOpcaoFormGeralLote->ItemIndex(),
                                                                 f->rgComposicaoMorteMovimentacao->ItemIndex());
            if (o.formulario == 0) {
                // The sow card and the lot sheets have no numbered definition, so the column list
                // must be empty, not left over from the item before.
                EXPECT_EQ(f->lsCampos->count(), 0) << nome;
                continue;
            }
            // The worksheet of the item is the one the builder will print, its optional columns listed.
            const int numero = i.id == 23 ? 21 : o.formulario;  // weaning without auto-fill
            EXPECT_EQ(f->FormularioAtual, numero) << nome;
            EXPECT_EQ(textos(f->lsCampos), oferecidas(*f, numero)) << nome;
        }
    }
    // 18 is herd 6, reproduction 2, maternity 4, nursery 1, finishing 1, general 3 and hospital 1.
    // Pre-nursery and growing are hidden on this farm.
    EXPECT_EQ(itens, 18);

    // Farm settings reached the columns: sow weight on covering, employee and hour on the maternity death sheet.
    EXPECT_TRUE(oferecidas(*f, 1).contains(QStringLiteral("Peso da Matriz")));
    EXPECT_FALSE(oferecidas(*f, 1).contains(QStringLiteral("Toucinho")));
    EXPECT_TRUE(oferecidas(*f, 8).contains(QStringLiteral("Funcionário")));
    // The number of matings reached the sow column of the covering sheet. The next check asks for
    // more than 1, because an equal 1 could also be an untouched definition.
    EXPECT_EQ(f->Formularios[0].Campos[0].nuFrequenciaLinha, c.flNuMontas);
    EXPECT_GT(c.flNuMontas, 1);

    // Panels of the covering sheet by the auto-fill choice; the example box against auto-fill.
    f->btReproducao->click();
    f->SelecionaItem(11);
    processa();
    EXPECT_TRUE(f->rbFormEmBranco->isChecked()) << "a farm without saved options opens blank";
    EXPECT_TRUE(f->gbPreenchimentoAutomatico->isVisible());
    EXPECT_FALSE(f->gbFormCobMatrizes->isVisible());
    EXPECT_TRUE(f->gbImprimirDadosExemplo->isVisible());
    EXPECT_FALSE(textos(f->lsCampos).contains(QStringLiteral("Último Desmame")));
    // Ticked first so that the click on auto-fill has something to undo; the two choices exclude
    // each other.
    f->ckImprimirExemplo->SetChecked(true);
    f->rbPreenchimentoAutomatico->click();
    processa();
    EXPECT_FALSE(f->ckImprimirExemplo->Checked()) << "auto-fill unticks the example";
    EXPECT_FALSE(f->gbImprimirDadosExemplo->isVisible());
    EXPECT_TRUE(f->gbFormCobMatrizes->isVisible());
    EXPECT_TRUE(f->gbFormCobMarras->isVisible());
    EXPECT_TRUE(f->rgOrderByCobertura->isVisible());
    // The caption of the auto-fill choice changes with the selected worksheet. This is the
    // covering sheet's wording.
    EXPECT_EQ(f->rbPreenchimentoAutomatico->text(), QStringLiteral("Com as matrizes que irão cobrir"));
    EXPECT_TRUE(textos(f->lsCampos).contains(QStringLiteral("Último Desmame")));
    // The hidden example box can still be ticked by its handler: it turns auto-fill off.
    f->ckImprimirExemplo->SetChecked(true);
    f->ckImprimirExemploClick();
    processa();
    EXPECT_FALSE(f->rbPreenchimentoAutomatico->isChecked()) << "the example unticks auto-fill";
    EXPECT_FALSE(f->gbFormCobMatrizes->isVisible());
    EXPECT_TRUE(f->gbImprimirDadosExemplo->isVisible());

    // The range radios follow their edits.
    f->edDiasInicialCobertura->setValue(3);
    EXPECT_TRUE(f->ebEntreCobertura1->isChecked());
    // Back to 0 means no limit in days, so the choice returns to all sows.
    f->edDiasInicialCobertura->setValue(0);
    EXPECT_TRUE(f->rbTodasCobertura1->isChecked());

    // Maternity: the death and movement composition gives the worksheet and the title.
    f->btMaternidade->click();
    f->SelecionaItem(22);
    processa();
    EXPECT_EQ(f->rgComposicaoMorteMovimentacao->ItemIndex(), 2);
    EXPECT_EQ(f->FormularioAtual, 9);
    EXPECT_EQ(f->lbRelatorioSelecionado->text(), QStringLiteral("FORMULÁRIO DE MORTE E MOVIMENTAÇÃO"));
    f->rgComposicaoMorteMovimentacao->SetItemIndex(1);
    // The handler is called directly after the index is set from code, so the test does not depend
    // on SetItemIndex notifying the screen.
    f->rgComposicaoMorteMovimentacaoClick();
    // Composition 1 is death alone and uses sheet 8; the 9 above belonged to composition 2.
    EXPECT_EQ(f->FormularioAtual, 8);
    EXPECT_EQ(f->lbRelatorioSelecionado->text(), QStringLiteral("FORMULÁRIO DE MORTE"));
    EXPECT_TRUE(textos(f->lsCampos).contains(QStringLiteral("Funcionário")));
    EXPECT_TRUE(f->rgComposicaoMorteMovimentacao->isVisible());

    // The sow card: its template by the view, no field list, no example box.
    f->btPrimeiro->click();
    f->SelecionaItem(7);
    processa();
    EXPECT_TRUE(f->gbGrupoMatrizes->isVisible());
    EXPECT_FALSE(f->gbCamposFormulario->isVisible());
    EXPECT_FALSE(f->gbImprimirDadosExemplo->isVisible());
    // The card opens with view 1, which gives formMatriz.rtm; view 0 gives formMatriz2.rtm.
    EXPECT_EQ(f->RetornaTemplateFormMatriz(), QStringLiteral("formMatriz.rtm"));
    f->rgConfigFormMatriz->SetItemIndex(0);
    EXPECT_EQ(f->RetornaTemplateFormMatriz(), QStringLiteral("formMatriz2.rtm"));
    EXPECT_EQ(f->TamanhoNomeTarefa(), 26);

    // Gilt heat: the individual model shows the gilt group and the cards option.
    f->SelecionaItem(1);
    processa();
    // Without saved options the stored model number is 1, which is rbModelo2. The numbers run from
    // 0, so rbModelo1 is saved as 0.
    EXPECT_TRUE(f->rbModelo2->isChecked());
    EXPECT_FALSE(f->gbGrupo->isVisible());
    f->rbModelo1->click();
    processa();
    EXPECT_TRUE(f->gbGrupo->isVisible());
    EXPECT_TRUE(f->rgFichasCioPorFormulario->isVisible());
    EXPECT_FALSE(f->gbImprimirDadosExemplo->isVisible());
    EXPECT_TRUE(f->lbMarras->text().contains(QStringLiteral("marrãs"))) << f->lbMarras->text().toStdString();
    // The link opens the gilt picker; cancelled, the list stays as it was.
    mensagens.clear();
    const int marrasAntes = f->ListaMarras->count();
    // AoMostrar runs the first function and hands the dialog it opens to the second, which closes
    // it. The result tells whether that dialog appeared at all.
    EXPECT_TRUE(AoMostrar<TfmrFormularioSelecionaMarras>([&] { f->lbMarrasClick(); },
                                                         [](TfmrFormularioSelecionaMarras& s) { s.btCancelar->click(); }));
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_EQ(f->ListaMarras->count(), marrasAntes);

    // Visualizar prints: the individual cards without a gilt in the list refuse with their message.
    mensagens.clear();
    f->btVisualizar->click();
    processa();
    // Compares the whole list, so an extra message would fail the test as well as a missing one.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos uma matriz para visualizar a ficha.")});

    // Optional picture of the farrowing sheet, written to the path in this environment variable.
    // Without the variable the block is skipped and nothing depends on it.
    if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_FORMULARIOS"); !arquivo.isEmpty()) {
        f->rbModelo2->click();
        f->btMaternidade->click();
        f->SelecionaItem(21);
        f->window()->resize(1280, 760);
        processa();
        f->window()->grab().save(arquivo);
    }
    fecha(f);
}

// Follows the options through one cycle: defaults without a row, changes by the user, the row and
// ini keys after closing, and the same state after opening again.
TEST_F(FormulariosPeloMenu, OpcoesGravadasAoFecharELidasAoReabrir) {
    entra();
    // Done before the screen opens, so that it starts from the defaults and has to create the row
    // on closing.
    r.Conexao().ExecutaComando("DELETE FROM emrFormularioINI");
    const int matriz = r.InsereMatriz("M-901", QDate(2026, 1, 5));
    r.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Ordem) VALUES (%1, 1, 1)").arg(matriz));
    // A control row for another farm: closing the screen clears the sow group of farm 1 and has to
    // leave this one.
    r.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Ordem) VALUES (%1, 2, 1)").arg(matriz));
    r.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Ordem) VALUES (%1, 1, 1)").arg(matriz));

    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    // Defaults of a farm without a row, and the gilt group read in.
    EXPECT_TRUE(f->rbFormEmBranco->isChecked());
    EXPECT_FALSE(f->rbFormApenasParto->isChecked());
    EXPECT_FALSE(f->rbIncluirFormularioMorte->isChecked());
    EXPECT_TRUE(f->rbModelo2->isChecked());
    EXPECT_TRUE(f->ckImprimirRodapeVacinas->Checked());
    EXPECT_TRUE(f->ckImprimirRodapeRacoes->Checked());
    EXPECT_TRUE(f->ckImprimirDatasMes->Checked());
    EXPECT_EQ(f->rgFormRacaoOpcao->ItemIndex(), -1);
    EXPECT_EQ(f->rgConfigFormMatriz->ItemIndex(), 1);
    EXPECT_FALSE(f->cbAnotarMatrizesMov->Checked());
    EXPECT_EQ(f->rgFichasCioPorFormulario->ItemIndex(), 0);
    EXPECT_TRUE(f->ckReproducao->Checked() && f->ckTerminacao->Checked());
    EXPECT_EQ(textos(f->ListaMarras), QStringList{QStringLiteral("M-901")});
    const QDate hoje = QDate::currentDate();
    // The feed dates open with the whole current month, from day 1 to its last day, so the
    // expectation is computed from today's date.
    EXPECT_EQ(f->daRacaoIni->GetData(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->daRacaoFim->GetData(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));

    // The user changes the worksheet's options.
    f->btMaternidade->click();
    f->SelecionaItem(21);
    processa();
    f->rbIncluirFormularioMorte->click();
    f->rbPartos8->click();
    // Switched on here and switched off again further down by the example tick, so the saved flag
    // must follow the last state and not this click.
    f->rbPreenchimentoAutomatico->click();
    f->btPrimeiro->click();
    f->SelecionaItem(1);
    f->rbModelo1->click();
    // This choice and the one for noting the sows go to the system ini, not to the farm's row, and
    // are checked there separately.
    f->rgFichasCioPorFormulario->SetItemIndex(2);
    f->SelecionaItem(7);
    f->cbAnotarMatrizesMov->SetChecked(true);
    f->ckImprimirRodapeVacinas->SetChecked(false);
    f->btGeral->click();
    f->SelecionaItem(62);
    processa();
    f->ckImprimirDatasMes->SetChecked(false);
    // Choice 1 makes the footer use the ticked phases. Without it the unticked boxes below would
    // not show in the saved text.
    f->rgFormRacaoOpcao->SetItemIndex(1);
    f->rgFormRacaoOpcaoClick();
    // Reproduction is phase 1 and nursery phase 4. With these two unticked and phases 3 and 5
    // hidden, 2;6 is what remains to be saved.
    f->ckReproducao->SetChecked(false);
    f->ckCreche->SetChecked(false);
    f->ckImprimirExemplo->SetChecked(true);
    // The last phase pressed before closing, and therefore the one expected at the next opening.
    f->btMaternidade->click();
    processa();
    fecha(f);

    // Written column by column; the sow group of the farm went, the gilt group and other farms stayed.
    QSqlQuery q = r.Conexao().Executa(
        "SELECT flPartoComMorte, flPartoComMovimentacao, nuOpcaoQtdeLinhas, nuModeloCioLeitoa, flRodapeTiposRacao, "
        "flImprimirDataRacao, flRodapeTiposRacao2, flFasesRacao, flImprimirLinhaExemplo, flPreenchimentoAutomatico, "
        "flConsiderarDoadora, nuOpcaoMorteMovimentacao, flRodapeVacinas, cdFormularioINI FROM emrFormularioINI WHERE cdEmpresa = 1");
    ASSERT_TRUE(q.next()) << "the farm's first save creates its row";
    EXPECT_EQ(q.value(0).toString(), "S");
    EXPECT_EQ(q.value(1).toString(), "S");
    EXPECT_EQ(q.value(2).toInt(), 8);
    // The individual gilt model, rbModelo1, is stored as 0. The default is 1, so this also shows
    // that the click was saved.
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString(), "S");
    EXPECT_EQ(q.value(5).toString(), "N");
    EXPECT_EQ(q.value(6).toInt(), 1);
    // The farm runs reproduction, maternity, nursery and finishing: the hidden phases are not stored.
    EXPECT_EQ(q.value(7).toString(), "2;6");
    EXPECT_EQ(q.value(8).toString(), "S");
    EXPECT_EQ(q.value(9).toString(), "N") << "ticking the example turned auto-fill off";
    EXPECT_EQ(q.value(10).toString(), "S");
    EXPECT_EQ(q.value(11).toInt(), 1) << "a farm without maternity control: the death sheet";
    EXPECT_EQ(q.value(12).toString(), "N");
    EXPECT_GT(q.value(13).toInt(), 0);
    // One row for the farm; a second one would make the next read depend on which is found first.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(LeIniSistema("FormCioMarra", "OpcaoNumFichas"), "2");
    EXPECT_EQ(LeIniSistema("FormMatriz", "AnotarMatrizes"), "S");
    // The sow card list is thrown away on closing, but for this farm alone, while the gilt list is
    // kept for the next opening.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM emrGrupoFichaMatriz WHERE cdEmpresa = 1"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM emrGrupoFichaMatriz WHERE cdEmpresa = 2"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM emrGrupoFormularioMarra"), 1);

    // Opening again: the options come back, on the phase used last.
    f = abre();
    ASSERT_NE(f, nullptr);
    // Tag 2 is maternity. The phase was reset to 0 in SetUp, so it must have been remembered when
    // the screen was used.
    EXPECT_EQ(f->FaseAtual(), 2);
    EXPECT_TRUE(f->btMaternidade->isChecked());
    EXPECT_TRUE(f->rbIncluirFormularioMorte->isChecked());
    EXPECT_TRUE(f->rbPartos8->isChecked());
    EXPECT_TRUE(f->rbModelo1->isChecked());
    EXPECT_EQ(f->rgFichasCioPorFormulario->ItemIndex(), 2);
    EXPECT_TRUE(f->cbAnotarMatrizesMov->Checked());
    EXPECT_FALSE(f->ckImprimirRodapeVacinas->Checked());
    EXPECT_FALSE(f->ckImprimirDatasMes->Checked());
    EXPECT_TRUE(f->ckImprimirRodapeRacoes->Checked());
    EXPECT_EQ(f->rgFormRacaoOpcao->ItemIndex(), 1);
    EXPECT_FALSE(f->ckReproducao->Checked());
    EXPECT_TRUE(f->ckMaternidade->Checked());
    EXPECT_TRUE(f->ckTerminacao->Checked());
    // Blank again, since ticking the example had turned auto-fill off before the save.
    EXPECT_TRUE(f->rbFormEmBranco->isChecked());
    EXPECT_TRUE(f->ckImprimirExemplo->Checked());
    fecha(f);
}

TEST_F(FormulariosPeloMenu, IdiomaSemLinhaDeExemploEGranjaSemControleDaMaternidade) {
    // Replaces the language set in SetUp before the login, so the screen opens with it.
    vdAplicacao.OnFlagIdioma = [] { return QStringLiteral("3"); };
    r.Conexao().ExecutaComando("UPDATE emrEmpresa SET flControleMaternidade = 'N' WHERE cdEmpresa = 1");
    entra();
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ExemploPermitido());
    f->btReproducao->click();
    f->SelecionaItem(11);
    processa();
    EXPECT_FALSE(f->gbImprimirDadosExemplo->isVisible()) << "no example line in this language";
    // Maternity death only: the death sheet, no composition to choose.
    f->btMaternidade->click();
    f->SelecionaItem(22);
    processa();
    EXPECT_EQ(f->TreeView1->currentItem()->text(0), QStringLiteral("Morte"));
    // Without maternity control the composition defaults to 1, and as the group is hidden the user
    // cannot leave it. Item 22 therefore stays on sheet 8 and the titles speak of death alone.
    EXPECT_EQ(f->rgComposicaoMorteMovimentacao->ItemIndex(), 1);
    EXPECT_FALSE(f->rgComposicaoMorteMovimentacao->isVisible());
    EXPECT_EQ(f->FormularioAtual, 8);
    EXPECT_EQ(f->rbIncluirFormularioMorte->text(), QStringLiteral("Formulário de parto + Formulário de morte"));
    fecha(f);
}

// The two weaning sheets behind item 23: blank printing uses sheet 21, whose optional columns
// depend on the four settings turned off here, while auto-fill uses sheet 4 with its own columns.
TEST_F(FormulariosPeloMenu, DesmameEmBrancoSemDadosDaMatrizNaoMostraCampos) {
    r.Conexao().ExecutaComando("UPDATE emrEmpresa SET flPesoMatriz = 'N', flEspessuraToucinhoMatriz = 'N', "
                               "flScoreCorporalMatriz = 'N', flLocalizacao = 'N' WHERE cdEmpresa = 1");
    entra();
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    f->btMaternidade->click();
    f->SelecionaItem(23);
    processa();
    EXPECT_EQ(f->FormularioAtual, 21);
    // With no column to offer, the whole group goes away instead of showing an empty list.
    EXPECT_FALSE(f->gbCamposFormulario->isVisible());
    EXPECT_EQ(f->lsCampos->count(), 0);
    f->rbPreenchimentoAutomatico->click();
    processa();
    // Choosing auto-fill changes the worksheet itself, so the column list has to be filled again
    // from another definition.
    EXPECT_EQ(f->FormularioAtual, 4);
    EXPECT_TRUE(f->gbCamposFormulario->isVisible());
    EXPECT_TRUE(f->gbFormDesmMatrizes->isVisible());
    EXPECT_TRUE(textos(f->lsCampos).contains(QStringLiteral("Saldo de Leitões")));
    fecha(f);
}

}  // namespace

namespace {

// The phase is part of the column name: phase 4 reads nuLinhas4. Models and sections count from 1
// and a missing row gives -1, which differs from a section saved with 0 lines.
int linhasGravadas(TRebanhoTeste& r, int modelo, int secao, int fase) {
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT nuLinhas%1 FROM emrConfigFormularioLote WHERE cdModelo = %2 AND cdConfigFormularioLote = %3")
                                          .arg(fase)
                                          .arg(modelo)
                                          .arg(secao));
    return q.next() ? q.value(0).toInt() : -1;
}

// Three indexes run side by side. Block cbSecoesLote[n] is stored as section n + 1, and its line
// count is moLinhasLote[n - 1], because block 0, the task list, has no line count. Ticking block 7
// thus shows line control 6 and is saved as section 8.
TEST_F(FormulariosPeloMenu, FormularioDoLoteGuardaOsModelosAoFecharEVoltaComoFicou) {
    entra();
    r.Conexao().ExecutaComando("DELETE FROM emrConfigFormularioLote");
    r.Conexao().ExecutaComando("DELETE FROM emrModeloFormularioLote");
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    f->btCreche->click();
    f->SelecionaItem(41);
    processa();
    ASSERT_FALSE(f->gbFormLote->isHidden());
    // The tables were emptied above, so the three models come from the defaults of the screen.
    ASSERT_EQ(f->cbModeloFormLote->count(), 3);
    EXPECT_EQ(f->cbModeloFormLote->itemText(2), QStringLiteral("Modelo 3"));
    // the defaults: task list (no lot chosen, so its title only) and six blocks
    EXPECT_TRUE(f->cbSecoesLote[0]->Checked());
    EXPECT_EQ(f->moLinhasLote[0]->value(), 4);
    // Four lines with three annotations each make 12. The number per line depends on the block:
    // the one ticked below has a single annotation per line.
    EXPECT_EQ(f->lbContaLote[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(f->stnuLinhasDisponiveis->text(), QStringLiteral("30"));
    EXPECT_EQ(f->stnuLinhasOcupadas->text(), QStringLiteral("22"));
    EXPECT_TRUE(f->lbAtencaoFormLote->isHidden());
    EXPECT_TRUE(f->moLinhasLote[6]->isHidden());

    f->cbSecoesLote[0]->SetChecked(false);
    processa();
    // Dropping the task list frees the line its title took, so the available lines go from 30 to
    // 31. The occupied count does not include that title.
    EXPECT_EQ(f->stnuLinhasDisponiveis->text(), QStringLiteral("31"));
    // ticking a block without lines gives it one, with its annotations per line
    f->cbSecoesLote[7]->SetChecked(true);
    processa();
    EXPECT_EQ(f->moLinhasLote[6]->value(), 1);
    EXPECT_FALSE(f->moLinhasLote[6]->isHidden());
    EXPECT_EQ(f->lbContaLote[6]->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lbAnotacoesLote[6]->text(), QStringLiteral("anotação"));
    EXPECT_EQ(f->lbLinhasLote[6]->text(), QStringLiteral("linha"));
    // more lines than fit: the sheet takes two pages
    f->moLinhasLote[0]->setValue(20);
    processa();
    EXPECT_EQ(f->stnuLinhasOcupadas->text(), QStringLiteral("39"));
    EXPECT_FALSE(f->lbAtencaoFormLote->isHidden());
    // unticking a block sets it to 0 and hides its line controls
    f->cbSecoesLote[2]->SetChecked(false);
    processa();
    EXPECT_EQ(f->moLinhasLote[1]->value(), 0);
    EXPECT_TRUE(f->lbContaLote[1]->isHidden());

    // model 2 keeps its own lines
    f->cbModeloFormLote->setCurrentIndex(1);
    processa();
    // Still the default 4: the 20 typed for model 1 must not follow the user to model 2.
    EXPECT_EQ(f->moLinhasLote[0]->value(), 4);
    EXPECT_TRUE(f->cbSecoesLote[0]->Checked());
    f->moLinhasLote[4]->setValue(6);
    processa();
    // Both models have to be written, although model 2 is the one on screen when it closes.
    fecha(f);

    EXPECT_EQ(linhasGravadas(r, 1, 2, 4), 20);
    EXPECT_EQ(linhasGravadas(r, 1, 3, 4), 0);
    EXPECT_EQ(linhasGravadas(r, 1, 8, 4), 1);
    // Section 6 of model 1 keeps 4, while the 6 typed under model 2 goes to model 2 alone.
    EXPECT_EQ(linhasGravadas(r, 1, 6, 4), 4);
    EXPECT_EQ(linhasGravadas(r, 2, 6, 4), 6);
    EXPECT_EQ(linhasGravadas(r, 2, 2, 4), 4);
    EXPECT_EQ(linhasGravadas(r, 1, 2, 3), 4) << "another phase is left as it was";
    // The visibility is also stored by phase, here in flVisivel4. Section 1 is the task list
    // unticked at the start.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM emrConfigFormularioLote WHERE cdModelo = 1 AND cdConfigFormularioLote = 1 AND flVisivel4 = 'N'"), 1);

    f = abre();
    ASSERT_NE(f, nullptr);
    f->btCreche->click();
    f->SelecionaItem(41);
    processa();
    // The screen opens on the first model again, not on the one in use when it was closed.
    EXPECT_EQ(f->cbModeloFormLote->currentIndex(), 0);
    EXPECT_EQ(f->moLinhasLote[0]->value(), 20);
    EXPECT_FALSE(f->cbSecoesLote[0]->Checked());
    EXPECT_TRUE(f->cbSecoesLote[7]->Checked());
    fecha(f);
}

// "Mudar o nome do modelo": Cancelar keeps the name, Confirmar gives the model its new name, which
// is stored when the screen closes and comes back when it opens again.
TEST_F(FormulariosPeloMenu, FormularioDoLoteMudaONomeDoModelo) {
    // The names of all three models are checked at the end, so a rename that reached the wrong row
    // would be seen.
    entra();
    r.Conexao().ExecutaComando("DELETE FROM emrConfigFormularioLote");
    r.Conexao().ExecutaComando("DELETE FROM emrModeloFormularioLote");
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    f->btCreche->click();
    f->SelecionaItem(41);
    processa();
    ASSERT_NE(f->btAlterarModeloFormLote, nullptr);
    f->cbModeloFormLote->setCurrentIndex(1);
    processa();
    ASSERT_TRUE(AoMostrar<TfmrNomeModeloFormLote>([&] { f->btAlterarModeloFormLote->click(); }, [](TfmrNomeModeloFormLote& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Mudar o nome do modelo"));
        EXPECT_EQ(d.stNome->text(), QStringLiteral("Nome do modelo"));
        EXPECT_EQ(d.edNome->text(), QStringLiteral("Modelo 2"));
        // A text that must not turn up anywhere. It proves that Cancelar drops an edited name and
        // not just an unchanged one.
        d.edNome->setText(QStringLiteral("Não deve ficar"));
        d.btCancelar->click();
    }));
    EXPECT_EQ(f->cbModeloFormLote->itemText(1), QStringLiteral("Modelo 2"));
    ASSERT_TRUE(AoMostrar<TfmrNomeModeloFormLote>([&] { f->btAlterarModeloFormLote->click(); }, [](TfmrNomeModeloFormLote& d) {
        // The apostrophe is deliberate: the name has to survive being written to the database and
        // read back.
        d.edNome->setText(QStringLiteral("Baias d'água"));
        d.btConfirmar->click();
    }));
    EXPECT_EQ(f->cbModeloFormLote->itemText(1), QStringLiteral("Baias d'água"));
    // Renaming replaces the text of the entry and must leave the same model selected.
    EXPECT_EQ(f->cbModeloFormLote->currentIndex(), 1);
    fecha(f);
    QSqlQuery q = r.Conexao().Executa("SELECT nmModelo FROM emrModeloFormularioLote ORDER BY cdModelo");
    QStringList nomes;
    while (q.next()) nomes << q.value(0).toString().trimmed();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Modelo 1"), QStringLiteral("Baias d'água"), QStringLiteral("Modelo 3")}));
    f = abre();
    ASSERT_NE(f, nullptr);
    f->btCreche->click();
    f->SelecionaItem(41);
    processa();
    EXPECT_EQ(f->cbModeloFormLote->itemText(1), QStringLiteral("Baias d'água"));
    fecha(f);
}

// The lot sheet's lot search offers the phase's lots: a nursery lot is found from the nursery's
// sheet, a finishing lot is not offered there, and the finishing sheet starts without a lot.
TEST_F(FormulariosPeloMenu, FormularioDoLotePesquisaOsLotesDaFase) {
    entra();
    // Creates a lot together with a movement of 50 animals in the same phase. The phase number is
    // the tag of its button, 4 for nursery and 6 for finishing.
    const auto lote = [&](int codigo, const char* nome, int fase) {
        r.InsereLoteComDatas(codigo, QLatin1String(nome), QString::number(fase), {}, QDate(2026, 1, 1));
        TMovimentoTeste m;
        m.lote = codigo;
        m.fase = fase;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2026, 2, 1);
        m.quantidade = 50;
        m.nascimento = QDate(2026, 1, 1);
        r.InsereMovimento(m);
    };
    lote(901, "L-901", 4);
    lote(902, "L-902", 6);
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    f->btCreche->click();
    f->SelecionaItem(41);
    processa();
    ASSERT_NE(f->pesqLote, nullptr);
    EXPECT_TRUE(f->pesqLote->isEnabled());
    EXPECT_TRUE(f->pesqLote->text().isEmpty());
    // Runs the SQL of the search field directly, so the offered lots can be read without opening
    // the search window.
    QSqlQuery q = r.Conexao().Executa(f->pesqLote->Config.vdSQL.join(QLatin1Char('\n')));
    QList<int> oferecidos;
    while (q.next()) oferecidos << q.value(q.record().indexOf(QStringLiteral("cdLote"))).toInt();
    EXPECT_TRUE(oferecidos.contains(901));
    EXPECT_FALSE(oferecidos.contains(902));
    // 0 is the result for a lot that was found. The search goes by the lot's name, while
    // LoteFormLote returns its code, 901.
    EXPECT_EQ(f->pesqLote->ExecutaLookup(QStringLiteral("L-901")), 0);
    EXPECT_EQ(f->LoteFormLote(), QStringLiteral("901"));
    // finishing's sheet starts without a lot and offers the finishing lot
    f->btTerminacao->click();
    f->SelecionaItem(61);
    processa();
    // The nursery lot must not stay chosen when the phase changes, because the finishing search
    // does not offer it.
    EXPECT_TRUE(f->LoteFormLote().isEmpty());
    EXPECT_EQ(f->pesqLote->ExecutaLookup(QStringLiteral("L-902")), 0);
    EXPECT_EQ(f->LoteFormLote(), QStringLiteral("902"));
    fecha(f);
}

}  // namespace
