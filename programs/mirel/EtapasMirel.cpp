#include "programs/mirel/EtapasMirel.h"

#include "central/EnviaDadosOrbis.h"
#include "central/ExportacaoAutomaticaSync.h"
#include "central/MetodosControleExportacao.h"
#include "central/TfmrFormExportaVandorel.h"
#include "central/ExportacaoCampeonato.h"
#include "core/app/ExportadorCentralPadrao.h"
#include "central/TfmrImportaCadastrosCentral.h"
#include "core/app/EnvioDadosInstalacao.h"
#include "core/app/ThreadEnvioPadrao.h"
#include "core/app/VersaoBanco.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoPrograma.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include <QApplication>
#include <QPushButton>  // the main window's header uses it whole
#include <memory>

#include "core/db/vdQuery.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/herd/ContextoGranja.h"
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "maintenance/MotorBackup.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "maintenance/TfvdFormBackupRestauraGeral.h"
#include "maintenance/ConversorIntegradora.h"
#include "maintenance/Manutencao.h"
#include "maintenance/MetodosVersaoSite.h"
#include "maintenance/TfmrQuillet.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reports/centre/TfmrRelManejo.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/ExportacaoRankingMenu.h"
#include "ui/main/ImportacaoCadastrosMenu.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/fmrTelaEntrada.h"

TEtapasInicio EtapasMirel() {
    TEtapasInicio etapas;
    etapas.registraFormularios = RegistraFormulariosMirel;
    // A first run creates the database from the release scripts; later runs apply the newer sections.
    DefineAtualizacaoBanco(AtualizaBancoNaPartida);
    // The update also makes the shared work tables, so programs never change the schema while others work.
    DefineTabelasTrabalhoNaAtualizacao([](TvdConnection& c) { AtualizaTabelasTrabalhoBanco(c); });
    // Each farm entered gets the run's work tables the herd and report code fill.
    DefinePreparoGranja(PreparaSessaoGranja);
    // After every login the database's seeded texts follow the program's language.
    DefineTraducaoBanco([](TvdConnection& conexao) { TfmrQuillet::TraduzBanco(conexao); });
    // After every login the central's registrations file, when there is one, is merged.
    DefineImportacaoCadastrosCentral(ImportaCadastrosCentralSeHouver);
    // The championship export of the Utilities menu.
    DefineExportacaoRanking([](TvdConnection&, QWidget* dono) {
        std::unique_ptr<TfmrFormExportaVandorel> janela(new TfmrFormExportaVandorel(dono));
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->exec();
    });
    // After every login: whether the farms' data is due to go, and with the synchronisation
    // integration its unseen export.
    DefineExportacaoPendente([](TvdConnection& conexao, const TEntradaExportacaoPendente& entrada) {
        return umrMetodosControleExportacao::VerificaExportacaoPendente(conexao, entrada);
    });
    DefineExportacaoAutomaticaSync([](TvdConnection& conexao, const TPassosExportacao& passos, const TGranjaExportacao& atual,
                                      const QDate& hoje) { ExportaAutomaticamenteSync(conexao, passos, atual, hoje); });
    // The automatic export after login without the synchronisation integration: the older format.
    DefineCriaExportadorCentral([](TvdConnection& c) -> std::unique_ptr<IExportadorCentral> {
        return std::make_unique<TExportadorCentralAutomatico>(c);
    });
    // The feed mill plugs into the main window: its SQL object, messages and menu names at
    // creation, its settings at each farm load.
    TModuloFabricaMenu fabrica;
    fabrica.criacao = [](QString& lancamentos, QString& relatorios) {
        fmrFabricaRacao.CriaSQLFirebird();
        fmrFabricaRacao.CarregaMensagens();
        fmrFabricaRacao.ConfiguraModulo(lancamentos, relatorios);
    };
    fabrica.carregaGranja = [](TvdConnection& conexao) {
        TvdQuery q(&conexao);
        fmrFabricaRacao.CarregaConfiguracao(q);
    };
    DefineModuloFabrica(std::move(fabrica));
    // The first run's restore from any backup file.
    DefineRestauracaoGeral([](QWidget* dono) {
        auto* f = new TfvdFormBackupRestauraGeral(dono);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->exec();
        const TBancoRestaurado r = f->Resultado();
        delete f;
        return r;
    });
    // The dashboard beside the main window, and its links into the herd report centre.
    RegistraPainelMirel();
    DefineCentralRelatoriosPainelMirel();
    etapas.preparaBanco = [](QWidget* splash) {
        TRetornoPreparaBanco retorno;
        retorno.confirmaCriacao = [](const QString& caminho) {
            return MensagemConfirmacao(MensagemBancoInexistente(caminho)) == 6;
        };
        if (auto* tela = qobject_cast<TfmrTelaEntrada*>(splash))
            retorno.progresso = [tela](int feitos, int total, const QString& texto) { tela->MostraProgresso(feitos, total, texto); };
        return PreparaBancoLocal(retorno);
    };
    // The scheduled maintenance runs before the program's connection opens: the database has no
    // attachment of this program while it is copied and replaced.
    etapas.executaManutencaoInicial = uvdManutencao::ExecutaManutencaoInicial;
    // A download the updater finished is installed before anything else opens; the offers of
    // the installation report's answer and of a database newer than the program go to the updater.
    etapas.instalaAtualizacaoBaixada = uvdMetodosVersaoSite::InstalaAtualizacaoBaixada;
    DefineProcessaRespostaAtualizacaoPadrao(uvdMetodosVersaoSite::ProcessaRespostaAtualizacao);
    DefinePerguntaAtualizarVersao(uvdMetodosVersaoSite::PerguntaAtualizarVersao);
    // The installation report after login is the export services' thread.
    DefineCriaThreadEnvioPadrao(CriaThreadEnviaDadosMirel);
    etapas.criaSplash = [] { return new TfmrTelaEntrada; };
    etapas.antesDeMostrar = [](QWidget* principal) {
        if (auto* menu = qobject_cast<TfvdFormMenu2002*>(principal)) menu->AplicaTamanhoGuardado();
    };
    // A database delivered for an integrator becomes a plain one, after a safety copy.
    etapas.executaConversaoIntegradora = [] { uvdConversorController::ExecutaConversaoIntegradora(); };
    // The translation controller comes first so the shared and product texts are translated.
    etapas.textos = {IniciaTraducao, CarregaMensagens, InicializaTextos};
    return etapas;
}

void DefineCentralRelatoriosPainelMirel() {
    TCentralRelatoriosPainel central;
    // A window without an owner prints in the background and is freed right after the report.
    central.visualizaDesempenho = [](int tag, const QDate& inicio, const QDate& fim, bool lotesFechados) {
        auto j = std::make_unique<TfmrRelManejo>();
        j->rgOpcaoMirelGeral->SetItemIndex(lotesFechados ? 1 : 0);
        if (lotesFechados) j->rgLotesFechados->SetItemIndex(0);
        j->VisualizaDesempenhoPainel(tag, inicio, fim);
    };
    central.abrePorItem = [](int item) {
        auto j = std::make_unique<TfmrRelManejo>();
        j->AbreRelatorioPorItem(item);
    };
    // A favourite reuses the report centre the user has open.
    central.abreFavorito = [](int item, int botaoTag, int itemTree, const QDate& inicio, const QDate& fim) {
        TfmrRelManejo* aberta = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            for (TfmrRelManejo* j : w->findChildren<TfmrRelManejo*>())
                if (!aberta && j->isVisible()) aberta = j;
        if (aberta) {
            AbreRelatorioFavorito(*aberta, item, botaoTag, itemTree, inicio, fim);
            return;
        }
        auto j = std::make_unique<TfmrRelManejo>();
        AbreRelatorioFavorito(*j, item, botaoTag, itemTree, inicio, fim);
    };
    central.imprimeInconsistencias = [] {
        auto j = std::make_unique<TfmrRelManejo>();
        try {
            j->ImprimeInconsistencias();
        } catch (const EAbortSilencioso&) {
        }
    };
    DefineCentralRelatoriosPainel(std::move(central));
}

void DefineCopiaDiariaMirel() {
    DefineCopiaDiaria([](TvdConnection& conexao) {
        try {
            ExecutaBackupDiario(&conexao);
        } catch (const std::exception&) {
            MensagemErro(msgErroCopiaDiaria());
        }
    });
}
