// The lookup edit around its events: a handler that moves the focus while an event runs
// must not start a second lookup; the gendered hints; the pick list's texts; and an open
// registration window brought forward instead of a second one.
#include "../ApoioUI.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TfvdFormSearch2002.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"
#include "ui/forms/TfvdFormCadGridBase2002.h"
#include "ui/util/FormPrincipal.h"
#include "ui/util/FormHelpers.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class TesteSearchEventos : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa("0");
        vdAplicacao.SetADOConnection(&banco.Conexao());
        auto* lay = new QVBoxLayout(&janela);
        busca = new TvdSearch(&janela);
        outro = new QLineEdit(&janela);
        lay->addWidget(busca);
        lay->addWidget(outro);
        busca->SetvdConnection(&banco.Conexao());
        ConfiguraPesquisaEntidade(busca, "S");
        for (auto [cd, nome] : {std::pair{990001, "QWANA COMERCIO"}, {990002, "QWANA RACOES"}, {990003, "QWBETO GRAOS"}})
            banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (%1, '%2')")
                                               .arg(cd)
                                               .arg(QString::fromLatin1(nome)));
        TvdSearch::DefineRespostaListaSelecao([this](TvdQuery&, const TConfigPesquisa&) {
            ++listas;
            return 0;
        });
    }
    void TearDown() override {
        TvdSearch::DefineRespostaListaSelecao(nullptr);
        vdAplicacao = salvo;
        TTesteUI::TearDown();
    }
    // The handler's move: back into the lookup and out again, as a handler that focuses
    // another control (or shows a window) while the lookup is leaving does.
    void MoveFoco() {
        busca->setFocus();
        outro->setFocus();
    }
    void DigitaESai(const QString& texto) {
        busca->setFocus();
        busca->setText(texto);
        outro->setFocus();
        Processa();
    }

    TvdAplicacao salvo;
    TBancoFazenda banco{ambiente};
    QWidget janela;
    TvdSearch* busca = nullptr;
    QLineEdit* outro = nullptr;
    int antes = 0, depois = 0, erros = 0, listas = 0;
};

TEST_F(TesteSearchEventos, FocoMovidoEmCadaEventoNaoReentraNaPesquisa) {
    Mostra(&janela);
    // vdBeforeLookup: the lookup has not settled yet, so a second exit would search again.
    // Each handler stops moving the focus after a few calls, so a missing guard fails the
    // counts below instead of recursing without end.
    busca->vdBeforeLookup = [&](QObject*) {
        if (++antes < 4) MoveFoco();
    };
    busca->vdAfterLookup = [&](QObject*) { ++depois; };
    DigitaESai(QStringLiteral("qwbeto"));
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 1);
    EXPECT_EQ(busca->RetornaCampo(QStringLiteral("cdEntidade")).AsInteger(), 990003);

    // vdAfterLookup: a handler that rewrites the text and leaves would start another lookup.
    antes = depois = 0;
    busca->vdBeforeLookup = [&](QObject*) { ++antes; };
    busca->vdAfterLookup = [&](QObject*) {
        ++depois;
        if (depois == 1) {
            busca->setText(QStringLiteral("qwana"));
            MoveFoco();
        }
    };
    DigitaESai(QStringLiteral("990001"));
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 1);
    EXPECT_EQ(listas, 0) << "the rewritten text must not have been searched";

    // vdOnLookupError: the lookup keeps its text until the event is over.
    antes = depois = 0;
    busca->vdAfterLookup = nullptr;
    busca->vdOnLookupError = [&](QObject*, bool& mostra) {
        mostra = false;
        if (++erros < 4) MoveFoco();
    };
    DigitaESai(QStringLiteral("ZZZ NINGUEM"));
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(antes, 1);
    EXPECT_TRUE(busca->text().isEmpty());
    EXPECT_FALSE(busca->EmEvento());
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
}

// A message box or a menu takes the focus for a while: no lookup of the half-typed text, no
// not-found message behind it; the lookup runs when the user does leave the field.
TEST_F(TesteSearchEventos, CaixaDeMensagemOuMenuNaoDisparaAPesquisa) {
    Mostra(&janela);
    busca->vdBeforeLookup = [&](QObject*) { ++antes; };
    busca->setFocus();
    Processa();
    busca->setText(QStringLiteral("ZZZ NINGUEM"));
    for (const Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent sai(QEvent::FocusOut, r);
        QApplication::sendEvent(busca, &sai);
        Processa();
    }
    EXPECT_EQ(antes, 0);
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    EXPECT_EQ(busca->text(), QStringLiteral("ZZZ NINGUEM"));
    // a window being closed takes the focus for good: no lookup either
    busca->setFocus();
    Processa();
    janela.hide();
    Processa();
    EXPECT_EQ(antes, 0);
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    Mostra(&janela);
    busca->setFocus();
    busca->setText(QStringLiteral("qwbeto"));
    outro->setFocus();
    Processa();
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(busca->RetornaCampo(QStringLiteral("cdEntidade")).AsInteger(), 990003);
}

TEST_F(TesteSearchEventos, ManipuladorQueFalhaNaoDeixaOControleTravado) {
    Mostra(&janela);
    busca->vdBeforeLookup = [&](QObject*) {
        ++antes;
        if (antes == 1) throw EvdErro(QStringLiteral("falhou"));
    };
    DigitaESai(QStringLiteral("qwbeto"));
    EXPECT_FALSE(busca->EmEvento());
    DigitaESai(QStringLiteral("990002"));  // the next exit searches again
    EXPECT_EQ(antes, 2);
    EXPECT_EQ(busca->RetornaCampo(QStringLiteral("cdEntidade")).AsInteger(), 990002);
}

TEST_F(TesteSearchEventos, DicasSeguemOGeneroDoRotulo) {
    auto* rotulo = new TvdStaticText(QStringLiteral("&Fornecedor"), &janela);
    rotulo->SetFocusControl(busca);
    busca->SetvdShowBtnClear(true);
    busca->AtualizaHints();
    EXPECT_EQ(busca->GetBotaoCadastrar()->toolTip(), QStringLiteral("Clique aqui para CADASTRAR um novo Fornecedor"));
    EXPECT_EQ(busca->GetBotaoSelecionar()->toolTip(), QStringLiteral("Clique aqui para SELECIONAR um Fornecedor"));
    EXPECT_EQ(busca->BotaoLimpar()->toolTip(), QStringLiteral("Clique aqui para LIMPAR o Fornecedor selecionado"));

    // The linked caption is looked up once; a feminine one is a different lookup.
    TvdSearch segunda(&janela);
    auto* feminino = new TvdLabel(QStringLiteral("Granja"), &janela);
    feminino->vdGenero = geFeminino;
    feminino->setBuddy(&segunda);
    segunda.SetvdShowBtnClear(true);
    segunda.AtualizaHints();
    EXPECT_EQ(segunda.GetBotaoCadastrar()->toolTip(), QStringLiteral("Clique aqui para CADASTRAR uma nova Granja"));
    EXPECT_EQ(segunda.GetBotaoSelecionar()->toolTip(), QStringLiteral("Clique aqui para SELECIONAR uma Granja"));
    EXPECT_EQ(segunda.BotaoLimpar()->toolTip(), QStringLiteral("Clique aqui para LIMPAR a Granja selecionada"));

    // While translating, the hints stay as they are.
    TvdSearch terceira(&janela);
    auto* outroRotulo = new TvdStaticText(QStringLiteral("Lote"), &janela);
    outroRotulo->SetFocusControl(&terceira);
    vdAplicacao.SetMultiLanguage(true);
    terceira.AtualizaHints();
    vdAplicacao.SetMultiLanguage(false);
    EXPECT_EQ(terceira.GetBotaoCadastrar()->toolTip(), QStringLiteral("Clique aqui para CADASTRAR um novo ítem"));
}

TEST_F(TesteSearchEventos, ListaDeEscolhaUsaOsTextosDefinidos) {
    TvdSearch::DefineRespostaListaSelecao(nullptr);
    busca->SetTextosDialogo(QStringLiteral("&Aceptar"), QStringLiteral("Pulse para aceptar"), QStringLiteral("Pulse para cerrar"),
                            QStringLiteral("&Cancelar"));
    QStringList vistos;
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<TfvdFormSearch2002*>(QApplication::activeModalWidget());
        if (!lista) {
            ADD_FAILURE() << "the pick list is not showing";
            return;
        }
        vistos << lista->btConfirmar->text() << lista->btConfirmar->toolTip() << lista->btCancelar->text()
               << lista->btCancelar->toolTip();
        lista->reject();
    });
    busca->ExecutaLookup(QStringLiteral("qwana"));  // two rows: the list opens
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("&Aceptar"), QStringLiteral("Pulse para aceptar"), QStringLiteral("&Cancelar"),
                                   QStringLiteral("Pulse para cerrar")}));
}

TEST_F(TesteSearchEventos, ListaDeEscolhaAceitaColunaComOApelidoDaConsulta) {
    // the column named as the statement names it ("E.cdEntidade"), as the search fields are
    TvdSearch::DefineRespostaListaSelecao(nullptr);
    busca->Config.vdSQL = {QStringLiteral("SELECT E.* FROM evdEntidade E"), QStringLiteral("ORDER BY nmEntidade")};
    busca->Config.vdGridFields = {QStringLiteral("E.cdEntidade;Código;45"), QStringLiteral("nmEntidade;Nome;280")};
    QStringList colunas;
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<TfvdFormSearch2002*>(QApplication::activeModalWidget());
        if (!lista) {
            ADD_FAILURE() << "the pick list is not showing";
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            return;
        }
        for (int i = 0; i < lista->dbgridSearch->model()->columnCount(); ++i)
            if (!lista->dbgridSearch->isColumnHidden(i)) colunas << lista->dbgridSearch->model()->headerData(i, Qt::Horizontal).toString();
        lista->reject();
    });
    busca->ExecutaLookup(QStringLiteral("qwana"));
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("CDENTIDADE"), QStringLiteral("NMENTIDADE")}));
}

TEST_F(TesteSearchEventos, CadastroJaAbertoVemParaFrenteEmVezDeOutro) {
    static int criados = 0;  // the registry keeps the factory beyond this test
    criados = 0;
    TRegistroFormularios::RegisterClass(QStringLiteral("TfvdFormCadGridBase2002"), [](QWidget* dono) -> QWidget* {
        ++criados;
        return new TfvdFormCadGridBase2002(dono);
    });
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    DefineFormPrincipal(&principal);
    auto* aberto = new TfvdFormCadGridBase2002;
    aberto->setWindowFlags(Qt::Widget);
    QMdiSubWindow* sub = area->addSubWindow(aberto);
    auto* outraJanela = area->addSubWindow(new QWidget);
    principal.show();
    sub->showMinimized();
    area->setActiveSubWindow(outraJanela);
    busca->SetvdFormName(QStringLiteral("fvdFormCadGridBase2002"));
    QWidget* recebido = nullptr;
    busca->EventosCadastro.vdOnAfterCreateForm = [&](QObject*, QWidget* f) { recebido = f; };
    busca->CadastraNovo();
    EXPECT_EQ(criados, 0);
    EXPECT_EQ(recebido, aberto);
    EXPECT_EQ(area->activeSubWindow(), sub);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(area->subWindowList().size(), 2);
    DefineFormPrincipal(nullptr);
}

TEST_F(TesteSearchEventos, BotaoCadastrarSoParaFormularioRegistrado) {
    // A register form this program does not have: no button, so no click can fail on it.
    busca->SetvdFormName(QStringLiteral("fmrFormularioQueNaoExiste"));
    EXPECT_FALSE(busca->PodeCadastrar());
    EXPECT_TRUE(busca->GetBotaoCadastrar()->isHidden());
    TRegistroFormularios::RegisterClass(QStringLiteral("TfmrFormularioRegistradoNoTeste"),
                                        [](QWidget* dono) -> QWidget* { return new QWidget(dono); });
    busca->SetvdFormName(QStringLiteral("fmrFormularioRegistradoNoTeste"));
    EXPECT_TRUE(busca->PodeCadastrar());
    EXPECT_FALSE(busca->GetBotaoCadastrar()->isHidden());
    busca->SetvdFormName(QString());
    EXPECT_TRUE(busca->GetBotaoCadastrar()->isHidden());
}

TEST_F(TesteSearchEventos, SairParaOCancelarLimpaSemPesquisar) {
    TfmrFormConfirmarCancelarCad form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.GaranteCriacao();
    TvdSearch* pesquisa = busca;
    pesquisa->setParent(form.vdPanel1);
    pesquisa->show();  // a new parent hides it
    auto* campo = new QLineEdit(form.vdPanel1);
    campo->move(0, 40);
    pesquisa->OnExit = [&form](QObject* s) { form.eventoSaidaPeloBotaoCancelar(s); };
    Mostra(&form);
    const struct {
        const char* nome;
        QWidget* destino;
        bool limpa;
        int listasEsperadas;
    } casos[] = {{"para_o_cancelar", form.btCancelar, true, 0}, {"para_outro_campo", campo, false, 1}};
    for (const auto& c : casos) {
        listas = 0;
        pesquisa->Clear();
        pesquisa->setFocus();
        pesquisa->setText(QStringLiteral("qwa"));  // half-typed: two suppliers start so
        c.destino->setFocus();
        Processa();
        EXPECT_EQ(pesquisa->text().isEmpty(), c.limpa) << c.nome;
        EXPECT_EQ(listas, c.listasEsperadas) << c.nome;
    }
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    pesquisa->setParent(&janela);
    form.hide();
}

}  // namespace
