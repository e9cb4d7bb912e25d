// The cooperative windows in the started program, opened by name as the cooperative menu will open
// them, on the database and the farm the first start made (no cooperative data there yet, but the
// account plan typed in for the entries).
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadFinanceiroIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroRelFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMapeamentoRacao.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookInfoGranja.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookManejo.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMenu.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMensagem.h"
#include "core/app/GlobaisGranja.h"
#include "data/herd/EventosMatriz.h"
#include "core/util/SistemaIni.h"
#include "support/ParLocal.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookRelFinanceiro.h"
#include "reportengine/Documento.h"
#include "ui/reports/fvdFormPreview2002.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "core/db/vdQuery.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Adds nothing to the base: the first test runs without a form.custom of its own, and the second
// writes one before starting the program.
class ProgramaUlmbrook : public ProgramaTeste::TProgramaIniciado {};

// With MIREL_CAPTURA set, the window as drawn, kept in the temporary folder to be looked at.
void captura(QWidget& w, const char* arquivo) {
    // Returns before show(), so an ordinary run neither displays the window nor changes its size.
    if (qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) return;
    w.show();
    QApplication::processEvents();
    // a window of the main window's area not laid out yet offscreen takes its designed size
    if (w.height() < 50) {
        // expandedTo takes the larger value in each direction: a hint of 400 by 700 becomes 900 by
        // 700.
        w.resize(w.minimumSizeHint().expandedTo(QSize(900, 620)));
        QApplication::processEvents();
    }
    w.grab().save(QDir::temp().filePath(QLatin1String(arquivo)));
}

// Everything happens in one callback because the windows and the connection belong to the running
// program. The sections depend on their order: the expense typed in the entries window is what the
// two reports print later.
TEST_F(ProgramaUlmbrook, JanelasDaCooperativaAbremPeloNomeNaGranjaDaPrimeiraExecucao) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        EXPECT_TRUE(FormularioDisponivel(QStringLiteral("fcusUlmbrookImportador")));
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        QTemporaryDir pasta;
        // The prefix is built from this installation's serial and company, which ties the file to
        // the farm being run; the importer is then expected to list exactly this name.
        const QString nome = PrefixoArquivoUlmbrook(SerieInstalacaoUlmbrook(c), vdAplicacao.GetEmpresa()) + QStringLiteral("_marco.MirelR");
        QFile f(pasta.filePath(nome));
        // Inside the callback a failed ASSERT leaves only the lambda, not the whole test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("05/03/2024;1000;1.25;77;\r\n");
        // Closed before the importer opens, so the line is flushed to disk and the file is free to
        // be read.
        f.close();
        QStringList listados;
        QString tituloMapeamento;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookImportador>(menu, "fcusUlmbrookImportador", {}, [&](TfcusUlmbrookImportador& j) {
            j.SelecionaPasta(pasta.path());
            for (int i = 0; i < j.lvArquivos->topLevelItemCount(); ++i) listados << j.lvArquivos->topLevelItem(i)->text(0);
            j.SelecionaArquivo(nome);
            j.btIniciar->click();
            // "Mapeamento de Ração" opens the registered mapping window
            QTimer vigia;
            // The mapping window is modal and its click does not return until it closes. A timer
            // polling every 20 ms from within that modal loop is what reaches the window, so it
            // must be started before the click.
            vigia.setInterval(20);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* m = qobject_cast<TfcusUlmbrookMapeamentoRacao*>(QApplication::activeModalWidget());
                // No modal window yet, or a different one: wait for the next tick.
                if (!m) return;
                // Stopped before cancelling, so a later tick cannot act on a window already
                // closing.
                vigia.stop();
                tituloMapeamento = m->windowTitle();
                m->btCancelar->click();
            });
            vigia.start();
            j.btMapeamento->click();
            // Also ends the polling when the window did not appear; the title then stays empty and
            // the check below fails.
            vigia.stop();
            // a farm outside the cooperatives has no account on the alliance's server
            j.rbFTP->click();
        }));
        EXPECT_EQ(listados, QStringList{nome});
        EXPECT_EQ(tituloMapeamento, QStringLiteral("Mapeamento de Rações Compradas"));
        // a new farm has no integrator feed: the file is refused whole and stays
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Existem códigos de ração inválidos no arquivo de importação. Faça contato com o "
                                                      "Adm. Suínos Trialis solicitando informações.")))
            << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(QFile::exists(pasta.filePath(nome)));
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Dados para fazer a conexão com o servidor da Trialis não foram localizados. \n\r"
                                                      "Por favor entre em contato com atendimento da Vandorel solicitando orientações.")))
            << mensagens.join(" | ").toStdString();
        // The refusal covers the whole file, so no feed row may have been left behind by a partial
        // import.
        EXPECT_EQ(ValorInteiro(c, QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);

        // the mapping opens on its own connection with nothing to map on a new farm
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookMapeamentoRacao>(menu, "fcusUlmbrookMapeamentoRacao", {},
                                                                              [&](TfcusUlmbrookMapeamentoRacao& m) {
                                                                                  EXPECT_TRUE(m.Linhas().empty());
                                                                                  EXPECT_NE(m.Conexao(), &c);
                                                                                  m.btCancelar->click();
                                                                              }));

        // the cooperative's entries: an expense typed from the list, stored negative, listed positive
        c.ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookGrupoConta (cdGrupoConta, nmGrupoConta) VALUES (1, 'CUSTOS')"));
        // Account 10 has flTipoConta 'D' and belongs to group 1, inserted just before. The 100
        // typed against it below is stored as -100.
        c.ExecutaComando(QStringLiteral("INSERT INTO ecusUlmbrookConta (cdConta, nmConta, cdGrupoConta, flTipoConta) VALUES (10, 'RACAO', 1, 'D')"));
        QStringList entradas;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookFinanceiro>(menu, "fcusUlmbrookFinanceiro", {}, [&](TfcusUlmbrookFinanceiro& l) {
            // QPointer turns null if the form is destroyed while confirming. The delete further
            // down then acts on a null pointer, which does nothing, instead of deleting the form
            // twice.
            QPointer<TfcusUlmbrookCadFinanceiroIAE> f = new TfcusUlmbrookCadFinanceiroIAE;
            // The list prepares the form before it is shown, and the fields are filled only
            // afterwards.
            l.PreparaFormCadastro(l.spIncluir, f, QLatin1Char('I'));
            f->show();
            f->dtLancamento->SetData(QDate::currentDate());
            // Looks the account up by its code, so it has to be in the table before this point.
            f->seConta->PesquisaCodigo(QStringLiteral("10"));
            f->ednmProduto->setText(QStringLiteral("RACAO DE MARCO"));
            f->moValorTotal->SetValor(100);
            f->Confirma();
            delete f.data();
            // The entry was saved through the separate form, so the list is reloaded before its
            // rows are read.
            l.AtualizaDados();
            // Reads every record, with columns located by field name, so a duplicated entry would
            // show as an extra element.
            for (int i = 0; i < l.qyDados->RecordCount(); ++i)
                entradas << l.qyDados->Valor(i, l.qyDados->IndiceCampo(QStringLiteral("nmProduto"))).toString() + QLatin1Char(' ') +
                                l.qyDados->Valor(i, l.qyDados->IndiceCampo(QStringLiteral("ValorTotal"))).toString();
        }));
        EXPECT_EQ(entradas, QStringList{QStringLiteral("RACAO DE MARCO 100")}) << mensagens.join(" | ").toStdString();
        // Read straight from the table, past the list, to show that the sign changes only in what
        // is displayed.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT ValorTotal FROM ecusUlmbrookFinanceiro")), QStringLiteral("-100"));

        // the financial reports: the year's economic result, its work table made by the first start
        QStringList resultado;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookRelFinanceiro>(menu, "fcusUlmbrookRelFinanceiro", {},
                                                                            [&](TfcusUlmbrookRelFinanceiro& r) {
            r.SelecionaItem(3);
            captura(r, "ulmbrook_relatorios.png");
            // Set before Imprime, this callback receives the finished preview and reads its
            // document. The texts are copied out here because they are compared after the report
            // window has closed.
            r.MostraPreview = [&](TfvdFormPreview2002& p) {
                captura(p, "ulmbrook_resultado.png");
                for (const TPaginaRelatorio& pg : p.Documento().paginas)
                    for (const TItemPagina& i : pg.itens)
                        if (i.nome == QLatin1String("Conta") || i.nome == QLatin1String("ValorConta") ||
                            i.nome == QLatin1String("nmGrupoRodape"))
                            resultado << i.texto.trimmed();
            };
            r.Imprime(r.btVisualizar);
        }));
        // Only the first three texts are fixed: the account, its value without the minus sign, and
        // the footer of its group. mid(0, 3) accepts a shorter list, so an empty report fails the
        // comparison rather than reading out of range.
        EXPECT_EQ(resultado.mid(0, 3), (QStringList{"RACAO", "100,00", "RECEITA OPER. BRUTA"})) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(resultado.contains(QStringLiteral("RESULTADO FINAL")));
        // the entries' listing the list's Visualizar opens
        QStringList listagem;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookFiltroRelFinanceiro>(menu, "fcusUlmbrookFiltroRelFinanceiro", {},
                                                                                  [&](TfcusUlmbrookFiltroRelFinanceiro& l) {
            captura(l, "ulmbrook_listagem_filtro.png");
            // The same replacement of the preview as above, keeping only the product and value of
            // each entry.
            l.MostraPreview = [&](TfvdFormPreview2002& p) {
                captura(p, "ulmbrook_listagem.png");
                for (const TPaginaRelatorio& pg : p.Documento().paginas)
                    for (const TItemPagina& i : pg.itens)
                        if (i.nome == QLatin1String("nmProduto") || i.nome == QLatin1String("ValorTotal")) listagem << i.texto;
            };
            l.Imprime(true);
        }));
        // The whole list is compared, so exactly one entry may be printed, again as a positive
        // value.
        EXPECT_EQ(listagem, (QStringList{"RACAO DE MARCO", "100,00"}));
    });
}

// A cooperative installation: form.custom puts the cooperative's main window in place of the
// product's. On the farm the first start made it shows its own areas, gives the farm its settings
// row and asks its reminders on the run date.
TEST_F(ProgramaUlmbrook, MenuDaCooperativaPeloFormCustomNaGranjaDaPrimeiraExecucao) {
    // Written before the program starts. The farm and hub windows are later opened by the
    // product's names, fmrInfoGranja and fmrManejo, and must arrive as the cooperative's classes.
    amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrMenu;fcusUlmbrookMenu\r\nfmrInfoGranja;fcusUlmbrookInfoGranja\r\n"
                                                                      "fmrManejo;fcusUlmbrookManejo\r\n"));
    // The question texts are kept in variables because they serve twice: as the messages expected,
    // and as the key by which the answering function further down recognises the finance question.
    const QString financeiro =
        QStringLiteral("Você precisa IMPORTAR os dados FINANCEIROS disponíveis no servidor da Trialis. O que deseja fazer?");
    const QString racao = QStringLiteral("Você precisa IMPORTAR os dados de RAÇÃO disponíveis no servidor da Trialis. O que deseja fazer?");
    const QString exportar = QStringLiteral("Você precisa EXPORTAR os dados para o Central da Trialis. O que deseja fazer?");
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        auto* coop = qobject_cast<TfcusUlmbrookMenu*>(&menu);
        // A failure here leaves the callback only, so the global context is still put back at the
        // end of the test.
        ASSERT_NE(coop, nullptr) << menu.metaObject()->className();
        captura(menu, "ulmbrook_menu.png");
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        // no pharmacy, feed mill or store; the economy in the finance area's place
        for (const char* nome : {"MenuFarmacia", "MenuFabrica", "MenuAlmoxarifado"}) {
            auto* b = menu.findChild<QPushButton*>(QString::fromLatin1(nome));
            // Asserted before use, since findChild gives null when no button has that name.
            ASSERT_NE(b, nullptr) << nome;
            // isHidden reports that the button itself was hidden. isVisible would also be false
            // merely because a parent is not shown.
            EXPECT_TRUE(b->isHidden()) << nome;
        }
        auto* economico = menu.findChild<QPushButton*>(QStringLiteral("MenuFinanceiro"));
        ASSERT_NE(economico, nullptr);
        EXPECT_EQ(economico->text(), QStringLiteral("&Econômico"));
        EXPECT_FALSE(economico->isHidden());
        QStringList itens;
        // Each visible entry becomes "text > form name", so the caption and the window it leads to
        // are checked together, in menu order.
        for (QAction* a : menu.PopupFinanceiro->actions())
            if (a->isVisible() && !a->isSeparator()) itens << a->text() + QStringLiteral(" > ") + a->property("vdFormName").toString();
        EXPECT_EQ(itens, (QStringList{QStringLiteral("&Lançamentos > fcusUlmbrookFinanceiro"),
                                      QStringLiteral("&Relatórios > fcusUlmbrookRelFinanceiro")}));
        ASSERT_NE(coop->miImportadorTrialis, nullptr);
        EXPECT_TRUE(coop->miImportadorTrialis->isVisible());
        EXPECT_EQ(coop->miImportadorTrialis->text(), QStringLiteral("Importador Trialis"));
        EXPECT_TRUE(menu.PopupUtilitarios->actions().contains(coop->miImportadorTrialis));
        // each item opens the cooperative's window
        QStringList abertas;
        // The same timer serves the menu items here and the last reminder at the end. On each tick
        // it notes the class of the active modal window, keeps the importer's kind, and closes the
        // window so that the blocked call can return.
        QTimer vigia;
        vigia.setInterval(20);
        QString tipoImportador;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                abertas << QString::fromLatin1(m->metaObject()->className());
                if (auto* i = qobject_cast<TfcusUlmbrookImportador*>(m)) tipoImportador = QString(i->Tipo());
                m->close();
            }
        });
        // Must be running before the first trigger: a modal window opened by an item would
        // otherwise hold the test with nothing to close it.
        vigia.start();
        for (QAction* a : {coop->miImportadorTrialis, coop->miLancamentosEconomico, coop->miRelatoriosEconomico}) {
            a->trigger();
            // Lets windows that do not block finish opening before the next item is triggered.
            ProgramaTeste::Processa();
        }
        vigia.stop();
        // Windows that are not modal escape the timer, so they are searched for among the
        // top-level windows and then inside the menu, wherever they were placed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<TfcusUlmbrookFinanceiro*>(w) || qobject_cast<TfcusUlmbrookRelFinanceiro*>(w)))
                abertas << QString::fromLatin1(w->metaObject()->className());
        for (QWidget* w : menu.findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<TfcusUlmbrookFinanceiro*>(w) || qobject_cast<TfcusUlmbrookRelFinanceiro*>(w)))
                abertas << QString::fromLatin1(w->metaObject()->className());
        // A window may be noted on several ticks or in both searches. The first occurrence is
        // kept, so the order expected below still holds.
        abertas.removeDuplicates();
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("TfcusUlmbrookImportador"), QStringLiteral("TfcusUlmbrookFinanceiro"),
                                        QStringLiteral("TfcusUlmbrookRelFinanceiro")}))
            << mensagens.join(" | ").toStdString();

        // the run's false-pregnancy cause: the sale and discard rules and the users' cause lists follow it
        EXPECT_EQ(ContextoGranja.cdCausaFalsaPrenhez, 33);
        // With the cause at 33, the code 13 no longer counts as a loss and gives 0, and the list
        // ends in 33.
        EXPECT_EQ(TipoPerdaDaCausa(QStringLiteral("33")), TipoOcorrencia::FalsaPrenhez);
        EXPECT_EQ(TipoPerdaDaCausa(QStringLiteral("13")), 0);
        EXPECT_EQ(ListaCausasPerdaReprodutiva(), QStringLiteral("1,2,33"));

        // the reminder dialog: the work button over "&Deixar para mais tarde", 40 pixels taller
        {
            TfcusUlmbrookMensagem d(&menu);
            d.PreparaLembrete(financeiro, QStringLiteral("Importar dados agora"));
            // A standard message with the same text, never shown, gives the height the reminder is
            // measured against: the reminder must be exactly 40 pixels taller.
            TfvdFormMensagem2002 padrao(&menu);
            padrao.DefineMensagem(financeiro);
            padrao.AjustaAltura();
            // exec() blocks, so the click is queued first and runs once the dialog's own event
            // loop starts.
            QTimer::singleShot(0, &d, [&] {
                captura(d, "ulmbrook_lembrete.png");
                d.btSim->click();
            });
            // 6 is the result of btSim, the same number the answering function below returns for
            // yes.
            EXPECT_EQ(d.exec(), 6);
            EXPECT_EQ(d.height(), padrao.height() + 40);
            EXPECT_EQ(d.btSim->text(), QStringLiteral("Importar dados agora"));
            EXPECT_EQ(d.btNao->text(), QStringLiteral("&Deixar para mais tarde"));
            EXPECT_EQ(d.stDisponivel->text(), QStringLiteral("ATENÇÃO"));
            EXPECT_LT(d.btSim->geometry().bottom(), d.btNao->geometry().top());
            EXPECT_EQ(d.btSim->geometry().right(), d.btNao->geometry().right());
            // Measured without the '&', which marks the shortcut and takes no width of its own
            // when drawn.
            EXPECT_GT(d.btNao->width(), d.btNao->fontMetrics().horizontalAdvance(QStringLiteral("Deixar para mais tarde")));
        }
        // the farm the first start made has its settings row: both files, no cooperative yet
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flImportaRacao || flImportaFinanceiro || COALESCE(codCooperativa, -9) "
                                               "FROM ecusConfigImportaUlmbrook WHERE cdEmpresa = ") +
                                    vdAplicacao.GetEmpresa()),
                  QStringLiteral("SS-9"));

        // the farm screen's cooperative group: a farm without a code shows the first cooperative;
        // saving "Tarsel" renames the cooperative's entity
        c.ExecutaComando(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) "
                                        "SELECT 1, 'COOPERATIVA', '2', 'A' FROM RDB$DATABASE WHERE NOT EXISTS "
                                        "(SELECT 1 FROM evdEntidade WHERE cdEntidade = 1)"));
        QStringList tela;
        // Opened by the product's name, yet received as the cooperative's class, because of the
        // form.custom written at the start.
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookInfoGranja>(menu, "fmrInfoGranja", {}, [&](TfcusUlmbrookInfoGranja& j) {
            captura(j, "ulmbrook_info_granja.png");
            // The initial state is copied before the changes below, so it shows what the window
            // loaded from the farm's row.
            tela << j.gbTrialis->title() << j.cbCooperativa->currentText() << QString::number(j.ckRacao->Checked())
                 << QString::number(j.ckFinanceiro->Checked());
            // Item 2 is the cooperative whose code is stored as 2 and whose name ends up on entity
            // 1. Together with the feed option switched off, the saved row reads "NS2": feed N,
            // finance S, cooperative 2.
            j.cbCooperativa->setCurrentIndex(2);
            j.ckRacao->SetChecked(false);
            EXPECT_TRUE(j.GravaDadosGranja());
        }));
        EXPECT_EQ(tela, (QStringList{QStringLiteral(" Trialis "), QStringLiteral("Ulmbrook"), QStringLiteral("1"), QStringLiteral("1")}));
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = 1")), QStringLiteral("Tarsel Coop Agro"));
        // The three columns are joined without COALESCE. In SQL a null operand makes the whole
        // text null, so the check also requires the cooperative code to have been saved.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flImportaRacao || flImportaFinanceiro || codCooperativa FROM ecusConfigImportaUlmbrook "
                                               "WHERE cdEmpresa = ") +
                                    vdAplicacao.GetEmpresa()),
                  QStringLiteral("NS2"));
        // The window has just switched the feed import off. It is turned back on because the
        // reminders below are expected to ask for the feed data as well.
        c.ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET flImportaRacao = 'S'"));

        // the hub: a nursery lot's sale list shows neither value nor invoice
        QStringList colunasVenda;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookManejo>(menu, "fmrManejo", {}, [&](TfcusUlmbrookManejo& h) {
            // Phase 4 has to be pressed before item 51 is chosen, since the selection is made in
            // the list shown for that phase.
            h.PressionaFase(h.BotaoFase(4));
            h.ListEsq->SelecionaItem(51);
            // Pending events are handled before the columns are read, so the grid reflects the
            // selection.
            ProgramaTeste::Processa();
            captura(h, "ulmbrook_manejo_venda.png");
            // Only visible columns are gathered: a value or invoice column may exist in the grid
            // as long as it is hidden.
            for (const TvdColumn& col : h.gridVendaLote->Columns())
                if (col.Visible) colunasVenda << col.FieldName;
        }));
        // Guards the two checks that follow, which would pass on an empty list without proving
        // anything.
        EXPECT_FALSE(colunasVenda.isEmpty());
        EXPECT_FALSE(colunasVenda.contains(QStringLiteral("Valor"))) << colunasVenda.join(' ').toStdString();
        EXPECT_FALSE(colunasVenda.contains(QStringLiteral("nuNota"))) << colunasVenda.join(' ').toStdString();
        EXPECT_TRUE(colunasVenda.contains(QStringLiteral("nmEntidade"))) << colunasVenda.join(' ').toStdString();

        // the reminders on the run date: 5 March asks for February's files, 10 March for the export too
        const struct {
            QDate data;
            // In the order the questions must be asked; an empty list means the day raises no
            // reminder.
            QStringList esperadas;
        } casos[] = {{QDate(2025, 3, 4), {}},
                     {QDate(2025, 3, 5), {financeiro, racao}},
                     {QDate(2025, 3, 10), {financeiro, racao, exportar}}};
        for (const auto& caso : casos) {
            // Emptied for each case, so a question from an earlier date cannot satisfy a later
            // one.
            mensagens.clear();
            // The date the reminders go by is set directly, which makes the cases independent of
            // the day the test runs. On 4 March nothing is asked, on the 5th two questions, on the
            // 10th three.
            ContextoGranja.dtInicializacao = caso.data;
            coop->ExecutaLembretes();
            EXPECT_EQ(mensagens, caso.esperadas) << caso.data.toString(Qt::ISODate).toStdString();
        }
        // "Importar dados agora" without a way to the server: the manual import and its window on the kind
        GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
        // A local address with a port nobody is expected to be listening on makes the connection
        // fail, which leads to the manual import.
        GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Porta"), QString::number(TParLocal::PortaLivre()));
        mensagens.clear();
        // Takes over the answering of messages and has to record them itself for the comparison
        // below. Only the finance question gets 6; everything else, the feed question included,
        // gets 7.
        DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
            mensagens << t;
            return t == financeiro ? 6 : 7;
        });
        // Cleared of what the menu items left, so the importer and the kind found below come from
        // the reminder alone.
        abertas.clear();
        tipoImportador.clear();
        // Started before the reminders because the importer opens from within ExecutaLembretes,
        // which cannot return until the window is closed.
        vigia.start();
        ContextoGranja.dtInicializacao = QDate(2025, 3, 5);
        coop->ExecutaLembretes();
        vigia.stop();
        // The notice about the manual import comes between the two questions, so the finance
        // import is dealt with completely before the feed data is asked about.
        EXPECT_EQ(mensagens, (QStringList{financeiro,
                                          QStringLiteral("A IMPORTAÇÃO do dados FINANCEIROS deve ser feita manualmente pois não foi possível "
                                                         "fazer a conexão com o servidor da Trialis. \n\rPor favor entre em contato com "
                                                         "Adm. Suínos Trialis solicitando orientações."),
                                          racao}));
        // A single importer window, because the feed question was answered with 7; its kind must
        // be the finance one, "F".
        EXPECT_EQ(abertas, QStringList{QStringLiteral("TfcusUlmbrookImportador")});
        EXPECT_EQ(tipoImportador, QStringLiteral("F"));
    });
    // ContextoGranja is global and outlives this test. The run date goes back to an invalid date
    // and the cause from 33 to 13, so later tests in the same process do not inherit the
    // cooperative's values.
    ContextoGranja.dtInicializacao = QDate();
    ContextoGranja.cdCausaFalsaPrenhez = 13;
}

}  // namespace
