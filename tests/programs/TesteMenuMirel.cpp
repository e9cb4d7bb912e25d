// The program as a new user meets it: started by its own start code on a fresh data folder, the
// first run answered, then every menu entry, area button and tree node of the main window tried.
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "programs/mirel/EtapasMirel.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "programs/ProgramaTeste.h"
#include "support/AmbienteTeste.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/main/SenhaAdministrador.h"
#include "ui/main/fmrEntradaSistema.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

void processa() { ProgramaTeste::Processa(); }

// What one entry did when triggered.
struct TResultadoEntrada {
    QString entrada;  // popup / caption
    QString nomeForm;
    QString aberto;   // class of the window that opened
    QStringList mensagens;
};

struct TPercurso {
    QList<TResultadoEntrada> formularios;  // opened a window
    QList<TResultadoEntrada> costuras;     // showed the not-available message
    QList<TResultadoEntrada> falhas;       // anything else
    QStringList botoes;                    // area buttons whose pop-up opened
    int acoesProprias = 0;                 // entries with a handler of their own (exit, login, farm switch...)
    QString Linha() const {
        QStringList abertos;
        for (const TResultadoEntrada& r : formularios) abertos << r.nomeForm + QStringLiteral(" -> ") + r.aberto;
        return QStringLiteral("Percurso do menu: %1 entradas abrem um formulário (%2), %3 mostram o aviso de função "
                              "indisponível; %4 botões de área; %5 entradas com ação própria não percorridas")
            .arg(formularios.size())
            .arg(abertos.join(QStringLiteral(", ")))
            .arg(costuras.size())
            .arg(botoes.size())
            .arg(acoesProprias);
    }
};

class MenuMirel : public ProgramaTeste::TProgramaIniciado {
protected:
    bool respondePrimeiraExecucao(TfmrMenu& menu) { return ProgramaTeste::RespondePrimeiraExecucao(menu) > 0; }

    // Triggers one entry; a window that opens (modal or in the work area) is recorded and closed.
    TResultadoEntrada experimenta(TfmrMenu& menu, QAction* a, const QString& onde) {
        TResultadoEntrada r;
        r.entrada = onde + QStringLiteral(" / ") + QString(a->text()).remove(QLatin1Char('&'));
        r.nomeForm = a->property("vdFormName").toString();
        if (r.nomeForm.isEmpty()) r.nomeForm = a->property("vdFormDialogo").toString();
        if (r.nomeForm.isEmpty()) r.nomeForm = a->objectName();
        const int antes = mensagens.size();
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                r.aberto = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        vigia.start();
        a->trigger();
        processa();
        vigia.stop();
        for (QMdiSubWindow* s : menu.AreaMDI()->subWindowList()) {
            if (r.aberto.isEmpty() && s->widget()) r.aberto = QString::fromLatin1(s->widget()->metaObject()->className());
            s->close();
        }
        processa();
        r.mensagens = mensagens.mid(antes);
        return r;
    }

    void percorreMenu(TfmrMenu& menu, QMenu* popup, const QString& onde, TPercurso& p) {
        const QStringList costuras = menu.Costuras();
        for (QAction* a : popup->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) {
                percorreMenu(menu, a->menu(), onde + QStringLiteral(" / ") + a->text(), p);
                continue;
            }
            QString nomeForm = a->property("vdFormName").toString();
            if (nomeForm.isEmpty()) nomeForm = a->property("vdFormDialogo").toString();
            if (nomeForm.isEmpty() && !costuras.contains(a->objectName())) {
                ++p.acoesProprias;
                continue;
            }
            TResultadoEntrada r = experimenta(menu, a, onde);
            const bool aviso = r.mensagens == QStringList{MensagemFuncaoIndisponivel()};
            const bool registrado =
                !nomeForm.isEmpty() && TRegistroFormularios::Registrada(QStringLiteral("T") + RetornaNomeFormMapeado(nomeForm));
            if (!r.aberto.isEmpty() && r.mensagens.isEmpty()) p.formularios << r;
            else if (aviso && r.aberto.isEmpty() && !registrado) p.costuras << r;
            else p.falhas << r;
        }
    }

    TPercurso percorre(TfmrMenu& menu) {
        TPercurso p;
        for (QPushButton* b : menu.panelMenu->findChildren<QPushButton*>()) {
            if (!b->property("vdBotaoBarra").toBool() || b->isHidden()) continue;
            QMenu* popup = nullptr;
            b->click();
            processa();
            if (QWidget* aberto = QApplication::activePopupWidget()) {
                popup = qobject_cast<QMenu*>(aberto);
                aberto->close();
            }
            processa();
            if (!popup) {
                TResultadoEntrada r;
                r.entrada = b->objectName();
                p.falhas << r;
                continue;
            }
            p.botoes << b->objectName();
            percorreMenu(menu, popup, QString(b->text()).remove(QLatin1Char('&')), p);
        }
        percorreMenu(menu, menu.PopupMenu2, QStringLiteral("janela"), p);
        for (QTreeWidget* arvore : menu.findChildren<QTreeWidget*>()) {
            // No tree on the main window yet; a node that names a form must open it like a menu entry.
            ADD_FAILURE() << "árvore " << arvore->objectName().toStdString() << " sem percurso";
        }
        return p;
    }

    int executa(const std::function<void(TfmrMenu&)>& verifica) { return Executa(verifica); }

    static std::string descreve(const QList<TResultadoEntrada>& lista) {
        QStringList r;
        for (const TResultadoEntrada& e : lista)
            r << e.entrada + QStringLiteral(" [") + e.nomeForm + QStringLiteral("] abriu '") + e.aberto +
                     QStringLiteral("' mensagens: ") + e.mensagens.join(QStringLiteral(" | "));
        return r.join(QStringLiteral("\n")).toStdString();
    }
};

TEST_F(MenuMirel, CadaEntradaAbreSeuFormularioOuAvisaQueNaoEstaDisponivel) {
    TPercurso p;
    bool entrou = false;
    bool painel = false;
    EXPECT_EQ(executa([&](TfmrMenu& menu) {
                  entrou = respondePrimeiraExecucao(menu);
                  // the dashboard stands beside the main window
                  painel = entrou && !menu.pnPainelCentral->isHidden() &&
                           menu.pnPainelCentral->findChild<QWidget*>(QStringLiteral("frmPainelMirel")) != nullptr;
                  if (entrou) p = percorre(menu);
              }),
              0);
    ASSERT_TRUE(entrou) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(painel);
    std::cout << p.Linha().toStdString() << std::endl;
    EXPECT_TRUE(p.falhas.isEmpty()) << descreve(p.falhas);
    EXPECT_FALSE(p.costuras.isEmpty());
    for (const char* b : {"Menu1", "MenuManejo", "MenuFabrica", "MenuFarmacia", "MenuAlmoxarifado", "MenuFinanceiro",
                          "MenuUtilitarios"})
        EXPECT_TRUE(p.botoes.contains(QLatin1String(b))) << b;
    // Minha Granja -> Dados da Granja opens the farm information screen itself.
    const auto granja = std::find_if(p.formularios.begin(), p.formularios.end(),
                                     [](const TResultadoEntrada& r) { return r.nomeForm == QLatin1String("fmrInfoGranja"); });
    ASSERT_NE(granja, p.formularios.end()) << descreve(p.formularios);
    EXPECT_EQ(granja->aberto, "TfmrInfoGranja");
    // Minha Granja -> Controle de Usuários opens the users screen.
    const auto usuarios = std::find_if(p.formularios.begin(), p.formularios.end(), [](const TResultadoEntrada& r) {
        return r.nomeForm == QLatin1String("fmrFormControleAcesso");
    });
    ASSERT_NE(usuarios, p.formularios.end()) << descreve(p.formularios);
    EXPECT_EQ(usuarios->aberto, "TfmrFormControleAcesso");
    // Manejo -> Relatórios opens the herd report centre.
    const auto relatorios = std::find_if(p.formularios.begin(), p.formularios.end(),
                                         [](const TResultadoEntrada& r) { return r.nomeForm == QLatin1String("fmrRelManejo"); });
    ASSERT_NE(relatorios, p.formularios.end()) << descreve(p.formularios);
    EXPECT_EQ(relatorios->aberto, "TfmrRelManejo");
    // Manejo -> Formulários de Coleta opens the worksheet screen.
    const auto formularios = std::find_if(p.formularios.begin(), p.formularios.end(), [](const TResultadoEntrada& r) {
        return r.nomeForm == QLatin1String("fmrFormulariosManejo");
    });
    ASSERT_NE(formularios, p.formularios.end()) << descreve(p.formularios);
    EXPECT_EQ(formularios->aberto, "TfmrFormulariosManejo");
    // The entries whose windows live in the optional libraries open them: Minha Granja (new farm,
    // farm deletion), Utilitários (backup copy, restore), Financeiro (entries, reports, notes centre),
    // Almoxarifado (the material store), Farmácia (the pharmacy and its reports), Manejo (the analysis centre) and Fábrica de Ração (the feed mill).
    for (const auto& [nome, classe] : {std::pair{"fmrCadGranjaIAE", "TfmrCadGranjaIAE"},
                                       std::pair{"fmrCadGranjaExclusao", "TfmrCadGranjaExclusao"},
                                       std::pair{"fvdFormBackUpCria2002", "TfvdFormBackupCria2002"},
                                       std::pair{"fvdFormBackupRestaura2002", "TfvdFormBackupRestaura2002"},
                                       std::pair{"fmrFinanceiro", "TfmrFinanceiro"},
                                       std::pair{"fmrRelMovFinanceira", "TfmrRelMovFinanceira"},
                                       std::pair{"fmrCentralNotas", "TfmrCentralNotas"},
                                       std::pair{"fmrAlmoxarifado", "TfmrAlmoxarifado"},
                                       std::pair{"fmrRelAlmoxarifado", "TfmrRelAlmoxarifado"},
                                       std::pair{"fmrFarmacia", "TfmrFarmacia"},
                                       std::pair{"fmrRelFarmacia", "TfmrRelFarmacia"},
                                       std::pair{"fmrGrafManejoNovo", "TfmrGrafManejoNovo"},
                                       std::pair{"fmrfabFabricaRacao", "TfmrfabFabricaRacao"},
                                       std::pair{"fmrfabRelFabricaRacao", "TfmrfabRelFabricaRacao"}}) {
        const auto f = std::find_if(p.formularios.begin(), p.formularios.end(),
                                    [n = nome](const TResultadoEntrada& r) { return r.nomeForm == QLatin1String(n); });
        ASSERT_NE(f, p.formularios.end()) << nome << "\n" << descreve(p.formularios);
        EXPECT_EQ(f->aberto, classe);
    }
}

// A customer's form.custom names the room form for a standard entry: the running program opens it,
// because the program registers every form it holds whatever library the form lives in.
TEST_F(MenuMirel, FormCustomAbreOFormularioDeSalaPelaEntradaDoMenu) {
    amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrInfoGranja;fmrCadSalaIAE\r\n"));
    TPercurso p;
    bool entrou = false;
    bool painel = false;
    EXPECT_EQ(executa([&](TfmrMenu& menu) {
                  entrou = respondePrimeiraExecucao(menu);
                  // the dashboard stands beside the main window
                  painel = entrou && !menu.pnPainelCentral->isHidden() &&
                           menu.pnPainelCentral->findChild<QWidget*>(QStringLiteral("frmPainelMirel")) != nullptr;
                  if (entrou) p = percorre(menu);
              }),
              0);
    ASSERT_TRUE(entrou) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(painel);
    std::cout << p.Linha().toStdString() << std::endl;
    EXPECT_TRUE(p.falhas.isEmpty()) << descreve(p.falhas);
    const auto sala = std::find_if(p.formularios.begin(), p.formularios.end(),
                                   [](const TResultadoEntrada& r) { return r.nomeForm == QLatin1String("fmrInfoGranja"); });
    ASSERT_NE(sala, p.formularios.end()) << descreve(p.formularios);
    EXPECT_EQ(sala->aberto, "TfmrCadSalaIAE");
}

}  // namespace

// Manejo -> Relatórios: the herd lists, cards, the stock report, task lists, forecasts, maps, the
// performance reports, "Mirel - Geral", the herd movement, the lot card, the lots of a phase and their
// delivery forecast and the production cost print from their tree items
// (a preview, or the launcher's own message on a farm without such animals), never the
// not-available message.
TEST_F(MenuMirel, RelatoriosDoPlantelImprimemPelosSeusItens) {
    bool entrou = false;
    QStringList resultados;
    EXPECT_EQ(executa([&](TfmrMenu& menu) {
                  entrou = respondePrimeiraExecucao(menu);
                  if (!entrou) return;
                  QAction* relatorios = nullptr;
                  for (QAction* a : menu.findChildren<QAction*>())
                      if (a->property("vdFormName").toString() == QLatin1String("fmrRelManejo")) relatorios = a;
                  ASSERT_NE(relatorios, nullptr);
                  relatorios->trigger();
                  processa();
                  TfmrRelManejo* f = nullptr;
                  for (QWidget* w : QApplication::allWidgets())
                      if (auto* j = qobject_cast<TfmrRelManejo*>(w); j && j->isVisible()) f = j;
                  ASSERT_NE(f, nullptr);
                  int previas = 0;
                  f->MostraPreview = [&previas](TfvdFormPreview2002&) { ++previas; };
                  // (the star below works on the last item chosen: 79)
                  const std::pair<QAbstractButton*, QList<int>> fases[] = {{f->btPrimeiro, {2, 3, 4, 5, 6, 7, 8, 9, 86}},
                                                                           // task lists, forecasts and maps
                                                                           {f->btPrimeiro, {1, 24}},
                                                                           {f->btReproducao, {11, 12, 13, 14, 15, 16, 18}},
                                                                           {f->btMaternidade, {21, 22, 23, 25, 26}},
                                                                           {f->btCreche, {71}},
                                                                           // the lot card and the lot history (no lot yet) and the production cost
                                                                           {f->btCreche, {41}},
                                                                           // the nursery's lots and their delivery forecast
                                                                           {f->btCreche, {42, 45}},
                                                                           {f->btGeral, {74, 75}},
                                                                           {f->btGeral, {71, 73, 77}},
                                                                           // global sales and the feed change map
                                                                           {f->btGeral, {78, 85}},
                                                                           // boar productivity, gilt map, first parity, lots on the farm
                                                                           {f->btPrimeiro, {29, 10}},
                                                                           {f->btMaternidade, {87}},
                                                                           {f->btGeral, {80}},
                                                                           {f->btGeral, {72, 79}}};
                  for (const auto& [botao, itens] : fases) {
                      botao->click();
                      processa();
                      for (int item : itens) {
                          f->SelecionaItem(item);
                          processa();
                          const int antes = mensagens.size(), previasAntes = previas;
                          f->btVisualizar->click();
                          processa();
                          const QStringList ditas = mensagens.mid(antes);
                          resultados << QStringLiteral("%1: %2 %3").arg(item).arg(previas - previasAntes).arg(ditas.join(QLatin1Char('|')));
                          EXPECT_EQ(f->ItemID(), item);
                          EXPECT_FALSE(ditas.contains(MensagemFuncaoIndisponivel())) << item;
                          EXPECT_TRUE(previas > previasAntes || ditas.size() == 1) << item << ": " << ditas.join('|').toStdString();
                      }
                  }
                  // The star beside the chosen report marks it a favourite of the user and unmarks it.
                  const auto clicaEstrela = [&](QLabel* estrela) {
                      QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                                        Qt::NoModifier);
                      QApplication::sendEvent(estrela, &solta);
                      processa();
                  };
                  const auto favoritos = [] {
                      QSqlQuery q = vdAplicacao.GetADOConnection()->Executa(
                          QStringLiteral("SELECT COUNT(*) FROM emrRelatorioFavoritos WHERE cdRelatorio = 79"));
                      return q.next() ? q.value(0).toInt() : -1;
                  };
                  ASSERT_TRUE(f->imEstrelaNormal->isVisible());
                  clicaEstrela(f->imEstrelaNormal);
                  EXPECT_TRUE(f->imEstrelaFavorita->isVisible());
                  EXPECT_EQ(favoritos(), 1);
                  clicaEstrela(f->imEstrelaFavorita);
                  EXPECT_TRUE(f->imEstrelaNormal->isVisible());
                  EXPECT_EQ(favoritos(), 0);
                  // The sales of sows or boars, which no tree item offers, print by their launcher's
                  // name: a new farm has sold none.
                  const int antes = mensagens.size();
                  EXPECT_TRUE(f->VisualizaLancador(QStringLiteral("ImprimeVendasMatrizesReprodutores"), 81));
                  processa();
                  EXPECT_EQ(mensagens.mid(antes),
                            QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
                  // "Mirel - Geral" by period, reproduction only: the grouped report prints, one
                  // column per month with the goal, the average and the total.
                  f->btGeral->click();
                  processa();
                  f->SelecionaItem(73);
                  processa();
                  f->rgTipoMirelGeral->Botoes().at(1)->click();
                  processa();
                  EXPECT_TRUE(f->rgPeriodoMirelGeral->isEnabled());
                  EXPECT_EQ(f->rgPeriodoMirelGeral->ItemIndex(), 1) << "by month";
                  for (TvdCheckBox* c : {f->ckMaternidade, f->ckPreCreche, f->ckCreche, f->ckRecria, f->ckTerminacao, f->ckHospital})
                      c->SetChecked(false);
                  f->ckReproducao->SetChecked(true);
                  const int antesGeral = mensagens.size(), previasGeral = previas;
                  f->btVisualizar->click();
                  processa();
                  EXPECT_EQ(previas, previasGeral + 1) << mensagens.mid(antesGeral).join('|').toStdString();
                  EXPECT_FALSE(mensagens.mid(antesGeral).contains(MensagemFuncaoIndisponivel()));
              }),
              0);
    ASSERT_TRUE(entrou) << mensagens.join(" | ").toStdString();
    std::cout << resultados.join(QStringLiteral("\n")).toStdString() << std::endl;
}
