// "Dados da Granja" offscreen on farm 1 of the herd fixture, opened by its name as the main
// menu opens it: groups and items, closing and deactivation, the production-system page's
// refusals and saves, the guards of the registration grids, the depreciation split and the
// margins. With MIREL_CAPTURA set, the identification and production-system pages are saved
// as pictures in /tmp.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "registrations/TfmrCadRacaIAE.h"
#include "registrations/TfmrInfoGranja.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"
#include "registrations/TelaInfoGranjaTeste.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/EstiloRelatorio.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/reports/frmPersonalizaRel.h"
#include "reportengine/Documento.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TelaInfoGranja : public TTelaInfoGranjaTeste {
protected:
    void SetUp() override {
        TTelaInfoGranjaTeste::SetUp();
        m_margens = MargensFormulario();
        for (int lote : {-2, -3, -4, -5, -6}) rebanho.InsereLote(lote, QStringLiteral("0"));
        rebanho.InsereLote(-2001, QStringLiteral("0"), QStringLiteral("0"));
        TvdQuery q(&c());
        mrSQLFirebird.InsereRateioPadraoFases(q, QStringLiteral("1"));
        carrega();
    }
    void TearDown() override {
        MargensFormulario() = m_margens;
        TTelaInfoGranjaTeste::TearDown();
    }
    // Opened by its name, as the main menu's entry opens it.
    TfmrInfoGranja& abre() { return abreTela(); }
    QStringList grupos() {
        QStringList r;
        for (TvdBitBtn* b : {tela->Botao1, tela->btCadastros, tela->btMetas, tela->btTarefas, tela->btConfigSistema})
            if (b->isVisibleTo(tela)) r << b->text();
        return r;
    }
    QStringList itens() {
        QStringList r;
        for (QTreeWidgetItemIterator it(tela->ListEsq); *it; ++it)
            if ((*it)->parent()) r << (*it)->text(0);
        return r;
    }
    void granja(const QString& sps, const QString& fases) {
        c().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flSPS = '%1', flReproducao = '%2', flMaternidade = '%2', flPreCreche = '%3', "
                                          "flCreche = '%4', flRecria = '%5', flTerminacao = '%6' WHERE cdEmpresa = 1")
                               .arg(sps, fases.mid(0, 1), fases.mid(1, 1), fases.mid(2, 1), fases.mid(3, 1), fases.mid(4, 1)));
        carrega();
    }
    void escolheSistema(const char* sps) {
        tela->raSPS->SetItemIndex(kSistemasProducao.indexOf(QLatin1String(sps)));
        tela->raSPSClick();
        processa();
    }
    bool linhaDaGrade(const QString& campo, const QString& chave) { return tela->LocalizaLinha(campo, chave); }
    // Clicks the button; the class, mode and a look at the entry form that opened (modal), or "" when none did.
    QString abreCadastro(TvdBitBtn* botao, std::function<void(QWidget*)> olha = {}) {
        QString aberto;
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(m->metaObject()->className());
                if (auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(m)) aberto += QLatin1Char(' ') + QString(cad->Operacao());
                if (olha) olha(m);
                m->close();
            }
        });
        vigia.start();
        try {
            botao->click();
        } catch (const EAbortSilencioso&) {
        }
        processa();
        vigia.stop();
        return aberto;
    }

    TMargensFormulario m_margens;
};

TEST_F(TelaInfoGranja, AbreNaIdentificacaoComOsCincoGrupos) {
    ASSERT_TRUE(TRegistroFormularios::Registrada(QStringLiteral("TfmrInfoGranja")));
    TfmrInfoGranja& t = abre();
    EXPECT_EQ(grupos().size(), 5);
    EXPECT_EQ(t.GrupoAtual(), GrupoInfoGranja::ConfiguracoesGranja);
    EXPECT_EQ(t.ItemAtual(), 1);
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabNomeGranja);
    EXPECT_EQ(t.ebNome->text(), QStringLiteral("GRANJA 1"));
    EXPECT_EQ(itens().mid(0, 3), (QStringList{QStringLiteral("Identificação da Granja"), QStringLiteral("Sistema de Produção"),
                                              QStringLiteral("Identificação dos Animais")}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    t.rgResponsavelTecnico->SetItemIndex(3);
    t.PreparaResponsavelBoletim();
    t.edResponsavelOutro->setText(QStringLiteral("Dra. Helena"));
    captura("info_granja_identificacao");
    ASSERT_TRUE(t.EscolheItem(2));
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabSPS);
    captura("info_granja_sistema");
    EXPECT_EQ(valor("SELECT nmResponsavelTecnicoOutro FROM emrEmpresa WHERE cdEmpresa = 1"), QStringLiteral("Dra. Helena"));
    // the animal-identification item opens its own page
    ASSERT_TRUE(t.EscolheItem(8, QStringLiteral("tabIDAnimais")));
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabIDAnimais);
    EXPECT_TRUE(t.raId1->isVisibleTo(t.tabIDAnimais));
}

TEST_F(TelaInfoGranja, GranjaZeroSoTemMetasEConfiguracoesDoSistema) {
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    carrega();
    TfmrInfoGranja& t = abre();
    EXPECT_EQ(grupos(), (QStringList{QStringLiteral("METAS"), QStringLiteral("CONFIGURAÇÕES DO SISTEMA")}));
    EXPECT_EQ(t.GrupoAtual(), GrupoInfoGranja::Metas);
}

TEST_F(TelaInfoGranja, FecharComNomeVazioAvisaEFicaAberta) {
    TfmrInfoGranja& t = abre();
    t.ebNome->setText(QStringLiteral("  "));
    EXPECT_FALSE(t.close());
    processa();
    EXPECT_TRUE(t.isVisible());
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("O campo \"Nome da Granja\" deve ser preenchido."));
    EXPECT_FALSE(ContextoGranja.PaginaGravada);
    t.ebNome->setText(QStringLiteral("Granja Nova"));
    EXPECT_TRUE(t.close());
    EXPECT_EQ(valor("SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 1"), QStringLiteral("Granja Nova"));
    EXPECT_EQ(vdAplicacao.GetNomeEmpresa(), QStringLiteral("Granja Nova"));
}

TEST_F(TelaInfoGranja, OutraJanelaAtivaGravaAPaginaMostrada) {
    TfmrInfoGranja& t = abre();
    t.edProprietario->setText(QStringLiteral("Carlos"));
    QEvent desativa(QEvent::WindowDeactivate);
    QApplication::sendEvent(&t, &desativa);
    EXPECT_EQ(valor("SELECT nmProprietario FROM emrEmpresa WHERE cdEmpresa = 1"), QStringLiteral("Carlos"));
    EXPECT_TRUE(ContextoGranja.PaginaGravada);
}

TEST_F(TelaInfoGranja, NaAreaDeTrabalhoPaginaQueNaoGravaPrendeOUsuario) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrInfoGranja"), nullptr);
    tela = qobject_cast<TfmrInfoGranja*>(w);
    ASSERT_NE(tela, nullptr);
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->GaranteCriacao();
    QMdiSubWindow* sub = area.addSubWindow(tela);
    auto* outra = new QWidget;
    QMdiSubWindow* subOutra = area.addSubWindow(outra);
    sub->show();
    subOutra->show();
    area.setActiveSubWindow(sub);
    processa();
    ASSERT_TRUE(tela->EscolheItem(6));
    for (TvdMoney* v : tela->vlRateio) v->SetValor(30);
    area.setActiveSubWindow(subOutra);
    processa();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), kMsgTotalRateio);
    EXPECT_EQ(area.activeSubWindow(), sub);
    // a valid page lets the user go, saved
    mensagens.clear();
    for (TvdMoney* v : tela->vlRateio) v->SetValor(0);
    area.setActiveSubWindow(subOutra);
    processa();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(area.activeSubWindow(), subOutra);
    sub->setWidget(nullptr);
}

TEST_F(TelaInfoGranja, UplComLeitoesNaPreCrecheNaoViraDesmameSegregado) {
    rebanho.InsereLote(60, QStringLiteral("3"));
    TfmrInfoGranja& t = abre();
    ASSERT_TRUE(t.EscolheItem(2));
    escolheSistema("D");
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("A fase \"Pré-Creche\" não pode ser desmarcada porque há animais na instalação."));
    EXPECT_EQ(t.SistemaEscolhido(), QStringLiteral("U"));
    EXPECT_FALSE(t.SistemaMudou());
    EXPECT_EQ(valor("SELECT flSPS FROM emrEmpresa WHERE cdEmpresa = 1"), QStringLiteral("U"));
}

TEST_F(TelaInfoGranja, DesmameSegregadoComLeitoesNaMaternidadeNaoViraCicloCompleto) {
    granja(QStringLiteral("D"), QStringLiteral("SNNNN"));
    rebanho.InsereLote(61, QStringLiteral("2"));
    TfmrInfoGranja& t = abre();
    ASSERT_TRUE(t.EscolheItem(2));
    escolheSistema("C");
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(),
              QStringLiteral("A alteração no sistema de produção não pode ser realizada porque há animais na fase \"Maternidade\"."));
    EXPECT_EQ(t.SistemaEscolhido(), QStringLiteral("D"));
}

TEST_F(TelaInfoGranja, CicloCompletoSemFaseDeDesmameNaoDeixaAPagina) {
    TfmrInfoGranja& t = abre();
    ASSERT_TRUE(t.EscolheItem(2));
    escolheSistema("C");
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    t.ckCreche->SetChecked(false);
    t.ckFaseClick(fsCreche);
    EXPECT_FALSE(t.ckPreCreche->Checked());
    EXPECT_FALSE(t.EscolheItem(1));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), TfmrInfoGranja::kMsgSaidaPagina);
    EXPECT_EQ(t.ItemAtual(), 2);
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabSPS);
    EXPECT_EQ(valor("SELECT flSPS FROM emrEmpresa WHERE cdEmpresa = 1"), QStringLiteral("U"));
    // closing saves the page: refused too, the window stays
    EXPECT_FALSE(t.close());
    EXPECT_TRUE(mensagens.last().contains(kCampoFaseDesmame));
}

TEST_F(TelaInfoGranja, MudarDeSistemaGravaAoSairDaPagina) {
    c().ExecutaComando(QStringLiteral(
        "INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, nmItemAcesso, deItemAcesso, flTipoItemAcesso) "
        "VALUES (3901, 10, 3000, '1', 'ITEM DA GRANJA', 'T')"));
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    TfmrInfoGranja& t = abre();
    ASSERT_TRUE(t.EscolheItem(2));
    escolheSistema("H");
    EXPECT_TRUE(t.SistemaMudou());
    // without sows the tree loses the reproduction and maternity management items at once
    EXPECT_FALSE(itens().contains(QStringLiteral("Maternidade")));
    EXPECT_EQ(t.ItemAtual(), 2);
    ASSERT_TRUE(t.EscolheItem(1)) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT flSPS||flReproducao||flMaternidade||flCreche FROM emrEmpresa WHERE cdEmpresa = 1"), QStringLiteral("HNNS"));
    EXPECT_EQ(valor("SELECT flSituacao FROM emrLote WHERE cdEmpresa = 1 AND cdLote = -2"), QStringLiteral("0"));
    EXPECT_EQ(valor("SELECT flSituacao FROM emrLote WHERE cdEmpresa = 1 AND cdLote = -4"), QStringLiteral("4"));
    EXPECT_EQ(valor("SELECT flSituacao FROM emrLote WHERE cdEmpresa = 1 AND cdLote = -2001"), QStringLiteral("0"));
    EXPECT_EQ(valor("SELECT CAST(rateioCreche AS INTEGER) FROM emrContaRateioFase WHERE cdEmpresa = 1 AND cdConta = -1"), QStringLiteral("100"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM evdItemAcesso WHERE cdItemAcesso = 3901"), QStringLiteral("0"));
    // the location held in memory follows the system; the stored one waits for its own question
    EXPECT_EQ(ContextoGranja.flLocalizacao, QStringLiteral("L"));
    EXPECT_EQ(t.LocalizacaoAnterior(), QStringLiteral("A"));
    EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("H"));
    EXPECT_EQ(ContextoGranja.flMaternidade, ContextoGranja.flReproducao);
}

TEST_F(TelaInfoGranja, DesmameSegregadoJuntaALocalizacaoDeMatrizes) {
    ContextoGranja.flLocalizacao = QStringLiteral("L");
    TfmrInfoGranja& t = abre();
    ASSERT_TRUE(t.EscolheItem(2));
    escolheSistema("D");
    ASSERT_TRUE(t.GravaPaginaAtual()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(ContextoGranja.flLocalizacao, QStringLiteral("N"));
    EXPECT_EQ(valor("SELECT flSituacao||flSituacao2 FROM emrLote WHERE cdEmpresa = 1 AND cdLote = -2001"), QStringLiteral("77"));
}

TEST_F(TelaInfoGranja, GuardasDasCausasEContas) {
    c().ExecutaComando(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flMatriz, flSituacao) VALUES (43, 'PROPRIA', 'S', 'A')"));
    TfmrInfoGranja& t = abre();
    t.EscolheGrupo(GrupoInfoGranja::Cadastros);
    ASSERT_TRUE(t.EscolheItem(15));
    ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdCausa"), QStringLiteral("3")));
    bool nomeHabilitado = true;
    EXPECT_EQ(abreCadastro(t.spEditar, [&](QWidget* f) { nomeHabilitado = qobject_cast<TfmrCadCausaIAE*>(f)->ednmCausa->isEnabled(); }),
              QStringLiteral("TfmrCadCausaIAE A"));
    EXPECT_FALSE(nomeHabilitado);
    ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdCausa"), QStringLiteral("3")));
    mensagens.clear();
    EXPECT_EQ(abreCadastro(t.spExcluir), QString());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("As causas pré-definidas no Mirel não podem ser alteradas/excluídas.")));
    ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdCausa"), QStringLiteral("43")));
    EXPECT_EQ(abreCadastro(t.spExcluir), QStringLiteral("TfmrCadCausaIAE E"));

    ASSERT_TRUE(t.EscolheItem(20));
    captura("info_granja_contas");
    for (const char* conta : {"14", "15"}) {
        ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdConta"), QLatin1String(conta)));
        bool restrita = false;
        EXPECT_EQ(abreCadastro(t.spEditar, [&](QWidget* f) { restrita = !qobject_cast<TfmrCadContaFinanceiraIAE*>(f)->PermiteAlterarConta; }),
                  QStringLiteral("TfmrCadContaFinanceiraIAE A"));
        EXPECT_TRUE(restrita) << conta;
        ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdConta"), QLatin1String(conta)));
        EXPECT_EQ(abreCadastro(t.spExcluir), QString()) << conta;
    }
    ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdConta"), QStringLiteral("13")));
    mensagens.clear();
    EXPECT_EQ(abreCadastro(t.spEditar), QString());
    EXPECT_EQ(abreCadastro(t.spExcluir), QString());
    EXPECT_EQ(mensagens, QStringList(2, QStringLiteral("A receita \"VENDA DE RAÇÃO\" é fixa e não pode ser alterada / excluída.")));
}

TEST_F(TelaInfoGranja, DeleteNaGradeDeRacasAbreExclusaoEInsertNada) {
    TfmrInfoGranja& t = abre();
    t.EscolheGrupo(GrupoInfoGranja::Cadastros);
    ASSERT_TRUE(t.EscolheItem(11));
    ASSERT_TRUE(linhaDaGrade(QStringLiteral("cdRaca"), QStringLiteral("901")));
    t.gridDados->setFocus();
    QString aberto;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            aberto = QString::fromLatin1(m->metaObject()->className());
            if (auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(m)) aberto += QLatin1Char(' ') + QString(cad->Operacao());
            m->close();
        }
    });
    vigia.start();
    QTest::keyClick(t.gridDados, Qt::Key_Insert);
    processa();
    EXPECT_EQ(aberto, QString());
    QTest::keyClick(t.gridDados, Qt::Key_Delete);
    processa();
    vigia.stop();
    EXPECT_EQ(aberto, QStringLiteral("TfmrCadRacaIAE E"));
}

TEST_F(TelaInfoGranja, CadastrosDeFuncionarioInstalacaoEMaterialAbremSeusFormularios) {
    TfmrInfoGranja& t = abre();
    t.EscolheGrupo(GrupoInfoGranja::Cadastros);
    // Employees, installations and materials open their own forms.
    for (const auto& [item, form] : {std::pair{17, "TfmrCadFuncionarioIAE I"}, std::pair{19, "TfmrCadInstalacaoIAE I"},
                                     std::pair{23, "TfmrCadMaterialIAE I"}}) {
        ASSERT_TRUE(t.EscolheItem(item));
        mensagens.clear();
        EXPECT_EQ(abreCadastro(t.spIncluir), QLatin1String(form)) << item;
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(' ').toStdString();
    }
}

TEST_F(TelaInfoGranja, RateioDaDepreciacao) {
    granja(QStringLiteral("U"), QStringLiteral("SSSNN"));
    TfmrInfoGranja& t = abre();
    ASSERT_TRUE(t.EscolheItem(6));
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabDepreciacao);
    int linhas = 0;
    for (TvdMoney* v : t.vlRateio) linhas += v->isVisibleTo(t.gbDepreciacao);
    EXPECT_EQ(linhas, 4);
    EXPECT_EQ(t.gbDepreciacao->height(), 157);
    captura("info_granja_depreciacao");

    const auto preenche = [&](std::array<double, 6> v) {
        for (int i = 0; i < 6; ++i) t.vlRateio[i]->SetValor(v[i]);
        t.vlReproducaoExit();
    };
    preenche({40, 20, 20, 30, 0, 0});
    EXPECT_EQ(t.lbTotal->text(), QStringLiteral("110,00%"));
    EXPECT_TRUE(t.lbTotal->styleSheet().contains(QStringLiteral("#f26554"), Qt::CaseInsensitive)) << t.lbTotal->styleSheet().toStdString();
    EXPECT_FALSE(t.EscolheItem(1));
    EXPECT_EQ(t.ItemAtual(), 6);
    preenche({40, 20, 20, 20, 0, 0});
    EXPECT_FALSE(t.lbTotal->styleSheet().contains(QStringLiteral("#f26554"), Qt::CaseInsensitive));
    EXPECT_TRUE(t.EscolheItem(1));
    EXPECT_EQ(valor("SELECT CAST(rateioReproducao AS INTEGER)||' '||CAST(rateioMaternidade AS INTEGER)||' '||CAST(rateioPreCreche AS INTEGER)||"
                    "' '||CAST(rateioCreche AS INTEGER) FROM emrContaRateioFase WHERE cdEmpresa = 1 AND cdConta = -1"),
              QStringLiteral("40 20 20 20"));
    ASSERT_TRUE(t.EscolheItem(6));
    preenche({0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(t.GravaPaginaAtual());
    EXPECT_EQ(valor("SELECT CAST(rateioReproducao + rateioCreche AS INTEGER) FROM emrContaRateioFase WHERE cdEmpresa = 1 AND cdConta = -1"),
              QStringLiteral("0"));
}

TEST_F(TelaInfoGranja, MargemDescePassoAPassoAteZeroEGravaAoFechar) {
    TfmrInfoGranja& t = abre();
    t.EscolheGrupo(GrupoInfoGranja::ConfiguracoesSistema);
    ASSERT_TRUE(t.EscolheItem(111));
    t.edMargemTopo->SetValor(0.03);
    t.AjustaMargem(t.edMargemTopo, false);
    EXPECT_DOUBLE_EQ(t.edMargemTopo->GetValor(), 0);
    t.AjustaMargem(t.edMargemBase, true);
    const double base = t.edMargemBase->GetValor();
    EXPECT_TRUE(t.close());
    EXPECT_DOUBLE_EQ(MargensFormulario().topo, 0);
    EXPECT_DOUBLE_EQ(MargensFormulario().base, base);
    EXPECT_DOUBLE_EQ(LeMargensFormulario(c()).base, base);
}

TEST_F(TelaInfoGranja, PersonalizacaoDosRelatoriosGravaAoSairDaPagina) {
    const TEstiloRelatorio estilo = EstiloRelatorio();
    TfmrInfoGranja& t = abre();
    t.EscolheGrupo(GrupoInfoGranja::ConfiguracoesSistema);
    ASSERT_TRUE(t.EscolheItem(4));
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabConfigRelGraf);
    EXPECT_TRUE(t.frmPersonalizaRel->isVisible());
    captura("infogranja_relatorios");
    t.frmPersonalizaRel->EscolheFonte = [](QFont& f, QColor& cor) {
        f = QFont(QStringLiteral("Courier New"), 15);
        cor = QColor(0, 128, 0);
        return true;
    };
    t.frmPersonalizaRel->spFonteClick();
    EXPECT_NE(valor("SELECT flFontTitulo FROM evdPersonalizaRel"), QStringLiteral("Courier New;15;clGreen;0"));
    ASSERT_TRUE(t.EscolheItem(111));
    EXPECT_EQ(valor("SELECT flFontTitulo FROM evdPersonalizaRel"), QStringLiteral("Courier New;15;clGreen;0"));
    EXPECT_EQ(LeEstiloRelatorio(c()).titulo.family(), QStringLiteral("Courier New"));

    // The sample report opens from the frame's button.
    TDocumentoRelatorio doc;
    t.MostraPreviewDemonstracao = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    ASSERT_TRUE(t.EscolheItem(4));
    t.frmPersonalizaRel->spVisualizarPreview->click();
    EXPECT_GT(doc.NumPaginas(), 0);
    EXPECT_TRUE(doc.Textos(0).contains(QStringLiteral("Agenda")));
    EstiloRelatorio() = estilo;
}

// A database without its style row: the title font chosen on the page is stored when the page is
// left, and read back at the next login it prints the sample report's title.
TEST_F(TelaInfoGranja, PersonalizacaoSemLinhaCriaALinhaEOTituloSaiNaFonte) {
    const TEstiloRelatorio estilo = EstiloRelatorio();
    c().ExecutaComando(QStringLiteral("DELETE FROM evdPersonalizaRel"));
    TfmrInfoGranja& t = abre();
    t.EscolheGrupo(GrupoInfoGranja::ConfiguracoesSistema);
    ASSERT_TRUE(t.EscolheItem(4));
    t.frmPersonalizaRel->EscolheFonte = [](QFont& f, QColor& cor) {
        f = QFont(QStringLiteral("Courier New"), 15);
        cor = QColor(128, 0, 0);
        return true;
    };
    t.frmPersonalizaRel->spFonteClick();
    ASSERT_TRUE(t.EscolheItem(111));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM evdPersonalizaRel"), QStringLiteral("1"));
    EXPECT_EQ(valor("SELECT flFontTitulo FROM evdPersonalizaRel"), QStringLiteral("Courier New;15;clMaroon;0"));
    // the next login starts from the built-in style and reads the stored one
    EstiloRelatorio() = EstiloRelatorioPadrao();
    EstiloRelatorio() = LeEstiloRelatorio(c());
    TDocumentoRelatorio doc;
    t.MostraPreviewDemonstracao = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    ASSERT_TRUE(t.EscolheItem(4));
    t.frmPersonalizaRel->spVisualizarPreview->click();
    ASSERT_GT(doc.NumPaginas(), 0);
    bool titulo = false;
    for (const TItemPagina& i : doc.paginas[0].itens)
        if (i.nome == QLatin1String("lbTituloPrincipal")) {
            titulo = true;
            EXPECT_EQ(i.fonte, QStringLiteral("Courier New"));
            EXPECT_DOUBLE_EQ(i.tamanho, 15);
            EXPECT_EQ(i.cor, QColor(128, 0, 0));
        }
    EXPECT_TRUE(titulo);
    EstiloRelatorio() = estilo;
}

}  // namespace
